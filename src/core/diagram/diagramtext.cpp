/*
 * Draws a chess board as ten lines of text: a top border, eight ranks and a bottom border, with
 * one character looked up for each square, edge and corner. The constructors fill the character
 * table, from defaults or from given values, and Build turns a board into lines through it.
 * RankLine and Text only hand out what the last Build stored, so Build has to run first. Key
 * names, defaults, descriptions and characters share one index order, which the group constants
 * lay down.
 */
#include "diagram/diagramtext.h"

#include <climits>

#include "base/asciicase.h"
#include "base/integertext.h"
#include "chess/chessdefs.h"
#include "chess/position.h"
#include "diagram/diagramstrings.h"
#include "resources/stringtable.h"

namespace tarvolen {
namespace {

// Index of the first key of each group.
constexpr int kLightSquare = 0;
constexpr int kDarkSquare = 1;
constexpr int kFirstPiece = 2;  // 24 keys: kind-major, White then Black, light then dark
// Each edge group holds eight keys, so the starts lie 8 apart. Moving a group also shifts the
// string numbers that KeyDescription derives from the index.
constexpr int kTopEdge = 26;
constexpr int kBottomEdge = 34;
constexpr int kLeftEdge = 42;
constexpr int kRightEdge = 50;
constexpr int kUpperLeft = 58;
constexpr int kUpperRight = 59;
constexpr int kLowerLeft = 60;
constexpr int kLowerRight = 61;

struct Mapping {
  std::array<std::string, CDiagramText::kKeyCount> keys;
  std::array<std::string, CDiagramText::kKeyCount> defaults;
};

// Built once, on the first call, and shared unchanged by all later ones.
const Mapping& TheMapping() {
  static const Mapping mapping = [] {
    Mapping m;
    m.keys[kLightSquare] = "WS";
    m.defaults[kLightSquare] = "*";
    m.keys[kDarkSquare] = "BS";
    m.defaults[kDarkSquare] = "+";
    const char kinds[] = "PNBRQK";
    const char lightDefaults[] = "PpNnBbRrQqKk";
    const char darkDefaults[] = "WwSsLlTtDdGg";
    for (int kind = 0; kind < 6; ++kind) {
      for (int colour = 0; colour < 2; ++colour) {
        // A black bishop has kind 2 and colour 1, so at is 2 + 8 + 2 = 12: "BBWS" with default "b"
        // goes there and "BBBS" with default "l" to 13.
        const int at = kFirstPiece + kind * 4 + colour * 2;
        const std::string prefix = std::string(1, colour == 0 ? 'W' : 'B') + kinds[kind];
        m.keys[at] = prefix + "WS";
        m.keys[at + 1] = prefix + "BS";
        m.defaults[at] = std::string(1, lightDefaults[kind * 2 + colour]);
        m.defaults[at + 1] = std::string(1, darkDefaults[kind * 2 + colour]);
      }
    }
    const char bottom[] = "!\"#$%&'(";
    for (int i = 0; i < 8; ++i) {
      const std::string n = std::to_string(i + 1);
      m.keys[kTopEdge + i] = "TE" + n;
      m.defaults[kTopEdge + i] = "-";
      m.keys[kBottomEdge + i] = "BE" + n;
      m.defaults[kBottomEdge + i] = std::string(1, bottom[i]);
      // Side edges are numbered by rank, so "LE1" stands beside rank 1, the last rank line that
      // Build writes.
      m.keys[kLeftEdge + i] = "LE" + n;
      m.defaults[kLeftEdge + i] = n;
      m.keys[kRightEdge + i] = "RE" + n;
      m.defaults[kRightEdge + i] = "|";
    }
    m.keys[kUpperLeft] = "ULC";
    m.defaults[kUpperLeft] = ",";
    m.keys[kUpperRight] = "URC";
    m.defaults[kUpperRight] = ".";
    m.keys[kLowerLeft] = "LLC";
    m.defaults[kLowerLeft] = "{";
    m.keys[kLowerRight] = "LRC";
    m.defaults[kLowerRight] = "}";
    return m;
  }();
  return mapping;
}

bool ValidIndex(int index) { return index >= 0 && index < CDiagramText::kKeyCount; }

// The key index for a piece on a square of the given colour.
int SquareKey(EPiece piece, bool light) {
  const EPieceKind kind = KindOf(piece);
  // The mask also turns away codes outside 0 to 15, negative ones included, which are then drawn
  // as an empty square.
  const bool isPiece = kind >= EPieceKind::kPawn && kind <= EPieceKind::kKing && (PieceCode(piece) & ~15) == 0;
  if (!isPiece) return light ? kLightSquare : kDarkSquare;
  // Pawn, knight, bishop, rook, queen, king, each in four keys.
  const int order = static_cast<int>(kind) - static_cast<int>(EPieceKind::kPawn);
  const int colour = ColourOf(piece) == EColour::kBlack ? 1 : 0;
  // Has to match the layout built in TheMapping. A white knight on a dark square gives 2 + 4 + 0 +
  // 1 = 7.
  return kFirstPiece + order * 4 + colour * 2 + (light ? 0 : 1);
}

}  // namespace

CDiagramText::CDiagramText() {
  // Calling front() needs a non-empty string, so each index below kKeyCount must have a default in
  // TheMapping.
  for (int i = 0; i < kKeyCount; ++i) m_characters[i] = DefaultValue(i).front();
}

CDiagramText::CDiagramText(const std::vector<std::string>& values) {
  for (int i = 0; i < kKeyCount; ++i) {
    // A short list is filled up with defaults, and values beyond kKeyCount are ignored.
    const std::string value = i < static_cast<int>(values.size()) ? values[i] : DefaultValue(i);
    m_characters[i] = DecodeValue(value, DefaultValue(i).front());
  }
}

std::string CDiagramText::Key(int index) { return ValidIndex(index) ? TheMapping().keys[index] : std::string(); }

std::string CDiagramText::DefaultValue(int index) {
  return ValidIndex(index) ? TheMapping().defaults[index] : std::string();
}

std::string CDiagramText::KeyDescription(int index) {
  if (!ValidIndex(index)) return {};
  if (index == kLightSquare) return StringText(IDS_DIAGRAM_LIGHT_SQUARE);
  if (index == kDarkSquare) return StringText(IDS_DIAGRAM_DARK_SQUARE);
  // Piece keys 2 to 25 map to strings 424 to 447, and the edge and corner keys 26 to 61 below to
  // 450 to 485.
  if (index < kTopEdge) return StringText(IDS_DIAGRAM_FIRST_PIECE_KEY + index - kFirstPiece);
  return StringText(IDS_DIAGRAM_FIRST_EDGE_KEY + index - kTopEdge);
}

int CDiagramText::KeyIndex(const std::string& key) {
  for (int i = 0; i < kKeyCount; ++i) {
    if (EqualNoCase(TheMapping().keys[i], key)) return i;
  }
  return -1;
}

char CDiagramText::DecodeValue(const std::string& value, char fallback) {
  if (value.empty()) return fallback;
  // A single character stands for itself, digits included: "7" is the character 7, while "007" is
  // character code 7.
  if (value.size() == 1) return value.front();
  // The settings file's rule for numbers: blanks, a sign, the leading digits.
  const long long code = ReadLeadingInteger(value, INT_MIN, INT_MAX, " \t");
  // Code 0 is refused along with everything that does not fit in one byte.
  if (code < 1 || code > 255) return fallback;
  return static_cast<char>(static_cast<unsigned char>(code));
}

// Empty or blank text becomes "032", which DecodeValue reads as the code of a space. Stored empty,
// it would decode to the default instead.
std::string CDiagramText::ValueFromEdit(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos ? "032" : text;
}

char CDiagramText::Character(int index) const { return ValidIndex(index) ? m_characters[index] : '\0'; }

void CDiagramText::Build(const EPiece board[64]) {
  // Assigning instead of appending starts each line afresh, so Build can run again on the same
  // object.
  m_top.assign(1, m_characters[kUpperLeft]);
  m_bottom.assign(1, m_characters[kLowerLeft]);
  for (int file = 0; file < 8; ++file) {
    m_top += m_characters[kTopEdge + file];
    m_bottom += m_characters[kBottomEdge + file];
  }
  m_top += m_characters[kUpperRight];
  m_bottom += m_characters[kLowerRight];

  for (int row = 0; row < 8; ++row) {
    const int rank = 7 - row;  // row 0 is rank 8
    std::string& line = m_ranks[row];
    line.assign(1, m_characters[kLeftEdge + rank]);
    for (int file = 0; file < 8; ++file) {
      // For e4, row 4 and file 4 add up to 8, which is light; a1 gives 7 + 0 and is dark.
      const bool light = (row + file) % 2 == 0;  // a8 is light
      line += m_characters[SquareKey(board[row * 8 + file], light)];
    }
    line += m_characters[kRightEdge + rank];
  }
}

void CDiagramText::Build(const CPosition& position) { Build(position.m_board); }

std::string CDiagramText::RankLine(int index) const {
  return (index >= 0 && index < 8) ? m_ranks[index] : std::string();
}

// Joins the lines with newlines but adds none after the bottom border.
std::string CDiagramText::Text() const {
  std::string text = m_top + "\n";
  for (const std::string& rank : m_ranks) text += rank + "\n";
  return text + m_bottom;
}

}  // namespace tarvolen

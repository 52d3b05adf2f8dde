/*
 * Reads the fonts of all display roles once, at construction, and answers every measuring and
 * painting query from that table. Both constructors end in Build, which fills one Role for each
 * index; the getters reach it through RoleOf. Later changes to the settings are not seen, so new
 * fonts need a new measurer. Only the width caches change after construction.
 */
#include "score/qttextmeasurer.h"

#include <QFontDatabase>

#include "ground/diagramfont.h"
#include "ground/displaycolour.h"
#include "ground/displayfont.h"
#include "ground/displaytext.h"
#include "settings/settings.h"

namespace tarvolen {
namespace {

// Enough for any sheet; past it the cache starts again rather than grow
// without end on a game of endless comments.
constexpr size_t kMaxCachedWidths = 50000;

// A value outside the role range falls back to the move font, which keeps every index into m_roles
// within bounds.
int RoleIndex(ScoreFont font) {
  const int index = static_cast<int>(font);
  return index >= 0 && index < kFontRoleCount ? index : kMoveFont;
}

}  // namespace

CQtTextMeasurer::CQtTextMeasurer(const CSettings& settings, QPaintDevice* device) {
  Build(ReadFonts(settings), device);
}

CQtTextMeasurer::CQtTextMeasurer(const FontTable& fonts, QPaintDevice* device) { Build(fonts, device); }

CQtTextMeasurer::FontTable CQtTextMeasurer::ReadFonts(const CSettings& settings) {
  FontTable fonts;
  for (int role = 0; role < kFontRoleCount; ++role) fonts[static_cast<size_t>(role)] = settings.ReadFont(role);
  return fonts;
}

void CQtTextMeasurer::Build(const FontTable& fonts, QPaintDevice* device) {
  for (int index = 0; index < kFontRoleCount; ++index) {
    const CFontSettings& stored = fonts[static_cast<size_t>(index)];
    Role& role = m_roles[static_cast<size_t>(index)];
    role.font = DisplayFont(stored);
    role.metrics.emplace(role.font, device);
    role.colour = DisplayColour(stored.m_color);
    // Keeps the low 24 bits in their stored order: 0xFF123456 becomes 0x123456.
    role.storedColour = static_cast<uint32_t>(stored.m_color) & 0xFFFFFFu;
    role.present = true;
    if (index == kDiagramFont) {
      // The diagram font maps pieces to characters of one particular font;
      // a named font that is missing gives way to our own diagram font, and
      // an empty name means no diagrams.
      role.font = CDiagramFont::Make(stored);
      // The metrics made above belong to the font just replaced; left in place, diagrams would be
      // measured with one font and painted with another.
      role.metrics.emplace(role.font, device);
      role.present = !DisplayText(stored.m_faceName).trimmed().isEmpty();
    }
  }
  m_labelFont = m_roles[kLabelFont].font;
  m_labelColour = m_roles[kLabelFont].colour;
}

const CQtTextMeasurer::Role& CQtTextMeasurer::RoleOf(ScoreFont font) const {
  return m_roles[static_cast<size_t>(RoleIndex(font))];
}

const QFont& CQtTextMeasurer::Font(ScoreFont font) const { return RoleOf(font).font; }

const QFontMetrics& CQtTextMeasurer::Metrics(ScoreFont font) const { return *RoleOf(font).metrics; }

QColor CQtTextMeasurer::Colour(ScoreFont font) const { return RoleOf(font).colour; }

bool CQtTextMeasurer::HasFont(ScoreFont font) const { return RoleOf(font).present; }

int CQtTextMeasurer::LineHeight(ScoreFont font) const { return RoleOf(font).metrics->lineSpacing(); }

int CQtTextMeasurer::Ascent(ScoreFont font) const { return RoleOf(font).metrics->ascent(); }

int CQtTextMeasurer::AverageCharWidth(ScoreFont font) const {
  return RoleOf(font).metrics->averageCharWidth();
}

// The cache key is the raw text, so a hit skips both the conversion for display and the measuring.
// Empty text is 0 wide and is not cached.
int CQtTextMeasurer::TextWidth(ScoreFont font, std::string_view text) const {
  if (text.empty()) return 0;
  const Role& role = RoleOf(font);
  std::string key(text);
  const auto found = role.widths.find(key);
  if (found != role.widths.end()) return found->second;
  const int width = role.metrics->horizontalAdvance(DisplayText(text));
  // Only this role's cache is emptied; the width just measured becomes its first new entry.
  if (role.widths.size() >= kMaxCachedWidths) role.widths.clear();
  role.widths.emplace(std::move(key), width);
  return width;
}

uint32_t CQtTextMeasurer::TextColour(ScoreFont font) const { return RoleOf(font).storedColour; }

}  // namespace tarvolen

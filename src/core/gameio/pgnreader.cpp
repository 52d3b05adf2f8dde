#include "gameio/pgnreader.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "base/asciicase.h"
#include "base/integertext.h"
#include "chess/chessdefs.h"
#include "chess/resolvedmove.h"
#include "chess/san.h"
#include "pgn/pgnstrings.h"
#include "resources/stringtable.h"

namespace tarvolen {
namespace {

constexpr std::string_view kOwnTagPrefix = "TARVOLEN ";

int SuffixGlyph(std::string_view text) {
  static constexpr std::string_view kSuffixes[] = {"!", "?", "!!", "??", "!?", "?!"};
  for (int i = 0; i < 6; ++i) {
    if (text == kSuffixes[i]) return i + 1;
  }
  return 0;
}

// "$n": the low 8 bits of n, however many digits it has.
int GlyphNumber(std::string_view text) {
  unsigned value = 0;
  for (size_t i = 1; i < text.size(); ++i) value = (value * 10 + static_cast<unsigned>(text[i] - '0')) & 0xFF;
  return static_cast<int>(value);
}

// A signed decimal number of up to 64 bits, read as strtoll reads it
// (leading blanks, a sign, digits; clamped on overflow).
std::uint64_t SquareSet(std::string_view text) {
  return static_cast<std::uint64_t>(ReadLeadingInteger(text, LLONG_MIN, LLONG_MAX, " \t"));
}

// The SAN reader's kind of a move token.
int MoveKindOfToken(PgnTokenKind kind) { return static_cast<int>(kind); }
constexpr bool SameMoveKind(PgnTokenKind token, int move) { return static_cast<int>(token) == move; }
static_assert(SameMoveKind(PgnTokenKind::kPawnMove, kMoveKindPawnMove) &&
              SameMoveKind(PgnTokenKind::kPawnCapture, kMoveKindPawnCapture) &&
              SameMoveKind(PgnTokenKind::kPawnPromotion, kMoveKindPawnPromotion) &&
              SameMoveKind(PgnTokenKind::kPawnCapturePromotion, kMoveKindPawnCapturePromotion) &&
              SameMoveKind(PgnTokenKind::kPieceMove, kMoveKindPieceMove) &&
              SameMoveKind(PgnTokenKind::kPieceCapture, kMoveKindPieceCapture) &&
              SameMoveKind(PgnTokenKind::kPieceMoveDisambiguated, kMoveKindPieceMoveFrom) &&
              SameMoveKind(PgnTokenKind::kPieceCaptureDisambiguated, kMoveKindPieceCaptureFrom) &&
              SameMoveKind(PgnTokenKind::kCastleLong, kMoveKindQueenSideCastling) &&
              SameMoveKind(PgnTokenKind::kCastleShort, kMoveKindKingSideCastling));

// Sets the bitboards of a position; those of the start position, where
// nearly every game begins, are made once and copied.
bool SetBits(CBitPosition& bits, const CPosition& position) {
  static const CBitPosition start = [] {
    CPosition standard;
    standard.SetStandardStart();
    CBitPosition made;
    made.Set(standard.m_board, EColour::kWhite, CCastlingState());
    return made;
  }();
  if (position.m_sideToMove == EColour::kWhite && position.m_castling == CCastlingState() &&
      position.IsStandardStart()) {
    bits = start;
    return true;
  }
  return bits.Set(position);
}

}  // namespace

CPgnReader::CPgnReader(CGameHeader& header, CGameRecord& record) : m_header(header), m_record(record) {
  SyncFromCurrent();
}

const EPiece* CPgnReader::Board() const {
  static constexpr EPiece kEmptyBoard[64] = {};
  return m_position ? m_position->m_board : kEmptyBoard;
}

void CPgnReader::SyncFromCurrent() {
  m_bitsOf = nullptr;
  const CPosition* position = m_record.CurrentPosition();
  if (!position) return;
  // The board is read from the position itself: copying it for every move
  // cost more than the rare reads of it.
  m_position = position;
  m_side = position->m_sideToMove == EColour::kBlack ? EColour::kBlack : EColour::kWhite;
  m_ply = position->m_ply + 1;
}

int CPgnReader::ApplySetUpTags() {
  if (!EqualNoCase(m_header.Field(EHeaderField::Setup), "1")) return 0;
  const int code = m_record.StartPosition().ReadFenTag(m_header.Field(EHeaderField::Fen));
  SyncFromCurrent();
  return code;
}

std::string CPgnReader::ErrorMessage(int code) { return CPosition::FenTagMessage(code); }

CGameLoadResult CPgnReader::LoadGameFromFile(const std::string& path, const std::atomic<bool>* cancel) {
  CPgnTokenizer tokenizer;
  if (!tokenizer.Open(path) || !tokenizer.Seek(m_header.StartOffset())) {
    return {EGameLoad::kCannotRead, tokenizer.LastError() != 0 ? tokenizer.LastError() : EIO};
  }
  m_fromText = false;
  m_sourcePath = path;
  m_sourceText.clear();
  const int errors = ReadGame(tokenizer, cancel);
  if (cancel && cancel->load()) return {EGameLoad::kCancelled, 0};
  // A listed game whose place now holds nothing: the file was cut short
  // since its list was made.
  if (!m_sawTokens) return {EGameLoad::kGone, 0};
  return {errors != 0 ? EGameLoad::kReadWithErrors : EGameLoad::kRead, 0};
}

int CPgnReader::LoadGameFromText(std::string_view text) {
  CPgnTokenizer tokenizer;
  tokenizer.SetText(text);
  m_fromText = true;
  m_sourcePath.clear();
  m_sourceText.assign(text);
  return ReadGame(tokenizer, nullptr);
}

int CPgnReader::PlayMove(PgnTokenKind kind, std::string_view text) {
  const CPosition* current = m_record.CurrentPosition();
  // The bitboards follow the game from move to move, and are set up again
  // when anything else changed the current position (a variation, a FEN).
  if (current && m_bitsOf != current) m_bitsOf = SetBits(m_bits, *current) ? current : nullptr;
  const bool onBits = m_bitsOf && m_bits.SideToMove() == m_side;
  CResolvedMove move;
  Bitboard origins = 0;
  EMoveResult result;
  if (onBits) {
    result = ResolveMoveOfKind(MoveKindOfToken(kind), m_bits, text, move, &origins);
  } else {
    const CCastlingState castling = current ? current->m_castling : CCastlingState();
    result = ResolveMoveOfKind(MoveKindOfToken(kind), m_side, Board(), text, move, castling);
  }
  m_side = OtherColour(m_side);
  if (result != EMoveResult::kOk) return static_cast<int>(result);
  const EPiece promotion = IsPiece(move.m_promotion) ? move.m_promotion : EPiece::kEmpty;
  bool bitsFollow = false;
  const bool added = onBits ? m_record.AddMoveOn(m_bits, bitsFollow, move.m_from, move.m_to, m_ply, promotion, origins)
                            : m_record.AddMove(move.m_from, move.m_to, m_ply, promotion);
  if (added) {
    SyncFromCurrent();
    if (bitsFollow) m_bitsOf = m_record.CurrentPosition();
  } else {
    ++m_ply;
  }
  return 0;
}

void CPgnReader::TakeTagPair(std::string_view name, const EHeaderField* field, std::string_view value) {
  if (!field) {
    m_header.SetTagOfNoField(name, value);
    return;
  }
  m_header.SetField(*field, value);
  if (*field == EHeaderField::Fen) {
    // A FEN tag that comes after moves (a game whose movetext had no tags
    // before it) must not overwrite the position of a played move.
    if (m_record.Current() == m_record.Root()) {
      m_record.SetStartFromFen(value);
      SyncFromCurrent();
    }
  }
}

void CPgnReader::TakeEscapeLine(const std::string& line) {
  const std::string& own = m_header.Field(EHeaderField::OwnTag);
  if (own.compare(0, kOwnTagPrefix.size(), kOwnTagPrefix) != 0 || !m_record.Current()) return;
  if (line.size() < 2) return;
  const std::string_view value = std::string_view(line).substr(2);
  switch (line[1]) {
    case 'D': m_record.SetDiagramMark(); break;
    case 'S': m_record.SetStamp(value); break;
    case 'C': m_record.SetHighlightSet1(SquareSet(value)); break;
    case 'B': m_record.SetHighlightSet2(SquareSet(value)); break;
    case 'A': m_record.AppendArrows(value); break;  // long lists span several lines
    default: break;
  }
}

void CPgnReader::RecordError(int code, const CPgnTokenizer& tokenizer) {
  m_errorStart = tokenizer.Start();
  m_errorText = tokenizer.Text();
  auto error = std::make_unique<CPgnError>();
  std::memcpy(error->m_board, Board(), sizeof error->m_board);
  // The side has already passed to the opponent when a move failed.
  error->m_playerToMove = StringText(m_side == EColour::kBlack ? kStrPlayerWhite : kStrPlayerBlack);
  if (const CPosition* position = m_record.CurrentPosition()) error->m_moveNumber = position->MoveNumberLabel();
  error->m_code = code;
  // The reader's own codes follow the move results and share their texts.
  error->m_reason = CMoveGen().Message(static_cast<EMoveResult>(code));
  error->m_textInError = m_errorText;
  error->m_fromText = m_fromText;
  error->m_sourcePath = m_sourcePath;
  error->m_sourceText = m_sourceText;
  error->m_gameStart = m_header.StartOffset();
  error->m_tokenStart = tokenizer.Start();
  error->m_tokenLength = tokenizer.Length();
  m_record.AddErrorNode(std::move(error));
  m_skipping = true;
  m_returnDepth = m_depth - 1;
}

void CPgnReader::AttachSkippedText(const CPgnTokenizer& tokenizer, std::uint64_t upTo) {
  m_record.AppendTextToLastError(tokenizer.ReadSpan(m_errorStart, upTo));
}

int CPgnReader::ReadGame(CPgnTokenizer& tokenizer, const std::atomic<bool>* cancel) {
  SyncFromCurrent();
  bool tagSeen = false;
  // Moves after a tag: the next tag then belongs to the next game. A game
  // whose moves came before any tag takes the whole tag section after them.
  bool movetextAfterTag = false;
  int events = 0;
  int errorFlag = 0;
  // A game without a Result tag keeps the result its moves end with.
  bool resultTagSeen = false;
  bool resultTaken = false;
  m_depth = 0;
  m_skipping = false;
  m_returnDepth = -1;
  m_sawTokens = false;
  CPosition* closedBefore = nullptr;  // end node of a variation closed by the previous token
  std::uint64_t end = tokenizer.Offset();
  // The bitboards of the move each open variation branches from, taken up
  // again when it closes instead of set up anew from the board.
  struct CBranchBits {
    CBitPosition bits;
    const CPosition* of;
  };
  std::vector<CBranchBits> branches;
  std::string unescaped;  // a tag value with escapes, undone
  const auto closeVariation = [&]() {
    const int depth = m_record.VariationDepth();
    CPosition* const closedEnd = m_record.CloseVariation();
    SyncFromCurrent();
    if (m_record.VariationDepth() < depth && !branches.empty()) {
      if (branches.back().of && branches.back().of == m_record.CurrentPosition()) {
        m_bits = branches.back().bits;
        m_bitsOf = branches.back().of;
      }
      branches.pop_back();
    }
    return closedEnd;
  };

  for (;;) {
    if (cancel && cancel->load(std::memory_order_relaxed)) {
      end = tokenizer.Offset();
      break;
    }
    // Move numbers and dots are tokens that change nothing here but that
    // a comment after them no longer follows a closed variation.
    int skipped = 0;
    const PgnTokenKind kind = tokenizer.NextPastMoveNumbers(skipped);
    if (skipped > 0) {
      m_sawTokens = true;
      closedBefore = nullptr;
    }
    if (kind == PgnTokenKind::kEnd) {
      end = tokenizer.Offset();
      if (m_skipping) AttachSkippedText(tokenizer, end);
      break;
    }
    m_sawTokens = true;
    CPosition* const closed = closedBefore;
    closedBefore = nullptr;

    if (m_skipping) {
      if (kind == PgnTokenKind::kTagPair || kind == PgnTokenKind::kResult) {
        AttachSkippedText(tokenizer, tokenizer.Start());
        if (kind == PgnTokenKind::kTagPair) {
          tokenizer.PushBack();
          end = tokenizer.Start();
        } else {
          end = tokenizer.Start() + tokenizer.Length();
        }
        break;
      }
      if (m_returnDepth < 0) continue;
      if (kind == PgnTokenKind::kVariationStart) {
        ++m_depth;
      } else if (kind == PgnTokenKind::kVariationEnd && --m_depth == m_returnDepth) {
        AttachSkippedText(tokenizer, tokenizer.Start());
        // The variation exists unless the error was the failure to open it;
        // then the board stays as it was before the "(".
        if (m_record.VariationDepth() > m_returnDepth) closedBefore = closeVariation();
        m_skipping = false;
      }
      continue;
    }

    int code = 0;
    if (IsMoveToken(kind)) {
      if (tagSeen) movetextAfterTag = true;
      code = PlayMove(kind, tokenizer.TextView());
    } else {
      switch (kind) {
        case PgnTokenKind::kTagPair: {
          std::string_view name, value;
          CPgnTokenizer::ViewTagPair(tokenizer.TextView(), name, movetextAfterTag ? nullptr : &value, unescaped);
          // The name is looked up once, for what it means here and for the header.
          EHeaderField field;
          const bool known = CGameHeader::FieldOfTagName(name, &field);
          const bool event = known && field == EHeaderField::Event;
          if (movetextAfterTag || (event && events > 0)) {
            tokenizer.PushBack();
            Finish(tokenizer.Start());
            return errorFlag;
          }
          if (event) ++events;
          if (known && field == EHeaderField::Result) resultTagSeen = true;
          TakeTagPair(name, known ? &field : nullptr, value);
          tagSeen = true;
          break;
        }
        case PgnTokenKind::kGlyphNumber: m_record.AddGlyph(GlyphNumber(tokenizer.TextView())); break;
        case PgnTokenKind::kSuffixGlyph: m_record.AddGlyph(SuffixGlyph(tokenizer.TextView())); break;
        case PgnTokenKind::kBraceComment:
          if (closed) {
            m_record.AppendReadComment(*closed, tokenizer.TextView());
          } else if (CPosition* position = m_record.CurrentPosition()) {
            m_record.AppendReadComment(*position, tokenizer.TextView());
          }
          break;
        case PgnTokenKind::kVariationStart: {
          ++m_depth;
          const CPosition* const branch = m_record.CurrentPosition();
          const bool follow = branch && m_bitsOf == branch;
          if (m_record.OpenVariation() != 0) {
            code = kPgnErrorNoVariation;
          } else {
            branches.push_back({follow ? m_bits : CBitPosition(), follow ? branch : nullptr});
            SyncFromCurrent();
            // The variation starts where the move it replaces was made from.
            const CPosition* const start = m_record.CurrentPosition();
            if (follow && m_bits.TakeBack(*branch, *start)) m_bitsOf = start;
          }
          break;
        }
        case PgnTokenKind::kVariationEnd:
          // A ")" without its "(" is passed over.
          if (m_record.VariationDepth() > 0) {
            --m_depth;
            closedBefore = closeVariation();
          }
          break;
        case PgnTokenKind::kResult:
          if (!resultTagSeen && !resultTaken && m_record.VariationDepth() == 0) {
            m_header.SetField(EHeaderField::Result, tokenizer.Text());
            resultTaken = true;
          }
          break;
        case PgnTokenKind::kEscapeLine: TakeEscapeLine(tokenizer.Text()); break;
        case PgnTokenKind::kMalformedMove: code = kPgnErrorFormat; break;
        default: break;
      }
    }
    if (code != 0) {
      RecordError(code, tokenizer);
      errorFlag = 1;
    }
  }
  Finish(end);
  return errorFlag;
}

void CPgnReader::Finish(std::uint64_t end) {
  // Variations left open by the text are closed, so that every variation
  // line ends with its end node and the reading stack is empty again.
  while (m_record.VariationDepth() > 0) m_record.CloseVariation();
  m_record.MarkErrors(end);
}

}  // namespace tarvolen

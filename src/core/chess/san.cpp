/*
 * Reads SAN move tokens into resolved moves and writes a played move back as SAN. Reading takes
 * two steps: ClassifyMoveToken judges the shape and measures the token, then ResolveMoveOfKind
 * sends it by kind to a resolver that works out the destination and lets ChooseCandidate find the
 * origin. The resolvers work on a CSanBoard, so the same code runs over a plain board with a move
 * generator or over bitboards. Kind and token have to belong together, as the resolvers pick
 * characters by position. ResolveSanMove runs both steps and adds the final legality and promotion
 * tests.
 */
#include "chess/san.h"

#include "chess/bitposition.h"
#include "chess/castlingstate.h"
#include "chess/chessdefs.h"
#include "chess/joinedcall.h"
#include "chess/movegen.h"
#include "chess/notation.h"
#include "chess/position.h"
#include "chess/resolvedmove.h"

namespace tarvolen {
namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsBracket(char c) { return c == '(' || c == ')' || c == '{' || c == '}' || c == '[' || c == ']'; }
bool IsPieceLetter(char c) { return c == 'B' || c == 'K' || c == 'N' || c == 'Q' || c == 'R'; }
bool IsPromotionLetter(char c) { return c == 'B' || c == 'N' || c == 'Q' || c == 'R'; }

// The piece of a piece letter for a side, empty for any other character.
// The kind of each piece letter, none for any other character: looked up,
// since a switch over the letters of real games mispredicts at every move.
struct CLetterKinds {
  // Entries not set below are 0, and PieceOfLetter compares with kNone, so kNone has to be the
  // zero value of EPieceKind.
  EPieceKind kinds[256] = {};
  constexpr CLetterKinds() {
    kinds[static_cast<unsigned char>('K')] = EPieceKind::kKing;
    kinds[static_cast<unsigned char>('Q')] = EPieceKind::kQueen;
    kinds[static_cast<unsigned char>('R')] = EPieceKind::kRook;
    kinds[static_cast<unsigned char>('B')] = EPieceKind::kBishop;
    kinds[static_cast<unsigned char>('N')] = EPieceKind::kKnight;
  }
};
constexpr CLetterKinds kLetterKinds;

EPiece PieceOfLetter(char letter, EColour side) {
  // Where char is signed, a byte from 128 up would index before the table without the cast; as
  // unsigned char it falls within the 256 entries.
  const EPieceKind kind = kLetterKinds.kinds[static_cast<unsigned char>(letter)];
  return kind == EPieceKind::kNone ? EPiece::kEmpty : PieceOf(kind, side);
}

// A character that names no piece gives kUnknownPromotion rather than empty, so a failed promotion
// stays distinct from no promotion. For "e8=" the resolver passes '=', which has no entry in the
// table.
EPiece PromotionOfLetter(char letter, EColour side) {
  const EPiece piece = PieceOfLetter(letter, side);
  return piece != EPiece::kEmpty ? piece : kUnknownPromotion;
}

// Expects a piece letter at text[0], so the scan starts at 1. Order is not checked and nothing is
// called malformed here: a fragment such as "Nf" counts as a plain piece move of length 2, and the
// length test in ResolvePieceMoveAt turns it away.
int ClassifyPieceToken(std::string_view text, size_t& length) {
  size_t i = 1;
  int files = 0, ranks = 0;
  bool capture = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == 'x') {
      capture = true;
    } else if (IsFileLetter(c)) {
      ++files;
    } else if (IsRankDigit(c)) {
      ++ranks;
    } else {
      break;
    }
  }
  length = i;
  // The destination accounts for one file and one rank, so a second of either belongs to the
  // origin. "R1e2" has 1 file and 2 ranks, "Qh4xe1" has 2 of each.
  const bool disambiguated = files >= 2 || ranks >= 2;
  if (disambiguated) return capture ? kMoveKindPieceCaptureFrom : kMoveKindPieceMoveFrom;
  return capture ? kMoveKindPieceCapture : kMoveKindPieceMove;
}

// The file letter at text[0] is not counted in files, so "e4" ends with 0 files and "exd5" with 1.
// A fault sets malformed but does not end the scan, so length still covers the whole run of
// pawn-move characters.
int ClassifyPawnToken(std::string_view text, size_t& length) {
  size_t i = 1;
  int files = 0, equals = 0, promotions = 0;
  bool capture = false, malformed = false, afterEquals = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (afterEquals) {
      // Only a promotion letter may follow "=".
      if (!IsPromotionLetter(c)) break;
      // The count is shared with letters written without "=", so "e8Q=R" reaches 2 here and is
      // malformed.
      malformed |= ++promotions > 1;
      afterEquals = false;
    } else if (c == 'x') {
      capture = true;
    } else if (c == '=') {
      malformed |= ++equals > 1;
      // An "=" may end the run: "e8=" leaves the loop with equals at 1 and becomes a promotion of
      // length 3, whose missing letter the resolver marks as kUnknownPromotion.
      afterEquals = true;
    } else if (IsFileLetter(c)) {
      malformed |= ++files > 2;
    } else if (IsRankDigit(c)) {
      malformed |= files >= 2;
    } else if (IsPromotionLetter(c)) {
      malformed |= ++promotions > 1;
    } else {
      break;
    }
  }
  length = i;
  if (malformed) return kMoveKindMalformed;
  if (capture) return equals ? kMoveKindPawnCapturePromotion : kMoveKindPawnCapture;
  // Only "=" makes a promotion kind. "e8Q" counts as a pawn move, which is enough because
  // ResolvePawnMoveAt serves both kinds and looks for the letter itself.
  return equals ? kMoveKindPawnPromotion : kMoveKindPawnMove;
}

// Castling written with letter O or with digit zero.
int ClassifyCastlingToken(std::string_view text, size_t& length) {
  // The first character fixes the symbol for the whole token: "O-0" stops at the zero with one
  // symbol counted and is malformed.
  const char o = text[0];
  int os = 1, dashes = 0;
  bool malformed = false;
  size_t i = 1;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == o) {
      // Symbols must be parted by dashes: "OO" is malformed although it holds the two symbols of
      // king-side castling.
      malformed |= text[i - 1] == o;
      ++os;
    } else if (c == '-') {
      malformed |= text[i - 1] == '-';
      ++dashes;
    } else {
      break;
    }
  }
  // A game result such as "0-1" also starts with a zero. The scan stops at '1', and the loop below
  // takes all three characters as unrecognised text instead of leaving "1" to start a token of its
  // own.
  if (o == '0' && i < text.size() && !IsSeparator(text[i])) {
    // Zeros followed by anything else are not a move: the text up to the
    // next separator or bracket is unrecognised.
    while (i < text.size() && !IsSeparator(text[i]) && !IsBracket(text[i])) ++i;
    length = i;
    return kMoveKindNone;
  }
  length = i;
  if (malformed || os > 3 || dashes > 2) return kMoveKindMalformed;
  // Dashes are held only to an upper limit, so "O-O-" comes out as king-side castling with length
  // 4; ResolveCastling refuses it because it wants 3.
  if (os == 2) return kMoveKindKingSideCastling;
  if (os == 3) return kMoveKindQueenSideCastling;
  return kMoveKindMalformed;
}

// A file letter and a rank digit: the square, or a bad file or rank.
EMoveResult SquareFromText(char file, char rank, int& square) {
  if (!IsFileLetter(file)) return EMoveResult::kSanBadFile;
  if (!IsRankDigit(rank)) return EMoveResult::kSanBadRank;
  // "e4" gives 4 + (8 - 4) * 8 = 36. The square is written only when both characters are good.
  square = (file - 'a') + ('8' - rank) * 8;
  return EMoveResult::kOk;
}

// What a move token is read against: a board with its side to move and
// rights, and its bitboards when the caller keeps them.
struct CSanBoard {
  EColour side;
  const EPiece* board;
  // Held by reference, so the rights have to outlive the resolving call.
  const CCastlingState& castling;
  // Null makes Origins fall back on the move generator, which then reads board and castling.
  const CBitPosition* bits;
  // Where the bitboards tell the caller which pieces reached the square of
  // the move chosen, or null.
  Bitboard* chosenFrom = nullptr;

  // The squares of the pieces of code piece that can legally reach destination.
  Bitboard Origins(int destination, EPiece piece) const {
    // Only the kind is passed on, so the piece has to belong to the side to move in bits. The
    // resolvers see to that by building it from side, which ResolveMoveOfKind takes from the same
    // position.
    if (bits) return bits->Origins(destination, KindOf(piece));
    // One generator per thread: this runs for every move of every game read.
    thread_local CMoveGen generator;
    const int count = generator.Candidates(board, destination, piece, side, castling);
    Bitboard origins = 0;
    for (int i = 0; i < count; ++i) origins |= SquareBit(generator.Candidate(i).m_square);
    return origins;
  }
};

// Picks the one piece of code piece that can reach destination, using the
// disambiguators (0 when absent) only when several can.
TARVOLEN_JOINED EMoveResult ChooseCandidate(const CSanBoard& at, int destination, EPiece piece, char first,
                                            char second, CResolvedMove& resolved) {
  // Kept whole for chosenFrom, since the loop below empties origins bit by bit.
  const Bitboard reaching = at.Origins(destination, piece);
  Bitboard origins = reaching;
  if (!origins) return EMoveResult::kSanBad;
  // A single candidate is taken without comparing the disambiguators, so a needless or mismatched
  // hint still resolves: "Ngf3" finds a knight on d2 when no other reaches f3.
  int chosen = LowestSquare(origins);
  // Clearing the lowest bit leaves something only when two or more pieces qualify.
  if (origins & (origins - 1)) {
    if (first == 0) return EMoveResult::kSanAmbiguous;
    int matches = 0;
    while (origins) {
      const int square = PopLowestSquare(origins);
      // A lone hint may be a file or a rank, and since letters and digits cannot collide both are
      // tested. For "Nbd2" with knights on f3 (45) and b1 (57), 45 fails on its file, 57 matches,
      // and matches ends at 1.
      const bool match = second != 0 ? FileLetter(square) == first && RankDigit(square) == second
                                     : FileLetter(square) == first || RankDigit(square) == first;
      if (match) {
        ++matches;
        chosen = square;
      }
    }
    // Zero means the hint fits no candidate, two or more that it does not separate them: with
    // rooks on a1 and a5, "Raa3" matches twice.
    if (matches != 1) return EMoveResult::kSanBadDisambiguator;
  }
  // The move is written only from here on, so a failed call leaves it untouched and a resolver may
  // try again with other hints.
  resolved.m_from = chosen;
  resolved.m_to = destination;
  resolved.m_side = at.side;
  resolved.m_piece = piece;
  if (at.chosenFrom) *at.chosenFrom = reaching;
  return EMoveResult::kOk;
}

// Stores the result in the move as well as returning it, so that m_result and the return value
// agree however a resolver ends.
EMoveResult Finish(CResolvedMove& resolved, EMoveResult result) {
  resolved.m_result = result;
  return result;
}

// A promotion letter only promotes on the last rank: elsewhere it would turn
// a pawn into a piece in the middle of the board.
void SetPromotion(CResolvedMove& resolved, EPiece promotion) {
  // Needs m_side and m_to, so ChooseCandidate has to have filled them first. "e4=Q" keeps its move
  // to e4 and loses the promotion.
  const int lastRank = resolved.m_side == EColour::kBlack ? 0 : 7;
  resolved.m_promotion = RankIndex(resolved.m_to) == lastRank ? promotion : EPiece::kEmpty;
}

// Checks only the length of the token, the classifier having settled its shape. Squares follow
// from side and wing without a look at the board, so a caller that needs a legal move has to test
// it afterwards.
EMoveResult ResolveCastling(EColour side, std::string_view token, size_t wantedLength, bool kingSide,
                            CResolvedMove& resolved) {
  resolved.Reset();
  if (token.size() != wantedLength) return Finish(resolved, EMoveResult::kSanNotRecognized);
  const bool black = side == EColour::kBlack;
  resolved.m_from = black ? kE8 : kE1;
  resolved.m_to = kingSide ? (black ? kG8 : kG1) : (black ? kC8 : kC1);
  resolved.m_rookFrom = kingSide ? (black ? kH8 : kH1) : (black ? kA8 : kA1);
  resolved.m_rookTo = kingSide ? (black ? kF8 : kF1) : (black ? kD8 : kD1);
  resolved.m_piece = PieceOf(EPieceKind::kKing, side);
  resolved.m_side = side;
  resolved.m_castling = true;
  return Finish(resolved, EMoveResult::kOk);
}

}  // namespace

int ClassifyMoveToken(std::string_view text, size_t& length) {
  // Stays 0 when the text begins no move, so a loop over a longer text has to step forward by
  // itself in that case.
  length = 0;
  if (text.empty()) return kMoveKindNone;
  const char first = text[0];
  if (IsPieceLetter(first)) return ClassifyPieceToken(text, length);
  if (IsFileLetter(first)) return ClassifyPawnToken(text, length);
  if (first == 'O' || first == '0') return ClassifyCastlingToken(text, length);
  return kMoveKindNone;
}

namespace {

// The second character tells the forms apart: a rank digit completes a destination, a file letter
// makes an abbreviated capture.
TARVOLEN_JOINED EMoveResult ResolvePawnMoveAt(const CSanBoard& at, std::string_view token, CResolvedMove& resolved) {
  resolved.Reset();
  const size_t length = token.size();
  if (length < 2 || length > 4) return Finish(resolved, EMoveResult::kSanBadPawnMove);
  if (!IsFileLetter(token[0])) return Finish(resolved, EMoveResult::kSanBadFile);
  const EColour side = at.side;
  const EPiece pawn = PieceOf(EPieceKind::kPawn, side);
  if (IsRankDigit(token[1])) {
    int destination = 0;
    // The result can be dropped because both characters have just been tested.
    SquareFromText(token[0], token[1], destination);
    const EMoveResult result = ChooseCandidate(at, destination, pawn, 0, 0, resolved);
    if (result != EMoveResult::kOk) return Finish(resolved, result);
    // The letter is the last character in both "e8Q" and "e8=Q", so one index serves both
    // spellings.
    if (length >= 3) SetPromotion(resolved, PromotionOfLetter(token[length - 1], side));
    return Finish(resolved, EMoveResult::kOk);
  }
  if (!IsFileLetter(token[1])) return Finish(resolved, EMoveResult::kSanBadRank);

  // An abbreviated pawn capture such as "ed": the first pawn of the side on
  // the first file, from the top, takes toward the second file.
  if (token[0] == token[1]) return Finish(resolved, EMoveResult::kSanBadAbbreviatedCapture);
  if (length > 3) return Finish(resolved, EMoveResult::kSanBadPawnMove);
  const int file = token[0] - 'a';
  int found = -1;
  for (int square = file; square < 64; square += 8) {
    if (at.board[square] == pawn) {
      found = square;
      break;
    }
  }
  if (found < 0) return Finish(resolved, EMoveResult::kSanBadAbbreviatedCapture);
  // The letters differ here, so a pawn on file a goes toward h and one on file h toward a, and a
  // step of 7 or 9 cannot wrap round the side of the board.
  const bool towardH = token[1] > token[0];
  // White moves toward lower squares. For "ed" a white pawn on e4 (36) gives 36 - 9 = 27, which is
  // d5, and a black pawn on e5 (28) gives 28 + 7 = 35, which is d4.
  const int destination = side == EColour::kBlack ? found + (towardH ? 9 : 7) : found - (towardH ? 7 : 9);
  if (destination < 0 || destination >= 64) return Finish(resolved, EMoveResult::kSanBadAbbreviatedCapture);
  const char disambiguator = length == 2 ? token[0] : token[2];
  return Finish(resolved, ChooseCandidate(at, destination, pawn, disambiguator, 0, resolved));
}

TARVOLEN_JOINED EMoveResult ResolvePawnCaptureAt(const CSanBoard& at, std::string_view token, CResolvedMove& resolved) {
  resolved.Reset();
  const size_t length = token.size();
  if (length != 4 && length != 6) return Finish(resolved, EMoveResult::kSanNotRecognized);
  int destination = 0;
  if (const EMoveResult result = SquareFromText(token[2], token[3], destination); result != EMoveResult::kOk) {
    return Finish(resolved, result);
  }
  // The origin file serves as a disambiguator, compared only when several pawns qualify, as in
  // "exd5" with pawns on c4 and e4.
  const EMoveResult result =
      ChooseCandidate(at, destination, PieceOf(EPieceKind::kPawn, at.side), token[0], 0, resolved);
  if (result != EMoveResult::kOk) return Finish(resolved, result);
  if (length == 6) SetPromotion(resolved, PromotionOfLetter(token[5], at.side));
  return Finish(resolved, EMoveResult::kOk);
}

TARVOLEN_JOINED EMoveResult ResolvePieceMoveAt(const CSanBoard& at, std::string_view token, CResolvedMove& resolved) {
  resolved.Reset();
  const size_t length = token.size();
  // Both lengths end in the destination, so the square is read from the last two characters and
  // the 'x' of "Nxf3" is passed over.
  if (length != 3 && length != 4) return Finish(resolved, EMoveResult::kSanNotRecognized);
  const EPiece piece = PieceOfLetter(token[0], at.side);
  if (piece == EPiece::kEmpty) return Finish(resolved, EMoveResult::kSanUnknownPiece);
  int destination = 0;
  if (const EMoveResult result = SquareFromText(token[length - 2], token[length - 1], destination);
      result != EMoveResult::kOk) {
    return Finish(resolved, result);
  }
  return Finish(resolved, ChooseCandidate(at, destination, piece, 0, 0, resolved));
}

EMoveResult ResolveDisambiguatedPieceMoveAt(const CSanBoard& at, std::string_view token, CResolvedMove& resolved) {
  resolved.Reset();
  const size_t length = token.size();
  if (length < 4 || length > 6) return Finish(resolved, EMoveResult::kSanNotRecognized);
  const EPiece piece = PieceOfLetter(token[0], at.side);
  if (piece == EPiece::kEmpty) return Finish(resolved, EMoveResult::kSanUnknownPiece);
  const char first = token[1];
  int destination = 0;
  if (const EMoveResult result = SquareFromText(token[length - 2], token[length - 1], destination);
      result != EMoveResult::kOk) {
    return Finish(resolved, result);
  }
  if (length == 5 && token[2] != 'x') {
    // A full origin square without capture, as in Qh4e1: try the whole
    // square first, then the first character alone.
    if (ChooseCandidate(at, destination, piece, first, token[2], resolved) == EMoveResult::kOk) {
      return Finish(resolved, EMoveResult::kOk);
    }
    resolved.Reset();
  }
  // Only length 6, as in "Qh4xe1", has a full origin square left to use here. The other lengths
  // give one hint: 'b' for "Nbd2" and "Nbxd2", or the first character of a square that failed
  // above.
  const char second = length == 6 ? token[2] : 0;
  return Finish(resolved, ChooseCandidate(at, destination, piece, first, second, resolved));
}

TARVOLEN_JOINED EMoveResult ResolveMoveOfKindAt(int kind, const CSanBoard& at, std::string_view token,
                                                CResolvedMove& resolved) {
  switch (kind) {
    case kMoveKindPawnMove:
    case kMoveKindPawnPromotion:
      return ResolvePawnMoveAt(at, token, resolved);
    case kMoveKindPawnCapture:
    case kMoveKindPawnCapturePromotion:
      return ResolvePawnCaptureAt(at, token, resolved);
    case kMoveKindPieceMove:
    case kMoveKindPieceCapture:
      return ResolvePieceMoveAt(at, token, resolved);
    case kMoveKindPieceMoveFrom:
    case kMoveKindPieceCaptureFrom:
      return ResolveDisambiguatedPieceMoveAt(at, token, resolved);
    case kMoveKindQueenSideCastling:
      return ResolveCastling(at.side, token, 5, false, resolved);
    case kMoveKindKingSideCastling:
      return ResolveCastling(at.side, token, 3, true, resolved);
    // Takes in kMoveKindNone and kMoveKindMalformed. The reset keeps fields of an earlier move
    // from showing through.
    default: resolved.Reset(); return Finish(resolved, EMoveResult::kSanFormatError);
  }
}

}  // namespace

// The entry points that take a plain board pass null for the bitboards, so their candidates come
// from the move generator of the calling thread.
EMoveResult ResolvePawnMove(EColour side, const EPiece board[64], std::string_view token, CResolvedMove& resolved,
                            const CCastlingState& castling) {
  return ResolvePawnMoveAt({side, board, castling, nullptr}, token, resolved);
}

EMoveResult ResolvePawnCapture(EColour side, const EPiece board[64], std::string_view token, CResolvedMove& resolved,
                               const CCastlingState& castling) {
  return ResolvePawnCaptureAt({side, board, castling, nullptr}, token, resolved);
}

EMoveResult ResolvePieceMove(EColour side, const EPiece board[64], std::string_view token, CResolvedMove& resolved,
                             const CCastlingState& castling) {
  return ResolvePieceMoveAt({side, board, castling, nullptr}, token, resolved);
}

EMoveResult ResolveDisambiguatedPieceMove(EColour side, const EPiece board[64], std::string_view token,
                                          CResolvedMove& resolved, const CCastlingState& castling) {
  return ResolveDisambiguatedPieceMoveAt({side, board, castling, nullptr}, token, resolved);
}

EMoveResult ResolveQueenSideCastling(EColour side, const EPiece* /*board*/, std::string_view token,
                                     CResolvedMove& resolved, const CCastlingState& /*castling*/) {
  return ResolveCastling(side, token, 5, false, resolved);
}

EMoveResult ResolveKingSideCastling(EColour side, const EPiece* /*board*/, std::string_view token,
                                    CResolvedMove& resolved, const CCastlingState& /*castling*/) {
  return ResolveCastling(side, token, 3, true, resolved);
}

EMoveResult ResolveMoveOfKind(int kind, EColour side, const EPiece board[64], std::string_view token,
                              CResolvedMove& resolved, const CCastlingState& castling) {
  return ResolveMoveOfKindAt(kind, {side, board, castling, nullptr}, token, resolved);
}

EMoveResult ResolveMoveOfKind(int kind, const CBitPosition& position, std::string_view token,
                              CResolvedMove& resolved, Bitboard* origins) {
  // The rights are read only where no bitboards answer.
  static const CCastlingState kUnread;
  // Cleared up front because ChooseCandidate writes it only on success and castling does not go
  // through there.
  if (origins) *origins = 0;
  return ResolveMoveOfKindAt(kind, {position.SideToMove(), position.Board(), kUnread, &position, origins}, token,
                             resolved);
}

// Writes move only on success. An empty text classifies as kMoveKindNone and ends in the format
// error of ResolveMoveOfKind.
EMoveResult ResolveSanMove(const CBitPosition& position, std::string_view text, CMove& move) {
  size_t length = 0;
  const int kind = ClassifyMoveToken(text, length);
  // In "Nf3+!" the token takes 3 characters and the marks "+!" are passed over; anything else
  // after the token, even a blank, is refused.
  for (size_t i = length; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '+' && c != '#' && c != '!' && c != '?') return EMoveResult::kSanNotRecognized;
  }
  CResolvedMove resolved;
  const EMoveResult result = ResolveMoveOfKind(kind, position, text.substr(0, length), resolved);
  if (result != EMoveResult::kOk) return result;
  // ResolveCastling fixes its squares untested, so this is the step that can refuse castling.
  if (!(position.LegalTargets(resolved.m_from) & SquareBit(resolved.m_to))) return EMoveResult::kIllegal;
  // Both end ranks can be tested together, since a pawn never moves toward its own.
  const bool lastRank = (SquareBit(resolved.m_to) & (kRank8 | kRank1)) != 0;
  const bool pawn = KindOf(position.PieceAt(resolved.m_from)) == EPieceKind::kPawn;
  // A pawn reaching the last rank must name what it becomes.
  if (pawn && lastRank && !IsPiece(resolved.m_promotion)) return EMoveResult::kSanBadPawnMove;
  move = {static_cast<int8_t>(resolved.m_from), static_cast<int8_t>(resolved.m_to),
          pawn && lastRank ? resolved.m_promotion : EPiece::kEmpty};
  return EMoveResult::kOk;
}

std::string SanMoveText(const CPosition& position, const CNotation& notation, bool standardLetters) {
  const int from = position.m_from;
  const int to = position.m_to;
  // Both squares start at 255 in a position that no move produced.
  if (from >= 64 || to >= 64) return {};
  const EPiece piece = position.m_movedPiece;
  const bool captured = position.m_capturedPiece != EPiece::kEmpty;
  std::string text;
  if (KindOf(piece) == EPieceKind::kPawn) {
    text += FileLetter(from);
    // A pawn changing file without a capture on its destination took en passant.
    if (captured || FileIndex(from) != FileIndex(to)) {
      text += notation.m_capture;
      text += FileLetter(to);
    }
    text += RankDigit(to);
    if (RankIndex(to) == 7 || RankIndex(to) == 0) {
      text += '=';
      // When the notation yields no letter, the text ends in a bare "=".
      if (const char letter = notation.LetterOfPiece(position.m_promotionPiece, standardLetters)) text += letter;
    }
    return text;
  }
  if (KindOf(piece) == EPieceKind::kKing) {
    // The king's squares alone identify castling, as an ordinary king step never covers two files.
    if ((from == kE1 && to == kG1) || (from == kE8 && to == kG8)) return "O-O";
    if ((from == kE1 && to == kC1) || (from == kE8 && to == kC8)) return "O-O-O";
  }
  if (const char letter = notation.LetterOfPiece(piece, standardLetters)) text += letter;
  // A side has one king, so a hint would tell nothing.
  if (KindOf(piece) != EPieceKind::kKing) {
    // Both hints are set only when neither alone tells the piece apart.
    if (position.m_sanFileHint) text += position.m_sanFileHint;
    if (position.m_sanRankHint) text += position.m_sanRankHint;
  }
  if (captured) text += notation.m_capture;
  text += FileLetter(to);
  text += RankDigit(to);
  return text;
}

}  // namespace tarvolen

#include "chess/bitposition.h"

#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "chess/joinedcall.h"
#include "chess/position.h"

namespace tarvolen {
namespace {

const CAttackTables& kTables = kAttackTables;

constexpr int kPawn = static_cast<int>(EPieceKind::kPawn), kKnight = static_cast<int>(EPieceKind::kKnight);
constexpr int kBishop = static_cast<int>(EPieceKind::kBishop), kRook = static_cast<int>(EPieceKind::kRook);
constexpr int kQueen = static_cast<int>(EPieceKind::kQueen), kKing = static_cast<int>(EPieceKind::kKing);
constexpr int kBlackBit = static_cast<int>(EColour::kBlack);

// Castling rights as bits.
constexpr int kWhiteKingSide = 1, kWhiteQueenSide = 2, kBlackKingSide = 4, kBlackQueenSide = 8;

// The rights that survive a move from or to a square: a king or rook
// leaving home, or a rook taken at home, ends them.
struct CRightsKept {
  int kept[64] = {};
  constexpr CRightsKept() {
    for (int& value : kept) value = 15;
    kept[kE1] = 15 & ~(kWhiteKingSide | kWhiteQueenSide);
    kept[kH1] = 15 & ~kWhiteKingSide;
    kept[kA1] = 15 & ~kWhiteQueenSide;
    kept[kE8] = 15 & ~(kBlackKingSide | kBlackQueenSide);
    kept[kH8] = 15 & ~kBlackKingSide;
    kept[kA8] = 15 & ~kBlackQueenSide;
  }
};
constexpr CRightsKept kRightsKept;

// The four right flags of CCastlingState (K, Q, k, q, one byte each, in
// memory order) for each set of right bits.
struct CRightFlags {
  uint32_t flags[16] = {};
  constexpr CRightFlags() {
    for (int rights = 0; rights < 16; ++rights) {
      flags[rights] = ((rights & kWhiteKingSide) ? 1u : 0u) | ((rights & kWhiteQueenSide) ? 1u << 8 : 0u) |
                      ((rights & kBlackKingSide) ? 1u << 16 : 0u) | ((rights & kBlackQueenSide) ? 1u << 24 : 0u);
    }
  }
};
constexpr CRightFlags kRightFlags;

// Per side (0 White, 1 Black): the castling squares.
struct CCastlingSquares {
  int kingSideRight, queenSideRight;
  int king, kingSideRook, queenSideRook;
  int f, g, d, c, b;
};
constexpr CCastlingSquares kCastling[2] = {
    {kWhiteKingSide, kWhiteQueenSide, kE1, kH1, kA1, kF1, kG1, kD1, kC1, kB1},
    {kBlackKingSide, kBlackQueenSide, kE8, kH8, kA8, kF8, kG8, kD8, kC8, kB8},
};

constexpr Bitboard kBackRanks = kRank8 | kRank1;
constexpr Bitboard kFileA = 0x0101010101010101ull;
constexpr Bitboard kFileH = kFileA << 7;
constexpr Bitboard kFileB = kFileA << 1;
constexpr Bitboard kFileG = kFileA << 6;

// The squares the knights of a set reach, all at once.
constexpr Bitboard KnightSteps(Bitboard knights) {
  const Bitboard one = ((knights >> 1) & ~kFileH) | ((knights << 1) & ~kFileA);
  const Bitboard two = ((knights >> 2) & ~(kFileG | kFileH)) | ((knights << 2) & ~(kFileA | kFileB));
  return (one << 16) | (one >> 16) | (two << 8) | (two >> 8);
}
static_assert(KnightSteps(SquareBit(kA8)) == (SquareBit(10) | SquareBit(17)));
static_assert(KnightSteps(SquareBit(kH1)) == (SquareBit(53) | SquareBit(46)));

// The ranks a pawn of each side starts from.
constexpr Bitboard kPawnHomeRank[2] = {kRank1 >> 8, kRank8 << 8};

// Which lines a piece of each kind moves along: all squares or none.
struct CKindLines {
  Bitboard knight, diagonal, straight;
};
constexpr Bitboard kAll = ~Bitboard{0};
constexpr CKindLines kKindLines[8] = {
    {0, 0, 0}, {0, 0, 0}, {kAll, 0, 0}, {0, kAll, 0}, {0, 0, kAll}, {0, kAll, kAll}, {0, 0, 0}, {0, 0, 0},
};

// The order a piece's destinations are listed in, as square steps: pawns
// take before they advance, knights and kings step in a fixed turn.
constexpr int kPawnSteps[2][4] = {{-7, -9, -8, -16}, {9, 7, 8, 16}};
constexpr int kKnightSteps[8] = {6, 10, 15, 17, -6, -10, -15, -17};
constexpr int kKingSteps[10] = {1, 8, -1, -8, 7, 9, -7, -9, 2, -2};
constexpr EPieceKind kPromotionKinds[4] = {EPieceKind::kQueen, EPieceKind::kRook, EPieceKind::kBishop,
                                           EPieceKind::kKnight};

template <size_t N>
void AddInStepOrder(CMoveList& moves, int from, Bitboard targets, const int (&steps)[N]) {
  for (const int step : steps) {
    const int to = from + step;
    // A step that wraps around an edge lands on a square the piece cannot
    // reach, which is never among its targets.
    if (to >= 0 && to < 64 && (targets & SquareBit(to))) moves.Add(from, to, EPiece::kEmpty);
  }
}

// A slider's destinations ray by ray, each from the piece outward.
void AddAlongRays(CMoveList& moves, int from, Bitboard targets, int firstDirection, int lastDirection) {
  for (int direction = firstDirection; direction <= lastDirection; ++direction) {
    Bitboard ray = targets & kTables.Ray(direction, from);
    if (CAttackTables::kDirectionSteps[direction] > 0) {
      while (ray) moves.Add(from, PopLowestSquare(ray), EPiece::kEmpty);
    } else {
      while (ray) {
        const int to = HighestSquare(ray);
        ray ^= SquareBit(to);
        moves.Add(from, to, EPiece::kEmpty);
      }
    }
  }
}

}  // namespace

bool CBitPosition::Set(const EPiece board[64], EColour side, const CCastlingState& castling) {
  if (side != EColour::kWhite && side != EColour::kBlack) return false;
  m_side = static_cast<int>(side);
  m_enPassant = kNoSquare;
  std::memcpy(m_squares, board, sizeof m_squares);
  // The squares of each code, those holding anything above 0, and those
  // holding 0 exactly.
  Bitboard positive = 0, zero = 0;
#if defined(__SSE2__)
  __m128i rows[4];
  for (int i = 0; i < 4; ++i) {
    rows[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(board) + i);
    const __m128i none = _mm_setzero_si128();
    positive |= Bitboard{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpgt_epi8(rows[i], none)))} << (16 * i);
    zero |= Bitboard{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(rows[i], none)))} << (16 * i);
  }
  for (int code = 0; code < 16; ++code) {
    Bitboard set = 0;
    if ((code & 7) != 0 && (code & 7) != 7) {
      const __m128i wanted = _mm_set1_epi8(static_cast<char>(code));
      for (int i = 0; i < 4; ++i) {
        const Bitboard mask = static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(rows[i], wanted)));
        set |= mask << (16 * i);
      }
    }
    m_pieces[code] = set;
  }
#else
  for (Bitboard& set : m_pieces) set = 0;
  for (int square = 0; square < 64; ++square) {
    const int code = PieceCode(board[square]);
    if (code == 0) zero |= SquareBit(square);
    if (code <= 0) continue;
    positive |= SquareBit(square);
    if ((code & 7) != 0 && (code & 7) != 7 && code < 16) m_pieces[code] |= SquareBit(square);
  }
#endif
  m_colours[0] = m_pieces[1] | m_pieces[2] | m_pieces[3] | m_pieces[4] | m_pieces[5] | m_pieces[6];
  m_colours[1] = m_pieces[9] | m_pieces[10] | m_pieces[11] | m_pieces[12] | m_pieces[13] | m_pieces[14];
  m_occupied = m_colours[0] | m_colours[1];
  // A code no piece has.
  if (positive != m_occupied) return false;
  // Anything below 0 is an empty square too.
  for (Bitboard empty = ~(positive | zero); empty;) {
    const int square = PopLowestSquare(empty);
    m_squares[square] = EPiece::kEmpty;
  }
  return AcceptRules(castling);
}

bool CBitPosition::AcceptRules(const CCastlingState& castling) {
  m_enPassant = kNoSquare;
  const int sides[2] = {0, kBlackBit};
  for (const int colour : sides) {
    // One king: a set with one square, which needs no count.
    const Bitboard kings = m_pieces[kKing | colour];
    if (!kings || (kings & (kings - 1))) return false;
    if (m_pieces[kPawn | colour] & kBackRanks) return false;
  }
  const auto rightAtHome = [&](bool right, int colour, int rookSquare) {
    if (!right) return true;
    const CCastlingSquares& squares = kCastling[colour >> 3];
    return m_squares[squares.king] == PieceFromCode(kKing | colour) &&
           m_squares[rookSquare] == PieceFromCode(kRook | colour);
  };
  if (!rightAtHome(castling.m_whiteKingSide, 0, kH1) || !rightAtHome(castling.m_whiteQueenSide, 0, kA1) ||
      !rightAtHome(castling.m_blackKingSide, kBlackBit, kH8) ||
      !rightAtHome(castling.m_blackQueenSide, kBlackBit, kA8)) {
    return false;
  }
  m_rights = (castling.m_whiteKingSide ? kWhiteKingSide : 0) | (castling.m_whiteQueenSide ? kWhiteQueenSide : 0) |
             (castling.m_blackKingSide ? kBlackKingSide : 0) | (castling.m_blackQueenSide ? kBlackQueenSide : 0);
  const int enPassant = castling.m_enPassant;
  if (enPassant >= 0 && enPassant < 64) {
    // Only an empty square on the sixth rank (third for Black to move) with
    // the enemy pawn in front of it.
    const bool white = m_side == 0;
    const int pawnSquare = white ? enPassant + 8 : enPassant - 8;
    if (RankIndex(enPassant) != (white ? 5 : 2) || IsPiece(m_squares[enPassant]) ||
        m_squares[pawnSquare] != PieceFromCode(kPawn | (m_side ^ kBlackBit))) {
      return false;
    }
    m_enPassant = enPassant;
  }
  // The side that just moved may not stand in check: its king could be
  // taken, and a board without a king is no longer modelled.
  const int them = m_side ^ kBlackBit;
  if (Attackers(LowestSquare(m_pieces[kKing | them]), m_side, m_occupied)) return false;
  FindChecks();
  return true;
}

bool CBitPosition::Set(const CPosition& position) {
  return Set(position.m_board, position.m_sideToMove, position.m_castling);
}

bool CBitPosition::TakeBack(const CPosition& made, const CPosition& before) {
  const int from = made.m_from, to = made.m_to;
  const int mover = m_side ^ kBlackBit;
  const EPiece moved = made.m_movedPiece, captured = made.m_capturedPiece;
  // Real pieces only, the moved one the mover's on its destination, so that
  // no set outside the piece codes is touched.
  const auto real = [](EPiece piece, int colour) {
    const int code = PieceCode(piece);
    return (code & ~kBlackBit) >= kPawn && (code & ~kBlackBit) <= kKing && (code & kBlackBit) == colour;
  };
  if (from >= 64 || to >= 64 || !real(moved, mover) || !(m_colours[mover >> 3] & SquareBit(to)) ||
      IsPiece(m_squares[from]) || (IsPiece(captured) && !real(captured, m_side))) {
    return false;
  }
  m_side = mover;
  Remove(to);
  Put(from, moved);
  const int kind = PieceCode(moved) & 7;
  if ((kind == kKing) & ((to - from == 2) | (from - to == 2))) {
    // Castling: the rook back to its corner from the square the king crossed.
    const CCastlingSquares& castling = kCastling[mover >> 3];
    const int rookOn = (from + to) / 2;
    const EPiece rook = PieceFromCode(kRook | mover);
    if (m_squares[rookOn] != rook) return false;
    Remove(rookOn);
    Put(to > from ? castling.kingSideRook : castling.queenSideRook, rook);
  }
  if (IsPiece(captured)) {
    // A capture onto an empty square took en passant, the pawn behind it.
    const int square = IsPiece(before.m_board[to]) ? to : (mover == 0 ? to + 8 : to - 8);
    if (square < 0 || square >= 64 || IsPiece(m_squares[square])) return false;
    Put(square, captured);
  }
  // The board as Set would take it; a move the bitboards would not have
  // made ends elsewhere.
  if (std::memcmp(m_squares, before.m_board, sizeof m_squares) != 0) return false;
  return AcceptRules(before.m_castling);
}

CCastlingState CBitPosition::Castling() const {
  // Built whole in registers: a state written field by field and then read
  // as a unit waits for the stores to drain, on every move of every game.
  CCastlingState castling;
  if constexpr (std::endian::native == std::endian::little) {
    const uint32_t flags = kRightFlags.flags[m_rights];
    const uint64_t low = static_cast<uint32_t>(m_enPassant) | (uint64_t{flags & 0xFFFFu} << 48);
    const uint32_t high = flags >> 16;
    static_assert(sizeof(CCastlingState) == 12 && offsetof(CCastlingState, m_reserved) == 4 &&
                  offsetof(CCastlingState, m_whiteKingSide) == 6 && offsetof(CCastlingState, m_blackQueenSide) == 9);
    unsigned char bytes[12];
    std::memcpy(bytes, &low, 8);
    std::memcpy(bytes + 8, &high, 4);
    std::memcpy(static_cast<void*>(&castling), bytes, sizeof bytes);
  } else {
    castling.m_enPassant = m_enPassant;
    castling.m_whiteKingSide = (m_rights & kWhiteKingSide) ? 1 : 0;
    castling.m_whiteQueenSide = (m_rights & kWhiteQueenSide) ? 1 : 0;
    castling.m_blackKingSide = (m_rights & kBlackKingSide) ? 1 : 0;
    castling.m_blackQueenSide = (m_rights & kBlackQueenSide) ? 1 : 0;
  }
  return castling;
}

void CBitPosition::Remove(int square) {
  const Bitboard bit = SquareBit(square);
  const int code = PieceCode(m_squares[square]);
  m_pieces[code] ^= bit;
  m_colours[code >> 3] ^= bit;
  m_occupied ^= bit;
  m_squares[square] = EPiece::kEmpty;
}

void CBitPosition::Put(int square, EPiece piece) {
  const Bitboard bit = SquareBit(square);
  const int code = PieceCode(piece);
  m_pieces[code] |= bit;
  m_colours[code >> 3] |= bit;
  m_occupied |= bit;
  m_squares[square] = piece;
}

Bitboard CBitPosition::Attackers(int square, int colour, Bitboard occupied) const {
  const Bitboard* pieces = m_pieces + colour;
  const Bitboard diagonal = pieces[kBishop] | pieces[kQueen];
  const Bitboard straight = pieces[kRook] | pieces[kQueen];
  // A pawn attacks a square from where a pawn of the other colour on it
  // would attack.
  Bitboard attackers = (kTables.Knight(square) & pieces[kKnight]) | (kTables.King(square) & pieces[kKing]) |
                       (kTables.Pawn((colour >> 3) ^ 1, square) & pieces[kPawn]);
  // Sliders on the square's lines, each with nothing between: few, and the
  // small tables stay in the cache where the large ones would not.
  for (Bitboard snipers = (kTables.BishopRays(square) & diagonal) | (kTables.RookRays(square) & straight);
       snipers;) {
    const int sniper = PopLowestSquare(snipers);
    if (!(kTables.Between(square, sniper) & occupied)) attackers |= SquareBit(sniper);
  }
  return attackers;
}

bool CBitPosition::InCheck() const { return m_checks.checkers != 0; }

TARVOLEN_JOINED void CBitPosition::FindChecks() {
  const int them = m_side ^ kBlackBit;
  // Written in place: a copy of the whole set after every move costs more
  // than finding it.
  CCheckInfo& info = m_checks;
  const int king = LowestSquare(m_pieces[kKing | m_side]);
  info.king = king;
  const Bitboard* enemy = m_pieces + them;
  Bitboard checkers = (kTables.Knight(king) & enemy[kKnight]) | (kTables.King(king) & enemy[kKing]) |
                      (kTables.Pawn(m_side >> 3, king) & enemy[kPawn]);
  // An enemy slider on a line through the king gives check with nothing
  // between, and pins a piece of ours that stands alone between.
  Bitboard pinned = 0;
  Bitboard snipers = (kTables.RookRays(king) & (enemy[kRook] | enemy[kQueen])) |
                     (kTables.BishopRays(king) & (enemy[kBishop] | enemy[kQueen]));
  const Bitboard own = m_colours[m_side >> 3];
  while (snipers) {
    const int sniper = PopLowestSquare(snipers);
    const Bitboard between = kTables.Between(king, sniper) & m_occupied;
    if (!between) {
      checkers |= SquareBit(sniper);
    } else if (!(between & (between - 1)) && (between & own)) {
      pinned |= between;
    }
  }
  info.checkers = checkers;
  info.pinned = pinned;
  if (!checkers) {
    info.evasions = ~Bitboard{0};
  } else if (!(checkers & (checkers - 1))) {
    info.evasions = kTables.Between(king, LowestSquare(checkers)) | checkers;
  } else {
    info.evasions = 0;
  }
}

Bitboard CBitPosition::KingTargets(int from) const {
  const int us = m_side >> 3, them = m_side ^ kBlackBit;
  // The king does not shield the squares behind it from a slider.
  const Bitboard occupied = m_occupied ^ SquareBit(from);
  Bitboard steps = kTables.King(from) & ~m_colours[us];
  Bitboard targets = 0;
  while (steps) {
    const int to = PopLowestSquare(steps);
    if (!Attackers(to, them, occupied)) targets |= SquareBit(to);
  }
  return targets | CastlingTargets();
}

Bitboard CBitPosition::CastlingTargets() const {
  const int us = m_side >> 3, them = m_side ^ kBlackBit;
  const CCastlingSquares& castling = kCastling[us];
  Bitboard targets = 0;
  if (!(m_rights & (castling.kingSideRight | castling.queenSideRight)) || m_checks.checkers) return targets;
  const auto empty = [this](int square) { return !IsPiece(m_squares[square]); };
  const auto safe = [&](int square) { return !Attackers(square, them, m_occupied); };
  if ((m_rights & castling.kingSideRight) && empty(castling.f) && empty(castling.g) && safe(castling.f) &&
      safe(castling.g)) {
    targets |= SquareBit(castling.g);
  }
  if ((m_rights & castling.queenSideRight) && empty(castling.d) && empty(castling.c) && empty(castling.b) &&
      safe(castling.d) && safe(castling.c)) {
    targets |= SquareBit(castling.c);
  }
  return targets;
}

bool CBitPosition::EnPassantIsLegal(int from, int king) const {
  const int taken = m_side == 0 ? m_enPassant + 8 : m_enPassant - 8;
  const Bitboard occupied = (m_occupied ^ SquareBit(from) ^ SquareBit(taken)) | SquareBit(m_enPassant);
  return !(Attackers(king, m_side ^ kBlackBit, occupied) & ~SquareBit(taken));
}

Bitboard CBitPosition::PieceTargets(int from, const CCheckInfo& info) const {
  const int us = m_side >> 3;
  Bitboard allowed = info.evasions & ~m_colours[us];
  if (info.pinned & SquareBit(from)) allowed &= kTables.Line(info.king, from);
  switch (PieceCode(m_squares[from]) & 7) {
    case kKnight: return kTables.Knight(from) & allowed;
    case kBishop: return kTables.Bishop(from, m_occupied) & allowed;
    case kRook: return kTables.Rook(from, m_occupied) & allowed;
    case kQueen: return kTables.Queen(from, m_occupied) & allowed;
    case kPawn: {
      const Bitboard takes = kTables.Pawn(us, from);
      Bitboard targets = takes & m_colours[us ^ 1];
      const int one = us == 0 ? from - 8 : from + 8;
      if (!(m_occupied & SquareBit(one))) {
        targets |= SquareBit(one);
        const int two = us == 0 ? from - 16 : from + 16;
        if ((kPawnHomeRank[us] & SquareBit(from)) && !(m_occupied & SquareBit(two))) targets |= SquareBit(two);
      }
      targets &= allowed;
      // Taking en passant removes two pieces from the king's lines: tried
      // on the board instead of judged by pins.
      if (m_enPassant != kNoSquare && (takes & SquareBit(m_enPassant)) && EnPassantIsLegal(from, info.king)) {
        targets |= SquareBit(m_enPassant);
      }
      return targets;
    }
    default: return 0;
  }
}

Bitboard CBitPosition::TargetsOf(int from, const CCheckInfo& info) const {
  return from == info.king ? KingTargets(from) : PieceTargets(from, info);
}

template <typename Visit>
void CBitPosition::VisitLegalMoves(Visit visit) const {
  const CCheckInfo& info = m_checks;
  // In double check only the king moves.
  Bitboard pieces = info.evasions ? m_colours[m_side >> 3] : SquareBit(info.king);
  while (pieces) {
    const int from = PopLowestSquare(pieces);
    visit(from, m_squares[from], TargetsOf(from, info));
  }
}

void CBitPosition::LegalMoves(CMoveList& moves) const {
  moves.Clear();
  const EColour side = SideToMove();
  VisitLegalMoves([&](int from, EPiece piece, Bitboard targets) {
    if (!targets) return;
    switch (PieceCode(piece) & 7) {
      case kPawn:
        for (const int step : kPawnSteps[m_side >> 3]) {
          const int to = from + step;
          if (to < 0 || to >= 64 || !(targets & SquareBit(to))) continue;
          if (SquareBit(to) & kBackRanks) {
            for (const EPieceKind kind : kPromotionKinds) moves.Add(from, to, PieceOf(kind, side));
          } else {
            moves.Add(from, to, EPiece::kEmpty);
          }
        }
        break;
      case kKnight: AddInStepOrder(moves, from, targets, kKnightSteps); break;
      case kKing: AddInStepOrder(moves, from, targets, kKingSteps); break;
      case kBishop: AddAlongRays(moves, from, targets, 4, 7); break;
      case kRook: AddAlongRays(moves, from, targets, 0, 3); break;
      case kQueen: AddAlongRays(moves, from, targets, 0, 7); break;
      default: break;
    }
  });
}

TARVOLEN_POPCOUNT_CLONES
uint64_t CBitPosition::CountLegalMoves() const {
  const CCheckInfo& info = m_checks;
  uint64_t total = SquareCount(KingTargets(info.king));
  if (!info.evasions) return total;
  const int us = m_side >> 3;
  const Bitboard allowed = info.evasions & ~m_colours[us];
  const Bitboard* own = m_pieces + m_side;
  // A promotion is four moves.
  const auto count = [](Bitboard targets) { return SquareCount(targets) + 3 * SquareCount(targets & kBackRanks); };
  // Pinned pieces one by one, along their pins.
  for (Bitboard pinned = info.pinned; pinned;) {
    const int from = PopLowestSquare(pinned);
    total += (PieceCode(m_squares[from]) & 7) == kPawn ? count(PieceTargets(from, info))
                                                       : SquareCount(PieceTargets(from, info));
  }
  const Bitboard free = ~info.pinned;
  for (Bitboard knights = own[kKnight] & free; knights;) {
    total += SquareCount(kTables.Knight(PopLowestSquare(knights)) & allowed);
  }
  for (Bitboard diagonal = (own[kBishop] | own[kQueen]) & free; diagonal;) {
    total += SquareCount(kTables.Bishop(PopLowestSquare(diagonal), m_occupied) & allowed);
  }
  for (Bitboard straight = (own[kRook] | own[kQueen]) & free; straight;) {
    total += SquareCount(kTables.Rook(PopLowestSquare(straight), m_occupied) & allowed);
  }
  // Pawns all at once: advances and captures toward each side.
  const Bitboard pawns = own[kPawn] & free;
  const Bitboard empty = ~m_occupied;
  const Bitboard enemy = m_colours[us ^ 1];
  Bitboard one, two, towardH, towardA;
  if (us == 0) {
    one = (pawns >> 8) & empty;
    two = ((one & (kRank1 >> 16)) >> 8) & empty;
    towardH = ((pawns & ~kFileH) >> 7) & enemy;
    towardA = ((pawns & ~kFileA) >> 9) & enemy;
  } else {
    one = (pawns << 8) & empty;
    two = ((one & (kRank8 << 16)) << 8) & empty;
    towardH = ((pawns & ~kFileH) << 9) & enemy;
    towardA = ((pawns & ~kFileA) << 7) & enemy;
  }
  total += count(one & info.evasions) + SquareCount(two & info.evasions) + count(towardH & info.evasions) +
           count(towardA & info.evasions);
  if (m_enPassant != kNoSquare) {
    for (Bitboard takers = kTables.Pawn(us ^ 1, m_enPassant) & pawns; takers;) {
      total += EnPassantIsLegal(PopLowestSquare(takers), info.king) ? 1 : 0;
    }
  }
  return total;
}

bool CBitPosition::HasLegalMove() const { return HasLegalMove(m_checks); }

TARVOLEN_JOINED bool CBitPosition::HasLegalMove(const CCheckInfo& info) const {
  // Almost always a piece that is not pinned settles it at once, judged for
  // all pieces of a kind together.
  if (info.evasions && HasFreeMove(info)) return true;
  // In check the king is the likeliest to move; out of check any other
  // piece is, and its moves cost no attack tests.
  if (info.checkers && KingTargets(info.king)) return true;
  if (info.evasions) {
    Bitboard pieces = m_colours[m_side >> 3] & ~SquareBit(info.king);
    while (pieces) {
      if (PieceTargets(PopLowestSquare(pieces), info)) return true;
    }
  }
  return !info.checkers && KingTargets(info.king);
}

TARVOLEN_JOINED bool CBitPosition::HasFreeMove(const CCheckInfo& info) const {
  const int us = m_side >> 3;
  const Bitboard allowed = info.evasions & ~m_colours[us];
  const Bitboard* own = m_pieces + m_side;
  const Bitboard free = ~info.pinned;
  // A pawn's single step or its capture of a piece; en passant and the
  // double step are left to the full search.
  const Bitboard pawns = own[kPawn] & free;
  const Bitboard enemy = m_colours[us ^ 1];
  const Bitboard reached = us == 0 ? ((pawns >> 8) & ~m_occupied) | (((pawns & ~kFileH) >> 7) & enemy) |
                                         (((pawns & ~kFileA) >> 9) & enemy)
                                   : ((pawns << 8) & ~m_occupied) | (((pawns & ~kFileH) << 9) & enemy) |
                                         (((pawns & ~kFileA) << 7) & enemy);
  if (reached & allowed) return true;
  // Every other piece by its first steps, all pieces of a kind at once: a
  // knight's steps are all its moves, and a slider that can move at all can
  // move one square, since only its own pieces stop it there.
  const Bitboard knights = own[kKnight] & free;
  const Bitboard straight = (own[kRook] | own[kQueen]) & free;
  const Bitboard diagonal = (own[kBishop] | own[kQueen]) & free;
  const Bitboard firstSteps = KnightSteps(knights) | (straight << 8) | (straight >> 8) |
                              ((straight & ~kFileH) << 1) | ((straight & ~kFileA) >> 1) |
                              ((diagonal & ~kFileH) << 9) | ((diagonal & ~kFileH) >> 7) |
                              ((diagonal & ~kFileA) << 7) | ((diagonal & ~kFileA) >> 9);
  if (firstSteps & allowed) return true;
  // Out of check that settles it. In check a slider may still block or take
  // from afar: looked for from the few squares that answer the check, back
  // along their lines, which needs none of the large slider tables.
  if (!info.checkers) return false;
  for (Bitboard answers = allowed; answers;) {
    const int square = PopLowestSquare(answers);
    Bitboard sliders = (kTables.RookRays(square) & straight) | (kTables.BishopRays(square) & diagonal);
    while (sliders) {
      if (!(kTables.Between(square, PopLowestSquare(sliders)) & m_occupied)) return true;
    }
  }
  return false;
}

int CBitPosition::Status() const { return StatusOfChecks(); }

TARVOLEN_JOINED int CBitPosition::StatusOfChecks() const {
  const CCheckInfo& info = m_checks;
  const bool check = info.checkers != 0;
  if (HasLegalMove(info)) return check ? kStatusCheck : kStatusNone;
  return check ? kStatusCheckmate : kStatusStalemate;
}

Bitboard CBitPosition::LegalTargets(int from) const {
  if (from < 0 || from >= 64 || !(m_colours[m_side >> 3] & SquareBit(from))) return 0;
  return TargetsOf(from, m_checks);
}

bool CBitPosition::IsLegalMove(int from, int to) const {
  const int us = m_side >> 3;
  if (from < 0 || from >= 64 || to < 0 || to >= 64 || !(m_colours[us] & SquareBit(from))) return false;
  const Bitboard bit = SquareBit(to);
  if (from == m_checks.king) {
    // A step alone, with the king off the lines it leaves; castling by its
    // own test.
    if (kTables.King(from) & bit) {
      return !(m_colours[us] & bit) && !Attackers(to, m_side ^ kBlackBit, m_occupied ^ SquareBit(from));
    }
    return (CastlingTargets() & bit) != 0;
  }
  return (PieceTargets(from, m_checks) & bit) != 0;
}

Bitboard CBitPosition::PieceOrigins(int to, EPieceKind kind) const {
  if (to < 0 || to >= 64) return 0;
  const int code = static_cast<int>(kind);
  if (code < kKnight || code > kKing) return 0;
  const int us = m_side >> 3;
  const Bitboard pieces = m_pieces[code | m_side];
  const Bitboard bit = SquareBit(to);
  if (!pieces || (m_colours[us] & bit)) return 0;
  const CCheckInfo& info = m_checks;
  if (code == kKing) {
    // A step is judged alone, with the king off the lines it leaves; the
    // two-square steps of castling by their own test.
    if (kTables.King(info.king) & bit) {
      return Attackers(to, m_side ^ kBlackBit, m_occupied ^ SquareBit(info.king)) ? 0 : pieces;
    }
    return (CastlingTargets() & bit) ? pieces : 0;
  }
  // Out of the way of checks and pins, reaching is moving.
  if (!(info.evasions & bit)) return 0;
  // The pieces whose moves end there, looking back from the square: a
  // knight at a knight's step, a slider on one of its lines with nothing
  // between. The kind picks the lines by masks, not branches.
  const CKindLines& kindLines = kKindLines[code];
  Bitboard reaching = kTables.Knight(to) & kindLines.knight & pieces;
  const Bitboard lines = (kTables.BishopRays(to) & kindLines.diagonal) | (kTables.RookRays(to) & kindLines.straight);
  for (Bitboard onLines = lines & pieces; onLines;) {
    const int from = PopLowestSquare(onLines);
    if (!(kTables.Between(to, from) & m_occupied)) reaching |= SquareBit(from);
  }
  return UnpinnedOrAlong(reaching, bit);
}

Bitboard CBitPosition::UnpinnedOrAlong(Bitboard reaching, Bitboard destination) const {
  for (Bitboard pinned = reaching & m_checks.pinned; pinned;) {
    const int from = PopLowestSquare(pinned);
    if (!(kTables.Line(m_checks.king, from) & destination)) reaching ^= SquareBit(from);
  }
  return reaching;
}

Bitboard CBitPosition::PawnOrigins(int to) const {
  if (to < 0 || to >= 64) return 0;
  const int us = m_side >> 3;
  const Bitboard pieces = m_pieces[kPawn | m_side];
  const Bitboard bit = SquareBit(to);
  if (!pieces || (m_colours[us] & bit)) return 0;
  const CCheckInfo& info = m_checks;
  Bitboard reaching = 0;
  if (m_colours[us ^ 1] & bit) {
    reaching = kTables.Pawn(us ^ 1, to) & pieces;
  } else if (to == m_enPassant) {
    // En passant is tried on the board, whatever the pins and checks.
    Bitboard origins = 0;
    for (Bitboard takers = kTables.Pawn(us ^ 1, to) & pieces; takers;) {
      const int from = PopLowestSquare(takers);
      if (EnPassantIsLegal(from, info.king)) origins |= SquareBit(from);
    }
    return origins;
  } else {
    const int one = us == 0 ? to + 8 : to - 8;
    const int two = us == 0 ? to + 16 : to - 16;
    if (one >= 0 && one < 64 && (pieces & SquareBit(one))) {
      reaching = SquareBit(one);
    } else if (two >= 0 && two < 64 && (pieces & kPawnHomeRank[us] & SquareBit(two)) &&
               !(m_occupied & SquareBit(one))) {
      reaching = SquareBit(two);
    }
  }
  if (!(info.evasions & bit)) return 0;
  return UnpinnedOrAlong(reaching, bit);
}

TARVOLEN_JOINED void CBitPosition::MovePieces(int from, int to, EPiece promotion) {
  const EPiece piece = m_squares[from];
  const int code = PieceCode(piece);
  const int kind = code & 7;
  const int us = m_side >> 3;
  const Bitboard fromBit = SquareBit(from), toBit = SquareBit(to);
  // Whether or not something is taken, the same steps: an empty square's
  // code 0 names a set no question reads, and the destination is never in
  // the mover's own set. A branch here would guess wrong at every capture.
  const int taken = PieceCode(m_squares[to]);
  m_pieces[taken] &= ~toBit;
  m_colours[us ^ 1] &= ~toBit;
  const EPiece put = IsPiece(promotion) ? promotion : piece;
  m_pieces[code] ^= fromBit;
  m_pieces[PieceCode(put)] |= toBit;
  m_colours[us] ^= fromBit | toBit;
  m_occupied = (m_occupied & ~fromBit) | toBit;
  m_squares[from] = EPiece::kEmpty;
  m_squares[to] = put;
  // The rare moves found by flags joined without branches, so that the
  // one branch left is nearly always right.
  const bool pawn = kind == kPawn, king = kind == kKing;
  if (pawn & (to == m_enPassant)) Remove(m_side == 0 ? to + 8 : to - 8);
  // A step of two squares, either way: the distance plus two is 0 or 4.
  if (king & (((to - from + 2) & ~4) == 0)) {
    // Castling: the rook from its corner to the square the king crossed.
    const CCastlingSquares& castling = kCastling[us];
    const int rookFrom = to > from ? castling.kingSideRook : castling.queenSideRook;
    if (IsPiece(m_squares[rookFrom])) {
      const EPiece rook = m_squares[rookFrom];
      Remove(rookFrom);
      Put((from + to) / 2, rook);
    }
  }
  m_rights &= kRightsKept.kept[from] & kRightsKept.kept[to];
  const bool twoSteps = pawn & (((to - from + 16) & ~32) == 0);
  m_enPassant = twoSteps ? (from + to) / 2 : kNoSquare;
  m_side ^= kBlackBit;
}

void CBitPosition::Play(int from, int to, EPiece promotion) {
  MovePieces(from, to, promotion);
  FindChecks();
}

int CBitPosition::PlayAndStatus(int from, int to, EPiece promotion) {
  MovePieces(from, to, promotion);
  FindChecks();
  return StatusOfChecks();
}

void CBitPosition::PlayInto(int from, int to, EPiece promotion, CPosition& position) {
  position.m_lastMover = SideToMove();
  MovePieces(from, to, promotion);
  FindChecks();
  position.m_status = static_cast<uint8_t>(StatusOfChecks());
  position.m_sideToMove = SideToMove();
  std::memcpy(position.m_board, m_squares, sizeof position.m_board);
  position.m_castling = Castling();
}

uint64_t CBitPosition::Perft(int depth) const {
  if (depth <= 0) return 1;
  if (depth == 1) return CountLegalMoves();
  uint64_t total = 0;
  const EColour side = SideToMove();
  VisitLegalMoves([&](int from, EPiece piece, Bitboard targets) {
    const bool pawn = (PieceCode(piece) & 7) == kPawn;
    while (targets) {
      const int to = PopLowestSquare(targets);
      if (pawn && (SquareBit(to) & kBackRanks)) {
        for (const EPieceKind kind : kPromotionKinds) {
          CBitPosition child = *this;
          child.Play(from, to, PieceOf(kind, side));
          total += child.Perft(depth - 1);
        }
      } else {
        CBitPosition child = *this;
        child.Play(from, to);
        total += child.Perft(depth - 1);
      }
    }
  });
  return total;
}

}  // namespace tarvolen

#pragma once

#include <bit>
#include <cstdint>

namespace tarvolen {

// A set of squares, one bit per square: bit 0 = a8 ... bit 63 = h1, the
// numbering of the board array.
using Bitboard = uint64_t;

constexpr Bitboard SquareBit(int square) { return Bitboard{1} << square; }
// The lowest and the highest square of a non-empty set: without the case of
// an empty one, which the processor's bit scan leaves to a further test.
#if defined(__GNUC__)
inline int LowestSquare(Bitboard set) { return __builtin_ctzll(set); }
inline int HighestSquare(Bitboard set) { return 63 - __builtin_clzll(set); }
#else
inline int LowestSquare(Bitboard set) { return std::countr_zero(set); }
inline int HighestSquare(Bitboard set) { return 63 - std::countl_zero(set); }
#endif
inline int SquareCount(Bitboard set) { return std::popcount(set); }
// The lowest square of a non-empty set, taken out of it.
inline int PopLowestSquare(Bitboard& set) {
  const int square = std::countr_zero(set);
  set &= set - 1;
  return square;
}

// The squares strictly between two squares on one line, empty when they
// share none (or are neighbours), by arithmetic alone, for constant
// expressions; the move questions ask CAttackTables::Between, whose two small
// tables answer in fewer steps. Works on the numbers alone, so on any
// numbering of eight squares a row.
constexpr Bitboard BetweenSquares(int a, int b) {
  const Bitboard all = ~Bitboard{0};
  const Bitboard span = (all << a) ^ (all << b);
  const Bitboard file = static_cast<Bitboard>(b & 7) - static_cast<Bitboard>(a & 7);
  const Bitboard rank = (static_cast<Bitboard>(b | 7) - static_cast<Bitboard>(a)) >> 3;
  // The line from the lower square's side, as if it stood on square 0: one
  // of a file, a row and the two diagonals, or nothing.
  Bitboard line = ((file & 7) - 1) & 0x0001010101010100ull;
  line += 2 * (((rank & 7) - 1) >> 58);
  line += (((rank - file) & 15) - 1) & 0x0040201008040200ull;
  line += (((rank + file) & 15) - 1) & 0x0002040810204080ull;
  // Multiplying by the lower square's bit moves the line onto it.
  line *= span & (0 - span);
  return line & span;
}
static_assert(BetweenSquares(0, 63) == 0x0040201008040200ull && BetweenSquares(7, 0) == 0x7Eull &&
              BetweenSquares(0, 10) == 0 && BetweenSquares(9, 18) == 0);

constexpr Bitboard kRank8 = 0xFFull;
constexpr Bitboard kRank1 = kRank8 << 56;

// The attacks of every piece from every square, sliders through magic
// multiplication of the blockers on their lines. Built once when the
// program starts; read from every thread.
class CAttackTables {
 public:
  // Directions in the order the move lists walk them: along ranks and files
  // (east, south, west, north), then along diagonals (south-west,
  // south-east, north-east, north-west). Those below four step by +1 or +8
  // and the diagonals by +7 or +9 when pointing south.
  static constexpr int kDirections = 8;
  static constexpr int kDirectionSteps[kDirections] = {1, 8, -1, -8, 7, 9, -7, -9};

  CAttackTables();

  Bitboard Knight(int square) const { return m_knight[square]; }
  Bitboard King(int square) const { return m_king[square]; }
  // colour 0 for White, 1 for Black.
  Bitboard Pawn(int colour, int square) const { return m_pawn[colour][square]; }
  Bitboard Bishop(int square, Bitboard occupied) const {
    const CMagic& m = m_bishop[square];
    return m.attacks[((occupied & m.mask) * m.multiplier) >> m.shift];
  }
  Bitboard Rook(int square, Bitboard occupied) const {
    const CMagic& m = m_rook[square];
    return m.attacks[((occupied & m.mask) * m.multiplier) >> m.shift];
  }
  Bitboard Queen(int square, Bitboard occupied) const { return Bishop(square, occupied) | Rook(square, occupied); }
  // Where a rook or a bishop would reach on an empty board: the pieces on
  // these lines are the only ones that may reach the square, and the small
  // table settles that without the large ones.
  Bitboard RookRays(int square) const { return m_rookRays[square]; }
  Bitboard BishopRays(int square) const { return m_bishopRays[square]; }
  // The squares strictly between two squares on one line, empty otherwise:
  // what BetweenSquares gives, from two small tables that stay in the cache,
  // in fewer steps than its arithmetic.
  Bitboard Between(int a, int b) const {
    const int direction = m_direction[a][b];
    return (m_ray[direction][a] ^ m_ray[direction][b]) & ~SquareBit(b);
  }
  // The whole line through two squares (both included), empty when they
  // share none.
  Bitboard Line(int a, int b) const { return m_line[a][b]; }
  // The squares from a square (excluded) to the edge in one direction.
  Bitboard Ray(int direction, int square) const { return m_ray[direction][square]; }

 private:
  struct CMagic {
    const Bitboard* attacks;
    Bitboard mask;
    Bitboard multiplier;
    int shift;
  };
  void BuildSliders(CMagic* magics, const Bitboard* multipliers, int firstDirection, Bitboard* attacks);
  Bitboard Slide(int square, Bitboard occupied, int firstDirection) const;

  Bitboard m_knight[64];
  Bitboard m_king[64];
  Bitboard m_pawn[2][64];
  // One more direction, of empty rays, for squares on no common line.
  Bitboard m_ray[kDirections + 1][64] = {};
  // The direction from one square toward another, or kDirections.
  uint8_t m_direction[64][64];
  Bitboard m_rookRays[64];
  Bitboard m_bishopRays[64];
  Bitboard m_line[64][64];
  CMagic m_bishop[64];
  CMagic m_rook[64];
  Bitboard m_rookAttacks[102400];
  Bitboard m_bishopAttacks[5248];
};

extern const CAttackTables kAttackTables;

}  // namespace tarvolen

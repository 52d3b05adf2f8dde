/*
 * Builds the tables that tell which squares a piece attacks. The constructor fills the knight,
 * king and pawn sets and the rays from each square, then the lines through pairs of squares, and
 * last the rook and bishop tables. The order matters, because the later steps, Slide among them,
 * read m_ray. A slider's attacks are found by multiplying and shifting the blockers on its mask
 * into an index within that square's block of entries.
 */
#include "chess/attacktables.h"

namespace tarvolen {
namespace {

// Row and column steps of the directions, rows counted from Black's side.
constexpr int kRowSteps[CAttackTables::kDirections] = {0, 1, 0, -1, 1, 1, -1, -1};
// Directions 0 to 3 run along rows and columns, 4 to 7 along diagonals. Square numbers rise in
// directions 0, 1, 4 and 5, and the signs in kDirectionSteps have to agree with that.
constexpr int kColumnSteps[CAttackTables::kDirections] = {1, 0, -1, 0, -1, 1, 1, -1};

// Multipliers that map every blocker pattern on a slider's lines to a slot
// of its own (or to one of a pattern with the same attacks); found by a
// random search over sparse numbers.
constexpr Bitboard kRookMultipliers[64] = {
    0x1080004008801020ull, 0x0840092002c03000ull, 0x1900200010400900ull, 0x0880100008000480ull,
    0x4200100420080200ull, 0x8100020100080400ull, 0x0200040110886200ull, 0x0200008040220411ull,
    0x0404800084400220ull, 0x0000401000402000ull, 0x0086001081220440ull, 0x0408800800100280ull,
    0x000a001201040820ull, 0x8848800200840080ull, 0x4001000100040200ull, 0x0442000102105084ull,
    0x9080010020804100ull, 0x0040404000201009ull, 0x0000808010002009ull, 0x2200090021d00100ull,
    0x0008008008040080ull, 0x0004004002010040ull, 0x0011040008015042ull, 0x00000a0001768104ull,
    0x0000800080204009ull, 0x2010004140002001ull, 0x9800200280100080ull, 0x1000100080080080ull,
    0x0442000a00049020ull, 0x2100040080020080ull, 0x0800120400900148ull, 0x0010040a00128541ull,
    0x2800804000800030ull, 0x1010002000400041ull, 0x4000200011004100ull, 0x0610008410800800ull,
    0x0400802402800800ull, 0xc100020080800400ull, 0x0002000802000401ull, 0x0182085882000401ull,
    0x0220204000808000ull, 0x2860100040024022ull, 0x0001002004110040ull, 0x99101042000a0020ull,
    0x0004080004008080ull, 0x0010040002008080ull, 0x2012004881020004ull, 0x8300842444820011ull,
    0x0088403882010200ull, 0x0820400080210100ull, 0x0110910040a00300ull, 0x0801100280080480ull,
    0x0242009008200600ull, 0x1002000489500200ull, 0x0040800200010080ull, 0x0091800041000080ull,
    0x0000209300488001ull, 0x04c1002414824001ull, 0x020020000b001041ull, 0x7000100004200901ull,
    0x8002002004100802ull, 0x30010002084c0007ull, 0x0888221800813004ull, 0x4000002840840112ull,
};
// Indexed by square. A multiplier fits only its own square's mask and shift, so a change to the
// masks or to the square numbering calls for a new search.
constexpr Bitboard kBishopMultipliers[64] = {
    0xa010041108003100ull, 0x006082020a002900ull, 0x6810010619200000ull, 0x08281a0520000408ull,
    0x0001104001000400ull, 0x0018901008048400ull, 0x00040a0210245280ull, 0x000200210808a402ull,
    0x9140048410821200ull, 0x0800091010820041ull, 0x20504804832202c0ull, 0x0100091401081000ull,
    0x8021011140000012ull, 0x0810020804450400ull, 0x208b0542109008a2ull, 0x0080084a08040204ull,
    0x0040e2a80811244cull, 0x2505022008008108ull, 0x0430220100420040ull, 0x010a040420220040ull,
    0x1105000290400000ull, 0x0093001200822120ull, 0x4000a62048043004ull, 0x280120048a015004ull,
    0x006090002a020814ull, 0x44042000240800d0ull, 0x01102800040a4400ull, 0x1004080080220040ull,
    0x0001001011004024ull, 0x0010044000805040ull, 0x0914041200820100ull, 0x0004821012821480ull,
    0x0024040500c05021ull, 0x0088611002080200ull, 0x0116080a00040020ull, 0x4000020080080080ull,
    0x2450450140840040ull, 0x0000880201484100ull, 0x0222020404020092ull, 0x8081110600002e00ull,
    0x2842101105000801ull, 0x1100809008001025ull, 0x00020202221c0400ull, 0x0422014022009020ull,
    0x0210046102100c00ull, 0xc004008082029102ull, 0x00aa461801101200ull, 0x0404080080201108ull,
    0x020542108c205002ull, 0x0410544804100100ull, 0x0040910841100000ull, 0x0400200042021100ull,
    0x00004204850400c0ull, 0x0200100410a42102ull, 0x1040020801210102ull, 0x0805040410420000ull,
    0x2884804130100200ull, 0x800c262201242000ull, 0x1058000194108800ull, 0x0014221054420204ull,
    0x0104000012a02200ull, 0x0200881003300100ull, 0x0140400202840100ull, 0x0402020801010201ull,
};

// Row and column are tested apart because a square number alone would wrap: one step right of
// square 7 would be 8, on the next row.
bool OnBoard(int row, int column) { return row >= 0 && row < 8 && column >= 0 && column < 8; }

// The squares reached from a square by steps of one kind, each taken once.
Bitboard Steps(int square, const int (&steps)[8][2]) {
  // For a knight on square 0 only the steps {1, 2} and {2, 1} stay on the board, which gives
  // squares 10 and 17.
  Bitboard set = 0;
  for (const auto& step : steps) {
    const int row = square / 8 + step[0], column = square % 8 + step[1];
    if (OnBoard(row, column)) set |= SquareBit(row * 8 + column);
  }
  return set;
}

}  // namespace

// Filled while static objects are initialized, in no fixed order against those of other source
// files, so their constructors cannot count on it.
const CAttackTables kAttackTables;

CAttackTables::CAttackTables() {
  constexpr int kKnightSteps[8][2] = {{1, 2}, {1, -2}, {-1, 2}, {-1, -2}, {2, 1}, {2, -1}, {-2, 1}, {-2, -1}};
  constexpr int kKingSteps[8][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  // A White pawn takes toward Black's side, row - 1.
  constexpr int kWhitePawnSteps[8][2] = {{-1, 1}, {-1, -1}, {-1, 1}, {-1, -1}, {-1, 1}, {-1, -1}, {-1, 1}, {-1, -1}};
  // A pawn has only two captures; they are repeated to fill the eight entries Steps takes, and
  // setting a bit again changes nothing. From square 12 Black takes on 21 and 19.
  constexpr int kBlackPawnSteps[8][2] = {{1, 1}, {1, -1}, {1, 1}, {1, -1}, {1, 1}, {1, -1}, {1, 1}, {1, -1}};
  for (int square = 0; square < 64; ++square) {
    m_knight[square] = Steps(square, kKnightSteps);
    m_king[square] = Steps(square, kKingSteps);
    m_pawn[0][square] = Steps(square, kWhitePawnSteps);
    m_pawn[1][square] = Steps(square, kBlackPawnSteps);
    for (int direction = 0; direction < kDirections; ++direction) {
      // The starting square is not part of its own ray, and a ray that would leave the board at
      // once stays empty.
      Bitboard ray = 0;
      int row = square / 8 + kRowSteps[direction], column = square % 8 + kColumnSteps[direction];
      for (; OnBoard(row, column); row += kRowSteps[direction], column += kColumnSteps[direction]) {
        ray |= SquareBit(row * 8 + column);
      }
      m_ray[direction][square] = ray;
    }
    m_rookRays[square] = m_ray[0][square] | m_ray[1][square] | m_ray[2][square] | m_ray[3][square];
    m_bishopRays[square] = m_ray[4][square] | m_ray[5][square] | m_ray[6][square] | m_ray[7][square];
  }
  for (int a = 0; a < 64; ++a) {
    for (int b = 0; b < 64; ++b) {
      m_line[a][b] = 0;
      // Pairs that share no line, and a square paired with itself, keep kDirections as the mark
      // for no direction, along with an empty line.
      m_direction[a][b] = kDirections;
      for (int direction = 0; direction < kDirections; ++direction) {
        if (!(m_ray[direction][a] & SquareBit(b))) continue;
        m_direction[a][b] = static_cast<uint8_t>(direction);
        // The opposite direction is four places on, within its half.
        const int opposite = direction < 4 ? (direction + 2) % 4 : 4 + (direction - 4 + 2) % 4;
        // The line runs from edge to edge through both squares, not just between them: for 0 and 9
        // it is the whole diagonal from 0 to 63.
        m_line[a][b] = m_ray[direction][a] | m_ray[opposite][a] | SquareBit(a);
      }
    }
  }
  BuildSliders(m_rook, kRookMultipliers, 0, m_rookAttacks);
  BuildSliders(m_bishop, kBishopMultipliers, 4, m_bishopAttacks);
}

// Works out slider attacks ray by ray for any occupancy; BuildSliders uses it to fill the tables.
// firstDirection is 0 for a rook and 4 for a bishop.
Bitboard CAttackTables::Slide(int square, Bitboard occupied, int firstDirection) const {
  Bitboard attacks = 0;
  for (int direction = firstDirection; direction < firstDirection + 4; ++direction) {
    const Bitboard ray = m_ray[direction][square];
    const Bitboard blockers = ray & occupied;
    // An open ray counts whole, and an empty set has no nearest blocker to look for.
    if (!blockers) {
      attacks |= ray;
      continue;
    }
    // The nearest blocker: the lowest square for a step that counts up.
    const int nearest = kDirectionSteps[direction] > 0 ? LowestSquare(blockers) : HighestSquare(blockers);
    // Taking away the blocker's own ray keeps the blocker itself, whatever its colour. For a rook
    // on 0 with a blocker on 3, the ray 1 to 7 loses 4 to 7 and leaves 1, 2 and 3.
    attacks |= ray & ~m_ray[direction][nearest];
  }
  return attacks;
}

void CAttackTables::BuildSliders(CMagic* magics, const Bitboard* multipliers, int firstDirection,
                                 Bitboard* attacks) {
  // The squares' blocks lie end to end, each with one entry for every subset of its mask. That
  // makes 102400 entries for the rook and 5248 for the bishop, and the array passed in must hold
  // them.
  Bitboard* next = attacks;
  for (int square = 0; square < 64; ++square) {
    // A blocker on the last square of a line changes nothing, so the edge is
    // left out of the pattern.
    Bitboard mask = 0;
    for (int direction = firstDirection; direction < firstDirection + 4; ++direction) {
      const Bitboard ray = m_ray[direction][square];
      // A square at the edge has empty rays, which have no last square to drop.
      if (!ray) continue;
      const int last = kDirectionSteps[direction] > 0 ? HighestSquare(ray) : LowestSquare(ray);
      mask |= ray & ~SquareBit(last);
    }
    CMagic& magic = magics[square];
    magic.attacks = next;
    magic.mask = mask;
    magic.multiplier = multipliers[square];
    // Keeps just as many top bits of the product as the mask has squares. A rook on 0 has 12 mask
    // squares, so the shift is 52 and the index runs from 0 to 4095.
    magic.shift = 64 - SquareCount(mask);
    // Every subset of the mask, by the carry-rippler walk.
    Bitboard subset = 0;
    // The empty subset is both the first one and the sign that the walk has come round, so the
    // test stands at the end.
    do {
      // Two subsets may share a slot only if their attacks are equal; otherwise the later one
      // would overwrite the earlier.
      next[(subset * magic.multiplier) >> magic.shift] = Slide(square, subset, firstDirection);
      // With mask bits 101 the walk goes 000, 001, 100, 101 and back to 000.
      subset = (subset - mask) & mask;
    } while (subset);
    next += Bitboard{1} << SquareCount(mask);
  }
}

}  // namespace tarvolen

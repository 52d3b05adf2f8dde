/*
 * Checks chess move generation in two ways: Perft counts whole move trees against known totals,
 * and CMoveGen is asked directly about single pieces, squares and moves. Positions are built from
 * FEN text by FromFen, which reports a rejected string as a test failure. Questions about a
 * selected piece need a fixed order of calls: Load takes the board, LegalTargets works out that
 * piece's moves, and then LegalCount, Targets and IsTarget read the result. Status, Candidates and
 * ApplyMove need no Load first, because they are handed a board or a position. One further test
 * runs the perft command and reads its exit status and output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "chess/chessdefs.h"
#include "chess/movegen.h"
#include "chess/perft.h"
#include "chess/position.h"
#include "commandrun.h"
#include "squarename.h"

namespace tarvolen {
namespace {

// Uses EXPECT_EQ because the ASSERT macros need a function returning void. A bad FEN therefore
// marks the test as failed but still returns the position, so the caller's later checks also run
// and may fail as a consequence.
CPosition FromFen(const std::string& fen) {
  CPosition position;
  EXPECT_EQ(position.ReadFenTag(fen), 0) << fen;
  return position;
}

using test::Sq;

// The braces select the string's initializer-list constructor, so the two characters become a name
// such as "e4". Targets are compared as names to make a failure readable.
std::string SquareName(int square) { return {FileLetter(square), RankDigit(square)}; }

// The depth is in half-moves, and nodes counts the move sequences of exactly that length, not the
// positions met on the way. From the start position, depth 1 would be 20 and depth 4 is 197281.
struct PerftRow {
  const char* name;
  const char* fen;
  int depth;
  uint64_t nodes;
};

// Published figures of the usual test positions and of positions chosen for
// one tricky rule each (en passant that exposes the king, castling through
// or into check, promotions that give or escape check, stalemate).
const std::vector<PerftRow> kPublishedPerft = {
    {"start position", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4, 197281},
    {"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3, 97862},
    {"position 3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, 43238},
    {"position 4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3, 9467},
    {"position 4 mirrored", "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 3, 9467},
    {"position 5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 62379},
    {"illegal en passant along the rank", "3k4/3p4/8/K1P4r/8/8/8/8 b - - 0 1", 6, 1134888},
    {"en passant into a discovered check", "8/8/4k3/8/2p5/8/B2P2K1/8 w - - 0 1", 6, 1015133},
    {"en passant capture gives check", "8/8/1k6/2b5/2pP4/8/5K2/8 b - d3 0 1", 6, 1440467},
    {"short castling gives check", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", 6, 661072},
    {"long castling gives check", "3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", 6, 803711},
    {"castling rights lost", "r3k2r/1b4bq/8/8/8/8/7B/R3K2R w KQkq - 0 1", 4, 1274206},
    {"castling prevented", "r3k2r/8/3Q4/8/8/5q2/8/R3K2R b KQkq - 0 1", 4, 1720476},
    {"promotion out of check", "2K2r2/4P3/8/8/8/8/8/3k4 w - - 0 1", 6, 3821001},
    {"discovered check", "8/8/1P2K3/8/2n5/1q6/8/5k2 b - - 0 1", 5, 1004658},
    {"promotion gives check", "4k3/1P6/8/8/8/8/K7/8 w - - 0 1", 6, 217342},
    {"underpromotion gives check", "8/P1k5/K7/8/8/8/8/8 w - - 0 1", 6, 92683},
    {"self stalemate", "K1k5/8/P7/8/8/8/8/8 w - - 0 1", 6, 2217},
    {"stalemate and checkmate", "8/k1P5/8/1K6/8/8/8/8 w - - 0 1", 7, 567584},
    {"stalemate and checkmate 2", "8/8/2k5/5q2/5n2/8/5K2/8 b - - 0 1", 4, 23527},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PerftRow. Without it a failing parameter would be printed as raw bytes instead of by its name.
void PrintTo(const PerftRow& row, std::ostream* out) { *out << row.name; }

// Making each row a parameter gives it a test of its own, so one wrong count does not hide the
// others and a single slow position can be run by filter.
class ChessPerftPublished : public testing::TestWithParam<PerftRow> {};

TEST_P(ChessPerftPublished, MatchesThePublishedFigure) {
  const PerftRow& row = GetParam();
  EXPECT_EQ(Perft(FromFen(row.fen), row.depth), row.nodes) << row.name;
}

INSTANTIATE_TEST_SUITE_P(ChessPerft, ChessPerftPublished, testing::ValuesIn(kPublishedPerft),
                         [](const testing::TestParamInfo<PerftRow>& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, and the names must be unique within the suite.
                           // Dropping the rest turns "position 4 mirrored" into
                           // "position4mirrored". Two rows that differ only in spaces or
                           // punctuation would collide, so a new row needs a name that is still
                           // distinct after this.
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) {
                             // The cast is needed because std::isalnum is undefined for negative
                             // values other than EOF, which a plain char can hold.
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

// Castling trusts the rights: neither the king's nor the rook's square is
// looked at. Published figures assume rights that match the board, so these
// positions, whose rights do not, count more than a strict generator would.
TEST(ChessPerft, CastlingTrustsTheRights) {
  // The lone king on e1 can go to d1, f1, d2, e2 and f2, which makes the 5. Each right adds one
  // castling move although the corner is empty. The last row has the same board without rights, so
  // the difference can come from the rights alone.
  const std::vector<PerftRow> rows = {
      {"no rook on h1", "4k3/8/8/8/8/8/8/4K3 w K - 0 1", 1, 5 + 1},
      {"no rooks at all", "4k3/8/8/8/8/8/8/4K3 w KQ - 0 1", 1, 5 + 2},
      {"rights matching the board", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", 1, 5},
  };
  for (const PerftRow& row : rows) EXPECT_EQ(Perft(FromFen(row.fen), row.depth), row.nodes) << row.name;
}

// En passant takes only a pawn that has just passed the square: from the
// fifth rank for White, the fourth for Black. A square on another rank,
// however it got into the position, offers no capture.
TEST(ChessPerft, EnPassantOnlyOntoTheSixthOrThirdRank) {
  // In the first row the king has four moves, since its own pawn blocks d2, and the pawn has d3
  // and d4: 6 in all, where a capture onto e3 would make 7. In the second the king has five and
  // the pawn one. The third adds the real capture d5xe6 to those six.
  const std::vector<PerftRow> rows = {
      {"square a FEN cannot have", "4k3/8/8/8/8/8/3P4/4K3 w - e3 0 1", 1, 6},
      {"square no pawn passed", "4k3/8/8/8/3P4/8/8/4K3 w - e6 0 1", 1, 6},
      {"real square", "4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 1", 1, 7},
  };
  for (const PerftRow& row : rows) EXPECT_EQ(Perft(FromFen(row.fen), row.depth), row.nodes) << row.name;

  // The generator itself, given a square on the wrong rank directly.
  CPosition position = FromFen("4k3/8/8/8/8/8/3P4/4K3 w - - 0 1");
  // Written straight into the field, so that this check does not depend on what the FEN reader
  // does with such a square. The pawn on d2 attacks e3 diagonally, so only the rank rules the
  // capture out.
  position.m_castling.m_enPassant = Sq("e3");
  CMoveGen generator;
  generator.Load(position.m_board);
  // The pawn still has d3 and d4, so kOk is expected. The assertion matters because IsTarget
  // answers from the targets this call has just worked out.
  ASSERT_EQ(generator.LegalTargets(Sq("d2"), EColour::kWhite, position.m_castling), EMoveResult::kOk);
  EXPECT_EQ(generator.IsTarget(Sq("e3"), true), EMoveResult::kIllegal);
  position = FromFen("4k3/8/8/8/8/8/8/4K3 b - - 0 1");
  // Mirrors the White case: a black pawn on d7 attacks e6, but Black captures en passant only onto
  // the third rank. The board is edited before the second Load, so that the generator is given the
  // pawn.
  position.m_board[Sq("d7")] = EPiece::kBlackPawn;
  position.m_castling.m_enPassant = Sq("e6");
  generator.Load(position.m_board);
  ASSERT_EQ(generator.LegalTargets(Sq("d7"), EColour::kBlack, position.m_castling), EMoveResult::kOk);
  EXPECT_EQ(generator.IsTarget(Sq("e6"), true), EMoveResult::kIllegal);
}

// Covers the command's three outcomes: status 0 with the total on the last line, 2 when the depth
// is absent or not a number, and 1 when the FEN is rejected. Depth 0 is valid and counts the
// position itself, giving 1.
TEST(ChessPerft, CommandLine) {
  struct Row {
    const char* arguments;
    int status;
    const char* lastLine;  // nullptr: only the status is checked
  };
  const std::vector<Row> rows = {
      {"perft 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1' 3", 0, "8902"},
      {"perft 'r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1' 2", 0, "2039"},
      {"perft '4k3/8/8/8/8/8/8/4K3 w - - 0 1' 0", 0, "1"},
      {"perft '4k3/8/8/8/8/8/8/4K3 w - - 0 1'", 2, nullptr},
      {"perft '4k3/8/8/8/8/8/8/4K3 w - - 0 1' deep", 2, nullptr},
      {"perft '4k3/8/8/8/8/8/8/4K3 x - - 0 1' 2", 1, "tarvolen-cli perft: Error in active color field in FEN tag value"},
  };
  for (const Row& row : rows) {
    const test::CCommandRun run = test::RunCli(row.arguments);
    EXPECT_EQ(run.status, row.status) << row.arguments;
    std::string output = run.out;
    // The status has already been compared by this point, so usage errors leave the wording of
    // their output open.
    if (row.lastLine == nullptr) continue;
    while (!output.empty() && output.back() == '\n') output.pop_back();
    // Only the text after the last remaining line break is compared, so the command may print more
    // above the total. Trailing line breaks were removed first, as otherwise this would find the
    // final one and yield an empty string. With no line break left, the whole output is taken.
    const size_t lineStart = output.rfind('\n');
    EXPECT_EQ(output.substr(lineStart == std::string::npos ? 0 : lineStart + 1), row.lastLine) << row.arguments;
  }
}

// Compares both the result code and the exact list, order included, so a change in the order of
// generation fails here even if the set of moves stays right. An empty square and a piece without
// legal moves both give an empty list and are told apart only by the code.
TEST(ChessMoveGen, LegalTargetsOfASelectedPiece) {
  struct Row {
    const char* name;
    const char* fen;
    const char* square;
    EMoveResult code;
    std::vector<std::string> targets;  // in generation order
  };
  const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
  // Several rows turn on what leaves the board. The king on e1 checked from a1 may not go to f1,
  // because the rook's ray reaches that square once the king has stepped away. With the king on a5
  // and a rook on h5, e5xd6 would take both pawns off the fifth rank at once and open it, so only
  // e6 remains. In the double check the knight could block b4 on c3 or d2, but neither stops the
  // rook on e8.
  const std::vector<Row> rows = {
      {"pawn on its home rank", start, "e2", EMoveResult::kOk, {"e3", "e4"}},
      {"knight", start, "g1", EMoveResult::kOk, {"h3", "f3"}},
      {"blocked queen", start, "d1", EMoveResult::kNoMoves, {}},
      {"empty square", start, "e4", EMoveResult::kSquareEmpty, {}},
      {"pinned bishop", "4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", "e2", EMoveResult::kNoMoves, {}},
      {"pinned knight", "4k3/8/8/8/8/8/1K1N2q1/8 w - - 0 1", "d2", EMoveResult::kNoMoves, {}},
      {"pinned rook moves along the pin",
       "4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1",
       "e2",
       EMoveResult::kOk,
       {"e3", "e4", "e5", "e6", "e7"}},
      {"kings keep apart", "8/8/8/3k4/8/3K4/8/8 w - - 0 1", "d3", EMoveResult::kOk, {"e3", "d2", "c3", "c2", "e2"}},
      {"king takes no defended piece", "8/8/8/8/8/2k5/3r4/4K3 w - - 0 1", "e1", EMoveResult::kOk, {"f1"}},
      {"king steps off a checking ray", "4k3/8/8/8/8/8/8/r3K3 w - - 0 1", "e1", EMoveResult::kOk, {"e2", "f2", "d2"}},
      {"en passant exposing the king is excluded", "8/8/8/K2pP2r/8/8/8/7k w - d6 0 2", "e5", EMoveResult::kOk, {"e6"}},
      {"en passant removing the checker", "8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1", "e4", EMoveResult::kOk, {"d3"}},
      {"only moves that meet the check", "4k3/8/8/8/1b6/8/8/1N2K3 w - - 0 1", "b1", EMoveResult::kOk, {"d2", "c3"}},
      {"double check leaves only the king", "4r1k1/8/8/8/1b6/8/8/1N2K3 w - - 0 1", "b1", EMoveResult::kNoMoves, {}},
      {"promotion square counted once", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7", EMoveResult::kOk, {"a8"}},
      {"no board king: every move is legal",
       "8/8/8/8/8/8/8/R7 w - - 0 1",
       "a1",
       EMoveResult::kOk,
       {"b1", "c1", "d1", "e1", "f1", "g1", "h1", "a2", "a3", "a4", "a5", "a6", "a7", "a8"}},
  };
  for (const Row& row : rows) {
    const CPosition position = FromFen(row.fen);
    CMoveGen generator;
    generator.Load(position.m_board);
    EXPECT_EQ(generator.LegalTargets(Sq(row.square), position.m_sideToMove, position.m_castling), row.code)
        << row.name;
    std::vector<std::string> targets;
    // LegalCount bounds the valid part of the array, so nothing beyond it is read. A promotion
    // appears here as one destination, a8, not as four moves.
    for (int i = 0; i < generator.LegalCount(); ++i) targets.push_back(SquareName(generator.Targets()[i]));
    EXPECT_EQ(targets, row.targets) << row.name;
  }
}

// The second argument of IsTarget switches the check on. With true, e5 is refused because the pawn
// on e2 reaches only e3 and e4; with false the same square is accepted unchecked. A caller passing
// false must therefore know already that the move is legal.
TEST(ChessMoveGen, IsTargetChecksOnlyWhenAsked) {
  const CPosition position = FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  CMoveGen generator;
  generator.Load(position.m_board);
  ASSERT_EQ(generator.LegalTargets(Sq("e2"), EColour::kWhite, position.m_castling), EMoveResult::kOk);
  EXPECT_EQ(generator.IsTarget(Sq("e4"), true), EMoveResult::kOk);
  EXPECT_EQ(generator.IsTarget(Sq("e5"), true), EMoveResult::kIllegal);
  EXPECT_EQ(generator.IsTarget(Sq("e5"), false), EMoveResult::kOk);
}

TEST(ChessMoveGen, CastlingTargets) {
  struct Row {
    const char* name;
    const char* fen;
    const char* king;
    bool kingSide;
    bool queenSide;
  };
  // The squares that must not be attacked are those the king stands on, crosses and lands on. A
  // rook on f8 bars the king side through f1, and one on c8 bars the queen side through c1. On the
  // queen side b1 must be empty but may be attacked, since only the rook passes over it.
  const std::vector<Row> rows = {
      {"both sides free", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", true, true},
      {"black both sides free", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8", true, true},
      {"king in check", "4r1k1/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", false, false},
      {"crossing square attacked", "5rk1/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", false, true},
      {"landing square attacked", "2r3k1/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", true, false},
      {"b1 attacked but empty", "1r4k1/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", true, true},
      {"b8 attacked but empty", "r3k2r/8/8/8/8/8/8/1R2K3 b kq - 0 1", "e8", true, true},
      {"b1 occupied", "6k1/8/8/8/8/8/8/RN2K2R w KQ - 0 1", "e1", true, false},
      {"f1 occupied", "6k1/8/8/8/8/8/8/R3KB1R w KQ - 0 1", "e1", false, true},
      {"no rights", "r3k2r/8/8/8/8/8/8/R3K2R w kq - 0 1", "e1", false, false},
      {"only the queen-side right", "r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1", "e1", false, true},
      {"rights without rooks are trusted", "4k3/8/8/8/8/8/8/4K3 w KQ - 0 1", "e1", true, true},
  };
  for (const Row& row : rows) {
    const CPosition position = FromFen(row.fen);
    CMoveGen generator;
    generator.Load(position.m_board);
    // The result code is left unchecked because the king can have ordinary moves whether or not
    // castling is allowed. The test looks only for the castling destinations in the list.
    generator.LegalTargets(Sq(row.king), position.m_sideToMove, position.m_castling);
    const int* begin = generator.Targets();
    const int* end = begin + generator.LegalCount();
    // The side to move selects the rank, so the same two flags per row serve for White and Black.
    const bool black = position.m_sideToMove == EColour::kBlack;
    EXPECT_EQ(std::find(begin, end, black ? kG8 : kG1) != end, row.kingSide) << row.name;
    EXPECT_EQ(std::find(begin, end, black ? kC8 : kC1) != end, row.queenSide) << row.name;
  }
}

// Separates check, mate and stalemate by whether the king is attacked and whether any legal reply
// exists. In the two rows with the pawn on g4 the board is identical: capturing en passant on g3
// removes the checking pawn, so without that square the verdict changes from check to checkmate.
TEST(ChessMoveGen, StatusOfTheSideToMove) {
  struct Row {
    const char* name;
    const char* fen;  // the side to move is the defender
    int status;
  };
  const std::vector<Row> rows = {
      {"nothing", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", kStatusNone},
      {"check", "4k3/8/8/8/8/8/8/4RK2 b - - 0 1", kStatusCheck},
      {"back rank mate guarded by the king", "R6k/8/6K1/8/8/8/8/8 b - - 0 1", kStatusCheckmate},
      {"protected queen mates", "7k/6Q1/5K2/8/8/8/8/8 b - - 0 1", kStatusCheckmate},
      {"stalemate", "k7/2Q5/1K6/8/8/8/8/8 b - - 0 1", kStatusStalemate},
      {"stalemate with a pinned piece", "k7/b7/8/8/8/8/8/QK6 b - - 0 1", kStatusNone},
      {"fool's mate", "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", kStatusCheckmate},
      {"only en passant meets the check", "8/8/R7/7k/4NpP1/7K/8/8 b - g3 0 1", kStatusCheck},
      {"the same without the en passant square", "8/8/R7/7k/4NpP1/7K/8/8 b - - 0 1", kStatusCheckmate},
      {"check answered by a block", "4k3/8/8/8/8/8/3r4/R3K3 b - - 0 1", kStatusNone},
      {"smothered mate", "6rk/5Npp/8/8/8/8/8/4K3 b - - 0 1", kStatusCheckmate},
  };
  for (const Row& row : rows) {
    const CPosition position = FromFen(row.fen);
    CMoveGen generator;
    // The colour passed is the side that has just moved, and the verdict concerns its opponent.
    // The castling state has to go along too, because it carries the en passant square, which can
    // be the only way out of a check.
    EXPECT_EQ(generator.Status(position.m_board, OtherColour(position.m_sideToMove), position.m_castling),
              row.status)
        << row.name;
  }
}

// Asks the reverse question: which pieces of a kind can reach a given square. For a3 both rooks on
// the a-file qualify, and a4 is listed before a1, so squares are numbered from the eighth rank
// down. For b2 the call returns 0, as no rook shares its file or rank.
TEST(ChessMoveGen, CandidatesComeInSquareOrder) {
  const CPosition position = FromFen("4k3/8/8/8/R6R/8/8/R3K3 w - - 0 1");
  CMoveGen generator;
  ASSERT_EQ(generator.Candidates(position.m_board, Sq("a3"), EPiece::kWhiteRook, EColour::kWhite, position.m_castling),
            2);
  EXPECT_EQ(generator.Candidate(0).m_square, Sq("a4"));
  // File and rank are held as characters in the form used by move text, not as zero-based indices.
  EXPECT_EQ(generator.Candidate(0).m_file, 'a');
  EXPECT_EQ(generator.Candidate(0).m_rank, '4');
  EXPECT_EQ(generator.Candidate(1).m_square, Sq("a1"));
  EXPECT_EQ(generator.Candidates(position.m_board, Sq("d4"), EPiece::kWhiteRook, EColour::kWhite, position.m_castling),
            2);
  EXPECT_EQ(generator.Candidates(position.m_board, Sq("b1"), EPiece::kWhiteRook, EColour::kWhite, position.m_castling),
            1);
  EXPECT_EQ(generator.Candidates(position.m_board, Sq("b2"), EPiece::kWhiteRook, EColour::kWhite, position.m_castling),
            0);
}

// The king on e1 is two squares from g1, so castling is its only way there. The count must drop to
// 0 when the right is absent or when the rook on f8 attacks f1, or move text would resolve to a
// king move that is not allowed.
TEST(ChessMoveGen, KingCandidateForACastlingSquareNeedsLegalCastling) {
  struct Row {
    const char* name;
    const char* fen;
    int count;
  };
  const std::vector<Row> rows = {
      {"castling legal", "4k3/8/8/8/8/8/8/4K2R w K - 0 1", 1},
      {"f1 attacked", "4kr2/8/8/8/8/8/8/4K2R w K - 0 1", 0},
      {"no right", "4k3/8/8/8/8/8/8/4K2R w - - 0 1", 0},
  };
  for (const Row& row : rows) {
    const CPosition position = FromFen(row.fen);
    CMoveGen generator;
    EXPECT_EQ(generator.Candidates(position.m_board, kG1, EPiece::kWhiteKing, EColour::kWhite, position.m_castling),
              row.count)
        << row.name;
  }
}

// Plays one move per row and compares the full resulting FEN, which covers the board, side to
// move, rights, en passant square and both counters. The clock returns to 0 on a pawn move or
// capture, and the move number rises only after Black. A double step records its square even if no
// enemy pawn can use it. The rook going from a1 to a8 ends two rights, turning KQkq into Kk: its
// own side's by leaving, Black's by the capture.
TEST(ChessMoveGen, ApplyMove) {
  struct Row {
    const char* name;
    const char* fen;
    const char* from;
    const char* to;
    EPieceKind promotion;
    const char* after;
    EPiece captured;
    int status;
  };
  const std::vector<Row> rows = {
      {"double step sets en passant", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2", "e4",
       EPieceKind::kNone, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", EPiece::kEmpty, kStatusNone},
      {"black double step", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", "e7", "e5",
       EPieceKind::kNone, "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2", EPiece::kEmpty, kStatusNone},
      {"piece move counts the clock", "4k3/8/8/8/8/8/8/4K1N1 w - - 7 30", "g1", "f3", EPieceKind::kNone,
       "4k3/8/8/8/8/5N2/8/4K3 b - - 8 30", EPiece::kEmpty, kStatusNone},
      {"white short castling", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "g1", EPieceKind::kNone,
       "r3k2r/8/8/8/8/8/8/R4RK1 b kq - 1 1", EPiece::kEmpty, kStatusNone},
      {"black long castling", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8", "c8", EPieceKind::kNone,
       "2kr3r/8/8/8/8/8/8/R3K2R w KQ - 1 2", EPiece::kEmpty, kStatusNone},
      {"castling moves whatever stands in the corner", "4k3/8/8/8/8/8/8/4K2N w K - 0 1", "e1", "g1", EPieceKind::kNone,
       "4k3/8/8/8/8/8/8/5NK1 b - - 1 1", EPiece::kEmpty, kStatusNone},
      {"rook move clears its right", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "h1", "h5", EPieceKind::kNone,
       "r3k2r/8/8/7R/8/8/8/R3K3 b Qkq - 1 1", EPiece::kEmpty, kStatusNone},
      {"rook captured on a8", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "a1", "a8", EPieceKind::kNone,
       "R3k2r/8/8/8/8/8/8/4K2R b Kk - 0 1", EPiece::kBlackRook, kStatusCheck},
      {"white en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", "e5", "d6", EPieceKind::kNone,
       "4k3/8/3P4/8/8/8/8/4K3 b - - 0 2", EPiece::kBlackPawn, kStatusNone},
      {"black en passant", "4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1", "e4", "d3", EPieceKind::kNone,
       "4k3/8/8/8/8/3p4/8/4K3 w - - 0 2", EPiece::kWhitePawn, kStatusNone},
      {"promotion to a checking queen", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7", "a8", EPieceKind::kQueen,
       "Q3k3/8/8/8/8/8/8/4K3 b - - 0 1", EPiece::kEmpty, kStatusCheck},
      {"capturing underpromotion", "1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7", "b8", EPieceKind::kKnight,
       "1N2k3/8/8/8/8/8/8/4K3 b - - 0 1", EPiece::kBlackRook, kStatusNone},
      {"mating move", "7k/8/6K1/8/8/8/8/R7 w - - 0 1", "a1", "a8", EPieceKind::kNone, "R6k/8/6K1/8/8/8/8/8 b - - 1 1",
       EPiece::kEmpty, kStatusCheckmate},
      {"stalemating move", "k7/8/1K6/8/8/8/8/2Q5 w - - 0 1", "c1", "c7", EPieceKind::kNone,
       "k7/2Q5/1K6/8/8/8/8/8 b - - 1 1", EPiece::kEmpty, kStatusStalemate},
  };
  for (const Row& row : rows) {
    const CPosition previous = FromFen(row.fen);
    CPosition position;
    CMoveGen generator;
    // A row names only the kind of piece, and the colour is taken from the mover. kEmpty stands
    // for a move without promotion.
    const EPiece promotion =
        row.promotion != EPieceKind::kNone ? PieceOf(row.promotion, previous.m_sideToMove) : EPiece::kEmpty;
    // The new position starts out default-constructed, so what is compared below has to come from
    // this call. Rights and clock are passed as the values before the move, and ApplyMove derives
    // the new ones.
    generator.ApplyMove(position, previous, previous.m_sideToMove, Sq(row.from), Sq(row.to), previous.m_ply + 1,
                        promotion, previous.m_castling, previous.m_halfMoveClock);
    EXPECT_EQ(position.WriteFen(), row.after) << row.name;
    // For en passant this is the pawn beside the destination: e5xd6 reports a black pawn although
    // d6 was empty.
    EXPECT_EQ(position.m_capturedPiece, row.captured) << row.name;
    EXPECT_EQ(position.m_status, row.status) << row.name;
    EXPECT_EQ(position.m_from, Sq(row.from)) << row.name;
    EXPECT_EQ(position.m_to, Sq(row.to)) << row.name;
    EXPECT_EQ(position.m_lastMover, previous.m_sideToMove) << row.name;
    EXPECT_EQ(position.m_promotionPiece, promotion) << row.name;
    EXPECT_EQ(position.m_toRank, RankIndex(Sq(row.to))) << row.name;
    EXPECT_EQ(position.m_toFile, FileIndex(Sq(row.to))) << row.name;
  }
}

// Covers promotion in two steps, where the pawn arrives before the new piece is chosen. With
// kEmpty the arrival on a8 gives no check. ApplyPromotion then puts the queen there, and the
// status must be worked out again, because she attacks e8 along the empty squares b8, c8 and d8.
TEST(ChessMoveGen, ApplyPromotionJudgesThePositionAgain) {
  const CPosition previous = FromFen("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
  CPosition position;
  CMoveGen generator;
  generator.ApplyMove(position, previous, EColour::kWhite, Sq("a7"), Sq("a8"), 1, EPiece::kEmpty, previous.m_castling,
                      0);
  EXPECT_EQ(position.m_status, kStatusNone);
  generator.ApplyPromotion(position, EPiece::kWhiteQueen);
  EXPECT_EQ(position.m_promotionPiece, EPiece::kWhiteQueen);
  EXPECT_EQ(position.m_board[Sq("a8")], EPiece::kWhiteQueen);
  EXPECT_EQ(position.m_status, kStatusCheck);
}

// Board squares run from 0 to 63, so 64 and -1 are the nearest values outside. Asking for their
// targets gives the same answer as an empty square.
TEST(ChessMoveGen, SquaresOffTheBoardChangeNothing) {
  const CPosition start = FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  CMoveGen generator;
  generator.Load(start.m_board);
  EXPECT_EQ(generator.LegalTargets(64, EColour::kWhite, start.m_castling), EMoveResult::kSquareEmpty);
  EXPECT_EQ(generator.LegalTargets(-1, EColour::kWhite, start.m_castling), EMoveResult::kSquareEmpty);
  // Filled with the start position beforehand, so that the comparison shows ApplyMove left it
  // alone. The origin 52 is on the board, and only the destination 64 is not.
  CPosition position = start;
  generator.ApplyMove(position, start, EColour::kWhite, 52, 64, 1, EPiece::kEmpty, start.m_castling, 0);
  EXPECT_EQ(position.WriteFen(), start.WriteFen());
  // No move has been applied to this position, so it has no destination for a promoted piece, and
  // the call must leave the promotion field empty.
  CPosition unmoved;
  generator.ApplyPromotion(unmoved, EPiece::kWhiteQueen);
  EXPECT_EQ(unmoved.m_promotionPiece, EPiece::kEmpty);
}

// The texts are compared exactly, so rewording a message means changing it here as well. Codes 42
// and 1 have no text of their own and show the fallback, which adds the number to a general
// phrase.
TEST(ChessMoveGen, Messages) {
  const std::vector<std::pair<int, std::string>> rows = {
      {2, "Square is empty"},
      {4, "Selected piece is the wrong color"},
      {8, "Selected piece has no moves"},
      {16, "Illegal move"},
      {32, "SAN move notation not recognized"},
      {33, "SAN move text for algebraic file is bad"},
      {34, "SAN move text for algebraic rank is bad"},
      {35, "SAN move is ambigious"},
      {36, "SAN move is bad"},
      {37, "SAN move has unknown piece notation"},
      {38, "SAN move disambiguator is bad"},
      {39, "PGN abbreviated pawn capture is bad"},
      {40, "Pawn move notation not recognized"},
      {41, "PGN notation not recognized (format error)"},
      {42, "Validation error 42"},
      {1, "Validation error 1"},
  };
  CMoveGen generator;
  for (const auto& [code, text] : rows) EXPECT_EQ(generator.Message(static_cast<EMoveResult>(code)), text) << code;
}

}  // namespace
}  // namespace tarvolen

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chess/chessdefs.h"
#include "chess/legalmoves.h"
#include "chess/movegen.h"
#include "chess/notation.h"
#include "chess/perft.h"
#include "chess/position.h"
#include "chess/resolvedmove.h"
#include "chess/san.h"

namespace tarvolen {
namespace {

// The legal-move list against the other forms of the same questions: its
// size against published first-ply counts and the bulk count, every move
// written as SAN and read back to itself (the reader finds pieces by looking
// back from the destination, the list by looking forward), and an empty list
// exactly when the move into the position was judged mate or stalemate.
TEST(ChessLegalMoves, AgreeWithCountsSanAndStatus) {
  struct Row {
    const char* name;
    const char* fen;
    int published;  // first-ply count of the usual tables, -1 when none
  };
  const std::vector<Row> rows = {
      {"start position", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 20},
      {"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 48},
      {"position 3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 14},
      {"position 4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 6},
      {"position 4 mirrored", "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 6},
      {"position 5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 44},
      {"promotions with and without capture", "r3k3/1P6/8/8/8/8/8/4K3 w q - 0 1", -1},
      {"en passant pinned along the rank", "8/8/8/KPp4r/8/8/8/6k1 w - c6 0 1", -1},
      {"moves that mate or stalemate", "k7/8/1K6/8/8/8/8/2Q5 w - - 0 1", -1},
  };
  const CNotation notation;
  for (const Row& row : rows) {
    CPosition position;
    ASSERT_EQ(position.ReadFenTag(row.fen), 0) << row.name;
    const CMoveList moves = LegalMoves(position);
    if (row.published >= 0) {
      EXPECT_EQ(moves.Size(), row.published) << row.name;
    }
    EXPECT_EQ(static_cast<uint64_t>(moves.Size()), Perft(position, 1)) << row.name;
    for (const CMove& move : moves) {
      CMoveGen generator;
      CPosition next;
      generator.ApplyMove(next, position, position.m_sideToMove, move.m_from, move.m_to, position.m_ply + 1,
                          move.m_promotion, position.m_castling, position.m_halfMoveClock);
      const std::string san = next.MoveText(notation, true);
      size_t length = 0;
      const int kind = ClassifyMoveToken(san, length);
      CResolvedMove resolved;
      EXPECT_EQ(ResolveMoveOfKind(kind, position.m_sideToMove, position.m_board, san, resolved, position.m_castling),
                EMoveResult::kOk)
          << row.name << ": " << san;
      EXPECT_EQ(resolved.m_from, move.m_from) << row.name << ": " << san;
      EXPECT_EQ(resolved.m_to, move.m_to) << row.name << ": " << san;
      EXPECT_EQ(IsPiece(resolved.m_promotion) ? resolved.m_promotion : EPiece::kEmpty, move.m_promotion)
          << row.name << ": " << san;
      const bool over = next.m_status == kStatusCheckmate || next.m_status == kStatusStalemate;
      EXPECT_EQ(LegalMoves(next).Empty(), over) << row.name << ": " << san;
    }
  }
}

// A position no side is to move in has no moves, and the targets of one
// piece come once each, a promotion's four moves together.
TEST(ChessLegalMoves, NoSideToMoveAndTargetsOfOnePiece) {
  CPosition unset;
  unset.SetStandardStart();
  unset.m_sideToMove = EColour::kNone;
  EXPECT_TRUE(LegalMoves(unset).Empty());
  EXPECT_EQ(CountLegalMoves(unset), 0u);

  CPosition position;
  ASSERT_EQ(position.ReadFenTag("1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1"), 0);
  const CMoveList moves = LegalMoves(position);
  const int a7 = SquareAt(0, 6);
  const std::vector<int> expected = {SquareAt(1, 7), SquareAt(0, 7)};  // axb8 before a8
  EXPECT_EQ(moves.TargetsFrom(a7), expected);
  EXPECT_TRUE(moves.Contains(a7, SquareAt(0, 7)));
  EXPECT_FALSE(moves.Contains(a7, SquareAt(0, 5)));
}

}  // namespace
}  // namespace tarvolen

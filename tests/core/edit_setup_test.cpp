/*
 * Exercises the editing of a set-up position, from loading one to building the position a game may
 * start from. Outside the build test, a CSetupEdit loaded with the standard start is changed by
 * presses, releases, typed commands or buttons, and the tests look straight at its board and
 * castling flags. The build test fills the text fields by hand and compares the result as FEN.
 * Load has to come first, since Reset goes back to the position it was given.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chess/chessdefs.h"
#include "chess/notation.h"
#include "chess/position.h"
#include "edit/editstrings.h"
#include "edit/setupedit.h"
#include "resources/stringtable.h"
#include "squarename.h"

namespace tarvolen {
namespace {

using test::Sq;

CSetupEdit StandardSetup(bool clearOnSetup = false) {
  CPosition start;
  start.SetStandardStart();
  start.SetSideToMove(EColour::kWhite);
  CSetupEdit edit;
  edit.Load(start, clearOnSetup);
  return edit;
}

TEST(SetupEdit, PlacingAKingMovesItAndClearsItsCastling) {
  CSetupEdit edit = StandardSetup();
  // With a model chosen, Press puts that piece on the square. A second white king is not allowed
  // to appear, so placing it on d4 empties e1, and White loses both castling rights while Black
  // keeps its own. The first press returns the king it placed; the repeated one changes nothing
  // and returns kEmpty.
  edit.SetModel(EPiece::kWhiteKing);
  EXPECT_EQ(edit.Press(Sq("d4")), EPiece::kWhiteKing);
  EXPECT_EQ(edit.m_board[Sq("e1")], EPiece::kEmpty);
  EXPECT_EQ(edit.m_board[Sq("d4")], EPiece::kWhiteKing);
  EXPECT_FALSE(edit.m_whiteKingSide || edit.m_whiteQueenSide);
  EXPECT_TRUE(edit.m_blackKingSide && edit.m_blackQueenSide);
  // The same model on its own king leaves it.
  EXPECT_EQ(edit.Press(Sq("d4")), EPiece::kEmpty);
  EXPECT_EQ(edit.m_board[Sq("d4")], EPiece::kWhiteKing);
}

TEST(SetupEdit, LikePieceErasesOtherPieceReplaces) {
  CSetupEdit edit = StandardSetup();
  edit.SetModel(EPiece::kWhiteRook);
  edit.Press(Sq("a1"));
  EXPECT_EQ(edit.m_board[Sq("a1")], EPiece::kEmpty);
  edit.Press(Sq("b1"));
  EXPECT_EQ(edit.m_board[Sq("b1")], EPiece::kWhiteRook);
}

TEST(SetupEdit, DraggingMovesDropsOffBoardButKingsReturn) {
  CSetupEdit edit = StandardSetup();
  // No model is chosen, so Press lifts the piece, and its square stays empty until Release puts it
  // down. Square -1 stands for a release outside the board: the queen from d8 is removed by it,
  // but the king goes back to e8. Dragging leaves no model selected afterwards.
  edit.Press(Sq("g1"));
  EXPECT_TRUE(edit.Dragging());
  EXPECT_EQ(edit.m_board[Sq("g1")], EPiece::kEmpty);
  edit.Release(Sq("f3"));
  EXPECT_EQ(edit.m_board[Sq("f3")], EPiece::kWhiteKnight);
  edit.Press(Sq("d8"));
  edit.Release(-1);
  EXPECT_EQ(edit.m_board[Sq("d8")], EPiece::kEmpty);
  edit.Press(Sq("e8"));
  edit.Release(-1);
  EXPECT_EQ(edit.m_board[Sq("e8")], EPiece::kBlackKing);
  EXPECT_FALSE(edit.Dragging());
  EXPECT_EQ(edit.Model(), CSetupEdit::kNoModel);
}

struct CommandCase {
  const char* command;
  bool accepted;
  const char* square;
  EPiece piece;
};

TEST(SetupEdit, TypedCommandsUseTheConfiguredLetters) {
  // The case of the piece letter picks the colour: Q places a black queen and q a white one.
  // Spaces around the equals sign are accepted, but a capital file letter as in E4 is not. A dash
  // moves what stands on the first square, so e2-e4 works from the standard start and e3-e4 is
  // refused because e3 is empty. After a refusal e4 must still be empty.
  const std::vector<CommandCase> cases = {
      {"e4=Q", true, "e4", EPiece::kBlackQueen},     {"e4=q", true, "e4", EPiece::kWhiteQueen},
      {"d5 =  n", true, "d5", EPiece::kWhiteKnight}, {"e2-e4", true, "e4", EPiece::kWhitePawn},
      {"E4=Q", false, "e4", EPiece::kEmpty},         {"e4=X", false, "e4", EPiece::kEmpty},
      {"e3-e4", false, "e4", EPiece::kEmpty},        {"=Q", false, "e4", EPiece::kEmpty},
      {"e4", false, "e4", EPiece::kEmpty},
  };
  const CNotation notation;
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.command);
    CSetupEdit edit = StandardSetup();
    EXPECT_EQ(edit.Command(c.command, notation), c.accepted);
    EXPECT_EQ(edit.m_board[Sq(c.square)], c.piece);
  }
  CNotation german;
  // Letters come from the notation passed in, compared without regard to case: the notation holds
  // D, the command says d, and the small letter still means White.
  german.m_queen = 'D';
  CSetupEdit edit = StandardSetup();
  EXPECT_TRUE(edit.Command("e4=d", german));
  EXPECT_EQ(edit.m_board[Sq("e4")], EPiece::kWhiteQueen);
}

TEST(SetupEdit, ClearOnSetupStartsFromTwoKings) {
  CSetupEdit edit = StandardSetup(true);
  int pieces = 0;
  for (int s = 0; s < 64; ++s) pieces += edit.m_board[s] != EPiece::kEmpty;
  EXPECT_EQ(pieces, 2);
  EXPECT_EQ(edit.m_board[Sq("e1")], EPiece::kWhiteKing);
  EXPECT_EQ(edit.m_board[Sq("e8")], EPiece::kBlackKing);
  EXPECT_FALSE(edit.m_whiteKingSide || edit.m_blackQueenSide);
}

TEST(SetupEdit, ButtonsClearStandardAndReset) {
  CSetupEdit edit = StandardSetup();
  edit.m_fullMoveText = "30";
  // Clear empties e1 as well, whereas loading with clearOnSetup keeps the two kings on their home
  // squares.
  edit.Clear();
  EXPECT_EQ(edit.m_fullMoveText, "1");
  EXPECT_EQ(edit.m_board[Sq("e1")], EPiece::kEmpty);
  edit.Standard();
  // This compares 64 bytes, which covers the whole board as long as a square takes one byte.
  EXPECT_EQ(std::memcmp(edit.m_board, CPosition::kStandardBoard, 64), 0);
  EXPECT_TRUE(edit.m_whiteKingSide);
  edit.m_side = EColour::kBlack;
  edit.m_board[Sq("e4")] = EPiece::kWhiteQueen;
  edit.Reset();
  EXPECT_EQ(edit.m_side, EColour::kWhite);
  EXPECT_EQ(edit.m_board[Sq("e4")], EPiece::kEmpty);
}

struct BuildCase {
  const char* name;
  const char* fen;  // read leniently into the edit
  const char* enPassant;
  const char* fullMove;
  const char* halfMove;
  int message;  // 0 accepted, or a string number; -1 a FEN message
  const char* builtFen;
};

std::vector<BuildCase> BuildCases() {
  // The clocks and the en passant square come from the text fields, not from the FEN:
  // BlackToMoveWithClocks loads 0 1 but builds 7 12. The rows fix the limits: full moves run from
  // 1 to 9999 and half moves from 0 to 999999, so 40000 must not be cut to a signed 16-bit number.
  // An en passant text of three characters has its own message, while z or a wrong rank gets the
  // general one.
  return {
      {"Standard", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "", "1", "0", 0,
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
      {"BlackToMoveWithClocks", "4k3/8/8/8/8/8/8/4K2R b K - 0 1", "", "12", "7", 0, "4k3/8/8/8/8/8/8/4K2R b K - 7 12"},
      {"EnPassantAfterDoubleStep", "4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", "d6", "20", "0", 0,
       "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 20"},
      {"NoBlackKing", "8/8/8/8/8/8/8/4K3 w - - 0 1", "", "1", "0", kStrSetupKings, nullptr},
      {"TwoWhiteKings", "4k3/8/8/8/8/8/8/3KK3 w - - 0 1", "", "1", "0", kStrSetupKings, nullptr},
      {"PawnOnFirstRank", "4k3/8/8/8/8/8/8/P3K3 w - - 0 1", "", "1", "0", kStrSetupPawnRank, nullptr},
      {"SideNotToMoveInCheck", "4k3/8/8/8/8/8/8/4R1K1 w - - 0 1", "", "1", "0", kStrSetupOpponentInCheck, nullptr},
      {"CastlingWithoutRook", "4k3/8/8/8/8/8/8/4K3 w K - 0 1", "", "1", "0", kStrSetupCastling, nullptr},
      {"EnPassantWithoutPawn", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "d6", "1", "0", kStrSetupEnPassant, nullptr},
      {"EnPassantWrongRank", "4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", "d3", "1", "0", kStrSetupEnPassant, nullptr},
      {"EnPassantNotASquare", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "z", "1", "0", kStrSetupEnPassant, nullptr},
      {"EnPassantTooLong", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "d6 ", "1", "0", kStrSetupEnPassantText, nullptr},
      {"FullMoveZero", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "", "0", "0", kStrSetupFullMove, nullptr},
      {"FullMoveTooBig", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "", "10000", "0", kStrSetupFullMove, nullptr},
      {"FullMoveNotANumber", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "", "1x", "0", kStrSetupFullMove, nullptr},
      {"HalfMoveTooBig", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "", "1", "1000000", kStrSetupHalfMove, nullptr},
      {"HalfMoveNegative", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "", "1", "-1", kStrSetupHalfMove, nullptr},
      {"HalfMoveBeyondSixteenBits", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "", "9999", "40000", 0,
       "4k3/8/8/8/8/8/8/4K3 w - - 40000 9999"},
      {"HalfMoveAtLimit", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "", "9999", "999999", 0,
       "4k3/8/8/8/8/8/8/4K3 w - - 999999 9999"},
  };
}

TEST(SetupEdit, BuildAcceptsOnlyPositionsAGameCanStartFrom) {
  for (const BuildCase& c : BuildCases()) {
    SCOPED_TRACE(c.name);
    CPosition start;
    start.ReadFen(c.fen);
    CSetupEdit edit;
    edit.Load(start, false);
    edit.m_enPassantText = c.enPassant;
    edit.m_fullMoveText = c.fullMove;
    edit.m_halfMoveText = c.halfMove;
    CPosition out;
    // The target begins as the standard position rather than an empty one, so that a field written
    // before a refusal would show up in its FEN.
    out.SetStandardStart();
    const CPosition before = out;
    std::string message;
    const bool built = edit.Build(out, &message);
    EXPECT_EQ(built, c.message == 0);
    if (built) {
      EXPECT_EQ(out.WriteFen(), c.builtFen);
    } else {
      EXPECT_EQ(message, StringText(c.message));
      EXPECT_EQ(out.WriteFen(), before.WriteFen());  // nothing half applied
    }
  }
}

}  // namespace
}  // namespace tarvolen

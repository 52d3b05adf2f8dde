/*
 * Tests the chess position: its starting state, square numbering, move numbers, castling and en
 * passant state, copying, and above all its reading and writing of FEN. ReadFen is lenient and
 * passes over what it cannot use, while ReadFenTag returns a code, 0 for success, and still sets
 * up what it managed to read. The FEN tests feed tables of texts into fresh positions and mostly
 * check the result through WriteFen, so a wrong field shows up as different text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chess/chessdefs.h"
#include "chess/position.h"

namespace tarvolen {
namespace {

constexpr const char* kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

TEST(ChessPosition, NewPositionIsEmptyAndUnset) {
  CPosition position;
  for (int square = 0; square < 64; ++square) EXPECT_EQ(position.m_board[square], EPiece::kEmpty);
  EXPECT_EQ(position.m_sideToMove, EColour::kNone);
  EXPECT_EQ(position.m_lastMover, EColour::kNone);
  // 255 lies outside the squares 0 to 63, so it can stand for no move yet; the en passant square
  // uses -1 in the same way.
  EXPECT_EQ(position.m_from, 255);
  EXPECT_EQ(position.m_to, 255);
  EXPECT_EQ(position.m_castling.m_enPassant, -1);
  EXPECT_TRUE(position.m_castling.AnyRight());
  // The star is what WriteFen gives for a side of kNone. The castling rights start out set, and
  // ply 0 is written as full move 1.
  EXPECT_EQ(position.WriteFen(), "8/8/8/8/8/8/8/8 * KQkq - 0 1");
}

TEST(ChessPosition, StandardStartWritesTheStandardFen) {
  CPosition position;
  position.SetStandardStart();
  EXPECT_TRUE(position.IsStandardStart());
  EXPECT_EQ(position.WriteFen(), kStartFen);
  position.m_board[kE1] = EPiece::kEmpty;
  EXPECT_FALSE(position.IsStandardStart());
}

TEST(ChessPosition, SquareNumbering) {
  struct Row {
    int square;
    char file;
    char rank;
  };
  // Squares count from a8 along each rank down to h1, so the number is row times 8 plus file, with
  // row 0 at rank 8. For e3 that is 5 * 8 + 4 = 44.
  const std::vector<Row> rows = {{0, 'a', '8'}, {7, 'h', '8'}, {8, 'a', '7'}, {56, 'a', '1'}, {63, 'h', '1'}, {44, 'e', '3'}};
  for (const Row& row : rows) {
    EXPECT_EQ(FileLetter(row.square), row.file) << row.square;
    EXPECT_EQ(RankDigit(row.square), row.rank) << row.square;
    EXPECT_EQ(SquareAt(FileIndex(row.square), RankIndex(row.square)), row.square);
  }
}

TEST(ChessPosition, SetSideToMoveSetsTheLastMover) {
  CPosition position;
  position.SetSideToMove(EColour::kBlack);
  EXPECT_EQ(position.m_lastMover, EColour::kWhite);
  position.SetSideToMove(EColour::kWhite);
  EXPECT_EQ(position.m_lastMover, EColour::kBlack);
  // kNone is handled like Black to move: the last mover becomes White.
  position.SetSideToMove(EColour::kNone);
  EXPECT_EQ(position.m_lastMover, EColour::kWhite);
}

TEST(ChessPosition, MoveNumberAndLabel) {
  struct Row {
    int ply;
    EColour lastMover;
    int number;
    const char* label;
  };
  // Above ply 0 the number is (ply + 1) / 2 in whole numbers, so plies 23 and 24 both give 12. Ply
  // 0 gives 1 as well. The dots follow m_lastMover: three after a Black move, otherwise one.
  const std::vector<Row> rows = {
      {0, EColour::kNone, 1, "1."},       {1, EColour::kWhite, 1, "1."},   {2, EColour::kBlack, 1, "1..."},
      {3, EColour::kWhite, 2, "2."},      {4, EColour::kBlack, 2, "2..."}, {23, EColour::kWhite, 12, "12."},
      {24, EColour::kBlack, 12, "12..."},
  };
  for (const Row& row : rows) {
    CPosition position;
    position.m_ply = static_cast<int16_t>(row.ply);
    position.m_lastMover = row.lastMover;
    EXPECT_EQ(position.MoveNumber(), row.number) << row.ply;
    EXPECT_EQ(position.MoveNumberLabel(), row.label) << row.ply;
  }
}

TEST(ChessPosition, EnPassantFromText) {
  // A target needs exactly two characters, a file from a to h and rank 3 or 6. Thus e6 gives 2 * 8
  // + 4 = 20, while e4 fails on its rank, x3 on its file and e33 on its length.
  const std::vector<std::pair<std::string, int>> rows = {
      {"e3", 44}, {"e6", 20}, {"a3", 40}, {"h6", 23}, {"e4", -1}, {"x3", -1}, {"e", -1}, {"e33", -1}, {"-", -1}, {"", -1},
  };
  for (const auto& [text, square] : rows) EXPECT_EQ(CCastlingState::EnPassantFromText(text), square) << text;
}

TEST(ChessPosition, CastlingRightsByColour) {
  CCastlingState state;
  state.SetRights(EColour::kWhite, false);
  EXPECT_FALSE(state.KingSide(EColour::kWhite));
  EXPECT_FALSE(state.QueenSide(EColour::kWhite));
  EXPECT_TRUE(state.KingSide(EColour::kBlack));
  state.SetQueenSide(EColour::kBlack, false);
  // Black's king side is the one right left at this point.
  EXPECT_TRUE(state.AnyRight());
  state.SetKingSide(EColour::kBlack, false);
  EXPECT_FALSE(state.AnyRight());
}

// FEN texts that both readers take as they stand and that write back unchanged.
const std::vector<std::string> kRoundTripFens = {
    kStartFen,
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
    "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "4k3/8/8/8/8/8/8/4K3 b - - 49 117",
    "r3k2r/8/8/8/8/8/8/R3K2R w Kq - 12 40",
};

TEST(ChessPosition, FenRoundTripsThroughBothReaders) {
  for (const std::string& fen : kRoundTripFens) {
    CPosition lenient;
    lenient.ReadFen(fen);
    EXPECT_EQ(lenient.WriteFen(), fen);
    CPosition strict;
    EXPECT_EQ(strict.ReadFenTag(fen), 0) << fen;
    EXPECT_EQ(strict.WriteFen(), fen);
    // WriteFen shows the full move number and not the ply, so the ply is compared separately. The
    // text ending in b - - 49 117 gives 2 * 116 + 1 = 233.
    EXPECT_EQ(strict.m_ply, lenient.m_ply) << fen;
  }
}

TEST(ChessPosition, LenientReaderTakesAnyOtherSideLetterAsBlack) {
  struct Row {
    const char* fen;
    EColour side;
  };
  const std::vector<Row> rows = {
      {"8/8/8/8/8/8/8/8 W - - 0 1", EColour::kWhite}, {"8/8/8/8/8/8/8/8 w - - 0 1", EColour::kWhite},
      {"8/8/8/8/8/8/8/8 B - - 0 1", EColour::kBlack}, {"8/8/8/8/8/8/8/8 b - - 0 1", EColour::kBlack},
      {"8/8/8/8/8/8/8/8 x - - 0 1", EColour::kBlack},
  };
  for (const Row& row : rows) {
    CPosition position;
    position.ReadFen(row.fen);
    EXPECT_EQ(position.m_sideToMove, row.side) << row.fen;
  }
}

TEST(ChessPosition, LenientReaderIgnoresWhatItDoesNotExpect) {
  struct Row {
    const char* name;
    const char* fen;
    const char* written;
  };
  // Fields that the text never reaches keep the values of a new position, which is why the
  // overflowing placement is written with a star and KQkq. Pieces after the 64th square are
  // dropped. An en passant target survives only if it fits the board and the side to move: e3
  // holds with a pawn on e4 and Black to move, but not with White to move. Full move 0 leaves the
  // ply at 0, which is written as 1.
  const std::vector<Row> rows = {
      {"junk in placement", "4kz3/8/8/8/8/8/8/4K3 w - - 0 1", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
      {"no clocks", "4k3/8/8/8/4P3/8/8/4K3 b Qk e3", "4k3/8/8/8/4P3/8/8/4K3 b Qk e3 0 1"},
      {"en passant no pawn passed", "4k3/8/8/8/8/8/3P4/4K3 w - e3 0 1", "4k3/8/8/8/8/8/3P4/4K3 w - - 0 1"},
      {"en passant for the wrong side", "4k3/8/8/8/4P3/8/8/4K3 w - e3 0 1", "4k3/8/8/8/4P3/8/8/4K3 w - - 0 1"},
      {"junk castling", "4k3/8/8/8/8/8/8/4K3 w K-x - 3 9", "4k3/8/8/8/8/8/8/4K3 w K - 3 9"},
      {"bad en passant", "4k3/8/8/8/8/8/8/4K3 w - e4 0 1", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
      {"placement overflows the board", "8/8/8/8/8/8/8/8/8/8/8/K", "8/8/8/8/8/8/8/8 * KQkq - 0 1"},
      {"too many pieces", "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk w",
       "kkkkkkkk/kkkkkkkk/kkkkkkkk/kkkkkkkk/kkkkkkkk/kkkkkkkk/kkkkkkkk/kkkkkkkk w - - 0 1"},
      {"empty text", "", "8/8/8/8/8/8/8/8 * KQkq - 0 1"},
      {"leading space", " w - - 0 1", "8/8/8/8/8/8/8/8 w - - 0 1"},
      {"full move zero keeps the ply", "4k3/8/8/8/8/8/8/4K3 w - - 0 0", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
      {"digits then junk", "4k3/8/8/8/8/8/8/4K3 w - - 7x 12y", "4k3/8/8/8/8/8/8/4K3 w - - 7 12"},
  };
  for (const Row& row : rows) {
    CPosition position;
    position.ReadFen(row.fen);
    EXPECT_EQ(position.WriteFen(), row.written) << row.name;
  }
}

TEST(ChessPosition, LenientReaderClearsTheBoardFirst) {
  CPosition position;
  // Starting from a full board makes any piece left over from before show up in the written text.
  position.SetStandardStart();
  position.ReadFen("8/8/8/8/8/8/8/7K w - - 0 1");
  EXPECT_EQ(position.WriteFen(), "8/8/8/8/8/8/8/7K w - - 0 1");
}

TEST(ChessPosition, StrictReaderCodes) {
  struct Row {
    const char* name;
    const char* fen;
    int code;
    int enPassant;
  };
  // A bad character does not stop the reader, so a later error replaces an earlier one: Z in the
  // placement and then x as the colour gives the colour code. After an error the en passant field
  // is skipped. A well-formed target that does not fit the board is dropped with code 0: e6 needs
  // White to move, a Black pawn on e5 and nothing on e7, where that pawn started.
  const std::vector<Row> rows = {
      {"valid e3", "4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1", 0, 44},
      {"valid e6", "4k3/8/8/4p3/8/8/8/4K3 w - e6 0 2", 0, 20},
      {"rank not 3 or 6", "4k3/8/8/8/4P3/8/8/4K3 b - e4 0 1", kFenErrorEnPassantRank, -1},
      {"file not a-h", "4k3/8/8/8/4P3/8/8/4K3 b - x3 0 1", kFenErrorEnPassantFile, -1},
      {"ends after the file", "4k3/8/8/8/4P3/8/8/4K3 b - e", kFenErrorSize, -1},
      {"ends before the colour", "4k3/8/8/8/8/8/8/4K3", kFenErrorSize, -1},
      {"ends at the space", "4k3/8/8/8/8/8/8/4K3 ", kFenErrorSize, -1},
      {"bad colour", "4k3/8/8/8/8/8/8/4K3 x - - 0 1", kFenErrorActiveColour, -1},
      {"bad castling", "4k3/8/8/8/8/8/8/4K3 w KX - 0 1", kFenErrorCastling, -1},
      {"bad placement", "4k3/8/8/8/8/8/8/4K3Z w - - 0 1", kFenErrorPlacement, -1},
      {"placement past the board", "8/8/8/8/8/8/8/8/K w - - 0 1", kFenErrorPlacement, -1},
      {"last error wins", "4k3/8/8/8/8/8/8/4KZ2 x - - 0 1", kFenErrorActiveColour, -1},
      {"en passant skipped after an error", "4k3/8/8/8/8/8/8/4KZ2 w - e3 0 1", kFenErrorPlacement, -1},
      {"no clocks", "8/8/8/8/8/8/8/8 w - -", 0, -1},
      {"e3 with White to move is dropped", "4k3/8/8/8/8/8/3P4/4K3 w - e3 0 1", 0, -1},
      {"e6 without the pawn that passed", "4k3/8/8/8/8/8/8/4K3 w - e6 0 1", 0, -1},
      {"e6 with its start square taken", "4k3/4n3/8/4p3/8/8/8/4K3 w - e6 0 1", 0, -1},
  };
  for (const Row& row : rows) {
    CPosition position;
    EXPECT_EQ(position.ReadFenTag(row.fen), row.code) << row.name;
    EXPECT_EQ(position.m_castling.m_enPassant, row.enPassant) << row.name;
  }
}

TEST(ChessPosition, StrictReaderSetsUpWhatItRead) {
  struct Row {
    const char* name;
    const char* fen;
    const char* written;
    int ply;
  };
  // The ply is 2 * (full move - 1), plus 1 with Black to move: move 20 with Black to move gives
  // 39. A full move below 1 counts as 1 and a negative clock as 0. A clock word is cut to ten
  // characters. A text that ends after the placement is set up with White to move and no castling
  // rights, although a new position has them.
  const std::vector<Row> rows = {
      {"no clocks", "8/8/8/8/8/8/8/8 w - -", "8/8/8/8/8/8/8/8 w - - 0 1", 0},
      {"black to move", "4k3/8/8/8/8/8/8/4K3 b - - 3 20", "4k3/8/8/8/8/8/8/4K3 b - - 3 20", 39},
      {"full move zero counts as one", "4k3/8/8/8/8/8/8/4K3 b - - 0 0", "4k3/8/8/8/8/8/8/4K3 b - - 0 1", 1},
      {"bad placement character skipped", "4k3/8/8/8/8/8/8/4KZ2 w - - 0 1", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", 0},
      {"clocks read after a skipped en passant field", "4k3/8/8/8/8/8/8/4KZ2 w - e3 5 30",
       "4k3/8/8/8/8/8/8/4K3 w - - 5 30", 58},
      {"ends before the colour", "4k3/8/8/8/8/8/8/4K3", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", 0},
      {"clock beyond 16 bits kept", "8/8/8/8/8/8/8/8 w - - 40000 7", "8/8/8/8/8/8/8/8 w - - 40000 7", 12},
      {"overlong clock words are cut", "8/8/8/8/8/8/8/8 w - - 12345678901234 7", "8/8/8/8/8/8/8/8 w - - 1234567890 7",
       12},
      {"negative full move counts as one", "4k3/8/8/8/8/8/8/4K3 w - - 0 -5", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", 0},
      {"negative clock counts as zero", "4k3/8/8/8/8/8/8/4K3 b - - -7 3", "4k3/8/8/8/8/8/8/4K3 b - - 0 3", 5},
      {"numbers past 16 bits", "4k3/8/8/8/8/8/8/4K3 b - - 800000 400001", "4k3/8/8/8/8/8/8/4K3 b - - 800000 400001",
       800001},
  };
  for (const Row& row : rows) {
    CPosition position;
    // The returned code is left unchecked, because several rows hold errors and the point is the
    // position built in spite of them.
    position.ReadFenTag(row.fen);
    EXPECT_EQ(position.WriteFen(), row.written) << row.name;
    EXPECT_EQ(position.m_ply, row.ply) << row.name;
  }
}

TEST(ChessPosition, FenTagMessages) {
  // A code without a text of its own, such as 7 below, gets a general message that shows the
  // number.
  EXPECT_EQ(CPosition::FenTagMessage(8), "Error in size of FEN tag value; possibly incomplete");
  EXPECT_EQ(CPosition::FenTagMessage(9), "Error in rank part of enpassant target field in FEN tag value");
  EXPECT_EQ(CPosition::FenTagMessage(10), "Error in file part of enpassant target field in FEN tag value");
  EXPECT_EQ(CPosition::FenTagMessage(11), "Error in castling availability field in FEN tag value");
  EXPECT_EQ(CPosition::FenTagMessage(12), "Error in active color field in FEN tag value");
  EXPECT_EQ(CPosition::FenTagMessage(13), "Error in piece placement field in FEN tag value");
  EXPECT_EQ(CPosition::FenTagMessage(14), "Error in full move field in FEN tag value");
  EXPECT_EQ(CPosition::FenTagMessage(7), "Action failed; Retval = 7");
}

TEST(ChessPosition, CopyKeepsNodeNumberAndSeenFlag) {
  CPosition source;
  source.SetStandardStart();
  source.m_nodeNumber = 17;
  source.m_seen = 1;
  source.m_comment = "a comment";
  // Squares 52 and 36 are e2 and e4.
  source.m_arrows.emplace_back(52, 36);
  source.m_glyph = 3;
  CPosition target;
  // Differs from the source's 17, so the checks can tell which number remained: CopyFrom keeps 4,
  // while CopyFromWithNumber takes 17. Both leave m_seen at 0 although the source has it set.
  target.m_nodeNumber = 4;
  target.CopyFrom(source);
  EXPECT_EQ(target.WriteFen(), source.WriteFen());
  EXPECT_EQ(target.m_comment, "a comment");
  EXPECT_EQ(target.m_arrows, source.m_arrows);
  EXPECT_EQ(target.m_glyph, 3);
  EXPECT_EQ(target.m_nodeNumber, 4);
  EXPECT_EQ(target.m_seen, 0);
  target.CopyFromWithNumber(source);
  EXPECT_EQ(target.m_nodeNumber, 17);
  EXPECT_EQ(target.m_seen, 0);
}

}  // namespace
}  // namespace tarvolen

/*
 * Pastes text into fresh documents and checks what game comes out. IsFenText tells a position from
 * a game, PasteFen turns a position into the start of an empty game, and PastePgn reads tags and
 * moves. A return of 0 does not mean that the text was free of errors: a wrong move is kept as the
 * document's first error, while a bad start position gives a nonzero return.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/libdoc.h"
#include "chess/chessdefs.h"
#include "chess/position.h"
#include "game/gamerecord.h"
#include "gameio/pgnwriter.h"
#include "pgn/gameheader.h"
#include "pgn/pgnerror.h"

namespace tarvolen {
namespace {

struct FenKindCase {
  const char* name;
  std::string text;
  bool fen;
};

class PasteKindTest : public ::testing::TestWithParam<FenKindCase> {};

TEST_P(PasteKindTest, TellsFenFromPgn) { EXPECT_EQ(CLibDoc::IsFenText(GetParam().text), GetParam().fen); }

// The start position has seven slashes in 56 characters. Taking out one rank leaves six slashes,
// which is too few, and the Event tag shows that seven slashes alone do not make a FEN. Forty
// blanks after a good FEN bring it to 96 characters, and it is refused for its length.
INSTANTIATE_TEST_SUITE_P(
    Texts, PasteKindTest,
    ::testing::Values(
        FenKindCase{"StartFen", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", true},
        FenKindCase{"SixSlashes", "rnbqkbnr/pppppppp/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", false},
        FenKindCase{"EventTagWithSevenSlashes", "[EVENT \"a/b/c/d/e/f/g/h\"] 1. e4 *", false},
        FenKindCase{"TooLong", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1" + std::string(40, ' '),
                    false},
        FenKindCase{"PgnGame", "1. e4 e5 2. Nf3 *", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentPaste, FenBecomesTheStartPosition) {
  CLibDoc doc;
  const std::string fen = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2";
  // The control characters at both ends must be dropped, as the position and the FEN tag are
  // compared with the bare text.
  EXPECT_EQ(doc.PasteFen(std::string("\x10") + fen + "\x13"), 0);
  EXPECT_EQ(doc.Game().StartPosition().WriteFen(), fen);
  EXPECT_EQ(doc.Header().Field(EHeaderField::Setup), "1");
  EXPECT_EQ(doc.Header().Field(EHeaderField::Fen), fen);
  EXPECT_FALSE(doc.StandardStart());
  EXPECT_TRUE(doc.IsModified());
  EXPECT_FALSE(doc.Game().HasMoves());
}

TEST(DocumentPaste, FaultyEnPassantStillSetsUpThePieces) {
  CLibDoc doc;
  EXPECT_NE(doc.PasteFen("4k3/8/8/8/8/8/3P4/4K3 w - z9 0 1"), 0);
  // SquareAt takes file and rank counted from 0, so (3, 1) is d2, the pawn of 3P4 in the FEN.
  EXPECT_EQ(doc.Game().StartPosition().m_board[SquareAt(3, 1)], EPiece::kWhitePawn);
}

TEST(DocumentPaste, PgnGameWithTagsAndMoves) {
  CLibDoc doc;
  EXPECT_EQ(doc.PastePgn("some words first\n[Event \"Club\"]\n[White \"Anna\"]\n\n1. e4 e5 2. Nf3 Nc6 *\n"), 0);
  EXPECT_EQ(doc.Header().Field(EHeaderField::White), "Anna");
  EXPECT_EQ(doc.Game().MainLinePlyCount(), 4);
  EXPECT_TRUE(doc.StandardStart());
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.FirstError(), nullptr);
}

// Without a Result tag the game keeps the result its moves end with, and
// copies out with it as its tag and its terminator; a tag always wins.
TEST(DocumentPaste, ResultWithoutItsTagIsKept) {
  // In the third row the 0-1 closes the variation in brackets, so the game's own result is the
  // 1/2-1/2 after it.
  const struct {
    const char* text;
    const char* result;
  } cases[] = {
      {"[Event \"a\"]\n1. d4 *", "*"},
      {"[Event \"a\"]\n1. d4 1-0", "1-0"},
      {"1. d4 (1. e4 0-1) 1/2-1/2", "1/2-1/2"},
      {"[Event \"a\"]\n[Result \"0-1\"]\n1. d4 1-0", "0-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CLibDoc doc;
    ASSERT_EQ(doc.PastePgn(c.text), 0);
    EXPECT_EQ(doc.Header().Field(EHeaderField::Result), c.result);
    CGameHeader header = doc.Header();
    CPgnWriter writer;
    ASSERT_EQ(writer.WriteGame(header, doc.Game(), std::string(), kPgnModeOwn), 0);
    const std::string copied = writer.TakeText();
    EXPECT_NE(copied.find("[Result \"" + std::string(c.result) + "\"]"), std::string::npos) << copied;
    // Cuts the line ends and blanks off the end, so that the terminator is the last thing left to
    // compare.
    const std::string trimmed = copied.substr(0, copied.find_last_not_of(" \r\n") + 1);
    EXPECT_TRUE(trimmed.ends_with(std::string(" ") + c.result)) << copied;
  }
}

TEST(DocumentPaste, MovesWithoutTagsAndErrorsAreRecorded) {
  CLibDoc doc;
  // The queen on d1 cannot reach f7, so reading keeps the two plies before it and records the
  // error, yet still returns 0.
  EXPECT_EQ(doc.PastePgn("1. e4 e5 2. Qxf7 *"), 0);
  EXPECT_EQ(doc.Game().MainLinePlyCount(), 2);
  EXPECT_NE(doc.FirstError(), nullptr);
  EXPECT_TRUE(doc.IsForeign());
}

TEST(DocumentPaste, SetUpHeaderWithBadFenLeavesTheGameEmpty) {
  CLibDoc doc;
  // The side to move is x, which is neither w nor b, so the paste fails and 1. e4 is not played.
  EXPECT_NE(doc.PastePgn("[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/4K3 x - - 0 1\"]\n\n1. e4 *"), 0);
  EXPECT_FALSE(doc.Game().HasMoves());
}

TEST(DocumentPaste, BinaryAndHugeTextNeverBreak) {
  std::string binary;
  // As 131 is odd, any 256 bytes in a row hold each byte value once, zero bytes included.
  for (int i = 0; i < 70000; ++i) binary.push_back(static_cast<char>((i * 131) & 0xFF));
  CLibDoc doc;
  EXPECT_EQ(doc.PastePgn(binary), 0);
  std::string many;
  for (int i = 0; i < 100; ++i) many += "[Event \"G" + std::to_string(i) + "\"]\n\n1. d4 d5 *\n\n";
  CLibDoc second;
  EXPECT_EQ(second.PastePgn(many), 0);
  // Of the hundred games in the text the document takes the first.
  EXPECT_EQ(second.Header().Field(EHeaderField::Event), "G0");
  EXPECT_EQ(second.Game().MainLinePlyCount(), 2);
  const std::string comment = "1. e4 {" + std::string(1 << 20, 'x') + "} e5 *";
  CLibDoc third;
  EXPECT_EQ(third.PastePgn(comment), 0);
}

}  // namespace
}  // namespace tarvolen

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/libdoc.h"
#include "app/openrequest.h"
#include "pgn/pgnerror.h"
#include "document_test_support.h"

using namespace tarvolen;
using namespace tarvolen::testing_support;

namespace {

// 1.e4 (1.d4 d5 2.c4) (1.c4) (1.Nf3) 1...e5 2.Nf3, entered move by move.
void EnterSampleGame(CLibDoc& doc) {
  EnterMoves(doc, {"e2e4", "e7e5", "g1f3"});
  for (const std::vector<std::string>& line :
       {std::vector<std::string>{"d2d4", "d7d5", "c2c4"}, {"c2c4"}, {"g1f3"}}) {
    doc.Game().GoToStart();
    EnterMoves(doc, line);
  }
}

const char* const kSampleTree = "e2e4 ( d2d4 d7d5 c2c4 ) ( c2c4 ) ( g1f3 ) e7e5 g1f3";

// Goes to the node that made the move, searching the whole tree.
std::int32_t NumberOfMove(CGameRecord& game, const std::string& move, int occurrence) {
  int seen = 0;
  for (const CGameNode& node : std::as_const(game).TextOrder()) {
    if (!node.IsMove()) continue;
    const CPosition& p = node.m_position;
    const std::string text{FileLetter(p.m_from), RankDigit(p.m_from), FileLetter(p.m_to), RankDigit(p.m_to)};
    if (text == move && seen++ == occurrence) return node.Number();
  }
  return -1;
}

}  // namespace

TEST(GameEditDelete, EachKindOfMoveAndItsUndo) {
  struct Row {
    const char* name;
    const char* move;
    int occurrence;  // which of the moves with these squares, in text order
    std::string treeAfter;
    const char* currentAfter;  // move made by the current node; "start" for the game start, "(" for a variation start
  };
  const std::vector<Row> rows = {
      {"main-line move", "e7e5", 0, "e2e4 ( d2d4 d7d5 c2c4 ) ( c2c4 ) ( g1f3 )", "e2e4"},
      {"first main-line move", "e2e4", 0, "", "start"},
      {"first move of the middle variation", "c2c4", 1, "e2e4 ( d2d4 d7d5 c2c4 ) ( g1f3 ) e7e5 g1f3", "("},
      {"first move of the first variation", "d2d4", 0, "e2e4 ( c2c4 ) ( g1f3 ) e7e5 g1f3", "e2e4"},
      {"middle move of a variation", "d7d5", 0, "e2e4 ( d2d4 ) ( c2c4 ) ( g1f3 ) e7e5 g1f3", "d2d4"},
      {"last move of a variation", "c2c4", 0, "e2e4 ( d2d4 d7d5 ) ( c2c4 ) ( g1f3 ) e7e5 g1f3", "d7d5"},
  };
  for (const Row& row : rows) {
    CLibDoc doc;
    EnterSampleGame(doc);
    ASSERT_EQ(TreeText(doc.Game()), kSampleTree);
    const std::int32_t number = NumberOfMove(doc.Game(), row.move, row.occurrence);
    ASSERT_TRUE(doc.Game().GoToNumber(number)) << row.name;
    ASSERT_TRUE(doc.CanDeleteMove()) << row.name;
    ASSERT_TRUE(doc.DeleteMove()) << row.name;

    EXPECT_EQ(TreeText(doc.Game()), row.treeAfter) << row.name;
    EXPECT_EQ(doc.Game().NodeOfNumber(number), nullptr) << row.name << ": deleted moves leave the node map";
    const CGameNode* current = doc.Game().Current();
    if (std::string(row.currentAfter) == "start") {
      EXPECT_EQ(current->m_type, GameNodeType::kRoot) << row.name;
    } else if (std::string(row.currentAfter) == "(") {
      EXPECT_EQ(current->m_type, GameNodeType::kVariationStart) << row.name;
    } else {
      const CPosition& p = current->m_position;
      EXPECT_EQ(std::string({FileLetter(p.m_from), RankDigit(p.m_from), FileLetter(p.m_to), RankDigit(p.m_to)}),
                row.currentAfter)
          << row.name;
    }
    // Navigation through what is left stays inside the tree.
    doc.Game().GoToStart();
    for (int i = 0; i < 20; ++i) doc.Game().NextMove();

    ASSERT_TRUE(doc.Undo()) << row.name;
    EXPECT_EQ(TreeText(doc.Game()), kSampleTree) << row.name;
    EXPECT_EQ(doc.Game().CurrentNumber(), number) << row.name << ": the deleted move is current again";
    EXPECT_NE(doc.Game().NodeOfNumber(number), nullptr) << row.name;

    ASSERT_TRUE(doc.Redo()) << row.name;
    EXPECT_EQ(TreeText(doc.Game()), row.treeAfter) << row.name << ": redo deletes again";
    ASSERT_TRUE(doc.Undo()) << row.name;
    EXPECT_EQ(TreeText(doc.Game()), kSampleTree) << row.name;
  }
}

TEST(GameEditDelete, OnlyMovesCanBeDeleted) {
  CLibDoc doc;
  EXPECT_FALSE(doc.CanDeleteMove());
  EXPECT_FALSE(doc.DeleteMove());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_FALSE(doc.CanUndo());
}

TEST(GameEditDelete, DeletedNodesStayAliveUntilTheirRecordGoes) {
  // Deleting, then discarding the records in every way they can go: a new
  // edit clears redo, saving clears undo, a reset clears both. Run under
  // AddressSanitizer this shows each node freed exactly once.
  CLibDoc doc;
  EnterSampleGame(doc);
  doc.Game().GoToNumber(NumberOfMove(doc.Game(), "d7d5", 0));
  doc.DeleteMove();
  doc.Game().GoToNumber(NumberOfMove(doc.Game(), "e7e5", 0));
  doc.DeleteMove();
  doc.Undo();
  EnterMoves(doc, {"b1c3"});  // a new change after undo: the redo list empties
  EXPECT_FALSE(doc.CanRedo());
  EXPECT_EQ(TreeText(doc.Game()), "e2e4 ( d2d4 ) ( c2c4 ) ( g1f3 ) e7e5 g1f3 ( b1c3 )");
  doc.ResetGame();
  EXPECT_FALSE(doc.CanUndo());
  EXPECT_FALSE(doc.CanRedo());
  EXPECT_EQ(TreeText(doc.Game()), "");
}

TEST(GameEditDelete, DeletingPastAParseErrorKeepsTheErrorReadable) {
  const std::string source = test::FixturePath("document/game_with_error.pgn");
  const std::string target = ::testing::TempDir() + "tarvolen_deleted_error.pgn";
  for (bool saveBetween : {false, true}) {
    COpenRequest request;
    request.m_path = source;
    CLibDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(source, request));
    ASSERT_EQ(TreeText(doc.Game()), "e2e4 e7e5 g1f3 !");
    doc.Game().GoToNumber(2);
    ASSERT_TRUE(doc.DeleteMove());
    EXPECT_EQ(TreeText(doc.Game()), "e2e4");
    if (saveBetween) {
      // Saving discards the undo record that held the cut-off error node.
      ASSERT_EQ(doc.OnSaveDocument(target), CLibDoc::kSaveDone);
      EXPECT_FALSE(doc.CanUndo());
    } else {
      doc.Undo();
      EXPECT_EQ(TreeText(doc.Game()), "e2e4 e7e5 g1f3 !");
    }
    ASSERT_NE(doc.Game().FirstErrorRecord(), nullptr);
    EXPECT_EQ(doc.Game().FirstErrorRecord()->m_textInError, "Ke3");
    ASSERT_NE(doc.FirstError(), nullptr);
    EXPECT_EQ(doc.FirstError()->m_textInError, "Ke3");
    EnterMoves(doc, {"d7d5"});
    doc.ResetGame();
  }
  std::remove(target.c_str());
}

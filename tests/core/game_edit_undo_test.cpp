/*
 * Takes changes to a document back and forth through its undo and redo lists and checks the tree,
 * header, node numbers and modified flag. Moves, annotations, diagrams, tags and deletions share
 * the two lists: Undo reverts the latest change and makes it available to Redo, and a new change
 * empties the redo list. Redoing a move enters it anew, so it gets a fresh number and a promotion
 * is asked again, and the records made after that move have to find the new node.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/libdoc.h"
#include "document_test_support.h"

using namespace tarvolen;
using namespace tarvolen::testing_support;

// Number 1 isn't used again: the redone e2e4 gets number 2. Undoing the one record also takes back
// the modified flag.
TEST(GameEditUndo, FirstMoveUndoneAndRedoneWithANewNumber) {
  CLibDoc doc;
  EnterMoves(doc, {"e2e4"});
  EXPECT_EQ(doc.Game().CurrentNumber(), 1);
  ASSERT_TRUE(doc.Undo());
  EXPECT_FALSE(doc.Game().HasMoves());
  EXPECT_EQ(doc.Game().CurrentType(), GameNodeType::kRoot);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_FALSE(doc.CanUndo());
  ASSERT_TRUE(doc.Redo());
  EXPECT_EQ(TreeText(doc.Game()), "e2e4");
  EXPECT_EQ(doc.Game().CurrentNumber(), 2);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_FALSE(doc.Redo());
}

TEST(GameEditUndo, EmptyListsDoNothing) {
  CLibDoc doc;
  EXPECT_FALSE(doc.Undo());
  EXPECT_FALSE(doc.Redo());
  EXPECT_FALSE(doc.IsModified());
}

// Every kind of change, undone to the start and redone to the end twice over.
TEST(GameEditUndo, LongChainsReturnToTheSavedState) {
  // These functions run once to fill the undo list; the rounds further down replay the records
  // instead. A lambda without captures converts to the plain function pointer.
  struct Step {
    const char* name;
    void (*apply)(CLibDoc&);
  };
  const std::vector<Step> steps = {
      {"main line", [](CLibDoc& d) { EnterMoves(d, {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5"}); }},
      {"variation", [](CLibDoc& d) {
         d.Game().GoToNumber(2);
         EnterMoves(d, {"g1f3", "b8c6"});  // steps into 2.Nf3 Nc6 already there
         EnterMoves(d, {"f1c4", "f8c5"});  // 3.Bc4 as a variation of 3.Bb5, then a move inside it
       }},
      {"glyph", [](CLibDoc& d) { d.SetGlyph(1); }},
      {"comment", [](CLibDoc& d) {
         // The comment is written straight into the current position, so the old state has to be
         // copied first. A copy taken afterwards would already hold the new comment, and undo
         // would have nothing to put back.
         const CPosition before = *d.Game().CurrentPosition();
         d.Game().CurrentPosition()->m_comment = "the Italian";
         d.RecordAnnotationChange(before);
       }},
      {"diagram", [](CLibDoc& d) { d.ToggleDiagram(3); }},
      {"tags", [](CLibDoc& d) {
         CGameHeader tags = d.Header();
         tags.SetField(EHeaderField::White, "Varnek");
         d.ReplaceTags(tags);
       }},
      {"delete", [](CLibDoc& d) {
         // Number 5 is 3.Bb5, the last main-line move. The 3.Bc4 variation hangs on it and goes
         // with it, glyph and comment included, while the diagram mark on number 3 survives as the
         // # after g1f3.
         d.Game().GoToNumber(5);
         d.DeleteMove();
       }},
  };
  CLibDoc doc;
  std::vector<std::string> trees = {TreeText(doc.Game())};
  for (const Step& step : steps) {
    step.apply(doc);
    // TreeText leaves out the header, so the White tag is appended to make the tags step visible
    // in the snapshot.
    trees.push_back(TreeText(doc.Game()) + " White=" + doc.Header().Field(EHeaderField::White));
  }
  // Brings the snapshot taken before the loop into the same form as the others, with an empty
  // White tag.
  trees[0] += " White=";
  const size_t records = doc.Editor().UndoCount();
  ASSERT_GE(records, steps.size());
  EXPECT_EQ(trees.back(), "e2e4 e7e5 g1f3# b8c6 White=Varnek");

  // The second round works on moves that the first redo entered anew, so a record still tied to an
  // old node would show up here.
  for (int round = 0; round < 2; ++round) {
    while (doc.Undo()) {
    }
    EXPECT_EQ(TreeText(doc.Game()) + " White=" + doc.Header().Field(EHeaderField::White), trees.front());
    EXPECT_FALSE(doc.IsModified()) << "round " << round;
    EXPECT_EQ(doc.Editor().RedoCount(), records);
    while (doc.Redo()) {
    }
    EXPECT_EQ(TreeText(doc.Game()) + " White=" + doc.Header().Field(EHeaderField::White), trees.back());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.Editor().UndoCount(), records);
  }

  // Step by step back: each undo passes through the states in reverse.
  std::vector<std::string> seen;
  // The state is stored before each undo and once more after the last one, since the loop ends on
  // the first Undo that fails. That gives records + 1 states, from the finished game down to the
  // empty one.
  do {
    seen.push_back(TreeText(doc.Game()) + " White=" + doc.Header().Field(EHeaderField::White));
  } while (doc.Undo());
  // One step can take several undos, five for the main line, so seen also holds states in between
  // and each snapshot is searched for in it.
  for (const std::string& tree : trees) {
    EXPECT_NE(std::find(seen.begin(), seen.end(), tree), seen.end()) << tree;
  }
}

// SetModified has to come before the first edit, because that is the state the document remembers.
// Undoing all moves returns to it, so the flag stays set here, whereas a fresh document ends up
// unmodified.
TEST(GameEditUndo, ADocumentModifiedBeforeTheFirstEditStaysModified) {
  CLibDoc doc;
  doc.SetModified(true);
  EnterMoves(doc, {"e2e4", "e7e5"});
  EXPECT_TRUE(doc.ModifiedBeforeEdits());
  while (doc.Undo()) {
  }
  EXPECT_TRUE(doc.IsModified());
}

TEST(GameEditUndo, ANewChangeEmptiesTheRedoList) {
  CLibDoc doc;
  EnterMoves(doc, {"e2e4", "e7e5"});
  doc.Undo();
  EXPECT_TRUE(doc.CanRedo());
  // The undone e7e5 has left the tree, so c7c5 continues the main line instead of becoming a
  // variation.
  EnterMoves(doc, {"c7c5"});
  EXPECT_FALSE(doc.CanRedo());
  EXPECT_EQ(TreeText(doc.Game()), "e2e4 c7c5");
}

TEST(GameEditUndo, RedoGoesBackToWhereTheUndoLeftTheGame) {
  struct Row {
    const char* name;
    void (*change)(CLibDoc&);
    std::string tree;
  };
  const std::vector<Row> rows = {
      {"entered move", [](CLibDoc& d) { EnterMoves(d, {"g1f3"}); }, "e2e4 e7e5 g1f3"},
      {"new variation",
       [](CLibDoc& d) {
         d.Game().GoToNumber(1);
         EnterMoves(d, {"c7c5"});
       },
       "e2e4 e7e5 ( c7c5 )"},
      {"deletion",
       [](CLibDoc& d) {
         d.Game().GoToNumber(2);
         d.DeleteMove();
       },
       "e2e4"},
  };
  for (const Row& row : rows) {
    CLibDoc doc;
    EnterMoves(doc, {"e2e4", "e7e5"});
    row.change(doc);
    ASSERT_EQ(TreeText(doc.Game()), row.tree) << row.name;
    doc.Undo();
    // If Redo worked from here, g1f3 would become a variation of e2e4, and the deletion would find
    // no move to delete.
    doc.Game().GoToStart();  // the user looks elsewhere before redoing
    doc.Redo();
    EXPECT_EQ(TreeText(doc.Game()), row.tree) << row.name;
  }
}

// Redone moves get new numbers; annotation and diagram changes recorded on
// the old node follow them.
TEST(GameEditUndo, AnnotationsFollowARedoneMove) {
  // Four records are made: two moves, a glyph and a diagram. The moves have numbers 1 and 2 at
  // first and 3 and 4 once redone, so the diagram recorded for number 2 has to land on number 4.
  CLibDoc doc;
  EnterMoves(doc, {"e2e4", "e7e5"});
  doc.SetGlyph(3);
  doc.ToggleDiagram(doc.Game().CurrentNumber());
  for (int i = 0; i < 4; ++i) doc.Undo();
  EXPECT_EQ(TreeText(doc.Game()), "");
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(doc.Redo()) << i;
  EXPECT_EQ(TreeText(doc.Game()), "e2e4 e7e5$3#");
  EXPECT_EQ(doc.Game().CurrentNumber(), 4);
}

TEST(GameEditUndo, PromotionOnRedoAsksAgain) {
  CLibDoc doc;
  CScriptedPrompter prompter;
  doc.SetPrompter(&prompter);
  doc.Game().SetStartFromFen("7k/P7/8/8/8/8/8/K7 w - - 0 1");
  // One answer is for the entry and one for the redo. The rook on a8 at the end shows that the
  // redo uses the second answer and doesn't repeat the first.
  prompter.m_promotionKinds = {EPieceKind::kKnight, EPieceKind::kRook};
  EnterMoves(doc, {"a7a8"});
  EXPECT_EQ(doc.Game().CurrentPosition()->m_board[Sq("a8")], EPiece::kWhiteKnight);
  doc.Undo();
  doc.Redo();
  EXPECT_EQ(prompter.m_promotionColours, (std::vector<EColour>{EColour::kWhite, EColour::kWhite}));
  EXPECT_EQ(doc.Game().CurrentPosition()->m_board[Sq("a8")], EPiece::kWhiteRook);
}

TEST(GameEditUndo, UndoingAnAnnotationKeepsADifferentPromotion) {
  // The annotation record holds the node's whole position; putting it back
  // must not undo the piece a redone promotion chose.
  CLibDoc doc;
  CScriptedPrompter prompter;
  doc.SetPrompter(&prompter);
  doc.Game().SetStartFromFen("7k/P7/8/8/8/8/8/K7 w - - 0 1");
  prompter.m_promotionKinds = {EPieceKind::kQueen, EPieceKind::kKnight};
  EnterMoves(doc, {"a7a8"});
  doc.SetGlyph(5);
  // The two undos remove the glyph and then the queen promotion, but the glyph's record was made
  // while a queen stood on a8.
  doc.Undo();
  doc.Undo();
  doc.Redo();  // asks again: knight
  doc.Redo();  // glyph
  EXPECT_EQ(doc.Game().CurrentPosition()->m_glyph, 5);
  EXPECT_EQ(doc.Game().CurrentPosition()->m_board[Sq("a8")], EPiece::kWhiteKnight);
  // Takes the glyph from 5 back to 0; the queen of the first promotion must not return with it.
  doc.Undo();
  EXPECT_EQ(doc.Game().CurrentPosition()->m_glyph, 0);
  EXPECT_EQ(doc.Game().CurrentPosition()->m_board[Sq("a8")], EPiece::kWhiteKnight);
}

// ReplaceTags swaps the whole header as one record, so a single undo removes the event and the
// custom tag together. The custom tag is then absent, seen as a null pointer, while the event
// field reads as empty text.
TEST(GameEditUndo, TagsComeBackWithUndoAndGoAgainWithRedo) {
  CLibDoc doc;
  CGameHeader tags = doc.Header();
  tags.SetField(EHeaderField::Event, "Galaxy Open");
  tags.SetCustomTag("Opening2", "Italian");
  doc.ReplaceTags(tags);
  EXPECT_EQ(doc.Header().Field(EHeaderField::Event), "Galaxy Open");
  doc.Undo();
  EXPECT_EQ(doc.Header().Field(EHeaderField::Event), "");
  EXPECT_EQ(doc.Header().CustomTagValue("Opening2"), nullptr);
  doc.Redo();
  ASSERT_NE(doc.Header().CustomTagValue("Opening2"), nullptr);
  EXPECT_EQ(*doc.Header().CustomTagValue("Opening2"), "Italian");
}

TEST(GameEditUndo, AResetGameForgetsBothLists) {
  CLibDoc doc;
  EnterMoves(doc, {"e2e4", "e7e5", "g1f3"});
  // Leaves two moves to undo and one to redo, so the reset has something to clear in both lists.
  doc.Undo();
  doc.ResetGame();
  EXPECT_FALSE(doc.CanUndo());
  EXPECT_FALSE(doc.CanRedo());
  EnterMoves(doc, {"d2d4"});
  EXPECT_FALSE(doc.Redo());
  EXPECT_EQ(TreeText(doc.Game()), "d2d4");
}

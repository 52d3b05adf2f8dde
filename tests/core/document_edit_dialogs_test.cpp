/*
 * Exercises the document operations behind the editing dialogs: annotating a node, replacing tags
 * and setting the start position. Each test changes a CLibDoc, steps through Undo and Redo, and
 * compares the node, header or start position after every step. Annotations and start positions
 * are also saved and read into a second document, which shows that they survive the trip through
 * PGN text. Nodes are addressed by number, with 0 for the start position.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/libdoc.h"
#include "app/openrequest.h"
#include "chess/chessdefs.h"
#include "document_test_support.h"
#include "edit/setupedit.h"
#include "game/gamenode.h"
#include "pgn/ecotable.h"
#include "pgn/gameheader.h"
#include "score/templateexpander.h"
#include "testfiles.h"

using namespace tarvolen;
using namespace tarvolen::testing_support;

namespace {

// A game file in a folder of its own, removed at the end.
class ScratchFile {
 public:
  std::string Path() const { return m_folder.Path("game.pgn"); }

 private:
  test::CTempFolder m_folder;
};

// An ASSERT in a void helper such as this one or SaveAndReopen ends only the helper; the calling
// test carries on with the failure recorded.
void NewGame(CLibDoc& doc) {
  COpenRequest request;
  ASSERT_TRUE(doc.OnNewDocument(request));
}

// Saves the game and opens the file in a fresh document.
void SaveAndReopen(CLibDoc& doc, CLibDoc& reopened, const ScratchFile& file) {
  std::string error;
  ASSERT_EQ(doc.OnSaveDocument(file.Path(), &error), CLibDoc::kSaveDone) << error;
  COpenRequest request;
  request.m_path = file.Path();
  ASSERT_TRUE(reopened.OnOpenDocument(file.Path(), request));
}

// The quotes and the backslash in the comment are characters that need care when written to a
// file, and the two highlight sets mark different squares so that a mix-up of the sets would show.
// A set holds one bit per square.
CPosition Annotated() {
  CPosition annotated;
  annotated.m_glyph = 14;
  annotated.m_comment = "A \"quoted\" \\ comment";
  annotated.m_stamp = "12:30";
  annotated.m_diagramMark = 1;
  annotated.m_highlightSet1 = std::uint64_t{1} << Sq("d4");
  annotated.m_highlightSet2 = std::uint64_t{1} << Sq("e5");
  annotated.m_arrows.push_back(CArrow(Sq("g1"), Sq("f3")));
  return annotated;
}

// Compares annotation fields only and ignores the board, which is why a default CPosition can
// serve as the expected state after an undo. The arrow counts are asserted first because the loop
// indexes both lists.
void ExpectAnnotations(const CPosition& got, const CPosition& want) {
  EXPECT_EQ(got.m_glyph, want.m_glyph);
  EXPECT_EQ(got.m_comment, want.m_comment);
  EXPECT_EQ(got.m_stamp, want.m_stamp);
  EXPECT_EQ(got.m_diagramMark, want.m_diagramMark);
  EXPECT_EQ(got.m_highlightSet1, want.m_highlightSet1);
  EXPECT_EQ(got.m_highlightSet2, want.m_highlightSet2);
  ASSERT_EQ(got.m_arrows.size(), want.m_arrows.size());
  for (size_t i = 0; i < want.m_arrows.size(); ++i) {
    EXPECT_EQ(got.m_arrows[i].m_from, want.m_arrows[i].m_from);
    EXPECT_EQ(got.m_arrows[i].m_to, want.m_arrows[i].m_to);
  }
}

TEST(DocumentEditDialogs, AnnotationsAreUndoableAndSurviveSaving) {
  CLibDoc doc;
  NewGame(doc);
  EnterMoves(doc, {"e2e4", "e7e5"});
  const std::int32_t number = doc.Game().CurrentNumber();
  // Leaves the annotated node on purpose: the edit must bring the current position back to it, as
  // the check on CurrentNumber shows.
  doc.Game().GoToStart();
  ASSERT_TRUE(doc.SetAnnotations(number, Annotated()));
  EXPECT_EQ(doc.Game().CurrentNumber(), number);
  ExpectAnnotations(doc.Game().NodeOfNumber(number)->m_position, Annotated());
  EXPECT_TRUE(doc.IsModified());

  ASSERT_TRUE(doc.Undo());
  ExpectAnnotations(doc.Game().NodeOfNumber(number)->m_position, CPosition());
  ASSERT_TRUE(doc.Redo());
  ExpectAnnotations(doc.Game().NodeOfNumber(number)->m_position, Annotated());
  // A number that belongs to no node is refused with false.
  EXPECT_FALSE(doc.SetAnnotations(9999, Annotated()));

  // The start position's comment goes the same way.
  CPosition startComment;
  startComment.m_comment = "Before the first move";
  ASSERT_TRUE(doc.SetAnnotations(0, startComment));

  ScratchFile file;
  CLibDoc reopened;
  SaveAndReopen(doc, reopened, file);
  // Number 2 is the second half-move, 1... e5, the node annotated before saving.
  ASSERT_TRUE(reopened.Game().GoToNumber(2));
  ExpectAnnotations(*reopened.Game().CurrentPosition(), Annotated());
  EXPECT_EQ(reopened.Game().StartPosition().m_comment, "Before the first move");
}

// A variation's closing comment belongs to its end mark, which holds no
// position: the edit, its undo and its redo leave the board on the
// variation's last move, never on an empty board.
TEST(DocumentEditDialogs, ClosingCommentOfAVariationKeepsARealPosition) {
  CLibDoc doc;
  ASSERT_EQ(doc.PastePgn("1. e4 e5 (1... c5 2. Nf3) 2. Nf3 *\n"), 0);
  // Root, 1. e4 and 1... e5 lie along m_next; m_nextAlt of the last leads into the alternative,
  // whose nodes are then followed to their end mark.
  CGameNode* variationStart = doc.Game().Root()->m_next->m_next->m_nextAlt;
  ASSERT_NE(variationStart, nullptr);
  CGameNode* end = variationStart;
  while (end->m_next) end = end->m_next;
  ASSERT_EQ(end->m_type, GameNodeType::kVariationEnd);
  const CGameNode* lastVariationMove = end->m_prev;
  const std::string expectedFen = lastVariationMove->m_position.WriteFen();

  // Starting from the mark's own position changes the comment and leaves its other fields as they
  // were.
  CPosition annotated = end->m_position;
  annotated.m_comment = "after the variation";
  ASSERT_TRUE(doc.SetAnnotations(end->Number(), annotated));
  // The edit has already been made, so its entry carries no method and the loop checks the state
  // as it stands. Undo and Redo then run in order on the same document. The node pointers taken
  // earlier are compared and read afterwards, so these steps must keep the nodes in place rather
  // than rebuild the tree.
  const std::vector<std::pair<const char*, bool (CLibDoc::*)()>> steps = {
      {"edit", nullptr}, {"undo", &CLibDoc::Undo}, {"redo", &CLibDoc::Redo}};
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    if (step) {
      ASSERT_TRUE((doc.*step)());
    }
    EXPECT_EQ(doc.Game().Current(), lastVariationMove);
    EXPECT_EQ(doc.Game().CurrentPosition()->WriteFen(), expectedFen);
  }
  EXPECT_EQ(end->m_position.m_comment, "after the variation");
}

// <#ECODescription> finds the game's code in the ECO table, whatever put
// the tags there: a paste, the tags dialog, undo.
TEST(DocumentEditDialogs, TemplatesLookTheEcoCodeUp) {
  // Declared before the document, which is given its address, so that the table is destroyed after
  // it.
  CEcoTable eco;
  eco.LoadFromText("B20 Sicilian defence\nC41 Philidor defence\n");
  CLibDoc doc;
  doc.SetEcoTable(&eco);
  // Reads the document's header anew on each call, so every check sees the current tags.
  auto description = [&doc] { return CTemplateExpander::Expand(doc.Header(), "{<ECO> }{<#ECODescription>}", true); };
  ASSERT_EQ(doc.PastePgn("[ECO \"C41\"]\n\n1. e4 e5 2. Nf3 d6 *\n"), 0);
  EXPECT_EQ(description(), "C41 Philidor defence");
  CGameHeader tags;  // as the tags dialog gives them: a header of its own
  // This header is never given the ECO table. The description found after ReplaceTags therefore
  // shows that the lookup still works once the tags have been exchanged.
  tags.SetField(EHeaderField::Eco, "B20");
  doc.ReplaceTags(tags);
  EXPECT_EQ(description(), "B20 Sicilian defence");
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(description(), "C41 Philidor defence");
}

TEST(DocumentEditDialogs, StartPositionOnlyWithoutMovesUndoableAndSaved) {
  CLibDoc doc;
  NewGame(doc);
  CPosition start;
  // Black to move, a single castling right, a half-move clock of 3 and move number 40 all differ
  // from the standard start, so losing any of them in undo or saving changes the FEN compared
  // below.
  start.ReadFen("4k3/8/8/8/8/8/8/4K2R b K - 3 40");
  CSetupEdit edit;
  edit.Load(start, false);
  CPosition built;
  std::string message;
  ASSERT_TRUE(edit.Build(built, &message)) << message;

  ASSERT_TRUE(doc.SetStartPosition(built));
  EXPECT_FALSE(doc.StandardStart());
  EXPECT_EQ(doc.Game().StartPosition().WriteFen(), "4k3/8/8/8/8/8/8/4K2R b K - 3 40");
  ASSERT_TRUE(doc.Undo());
  EXPECT_TRUE(doc.StandardStart());
  EXPECT_EQ(doc.Game().StartPosition().WriteFen(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  ASSERT_TRUE(doc.Redo());
  EXPECT_EQ(doc.Game().StartPosition().WriteFen(), "4k3/8/8/8/8/8/8/4K2R b K - 3 40");

  ScratchFile file;
  CLibDoc reopened;
  SaveAndReopen(doc, reopened, file);
  EXPECT_EQ(reopened.Game().StartPosition().WriteFen(), "4k3/8/8/8/8/8/8/4K2R b K - 3 40");
  EXPECT_FALSE(reopened.StandardStart());

  // Once moves exist the start stays as it is.
  EnterMoves(doc, {"e8d7"});
  const std::string before = doc.Game().StartPosition().WriteFen();
  CPosition standard;
  standard.SetStandardStart();
  standard.SetSideToMove(EColour::kWhite);
  // CanSetStartPosition tells in advance what SetStartPosition will do: with a move in the game
  // both return false, and the start is left untouched.
  EXPECT_FALSE(doc.CanSetStartPosition());
  EXPECT_FALSE(doc.SetStartPosition(standard));
  EXPECT_EQ(doc.Game().StartPosition().WriteFen(), before);
}

}  // namespace

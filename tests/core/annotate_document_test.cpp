// An engine's annotation written into a game window's document: the same
// text as the command line writes, taken back and redone as one change.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "annotate/gameannotator.h"
#include "app/libdoc.h"
#include "document_test_support.h"
#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "gameio/pgnwriter.h"
#include "pgn/gameheader.h"

using namespace tarvolen;
using namespace tarvolen::testing_support;

namespace {

// 1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7#, with a line the game had
// already at Black's losing move.
const char kGame[] =
    "[Event \"t\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Qh5 {attack} Nc6 3. Bc4 Nf6 (3... Qe7) 4. Qxf7# 1-0\n";

CPositionVerdict Verdict(long value, std::vector<std::string> line, bool mate = false) {
  CPositionVerdict verdict;
  verdict.m_valid = true;
  verdict.m_score = {mate, value};
  verdict.m_line = std::move(line);
  return verdict;
}

std::string Pgn(CGameHeader& header, const CGameRecord& record) {
  CPgnWriter writer;
  writer.WriteGame(header, record, "", kPgnModeStandard);
  return writer.TakeText();
}

// The writer breaks lines anywhere.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  return text;
}

}  // namespace

TEST(AnnotateDocument, OneChangeAsTheCommandLineWritesIt) {
  // White's second move is a mistake too, with a promotion-free line of three.
  const std::vector<CPositionVerdict> verdicts = {
      Verdict(30, {"e2e4"}),         Verdict(-25, {"e7e5"}),  Verdict(30, {"g1f3", "b8c6", "f1b5"}),
      Verdict(90, {"b8c6"}),         Verdict(40, {"f1c4"}),   Verdict(20, {"g7g6", "h5f3"}),
      Verdict(1, {"h5f7"}, true),    Verdict(0, {}, true),
  };
  auto header = std::make_unique<CGameHeader>();
  CGameRecord record;
  CPgnReader(*header, record).LoadGameFromText(kGame);
  AnnotateMainLine(record, verdicts, CAnnotationRules());
  const std::string expected = Pgn(*header, record);

  CLibDoc doc;
  doc.PastePgn(kGame);
  const std::string original = Pgn(doc.Header(), doc.Game());
  // An earlier edit stays a change of its own.
  ASSERT_TRUE(doc.SetGlyph(0));
  doc.Game().GoToNumber(3);
  const std::int32_t current = doc.Game().CurrentNumber();
  EXPECT_EQ(doc.ApplyAnnotation(PlanAnnotation(doc.Game(), verdicts, CAnnotationRules())), 7);
  EXPECT_EQ(doc.Game().CurrentNumber(), current);
  const std::string annotated = Pgn(doc.Header(), doc.Game());
  EXPECT_NE(OneLine(annotated).find("2. Qh5? {attack [%eval -0.90]} ( 2. Nf3 Nc6 3. Bb5 )"), std::string::npos) << annotated;
  // The line the game had is kept; the engine's "g6" comes beside it.
  EXPECT_NE(OneLine(annotated).find("Nf6?? {[%eval #1]} ( 3... Qe7 ) ( 3... g6 4. Qf3 )"), std::string::npos) << annotated;
  EXPECT_EQ(annotated, expected);
  EXPECT_TRUE(doc.IsModified());

  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(Pgn(doc.Header(), doc.Game()), original);
    EXPECT_TRUE(doc.CanUndo());  // the glyph edit before it
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(Pgn(doc.Header(), doc.Game()), annotated);
    EXPECT_FALSE(doc.CanRedo());
  }
  ASSERT_TRUE(doc.Undo());
  ASSERT_TRUE(doc.Undo());
  EXPECT_FALSE(doc.CanUndo());
}

// A variation that starts with the engine's move already is not added again.
TEST(AnnotateDocument, ExistingLineIsNotDoubled) {
  CLibDoc doc;
  doc.PastePgn("[Event \"t\"]\n\n1. e4 e5 (1... g6 2. d4) *\n");
  const std::vector<CPositionVerdict> verdicts = {Verdict(0, {"e2e4"}), Verdict(0, {"g7g6"}),
                                                  Verdict(300, {"g1f3"})};
  EXPECT_EQ(doc.ApplyAnnotation(PlanAnnotation(doc.Game(), verdicts, CAnnotationRules())), 2);
  const std::string text = Pgn(doc.Header(), doc.Game());
  EXPECT_NE(OneLine(text).find("1... e5?? {[%eval 3.00]} ( 1... g6 2. d4 ) *"), std::string::npos) << text;
  ASSERT_TRUE(doc.Undo());
  EXPECT_FALSE(doc.CanUndo());
}

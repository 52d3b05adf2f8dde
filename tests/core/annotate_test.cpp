// Engine evaluations written into a game: scores as comments write them,
// an engine's answers per position, and the marks, glyphs and variations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "annotate/annotationjob.h"
#include "annotate/enginescore.h"
#include "annotate/gameannotator.h"
#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "gameio/pgnwriter.h"
#include "pgn/gameheader.h"

using tarvolen::CAnnotationJob;
using tarvolen::CAnnotationRules;
using tarvolen::CEngineScore;
using tarvolen::CGameHeader;
using tarvolen::CGameRecord;
using tarvolen::CPositionVerdict;
using tarvolen::EEngineProtocol;

namespace {

// 1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7#: Black's third move loses at once.
const char kScholarsMate[] =
    "[Event \"t\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Qh5 {attack} Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n";

struct Game {
  std::unique_ptr<CGameHeader> header = std::make_unique<CGameHeader>();
  CGameRecord record;

  explicit Game(const char* text) { tarvolen::CPgnReader(*header, record).LoadGameFromText(text); }

  std::string Pgn() {
    tarvolen::CPgnWriter writer;
    writer.WriteGame(*header, record, "", tarvolen::kPgnModeStandard);
    return writer.TakeText();
  }
};

CPositionVerdict Verdict(long value, std::vector<std::string> line, bool mate = false) {
  CPositionVerdict verdict;
  verdict.m_valid = true;
  verdict.m_score = {mate, value};
  verdict.m_line = std::move(line);
  return verdict;
}

std::string Movetext(const std::string& pgn) { return pgn.substr(pgn.find("\n\n") + 2); }

}  // namespace

TEST(EngineScore, EvalTextAndClippedValue) {
  const struct {
    CEngineScore score;
    const char* text;
    long clipped;
  } cases[] = {
      {{false, 35}, "0.35", 35},        {{false, -120}, "-1.20", -120}, {{false, 0}, "0.00", 0},
      {{false, -5}, "-0.05", -5},       {{false, 2500}, "25.00", 1000}, {{false, -2500}, "-25.00", -1000},
      {{true, 3}, "#3", 1000},          {{true, -3}, "#-3", -1000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.score.EvalText(), c.text);
    EXPECT_EQ(c.score.Clipped(), c.clipped) << c.text;
  }
}

// The engine's answers for each position of a game, over both protocols:
// scores and lines kept from the last complete line, output about an
// earlier position dropped, positions without moves not sent.
TEST(AnnotationJob, KeepsTheLastScoredLineOfEachPosition) {
  Game game(kScholarsMate);
  const std::vector<tarvolen::CPosition> positions = tarvolen::MainLinePositions(game.record);
  ASSERT_EQ(positions.size(), 8u);

  CAnnotationJob uci(EEngineProtocol::Uci, positions);
  EXPECT_EQ(uci.Start({}), "uci\nisready\n");
  std::string text;
  ASSERT_TRUE(uci.NextPosition(text));
  EXPECT_EQ(text, "position fen " + positions[0].WriteFen() + "\ngo infinite\n");
  EXPECT_FALSE(uci.Answered());
  uci.Feed("uciok\nreadyok\ninfo depth 1 score cp 20 nodes 5 pv e2e4 e7e5\ninfo depth 2 score cp 31 ");
  EXPECT_TRUE(uci.Answered());
  uci.Feed("lowerbound pv d2d4\ninfo depth 2 multipv 2 score cp 5 pv a2a3\ninfo depth 2 score cp 25 pv d2d4 d7d5 x9\n");
  uci.EndPosition();
  ASSERT_TRUE(uci.NextPosition(text));
  EXPECT_EQ(text.substr(0, 5), "stop\n");
  // The stopped search's last words, then its best move.
  uci.Feed("info depth 3 score cp 99 pv g1f3\nbestmove d2d4\ninfo depth 1 score mate -2 pv e7e5\n");
  uci.EndPosition();
  int sent = 2;
  while (uci.NextPosition(text)) {
    ++sent;
    uci.EndPosition();
  }
  EXPECT_EQ(sent, 7);  // the mated board at the end is not sent
  const std::vector<CPositionVerdict>& verdicts = uci.Verdicts();
  EXPECT_EQ(verdicts[0].m_score, (CEngineScore{false, 25}));
  EXPECT_EQ(verdicts[0].m_line, (std::vector<std::string>{"d2d4", "d7d5"}));
  EXPECT_EQ(verdicts[1].m_score, (CEngineScore{true, -2}));
  EXPECT_FALSE(verdicts[2].m_valid);
  EXPECT_TRUE(verdicts[7].m_valid);
  EXPECT_EQ(verdicts[7].m_score, (CEngineScore{true, 0}));

  CAnnotationJob xboard(EEngineProtocol::Xboard, positions);
  xboard.Start({});
  ASSERT_TRUE(xboard.NextPosition(text));
  EXPECT_EQ(xboard.KeepAlive(), "ping 1\n");
  xboard.Feed("  9    -18    24    87827  e2-e4  e7-e5\n");
  EXPECT_EQ(xboard.KeepAlive(), "");
  xboard.EndPosition();
  ASSERT_TRUE(xboard.NextPosition(text));
  EXPECT_EQ(text.substr(0, 5), "exit\n");
  // A late line about the start position is no answer for this one.
  xboard.Feed("10 -20 30 90000 Ng1-f3 Nb8-c6\n");
  EXPECT_FALSE(xboard.Answered());
  xboard.Feed("3 40 1 500 1... e5 2. Nf3\n");
  xboard.EndPosition();
  EXPECT_EQ(xboard.Verdicts()[0].m_score, (CEngineScore{false, -18}));
  EXPECT_EQ(xboard.Verdicts()[1].m_line, (std::vector<std::string>{"e5", "Nf3"}));
}

// Every move gets its evaluation from White's side; the losing move gets
// "??" and the engine's line; a glyph or evaluation already there stays.
TEST(AnnotateMainLine, EvaluationsGlyphsAndVariations) {
  Game game(kScholarsMate);
  std::vector<CPositionVerdict> verdicts = {
      Verdict(30, {"e2e4"}),  Verdict(-25, {"e7e5"}), Verdict(30, {"g1f3"}),
      Verdict(-10, {"b8c6"}), Verdict(40, {"f1c4"}),  Verdict(20, {"g7g6", "h5f3"}),
      Verdict(1, {"h5f7"}, true), Verdict(0, {}, true),
  };
  EXPECT_EQ(tarvolen::AnnotateMainLine(game.record, verdicts, CAnnotationRules()), 7);
  EXPECT_EQ(Movetext(game.Pgn()),
            "1. e4 {[%eval 0.25]} 1... e5 {[%eval 0.30]} 2. Qh5 {attack [%eval 0.10]} 2...\n"
            "Nc6 {[%eval 0.40]} 3. Bc4 {[%eval -0.20]} 3... Nf6?? {[%eval #1]} ( 3... g6 4.\n"
            "Qf3 ) 4. Qxf7# {[%eval #0]} 1-0\n");

  // Again: nothing doubles.
  tarvolen::AnnotateMainLine(game.record, verdicts, CAnnotationRules());
  EXPECT_EQ(Movetext(game.Pgn()).find("[%eval 0.25] [%eval"), std::string::npos);
}

TEST(AnnotateMainLine, ThresholdsAndTheBestMovePlayed) {
  const struct {
    long before;  // the mover's view
    long after;   // White's view after Black's 1... e5
    const char* best;
    const char* glyph;
  } cases[] = {
      {0, 99, "d7d5", ""},      // under the mistake threshold
      {0, 100, "d7d5", "?"},    // a pawn lost
      {0, 300, "d7d5", "??"},   // three pawns
      {0, 500, "e7e5", ""},     // the engine's own move loses nothing
      {-1200, 1500, "d7d5", ""},  // lost already: clipped scores do not move
  };
  for (const auto& c : cases) {
    Game game("[Event \"t\"]\n\n1. e4 e5 *\n");
    CAnnotationRules rules;
    // Verdicts are from the side to move: Black before its move, White after.
    const std::vector<CPositionVerdict> verdicts = {Verdict(0, {"e2e4"}), Verdict(c.before, {c.best}),
                                                    Verdict(c.after, {"g1f3"})};
    tarvolen::AnnotateMainLine(game.record, verdicts, rules);
    const std::string movetext = Movetext(game.Pgn());
    const std::string glyph = c.glyph;
    EXPECT_NE(movetext.find("e5" + glyph + " {"), std::string::npos) << movetext;
    EXPECT_EQ(movetext.find("( 1... d5 )") != std::string::npos, !glyph.empty()) << movetext;
  }
}

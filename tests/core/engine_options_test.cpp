// Several best lines, engine options and scores from White's side: the
// option lines engines declare, what is sent at the start, what is stored,
// and the pane's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chess/position.h"
#include "engine/enginereader.h"
#include "engine/enginesettings.h"
#include "engine/ucioption.h"
#include "settings/settings.h"
#include "testfiles.h"

using tarvolen::CAnalysisUpdate;
using tarvolen::CEngineReader;
using tarvolen::CEngineSettings;
using tarvolen::CUciOption;
using tarvolen::EEngineProtocol;

namespace {

tarvolen::CPosition FromFen(const char* fen) {
  tarvolen::CPosition position;
  position.ReadFen(fen);
  return position;
}

// Every line is closed with a bar, so no lines give an empty string while a single empty line
// gives one bar.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "|";
  return text;
}

const char kAfterE4Fen[] = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";
const char kStartFen[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

}  // namespace

// A name runs up to the word type and may hold spaces, as in Debug Log File, and so may a combo
// choice such as Risky Play. The word <empty> stands for an empty default. A line is refused when
// its type is unknown, its name is missing or it declares no option at all.
TEST(UciOption, ReadsWhatEnginesDeclare) {
  using EType = CUciOption::EType;
  const struct {
    const char* line;
    bool ok;
    CUciOption option;
  } cases[] = {
      {"option name Hash type spin default 16 min 1 max 33554432", true, {"Hash", EType::Spin, "16", 1, 33554432, {}}},
      {"option name Ponder type check default false", true, {"Ponder", EType::Check, "false", 0, 0, {}}},
      {"option name Debug Log File type string default <empty>", true, {"Debug Log File", EType::String, "", 0, 0, {}}},
      {"option name Clear Hash type button", true, {"Clear Hash", EType::Button, "", 0, 0, {}}},
      {"option name Style type combo default Normal var Solid var Normal var Risky Play", true,
       {"Style", EType::Combo, "Normal", 0, 0, {"Solid", "Normal", "Risky Play"}}},
      {"option name Skill Level type spin default 20 min -20 max 20", true,
       {"Skill Level", EType::Spin, "20", -20, 20, {}}},
      {"option name X type slider default 1", false, {}},
      {"option name type spin default 1", false, {}},
      {"info depth 1", false, {}},
  };
  for (const auto& c : cases) {
    CUciOption option;
    EXPECT_EQ(CUciOption::Parse(c.line, option), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(option, c.option) << c.line;
    }
  }
}

// Options and lines are sent after the extra commands to UCI engines only,
// and are kept in the settings file beside the engine.
TEST(UciOption, StartCommandsAndStorage) {
  CEngineSettings engine;
  engine.m_name = "Fish";
  engine.m_protocol = EEngineProtocol::Uci;
  engine.m_commands = {"debug off"};
  engine.m_options = {{"Hash", "64"}, {"Debug Log File", "a b.log"}};
  engine.m_lines = 3;
  // The order matters: the user's own commands, then the options in their stored order, then the
  // number of lines as MultiPV. The option values are passed with their spaces and without quotes.
  EXPECT_EQ(tarvolen::StartCommands(engine),
            (std::vector<std::string>{"debug off", "setoption name Hash value 64",
                                      "setoption name Debug Log File value a b.log",
                                      "setoption name MultiPV value 3"}));
  CEngineSettings xboard = engine;
  xboard.m_protocol = EEngineProtocol::Xboard;
  EXPECT_EQ(tarvolen::StartCommands(xboard), (std::vector<std::string>{"debug off"}));

  tarvolen::test::CTempFolder folder;
  tarvolen::CSettings settings(folder.Path("TARVOLEN.INI"));
  CEngineSettings plain;
  plain.m_name = "Plain";
  settings.WriteEngines({engine, plain}, "Fish");
  // Keys are numbered from 0, so the second option of the first engine is Engine0Opt1. The engine
  // named Plain keeps the default values, and for these no keys are written.
  EXPECT_EQ(settings.GetText("Engines", "Lines0"), "3");
  EXPECT_EQ(settings.GetText("Engines", "Engine0Opt1"), "Debug Log File=a b.log");
  EXPECT_FALSE(settings.HasKey("Engines", "Lines1"));
  EXPECT_FALSE(settings.HasKey("Engines", "Engine1OptCount"));
  EXPECT_EQ(settings.ReadEngines(), (std::vector<CEngineSettings>{engine, plain}));
  // A number typed into the file by hand can be out of range: 99 is brought down to kMaxLines on
  // reading instead of being refused.
  settings.WriteText("Engines", "Lines1", "99");
  EXPECT_EQ(settings.ReadEngines()[1].m_lines, CEngineSettings::kMaxLines);
}

// Three lines: the block is refreshed in place, best first, with the
// header following the best line; with one line other lines are dropped.
TEST(EngineReaderLines, BlockOfBestLines) {
  CEngineReader reader(EEngineProtocol::Uci, true);
  reader.SetLines(3);
  reader.NewPosition(FromFen(kStartFen), false);
  CAnalysisUpdate update = reader.Feed(
      "info depth 5 multipv 1 score cp 30 nodes 10 time 20 pv e2e4\n"
      "info depth 5 multipv 2 score cp 25 nodes 11 time 21 pv d2d4\n"
      "info depth 5 multipv 3 score cp 10 nodes 12 time 22 pv g1f3\n");
  EXPECT_TRUE(update.m_reset);
  EXPECT_EQ(Joined(update.m_lines), "(+0.30) 1. e4|(+0.25) 1. d4|(+0.10) 1. Nf3|");
  EXPECT_EQ(update.m_depth, "5");
  EXPECT_EQ(update.m_nodes, "10");
  update = reader.Feed("info depth 6 multipv 1 score cp 28 nodes 30 time 40 pv d2d4 d7d5\n");
  EXPECT_EQ(Joined(update.m_lines), "(+0.28) 1. d4 d5|(+0.25) 1. d4|(+0.10) 1. Nf3|");
  EXPECT_EQ(reader.Text(), "(+0.28) 1. d4 d5\n(+0.25) 1. d4\n(+0.10) 1. Nf3\n");
  // Lines beyond the count, and the old block on a new position, go.
  update = reader.Feed("info depth 6 multipv 4 score cp 1 nodes 30 time 40 pv a2a3\n");
  EXPECT_TRUE(update.Empty());
  reader.NewPosition(FromFen(kAfterE4Fen), false);
  update = reader.Feed("info depth 1 multipv 2 score cp -40 nodes 1 time 1 pv c7c5\n");
  EXPECT_EQ(Joined(update.m_lines), "(-0.40) 1... c5|");
  EXPECT_FALSE(update.m_hasStatistics);

  // Without a call to SetLines the reader shows one line, so multipv 2 is dropped and multipv 1 is
  // kept.
  CEngineReader single(EEngineProtocol::Uci, true);
  single.NewPosition(FromFen(kStartFen), false);
  EXPECT_TRUE(single.Feed("info depth 5 multipv 2 score cp 25 nodes 11 time 21 pv d2d4\n").Empty());
  EXPECT_EQ(Joined(single.Feed("info depth 5 multipv 1 score cp 25 nodes 11 time 21 pv d2d4\n").m_lines),
            "(+0.25) 1. d4|");
}

// With White's side on, Black's scores change sign (mates too); White's
// stay; xboard lines likewise.
TEST(EngineReaderLines, ScoresFromWhitesSide) {
  // Engines score for the side to move. With Black to move, 40 centipawns are +0.40 for Black and
  // so -0.40 for White, and mate 3 turns into #-3. For xboard -25 becomes +0.25. White's own -15
  // stays -0.15. The UCI moves are rewritten with numbers, while the xboard moves are shown as the
  // engine printed them.
  const struct {
    EEngineProtocol protocol;
    bool white;
    const char* fen;
    const char* output;
    const char* shown;
  } cases[] = {
      {EEngineProtocol::Uci, false, kAfterE4Fen, "info depth 1 score cp 40 pv c7c5\n", "(+0.40) 1... c5|"},
      {EEngineProtocol::Uci, true, kAfterE4Fen, "info depth 1 score cp 40 pv c7c5\n", "(-0.40) 1... c5|"},
      {EEngineProtocol::Uci, true, kAfterE4Fen, "info depth 1 score mate 3 pv c7c5\n", "(#-3) 1... c5|"},
      {EEngineProtocol::Uci, true, kStartFen, "info depth 1 score cp -15 pv e2e4\n", "(-0.15) 1. e4|"},
      {EEngineProtocol::Xboard, true, kAfterE4Fen, "3 -25 10 100 c5 Nf3\n", "(+0.25) c5 Nf3|"},
      {EEngineProtocol::Xboard, false, kAfterE4Fen, "3 -25 10 100 c5 Nf3\n", "(-0.25) c5 Nf3|"},
  };
  for (const auto& c : cases) {
    CEngineReader reader(c.protocol, true);
    reader.SetWhiteScores(c.white);
    // The side to move is taken from this position; SetWhiteScores says merely whether it may
    // change the sign.
    reader.NewPosition(FromFen(c.fen), false);
    EXPECT_EQ(Joined(reader.Feed(c.output).m_lines), c.shown) << c.output;
  }
}

// The engine exchange, thinking lines, UCI info lines and variation text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chess/chessdefs.h"
#include "chess/position.h"
#include "engine/commandline.h"
#include "engine/engineexchange.h"
#include "engine/enginereader.h"
#include "engine/finalposition.h"
#include "engine/pvtext.h"
#include "engine/thinkingline.h"
#include "engine/uciinfo.h"

using tarvolen::CAnalysisUpdate;
using tarvolen::CEngineExchange;
using tarvolen::CEngineReader;
using tarvolen::CPosition;
using tarvolen::EEngineProtocol;

namespace {

const char kStartFen[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// Both strings must be spelt exactly as CPosition writes a position, en passant square included,
// because the exchange tests expect to find them unchanged in the commands.
const char kAfterE4Fen[] = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";

CPosition FromFen(const char* fen) {
  CPosition position;
  position.ReadFen(fen);
  return position;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "|";
  return text;
}

}  // namespace

// --- Thinking lines ---------------------------------------------------

struct ThinkingCase {
  const char* line;
  bool thinking;
};

class ThinkingLineTest : public testing::TestWithParam<ThinkingCase> {};

TEST_P(ThinkingLineTest, RecognisesPostOutput) {
  EXPECT_EQ(tarvolen::IsThinkingLine(GetParam().line), GetParam().thinking) << GetParam().line;
}

// A thinking line has four number fields and then at least one word that is not a number; spaces
// or tabs may separate them. A mark after the depth, as in 12&, is allowed, but a letter inside
// the time, as in 12a4, is not. With nothing after the node count, or just 123, there is no move
// and the line is refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, ThinkingLineTest,
    testing::Values(ThinkingCase{"9 19 1234 567 e4 e5\n", true},
                    ThinkingCase{"  3     10     0      815  Ng8-f6  Nb1-c3  Nb8-c6  \n", true},  // phalanx
                    ThinkingCase{"1 -40 0 2 a5", true},                                          // gnuchess
                    ThinkingCase{"9\t19\t1234\t567\te4", true},
                    ThinkingCase{"12& 19 1234 567 e4", true},
                    ThinkingCase{"9 19 1234 567\n", false},
                    ThinkingCase{"9 19 1234 567 \n", false},
                    ThinkingCase{"9 19 1234 567 123\n", false},
                    ThinkingCase{"Hint: e4\n", false},
                    ThinkingCase{"9 19 12a4 567 e4\n", false},
                    ThinkingCase{"stat01: 0 1075 3 28 29 d2d4\n", false},
                    ThinkingCase{"pong 3\n", false},
                    ThinkingCase{"", false}));

struct FormatCase {
  const char* line;
  const char* text;
  const char* depth;
  const char* time;
  const char* nodes;
  const char* statistics;
};

class FormatLineTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatLineTest, ScoreInPawnsAndStatistics) {
  const FormatCase& c = GetParam();
  const tarvolen::CThinkingLine line = tarvolen::FormatThinkingLine(c.line);
  EXPECT_EQ(line.m_text, c.text);
  EXPECT_EQ(line.m_depth, c.depth);
  EXPECT_EQ(line.m_time, c.time);
  EXPECT_EQ(line.m_nodes, c.nodes);
  EXPECT_EQ(tarvolen::StatisticsLine(line.m_depth, line.m_time, line.m_nodes), c.statistics);
}

// Score and time are both divided by 100: 19 gives +0.19 and 1234 gives 12.34s, while a time of 5
// needs padding to become 0.05s. The sign is shown for zero too. A score that is no number, the x
// in the last row, counts as 0 and does not spoil the rest of the line.
INSTANTIATE_TEST_SUITE_P(
    Lines, FormatLineTest,
    testing::Values(
        FormatCase{"9 19 1234 567 3... a6 4. Ba5\n", "(+0.19) 3... a6 4. Ba5", "9", "1234", "567",
                   "ply=9, time=12.34s, nodes=567"},
        FormatCase{"12 -150 5 100 Nf3", "(-1.50) Nf3", "12", "5", "100", "ply=12, time=0.05s, nodes=100"},
        FormatCase{"3 0 0 10 e4\r\n", "(+0.00) e4", "3", "0", "10", "ply=3, time=0.00s, nodes=10"},
        // Mate scores are divided like any other.
        FormatCase{"20 100003 77 999 Qh7#", "(+1000.03) Qh7#", "20", "77", "999", "ply=20, time=0.77s, nodes=999"},
        FormatCase{"5 x 1 2 e4", "(+0.00) e4", "5", "1", "2", "ply=5, time=0.01s, nodes=2"}));

// --- UCI info lines ---------------------------------------------------

TEST(UciInfo, ReadsScoreTimeNodesAndVariation) {
  tarvolen::CUciInfo info;
  // Words the reader has no use for, such as seldepth or hashfull, must be skipped together with
  // their values, or the fields after them would be misread. UCI gives the time in milliseconds,
  // unlike the hundredths of a second in a thinking line.
  ASSERT_TRUE(tarvolen::ParseUciInfo(
      "info depth 12 seldepth 15 multipv 1 score cp -34 nodes 52000 nps 900000 hashfull 3 tbhits 0 time 57 pv e7e5 g1f3",
      info));
  EXPECT_EQ(info.m_depth, "12");
  EXPECT_TRUE(info.m_hasScore);
  EXPECT_FALSE(info.m_mate);
  EXPECT_EQ(info.m_score, -34);
  EXPECT_EQ(info.m_nodes, "52000");
  EXPECT_EQ(info.m_timeMs, 57);
  EXPECT_EQ(info.m_variation, (std::vector<std::string>{"e7e5", "g1f3"}));

  // The same info object is used again on purpose. The mate score must replace the centipawns of
  // the line before, and the bound mark has to be noticed between score and nodes.
  ASSERT_TRUE(tarvolen::ParseUciInfo("info depth 30 score mate -2 upperbound nodes 5 time 1 pv h7h8", info));
  EXPECT_TRUE(info.m_mate);
  EXPECT_EQ(info.m_score, -2);
  EXPECT_TRUE(info.m_bound);

  ASSERT_TRUE(tarvolen::ParseUciInfo("info string NNUE evaluation using nn.nnue", info));
  // The line before had a score, so this shows that parsing clears old values instead of leaving
  // them behind.
  EXPECT_FALSE(info.m_hasScore);
  EXPECT_FALSE(tarvolen::ParseUciInfo("bestmove e2e4 ponder e7e5", info));
  EXPECT_TRUE(tarvolen::IsUciBestMove("bestmove e2e4 ponder e7e5"));
}

// --- Variation text ---------------------------------------------------

struct VariationCase {
  const char* fen;
  std::vector<std::string> tokens;
  const char* text;
  // The number of moves accepted and shown, which can be lower than the number of tokens.
  int legal;
};

class VariationTextTest : public testing::TestWithParam<VariationCase> {};

TEST_P(VariationTextTest, NumberedSanUpToTheFirstIllegalMove) {
  const VariationCase& c = GetParam();
  // Starting at -1 proves that the count is written even when no move is legal and the answer is
  // 0.
  int legal = -1;
  EXPECT_EQ(tarvolen::VariationText(FromFen(c.fen), c.tokens, &legal), c.text);
  EXPECT_EQ(legal, c.legal);
}

// Moves may come as coordinates, with a piece letter and dash, or in SAN, and castling with
// letters or zeros. A number token such as 3. is passed over without being counted, so five tokens
// give 4 moves. A promotion without a piece letter becomes a queen. The text ends at the first
// illegal move: after the second e2e4 the legal-looking d7d5 is not tried. Bg1-f3 fails because a
// knight stands on g1.
INSTANTIATE_TEST_SUITE_P(
    Moves, VariationTextTest,
    testing::Values(
        VariationCase{kStartFen, {"e2e4", "e7e5", "g1f3", "b8c6"}, "1. e4 e5 2. Nf3 Nc6", 4},
        VariationCase{kAfterE4Fen, {"Ng8-f6", "Nb1-c3", "d7-d5", "e4xd5", "Nf6xd5"},
                      "1... Nf6 2. Nc3 d5 3. exd5 Nxd5", 5},
        VariationCase{kAfterE4Fen, {"3.", "Nc6", "Nc3", "Nf6", "Nf3"}, "1... Nc6 2. Nc3 Nf6 3. Nf3", 4},
        VariationCase{"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 20", {"e1g1", "e8c8"}, "20. O-O O-O-O", 2},
        VariationCase{"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 20", {"O-O-O", "0-0"}, "20. O-O-O O-O", 2},
        VariationCase{"8/4P3/8/8/8/8/k7/4K3 w - - 0 50", {"e7e8n"}, "50. e8=N", 1},
        VariationCase{"8/4P3/8/8/8/8/k7/4K3 w - - 0 50", {"e7e8"}, "50. e8=Q", 1},
        VariationCase{"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 30", {"a1a8"}, "30. Ra8#", 1},
        VariationCase{kStartFen, {"e2e4", "e2e4", "d7d5"}, "1. e4", 1},
        VariationCase{kStartFen, {"e7e5"}, "", 0},
        VariationCase{kStartFen, {"Nf6"}, "", 0},
        VariationCase{kStartFen, {"Bg1-f3"}, "", 0}));

// --- Command line -------------------------------------------------------

struct SplitCase {
  const char* text;
  bool ok;
  std::vector<std::string> words;
};

class CommandLineTest : public testing::TestWithParam<SplitCase> {};

TEST_P(CommandLineTest, SplitsLikeAShell) {
  // The word already in the vector must be gone afterwards, also when the split fails and an empty
  // list is expected.
  std::vector<std::string> words{"left over"};
  EXPECT_EQ(tarvolen::SplitCommandLine(GetParam().text, words), GetParam().ok);
  EXPECT_EQ(words, GetParam().words);
}

// Nothing is expanded or run: $HOME, $(reboot), backquotes and the semicolon stay plain text.
// Quotes group words and vanish, so x''y is xy, but an empty pair on its own still makes an empty
// word. Inside double quotes a backslash protects a quote, and outside quotes it protects a space.
// An open quote or a backslash at the very end makes the split fail.
INSTANTIATE_TEST_SUITE_P(
    Words, CommandLineTest,
    testing::Values(SplitCase{"", true, {}}, SplitCase{"  -b-   -l- ", true, {"-b-", "-l-"}},
                    SplitCase{"--book '/my books/a.bin' -x", true, {"--book", "/my books/a.bin", "-x"}},
                    SplitCase{"\"a \\\"b\\\" $HOME\" c", true, {"a \"b\" $HOME", "c"}},
                    SplitCase{"a\\ b ; rm -rf x", true, {"a b", ";", "rm", "-rf", "x"}},
                    SplitCase{"'$(reboot)' `x`", true, {"$(reboot)", "`x`"}},
                    SplitCase{"x''y \"\"", true, {"xy", ""}},
                    SplitCase{"'open", false, {}}, SplitCase{"\"open", false, {}}, SplitCase{"end\\", false, {}}));

TEST(CommandLine, EngineDirectoryIsTheFolderWithItsSlash) {
  EXPECT_EQ(tarvolen::EngineDirectory("/usr/games/phalanx"), "/usr/games/");
  // An engine directly under the root gives no folder, the same answer as a name without a path.
  EXPECT_EQ(tarvolen::EngineDirectory("/phalanx"), "");
  EXPECT_EQ(tarvolen::EngineDirectory("phalanx"), "");
}

// --- Exchange -----------------------------------------------------------

TEST(EngineExchange, XboardLinesInOrder) {
  CEngineExchange exchange(EEngineProtocol::Xboard);
  std::string text;
  // The text begins with an empty line, then names the protocol and turns thinking output on
  // before the extra commands. An empty command is sent as an empty line and not skipped.
  ASSERT_TRUE(exchange.Start({"hard", "", "level 0 5 0"}, text));
  EXPECT_EQ(text, "\nxboard\npost\nhard\n\nlevel 0 5 0\n");
  // An exchange starts once. The second call fails and also empties the text, so nothing old can
  // be sent again.
  EXPECT_FALSE(exchange.Start({}, text));
  EXPECT_EQ(text, "");
  EXPECT_EQ(exchange.KeepAlive(), "");
  // The side to move is named first and the board follows in force mode; analyze comes last. No
  // exit is needed here, but the next position finds an analysis running and must leave it before
  // it sends anything else.
  EXPECT_EQ(exchange.Position(FromFen(kAfterE4Fen)),
            std::string("black\nforce\nsetboard ") + kAfterE4Fen + "\nanalyze\n");
  EXPECT_EQ(exchange.Position(FromFen(kStartFen)),
            std::string("exit\nwhite\nforce\nsetboard ") + kStartFen + "\nanalyze\n");
  // Pinged while silent about the position, left alone once it thinks.
  EXPECT_EQ(exchange.KeepAlive(), "ping 1\n");
  EXPECT_TRUE(exchange.IsOwnPong("pong 1"));
  EXPECT_FALSE(exchange.IsOwnPong("pong 2"));
  exchange.NoteThinking();
  EXPECT_EQ(exchange.KeepAlive(), "");
  // A position without moves ends the analysis; the next one needs no exit.
  EXPECT_EQ(exchange.Idle(), "exit\n");
  EXPECT_EQ(exchange.Idle(), "");
  EXPECT_EQ(exchange.KeepAlive(), "");
  EXPECT_EQ(exchange.Position(FromFen(kStartFen)),
            std::string("white\nforce\nsetboard ") + kStartFen + "\nanalyze\n");
  // The new position makes the exchange ping again although the engine was thinking before, and
  // the numbering goes on instead of starting over.
  EXPECT_EQ(exchange.KeepAlive(), "ping 2\n");
  // Stopping leaves the running analysis before it quits. From then on each call returns an empty
  // text.
  EXPECT_EQ(exchange.Stop(), "exit\nquit\n");
  EXPECT_EQ(exchange.Position(FromFen(kStartFen)), "");
  EXPECT_EQ(exchange.KeepAlive(), "");
  EXPECT_EQ(exchange.Stop(), "");
}

TEST(EngineExchange, UciLinesInOrder) {
  CEngineExchange exchange(EEngineProtocol::Uci);
  std::string text;
  // Before Start there is nothing to talk to, so a position gives no commands.
  EXPECT_EQ(exchange.Position(FromFen(kStartFen)), "");
  ASSERT_TRUE(exchange.Start({"setoption name Threads value 1"}, text));
  EXPECT_EQ(text, "uci\nsetoption name Threads value 1\nisready\n");
  // The flag tells whether a search was under way before the call, not after it. It starts as true
  // so that the first false is seen to be written. When it is true, stop is sent first, and the
  // stopped search still owes a bestmove that the reader has to wait for.
  bool running = true;
  EXPECT_EQ(exchange.Position(FromFen(kStartFen), &running), std::string("position fen ") + kStartFen + "\ngo infinite\n");
  EXPECT_FALSE(running);
  EXPECT_EQ(exchange.Position(FromFen(kAfterE4Fen), &running),
            std::string("stop\nposition fen ") + kAfterE4Fen + "\ngo infinite\n");
  EXPECT_TRUE(running);
  // Pings belong to the xboard side; a UCI engine gets none, even while it searches.
  EXPECT_EQ(exchange.KeepAlive(), "");
  EXPECT_EQ(exchange.Idle(&running), "stop\n");
  EXPECT_TRUE(running);
  EXPECT_EQ(exchange.Idle(&running), "");
  EXPECT_FALSE(running);
  EXPECT_EQ(exchange.Position(FromFen(kStartFen), &running), std::string("position fen ") + kStartFen + "\ngo infinite\n");
  EXPECT_FALSE(running);
  EXPECT_EQ(exchange.Stop(), "stop\nquit\n");
}

// --- Reader -------------------------------------------------------------

TEST(EngineReader, FormatsThinkingLinesAcrossReadsAndDropsTheRest) {
  CEngineReader reader(EEngineProtocol::Xboard, true);
  EXPECT_NE(reader.StartText().find("Winboard thinking output"), std::string::npos);
  reader.NewPosition(FromFen(kAfterE4Fen), false);
  // The hint is dropped. The second line has no line end yet, so it is kept back and joined with
  // the start of the next read. The two spaces between its moves survive in the formatted text.
  CAnalysisUpdate update = reader.Feed("Hint: e5\n  9 19 1234 567  e7-e5 ");
  EXPECT_TRUE(update.m_lines.empty());
  update = reader.Feed(" Ng1-f3\nfeature done=1\n10 -20 2000 900 1... Nc6\n");
  // The first output for a position asks the display to start afresh. The next update for the same
  // position adds to it, so its reset flag is off. The depth, time and nodes are those of the last
  // thinking line in the read.
  EXPECT_TRUE(update.m_reset);
  EXPECT_EQ(Joined(update.m_lines), "(+0.19)  e7-e5  Ng1-f3|(-0.20) 1... Nc6|");
  EXPECT_TRUE(update.m_thinking);
  EXPECT_EQ(update.m_depth, "10");
  EXPECT_EQ(update.m_time, "2000");
  EXPECT_EQ(update.m_nodes, "900");
  update = reader.Feed("11 5 2100 950 d5\n");
  EXPECT_FALSE(update.m_reset);
  EXPECT_EQ(reader.Text(), "(+0.19)  e7-e5  Ng1-f3\n(-0.20) 1... Nc6\n(+0.05) d5\n");
}

TEST(EngineReader, NewPositionKeepsOldLinesUntilOutputAndDropsStaleOnes) {
  CEngineReader reader(EEngineProtocol::Xboard, true);
  reader.NewPosition(FromFen(kStartFen), false);
  reader.Feed("5 30 10 100 e4 e5\n");
  reader.NewPosition(FromFen(kAfterE4Fen), false);
  // A line still about the old position: e2-e4 is no move for Black.
  CAnalysisUpdate update = reader.Feed("6 30 12 120 e2-e4 e7-e5\n");
  EXPECT_TRUE(update.Empty());
  // Black can play e5 here, so this line is taken as being about the new position, and the old
  // text goes with it.
  update = reader.Feed("1 10 0 5 e5\n");
  EXPECT_TRUE(update.m_reset);
  EXPECT_EQ(reader.Text(), "(+0.10) e5\n");
}

TEST(EngineReader, PauseDisableAndOwnPongsDropOutput) {
  CEngineExchange exchange(EEngineProtocol::Xboard);
  std::string text;
  exchange.Start({}, text);
  exchange.Position(FromFen(kStartFen));
  // The ping has to be sent first: the reader asks this exchange whether a pong is its own, and
  // pong 1 counts as such only after ping 1.
  ASSERT_EQ(exchange.KeepAlive(), "ping 1\n");
  CEngineReader reader(EEngineProtocol::Xboard, false);
  reader.SetExchange(&exchange);
  reader.NewPosition(FromFen(kStartFen), false);
  // Output read during a pause or while the reader is disabled is thrown away, not saved up; none
  // of it appears in the later update.
  reader.SetPaused(true);
  EXPECT_TRUE(reader.Feed("1 2 3 4 e4\n").Empty());
  reader.SetPaused(false);
  reader.SetEnabled(false);
  EXPECT_TRUE(reader.Feed("1 2 3 4 e4\n").Empty());
  reader.SetEnabled(true);
  // With formatting off, lines that are not thinking output are shown too. The pong answers the
  // exchange's own ping and is hidden, the carriage return is removed, and each control byte
  // becomes a question mark.
  const CAnalysisUpdate update = reader.Feed("pong 1\nfeature myname=\"x\"\r\nbad\x01\x02 bytes\nError (unknown): ping\n");
  EXPECT_EQ(Joined(update.m_lines), "feature myname=\"x\"|bad?? bytes|Error (unknown): ping|");
  EXPECT_FALSE(update.m_hasStatistics);
}

TEST(EngineReader, UciOutputOfThePreviousSearchIsDroppedUntilBestMove) {
  CEngineReader reader(EEngineProtocol::Uci, true);
  reader.NewPosition(FromFen(kStartFen), false);
  CAnalysisUpdate update =
      reader.Feed("id name X\nuciok\nreadyok\ninfo depth 1 score cp 20 nodes 30 time 1234 pv e2e4 e7e5\n"
                  "info depth 2 currmove e2e4 currmovenumber 1\n"
                  "info depth 2 score cp 25 lowerbound nodes 40 time 5 pv e2e4\n"
                  "info depth 3 score mate 2 nodes 50 time 6 pv d2d4\n");
  // Two lines remain of the seven. The greetings, the line without a variation and the one with a
  // lowerbound score are left out.
  EXPECT_EQ(Joined(update.m_lines), "(+0.20) 1. e4 e5|(#2) 1. d4|");
  EXPECT_EQ(update.m_depth, "3");
  // Times are turned from milliseconds into the hundredths that xboard uses: 6 ms gives 0, and the
  // 10 ms further down gives 1, shown as 0.01s.
  EXPECT_EQ(update.m_time, "0");
  // The second argument says that a search was running when the position changed. All output up to
  // its bestmove belongs to the old position and is dropped.
  reader.NewPosition(FromFen(kAfterE4Fen), true);
  EXPECT_TRUE(reader.Feed("info depth 9 score cp 1 nodes 1 time 1 pv d2d4\nbestmove d2d4\n").Empty());
  update = reader.Feed("info depth 1 score cp -15 nodes 9 time 10 pv c7c5 g1f3\n");
  EXPECT_EQ(Joined(update.m_lines), "(-0.15) 1... c5 2. Nf3|");
  EXPECT_EQ(tarvolen::StatisticsLine(update.m_depth, update.m_time, update.m_nodes), "ply=1, time=0.01s, nodes=9");

  // Two searches stopped before either answered: both bestmoves are waited
  // for, so the second search's late lines are not taken for the third.
  reader.NewPosition(FromFen(kStartFen), true);
  reader.NewPosition(FromFen(kAfterE4Fen), true);
  EXPECT_TRUE(reader.Feed("bestmove c7c5\ninfo depth 5 score cp 3 nodes 1 time 1 pv d2d4\nbestmove d2d4\n").Empty());
  EXPECT_EQ(Joined(reader.Feed("info depth 1 score cp 4 nodes 9 time 10 pv e7e5\n").m_lines), "(+0.04) 1... e5|");
  // No position: nothing is shown until the next one.
  reader.NoPosition(true);
  // The bestmove ends the old search, but with no position set the line after it is still ignored.
  // Output is shown again once NewPosition is called.
  EXPECT_TRUE(reader.Feed("info depth 1 score cp 4 nodes 9 time 10 pv e7e5\nbestmove e7e5\n").Empty());
  EXPECT_TRUE(reader.Feed("info depth 2 score cp 4 nodes 9 time 10 pv e7e5\n").Empty());
  reader.NewPosition(FromFen(kAfterE4Fen), false);
  EXPECT_FALSE(reader.Feed("info depth 2 score cp 4 nodes 9 time 10 pv e7e5\n").Empty());
}

TEST(EngineReader, MemoryStaysBoundedUnderHugeLinesAndFloods) {
  CEngineReader reader(EEngineProtocol::Xboard, false);
  reader.NewPosition(FromFen(kStartFen), false);
  // Ten million characters arrive in two reads without a line end. The reader keeps the first
  // kMaxLineLength of them and drops the rest up to the break, after which the next line is read
  // as usual.
  const std::string huge(5'000'000, 'x');
  reader.Feed(huge);
  reader.Feed(huge);
  CAnalysisUpdate update = reader.Feed("\nnext\n");
  ASSERT_EQ(update.m_lines.size(), 2u);
  EXPECT_EQ(update.m_lines[0].size(), CEngineReader::kMaxLineLength);
  EXPECT_EQ(update.m_lines[1], "next");

  std::string flood;
  // The numbers run from 0 to 9999. The reader keeps the newest 1000, so the oldest line left is
  // 9000. An update may hold up to twice kMaxLines, and it is marked as a reset although the
  // position has not changed.
  for (int i = 0; i < 10'000; ++i) flood += "line " + std::to_string(i) + "\n";
  update = reader.Feed(flood);
  EXPECT_TRUE(update.m_reset);
  EXPECT_LE(update.m_lines.size(), 2 * CEngineReader::kMaxLines);
  EXPECT_EQ(update.m_lines.back(), "line 9999");
  EXPECT_EQ(reader.Lines().size(), CEngineReader::kMaxLines);
  EXPECT_EQ(reader.Lines().front(), "line 9000");
  // Each line of the flood had its end, so there is nothing to flush. The next read leaves a line
  // open, and Flush hands it over as if it were complete.
  EXPECT_EQ(reader.Flush().m_lines.size(), 0u);
  reader.Feed("tail without end");
  EXPECT_EQ(Joined(reader.Flush().m_lines), "tail without end|");
}

// --- Positions without moves ---------------------------------------------

TEST(FinalPosition, CheckmateAndStalemateButNotCheck) {
  // The rows come in near pairs. With the king on g6 and the rook on a1, Black still has g8; with
  // the rook on a8 that square is covered and it is mate. Moving the white king away to g1 frees
  // g7 and h7, so the same check is no longer final. In the stalemate the queen on f7 takes every
  // square but gives no check.
  const struct {
    const char* fen;
    int status;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", tarvolen::kStatusNone},
      {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", tarvolen::kStatusCheckmate},
      {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", tarvolen::kStatusStalemate},
      {"7k/8/6K1/8/8/8/8/R7 b - - 0 1", tarvolen::kStatusNone},
      {"R6k/8/6K1/8/8/8/8/8 b - - 0 1", tarvolen::kStatusCheckmate},
      {"R6k/8/8/8/8/8/8/6K1 b - - 0 1", tarvolen::kStatusNone},  // check with a way out
  };
  for (const auto& c : cases) EXPECT_EQ(tarvolen::FinalPositionStatus(FromFen(c.fen)), c.status) << c.fen;
}

// The annotate command against Stockfish (when installed) and against an
// engine that dies midway after starting a program of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "annotate/gameannotator.h"
#include "commandrun.h"
#include "game/gamenode.h"
#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "pgn/gameheader.h"
#include "testfiles.h"

namespace tarvolen {
namespace {

using test::CTempFolder;
using test::RunCli;
using test::ShellQuote;
using test::WriteFile;

// Seven half-moves ending in mate. White's third move already carries a comment, so the test can
// see that an evaluation is added to existing text, and Black's third move allows the mate.
const char kGame[] =
    "[Event \"t\"]\n[White \"a\"]\n[Black \"b\"]\n[Result \"1-0\"]\n\n"
    "1. e4 e5 2. Qh5 Nc6 3. Bc4 {a comment} Nf6 4. Qxf7# 1-0\n";

// Reads the text into a record of its own and returns the FEN of each main line position. The
// pointers put into moves point into that record, so a caller that asks for moves must also pass
// keep and hold it while using them; otherwise the record dies on return.
std::vector<std::string> MainLineFens(const std::string& text, std::vector<const CGameNode*>* moves = nullptr,
                                      std::unique_ptr<CGameRecord>* keep = nullptr) {
  auto header = std::make_unique<CGameHeader>();
  auto record = std::make_unique<CGameRecord>();
  CPgnReader(*header, *record).LoadGameFromText(text);
  std::vector<std::string> fens;
  for (const CPosition& position : MainLinePositions(*record)) fens.push_back(position.WriteFen());
  if (moves != nullptr) {
    // Starts after the root, which stands for the position before the first move, and stops at the
    // first node that is not a main line move.
    for (const CGameNode* node = record->Root()->m_next; node && node->m_type == GameNodeType::kMainMove;
         node = node->m_next) {
      moves->push_back(node);
    }
  }
  // Handing over the unique_ptr leaves the record where it is on the heap, so the pointers
  // gathered above stay valid.
  if (keep != nullptr) *keep = std::move(record);
  return fens;
}

// Reads the process state from /proc. A process that cannot be read there counts as ended, and so
// does a zombie (state Z), which has finished but still waits for its parent to collect it.
bool ProcessEnded(long pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return true;
  // The command name stands in parentheses and may itself hold spaces or parentheses, so the last
  // closing one is sought. In "12 (sleep) S 1" the state letter is two characters after it.
  const std::size_t close = text.rfind(')');
  return close == std::string::npos || text.substr(close + 2, 1) == "Z";
}

}  // namespace

// The main line stays, every move gets an evaluation, the losing move its
// glyph and the engine's line; the file is not changed.
TEST(AnnotateCli, StockfishAnnotatesEveryMove) {
  if (!std::filesystem::exists("/usr/games/stockfish")) GTEST_SKIP() << "stockfish is not installed";
  CTempFolder folder;
  const std::string game = folder.Path("game.pgn");
  WriteFile(game, kGame);
  // Error output is dropped because run.out is read back as a game below.
  const test::CCommandRun run =
      RunCli("annotate " + ShellQuote(game) + " --engine /usr/games/stockfish --movetime 60 2>/dev/null");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(test::ReadFile(game), kGame);
  std::vector<const CGameNode*> moves;
  std::unique_ptr<CGameRecord> record;
  EXPECT_EQ(MainLineFens(run.out, &moves, &record), MainLineFens(kGame));
  ASSERT_EQ(moves.size(), 7u);
  for (const CGameNode* move : moves) EXPECT_NE(move->m_position.m_comment.find("[%eval "), std::string::npos);
  // Searching backwards from position 0 makes this a prefix test. Index 4 is White's third move,
  // (3 - 1) * 2, whose own comment must stay in front of the evaluation.
  EXPECT_EQ(moves[4]->m_position.m_comment.rfind("a comment [%eval ", 0), 0u) << run.out;
  const CGameNode* blunder = moves[5];  // 3... Nf6
  EXPECT_EQ(blunder->m_position.m_glyph, 4) << run.out;
  EXPECT_NE(blunder->m_nextAlt, nullptr) << run.out;
  // The writer may break the line anywhere a space stands.
  std::string oneLine = run.out;
  std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
  EXPECT_NE(oneLine.find("Qxf7# {[%eval #0]}"), std::string::npos) << run.out;
}

// An engine that ends midway: the moves before it keep their evaluations,
// the command says so and fails, and the program the engine started is
// ended too. Errors in the arguments are refused before anything runs.
TEST(AnnotateCli, EngineEndingMidwayAndBadArguments) {
  CTempFolder folder;
  const std::string game = folder.Path("game.pgn");
  WriteFile(game, kGame);
  const std::string engine = folder.Path("engine.sh");
  WriteFile(engine,
            "#!/bin/sh\n"
            "sleep 300 &\n"
            "echo $! > " + folder.Path("child") + "\n"
            "n=0\n"
            "while read line; do\n"
            "  case \"$line\" in\n"
            "    uci) echo uciok ;;\n"
            "    stop) echo 'bestmove 0000' ;;\n"
            "    go*) n=$((n+1))\n"
            "      [ $n = 1 ] && echo 'info depth 3 score cp 31 pv e2e4 e7e5'\n"
            "      [ $n = 2 ] && echo 'info depth 3 score cp -20 pv e7e5'\n"
            "      [ $n = 3 ] && exit 3 ;;\n"
            "  esac\n"
            "done\n");
  ::chmod(engine.c_str(), 0755);
  // Error output is joined to the normal output, so run.out holds both the partly annotated game
  // and the message checked below.
  const test::CCommandRun run = RunCli("annotate " + ShellQuote(game) + " --engine " + ShellQuote(engine) +
                                       " --movetime 50 2>&1");
  EXPECT_EQ(run.status, 1);
  // The score after 1. e4 comes from the second search: -20 for Black, who is to move, is 0.20
  // from White's side. 1... e5 stays bare because its score would come from the third search.
  // Positions count from zero, so that one is position 2.
  EXPECT_NE(run.out.find("1. e4 {[%eval 0.20]} 1... e5 2. Qh5"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("the engine ended at position 2; the moves before it are annotated"), std::string::npos)
      << run.out;
  const long child = std::stol(test::ReadFile(folder.Path("child")));
  EXPECT_TRUE(ProcessEnded(child));

  // Each row breaks one thing and names a part of the message it must give. Games count from zero
  // too, so a file with one game has no game 1.
  const struct {
    std::string arguments;
    const char* message;
  } refused[] = {
      {"annotate " + game + " --movetime 10", "usage: tarvolen-cli annotate"},
      {"annotate " + game + " --engine x --movetime 0", "bad move time"},
      {"annotate " + game + " --engine x --protocol cecp", "unknown protocol"},
      {"annotate " + game + " --engine x --mistake 2 --blunder 1", "blunder threshold is below"},
      {"annotate " + game + " --engine x --game 1", "has 1 game; there is no game 1"},
      {"annotate " + game + " --engine /nonexistent/engine", "cannot start /nonexistent/engine"},
  };
  for (const auto& c : refused) {
    const test::CCommandRun bad = RunCli(c.arguments);
    EXPECT_NE(bad.status, 0) << c.arguments;
    EXPECT_NE(bad.out.find(c.message), std::string::npos) << c.arguments << "\n" << bad.out;
  }
}

}  // namespace tarvolen

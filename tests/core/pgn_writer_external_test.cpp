#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commandrun.h"
#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "gameio/pgnwriter.h"
#include "pgn/gameheader.h"
#include "pgn/pgntokenizer.h"
#include "testfiles.h"

// What the writer produces is read by an independent program, pgn-extract,
// when it is installed: it must accept every move and reach the same final
// positions as it does on the original file.

namespace tarvolen {
namespace {

struct ExtractResult {
  std::vector<std::string> fens;  // final position of each game
  std::string messages;           // what it reported on standard error
};

ExtractResult RunPgnExtract(const std::string& extract, const std::string& pgnPath) {
  const test::CTempFolder folder;
  const std::string errPath = folder.Path("extract.err");
  const std::string output = test::RunCommand(test::ShellQuote(extract) + " -F --notags -C -N " +
                                              test::ShellQuote(pgnPath) + " 2>" + test::ShellQuote(errPath))
                                 .out;
  ExtractResult result;
  for (size_t at = output.find("{ \""); at != std::string::npos; at = output.find("{ \"", at + 1)) {
    const size_t end = output.find('"', at + 3);
    result.fens.push_back(output.substr(at + 3, end - at - 3));
  }
  result.messages = test::ReadFile(errPath);
  return result;
}

TEST(PgnWriterExternal, PgnExtractReadsWhatTheWriterWrites) {
  const std::string extract = test::PgnExtractPath();
  if (extract.empty()) GTEST_SKIP() << "pgn-extract is not installed";
  const std::vector<std::string> sources = {
      test::DataPath("classics.pgn"),
      test::FixturePath("pgn/writer/annotated.pgn"),
  };
  for (const std::string& source : sources) {
    const ExtractResult original = RunPgnExtract(extract, source);
    ASSERT_FALSE(original.fens.empty()) << source;
    for (int mode : {kPgnModeOwn, kPgnModeStandard}) {
      // Every game of the source, written one after the other.
      std::string written;
      CPgnTokenizer tokenizer;
      ASSERT_TRUE(tokenizer.Open(source));
      while (true) {
        CGameHeader header;
        CGameRecord record;
        CPgnReader reader(header, record);
        reader.ReadGame(tokenizer);
        if (!reader.SawTokens()) break;
        CPgnWriter writer;
        ASSERT_EQ(writer.WriteGame(header, record, "", mode), 0);
        written += writer.Text() + "\n";
      }
      const test::CTempFolder folder;
      test::WriteFile(folder.Path("written.pgn"), written);
      const ExtractResult copy = RunPgnExtract(extract, folder.Path("written.pgn"));
      const std::string label = source + " mode " + std::to_string(mode);
      EXPECT_EQ(copy.messages.find("Failed"), std::string::npos) << label << "\n" << copy.messages;
      EXPECT_EQ(copy.fens, original.fens) << label;
    }
  }
}

}  // namespace
}  // namespace tarvolen

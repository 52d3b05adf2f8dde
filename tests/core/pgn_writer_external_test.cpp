#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "gameio/pgnwriter.h"
#include "pgn/gameheader.h"
#include "pgn/pgntokenizer.h"

// What the writer produces is read by an independent program, pgn-extract,
// when it is installed: it must accept every move and reach the same final
// positions as it does on the original file.

namespace tarvolen {
namespace {

std::string PgnExtract() {
  for (const char* path :
       {"/usr/games/pgn-extract", "/usr/bin/pgn-extract", "/usr/local/bin/pgn-extract"}) {
    if (std::filesystem::exists(path)) return path;
  }
  return {};
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct ExtractResult {
  std::vector<std::string> fens;  // final position of each game
  std::string messages;           // what it reported on standard error
};

ExtractResult RunPgnExtract(const std::string& extract, const std::string& pgnPath) {
  const std::string errPath = pgnPath + ".err";
  const std::string command = "'" + extract + "' -F --notags -C -N '" + pgnPath + "' 2>'" +
                              errPath + "'";
  ExtractResult result;
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char chunk[4096];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, got);
    ::pclose(pipe);
  }
  for (size_t at = output.find("{ \""); at != std::string::npos; at = output.find("{ \"", at + 1)) {
    const size_t end = output.find('"', at + 3);
    result.fens.push_back(output.substr(at + 3, end - at - 3));
  }
  result.messages = ReadAll(errPath);
  std::remove(errPath.c_str());
  return result;
}

TEST(PgnWriterExternal, PgnExtractReadsWhatTheWriterWrites) {
  const std::string extract = PgnExtract();
  if (extract.empty()) GTEST_SKIP() << "pgn-extract is not installed";
  const std::vector<std::string> sources = {
      std::string(TARVOLEN_DATA) + "/classics.pgn",
      std::string(TARVOLEN_FIXTURES) + "/pgn/writer/annotated.pgn",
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
      char pattern[] = "/tmp/tarvolen-extract-XXXXXX";
      const int fd = ::mkstemp(pattern);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::write(fd, written.data(), written.size()), static_cast<ssize_t>(written.size()));
      ::close(fd);
      const ExtractResult copy = RunPgnExtract(extract, pattern);
      ::unlink(pattern);
      const std::string label = source + " mode " + std::to_string(mode);
      EXPECT_EQ(copy.messages.find("Failed"), std::string::npos) << label << "\n" << copy.messages;
      EXPECT_EQ(copy.fens, original.fens) << label;
    }
  }
}

}  // namespace
}  // namespace tarvolen

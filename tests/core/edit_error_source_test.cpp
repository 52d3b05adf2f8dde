/*
 * Checks how an error source turns a game's raw bytes and a token's place in the file into text
 * with CRLF line ends and that token selected. FromRaw is tried on strings held in memory; Load is
 * then given an error recorded by a real read of a fixture, so its positions come from the reader.
 * A path that cannot be opened has to give an unloaded, empty source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "pgn/errorsource.h"
#include "pgn/gameheader.h"
#include "pgn/pgnerror.h"
#include "pgn/pgntokenizer.h"
#include "testfiles.h"

namespace tarvolen {
namespace {

struct SourceCase {
  const char* name;
  std::string raw;
  size_t sourceStart;
  size_t tokenStart;
  size_t tokenLength;
  std::string selected;
};

TEST(ErrorSource, SelectionFollowsTheAddedCarriageReturns) {
  // tokenStart counts from the start of the file and sourceStart says where raw begins in it. In
  // LfLines the token is at 19 behind two bare line feeds, so two added carriage returns move the
  // selection to 21. CrLfLinesUnchanged is at 21 already and stays there. OffsetOfALaterGame gives
  // 1015 - 1000 = 15, then 16 after one added return.
  const std::vector<SourceCase> cases = {
      {"LfLines", "[Event \"x\"]\n\n1. e4 Zz9 *\n", 0, 19, 3, "Zz9"},
      {"CrLfLinesUnchanged", "[Event \"x\"]\r\n\r\n1. e4 Zz9 *\r\n", 0, 21, 3, "Zz9"},
      {"OffsetOfALaterGame", "[Event \"y\"]\n1. Qh9 *\n", 1000, 1015, 3, "Qh9"},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CErrorSource source = CErrorSource::FromRaw(c.raw, c.sourceStart, c.tokenStart, c.tokenLength);
    EXPECT_EQ(source.m_text.substr(source.m_selectionStart, source.m_selectionEnd - source.m_selectionStart),
              c.selected);
    for (size_t i = 0; i < source.m_text.size(); ++i) {
      if (source.m_text[i] == '\n') {
        EXPECT_TRUE(i > 0 && source.m_text[i - 1] == '\r') << i;
      }
    }
    EXPECT_FALSE(source.m_truncated);
  }
  const CErrorSource longSource = CErrorSource::FromRaw(std::string(70000, 'a'), 0, 0, 1);
  EXPECT_TRUE(longSource.m_truncated);
  EXPECT_EQ(longSource.m_text.size(), CErrorSource::kMaxLength);
}

TEST(ErrorSource, ThirdGameOfALibrarySelectsItsFailingToken) {
  const std::string path = test::FixturePath("pgn/errors/third_game_error.pgn");
  const std::string bytes = test::ReadFile(path);
  const size_t third = bytes.find("[Event \"Three\"]");
  ASSERT_NE(third, std::string::npos);

  // The game is read alone at its offset, as a document reads it.
  CGameHeader header;
  header.SetStartOffset(static_cast<std::uint32_t>(third));
  CGameRecord record;
  CPgnReader reader(header, record);
  EXPECT_TRUE(reader.LoadGameFromFile(path).HasErrors());
  ASSERT_EQ(record.Errors().size(), 1u);
  const CErrorSource source = CErrorSource::Load(*record.Errors()[0]);
  ASSERT_TRUE(source.m_loaded);
  EXPECT_EQ(source.m_text.substr(0, 15), "[Event \"Three\"]");
  EXPECT_EQ(source.m_text.substr(source.m_selectionStart, source.m_selectionEnd - source.m_selectionStart), "Qa1");
}

TEST(ErrorSource, UnreadableFileGivesAnEmptySource) {
  CPgnError error;
  error.m_sourcePath = "/nonexistent/tarvolen/game.pgn";
  const CErrorSource source = CErrorSource::Load(error);
  EXPECT_FALSE(source.m_loaded);
  EXPECT_TRUE(source.m_text.empty());
}

}  // namespace
}  // namespace tarvolen

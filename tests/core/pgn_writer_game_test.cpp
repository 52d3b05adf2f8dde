/*
 * Checks the text that CPgnWriter makes of a whole game, tags and moves, in its own, standard and
 * reduced modes. A test prepares a CGameHeader and a CGameRecord, BuildGame adds moves from a
 * compact notation, and WriteToMemory returns the result, which TagSection and Movetext divide at
 * the first empty line so that each half can be compared alone. Writing also completes the header
 * with defaults and computed tags, so each case needs a fresh one. The last test covers a failed
 * open, which must leave the header as it was.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/gamerecord.h"
#include "gameio/pgnwriter.h"
#include "pgn/gameheader.h"
#include "pgn_writer_games.h"

namespace tarvolen {
namespace {

using writertest::BuildGame;

// The seven roster tags in their fixed order, each with the value written when the header has
// none. Result comes last, which TagSectionPerMode relies on to find the end of the roster.
const std::string kEmptyRoster =
    "[Event \"?\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n[White \"?\"]\n[Black "
    "\"?\"]\n"
    "[Result \"*\"]\n";

// The header is not const because WriteGame completes it while writing. The check is an EXPECT
// because a googletest ASSERT can only be used in a function that returns void.
std::string WriteToMemory(CGameHeader& header, const CGameRecord& record, int mode,
                          bool reversed = false) {
  CPgnWriter writer;
  writer.SetBoardReversed(reversed);
  EXPECT_EQ(writer.WriteGame(header, record, "", mode), 0);
  return writer.Text();
}

// The text after the tag section's empty line.
std::string Movetext(const std::string& pgn) {
  size_t gap = pgn.find("\n\n");
  // The substitute text matches no expected movetext, so a missing empty line shows up as a clear
  // failure.
  return gap == std::string::npos ? "(no movetext)" : pgn.substr(gap + 2);
}

// The tag lines before the empty line.
std::string TagSection(const std::string& pgn) {
  size_t gap = pgn.find("\n\n");
  // Keeps the first of the two line ends, so the last tag line is complete and the result can be
  // compared with kEmptyRoster directly.
  return gap == std::string::npos ? pgn : pgn.substr(0, gap + 1);
}

TEST(PgnWriterTags, EmptyHeaderGetsTheRosterDefaults) {
  CGameHeader header;
  CGameRecord record;
  EXPECT_EQ(TagSection(WriteToMemory(header, record, kPgnModeReduced)), kEmptyRoster);
  // The defaults are not only written but also stored in the header.
  EXPECT_EQ(header.Field(EHeaderField::Event), "?");
  EXPECT_EQ(header.Field(EHeaderField::Site), "?");
  EXPECT_EQ(header.Field(EHeaderField::Date), "????.??.??");
  EXPECT_EQ(header.Field(EHeaderField::Round), "?");
  EXPECT_EQ(header.Field(EHeaderField::White), "?");
  EXPECT_EQ(header.Field(EHeaderField::Black), "?");
  EXPECT_EQ(header.Field(EHeaderField::Result), "*");
}

TEST(PgnWriterTags, TagSectionPerMode) {
  struct Case {
    const char* name;
    std::function<void(CGameHeader&)> fill;
    const char* fen;  // start position, or null for the standard one
    int mode;
    bool reversed;
    std::string expected;  // after the roster
  };
  // Sets tags out of alphabetical order, among them one with an empty value, which must still be
  // written as [zeta ""]. White has a WhiteElo tag while Black has a rating in another system, so
  // both forms appear in one game.
  auto full = [](CGameHeader& h) {
    h.SetField(EHeaderField::Event, "Galaxy Open");
    h.SetField(EHeaderField::White, "Varnek");
    h.SetField(EHeaderField::Black, "Harrowen");
    h.SetField(EHeaderField::Result, "1-0");
    h.SetTag("WhiteElo", "2620");
    h.SetTag("BlackRating", "2605");
    h.SetTag("BlackRatingSystem", "BCF");
    h.SetTag("BlackTitle", "IM");
    h.SetTag("Annotator", "Anselm Dravin");
    h.SetTag("ECO", "B20");
    h.SetTag("zeta", "");
    h.SetTag("Mode", "OTB");
  };
  // PlyCount is "2" wherever it appears, since both move lists below have two plies. TarvolenSide
  // depends on the reversed flag alone: a value already in the header is removed when the board is
  // not reversed. Reduced mode expects nothing after the roster, even for a set-up position, whose
  // FEN is then lost.
  const std::vector<Case> cases = {
      {"own mode sorts the other tags without regard to case", full, nullptr, kPgnModeOwn, true,
       "[Annotator \"Anselm Dravin\"]\n[BlackRating \"2605\"]\n[BlackRatingSystem \"BCF\"]\n"
       "[BlackTitle \"IM\"]\n[ECO \"B20\"]\n[Mode \"OTB\"]\n[PlyCount \"2\"]\n[Tarvolen \"TARVOLEN "
       "1.0\"]\n"
       "[TarvolenSide \"1\"]\n[WhiteElo \"2620\"]\n[zeta \"\"]\n"},
      {"standard mode leaves out the program's own tags", full, nullptr, kPgnModeStandard, true,
       "[Annotator \"Anselm Dravin\"]\n[BlackRating \"2605\"]\n[BlackRatingSystem \"BCF\"]\n"
       "[BlackTitle \"IM\"]\n[ECO \"B20\"]\n[Mode \"OTB\"]\n[PlyCount \"2\"]\n[WhiteElo "
       "\"2620\"]\n[zeta \"\"]\n"},
      {"reduced mode writes the roster alone", full, nullptr, kPgnModeReduced, true, ""},
      {"own mode with the board not reversed", [](CGameHeader&) {}, nullptr, kPgnModeOwn, false,
       "[PlyCount \"2\"]\n[Tarvolen \"TARVOLEN 1.0\"]\n"},
      {"a stale own side tag is cleared", [](CGameHeader& h) { h.SetTag("TarvolenSide", "1"); },
       nullptr, kPgnModeOwn, false, "[PlyCount \"2\"]\n[Tarvolen \"TARVOLEN 1.0\"]\n"},
      {"a set-up game gets Setup and FEN", [](CGameHeader&) {}, "4k3/8/8/8/8/8/8/4K2R w K - 0 1",
       kPgnModeOwn, false,
       "[FEN \"4k3/8/8/8/8/8/8/4K2R w K - 0 1\"]\n[PlyCount \"2\"]\n[Setup \"1\"]\n"
       "[Tarvolen \"TARVOLEN 1.0\"]\n"},
      {"a set-up game in standard mode", [](CGameHeader&) {}, "4k3/8/8/8/8/8/8/4K2R w K - 0 1",
       kPgnModeStandard, false,
       "[FEN \"4k3/8/8/8/8/8/8/4K2R w K - 0 1\"]\n[PlyCount \"2\"]\n[Setup \"1\"]\n"},
      {"a set-up game in reduced mode has no Setup or FEN", [](CGameHeader&) {},
       "4k3/8/8/8/8/8/8/4K2R w K - 0 1", kPgnModeReduced, false, ""},
      {"Setup and FEN of the standard position are dropped",
       [](CGameHeader& h) {
         // The tag is set here as SetUp, while the writer's own spelling is Setup; neither may
         // remain when the game starts from the standard position.
         h.SetTag("SetUp", "1");
         h.SetTag("FEN", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
       },
       nullptr, kPgnModeStandard, false, "[PlyCount \"2\"]\n"},
      {"a stale PlyCount is replaced", [](CGameHeader& h) { h.SetTag("PlyCount", "77"); }, nullptr,
       kPgnModeStandard, false, "[PlyCount \"2\"]\n"},
  };
  for (const Case& c : cases) {
    CGameHeader header;
    CGameRecord record;
    c.fill(header);
    // The start position has to be in place before BuildGame, because the moves are played from
    // it: h1h2 needs the rook of the set-up position.
    if (c.fen) record.SetStartFromFen(c.fen);
    BuildGame(record, c.fen ? "h1h2 e8d8" : "e2e4 c7c5");
    std::string pgn = WriteToMemory(header, record, c.mode, c.reversed);
    std::string tags = TagSection(pgn);
    // Result is the last roster tag, so everything after its line belongs to the other tags. When
    // nothing follows, rosterEnd equals the length and substr gives an empty text.
    size_t rosterEnd = tags.find("[Result ");
    rosterEnd = tags.find('\n', rosterEnd) + 1;
    EXPECT_EQ(tags.substr(rosterEnd), c.expected) << c.name;
  }
}

TEST(PgnWriterTags, RatingTagsDependOnTheRatingSystem) {
  struct Case {
    const char* rating;
    const char* system;
    std::string expected;
  };
  // The system selects the tag name. Elo in either case gives WhiteElo, USCF gives WhiteUSCF, and
  // BCF goes into the general WhiteRating with a second tag naming the system. A rating without a
  // system, or a system without a rating, writes nothing.
  const std::vector<Case> cases = {
      {"2620", "", ""},
      {"", "Elo", ""},
      {"2620", "Elo", "[WhiteElo \"2620\"]\n"},
      {"2620", "elo", "[WhiteElo \"2620\"]\n"},
      {"2100", "USCF", "[WhiteUSCF \"2100\"]\n"},
      {"180", "BCF", "[WhiteRating \"180\"]\n[WhiteRatingSystem \"BCF\"]\n"},
  };
  for (const Case& c : cases) {
    CGameHeader header;
    CGameRecord record;
    header.SetField(EHeaderField::WhiteRating, c.rating);
    header.SetField(EHeaderField::WhiteRatingSystem, c.system);
    std::string tags = TagSection(WriteToMemory(header, record, kPgnModeStandard));
    // The record has no moves, so PlyCount is 0, and it sorts before the tags that begin with
    // White.
    EXPECT_EQ(tags, kEmptyRoster + "[PlyCount \"0\"]\n" + c.expected)
        << c.rating << " " << c.system;
  }
}

TEST(PgnWriterTags, HeaderIsCompletedAsWritten) {
  CGameHeader header;
  CGameRecord record;
  record.SetStartFromFen("4k3/8/8/8/8/8/8/4K2R w K - 0 1");
  // Only h1h2, e8d8 and h2h8 are on the main line; the two moves in brackets are a variation, so
  // the ply count is 3 and not 5.
  BuildGame(record, "h1h2 e8d8 ( e8f8 h2h8 ) h2h8");
  WriteToMemory(header, record, kPgnModeOwn, true);
  EXPECT_EQ(header.Field(EHeaderField::OwnTag), "TARVOLEN 1.0");
  EXPECT_EQ(header.Field(EHeaderField::OwnSide), "1");
  EXPECT_EQ(header.PlyCountNumber(), 3);
  EXPECT_EQ(header.Field(EHeaderField::Setup), "1");
  EXPECT_EQ(header.Field(EHeaderField::Fen), "4k3/8/8/8/8/8/8/4K2R w K - 0 1");
  // An ASSERT, because front() on an empty list would be undefined.
  ASSERT_FALSE(header.SortedOtherTags().empty());
  // FEN sorts before PlyCount, Setup and the program's own two tags.
  EXPECT_EQ(header.SortedOtherTags().front().Name(), "FEN");
}

TEST(PgnWriterTags, LongTagValuesStayOnOneLine) {
  CGameHeader header;
  CGameRecord record;
  const std::string event =
      "The International Open Championship of the Northern Counties and the Islands 2026";
  header.SetField(EHeaderField::Event, event);
  std::string pgn = WriteToMemory(header, record, kPgnModeReduced);
  EXPECT_EQ(pgn.substr(0, pgn.find('\n')), "[Event \"" + event + "\"]");
}

// One game in the notation of BuildGame and the movetext it must give. Moves are written as from
// and to squares with an optional promotion letter, comments in braces, variations in round
// brackets after the move they replace, glyphs as $ and a number, and marks with a leading %.
struct MovetextCase {
  const char* name;
  std::string moves;
  int mode;
  std::string expected;
};

TEST(PgnWriterMovetext, PgnForm) {
  // With its braces this makes a word of 102 characters, too long for any line. The first line
  // takes the brace and 79 letters, and the other 21 follow on the next line with the closing
  // brace.
  const std::string longWord(100, 'x');
  // A Black move gets its number again when a comment or variation stands before it, as in "1. e4
  // {best by test} 1... e5", but not after mark lines in own mode. In standard mode the marks
  // vanish, yet a comment beside them still brings the number back. Glyphs 3 and 6 become the
  // suffixes !! and ?!, while 14 stays "$14".
  const std::vector<MovetextCase> cases = {
      {"numbers before White moves", "e2e4 e7e5 g1f3", kPgnModeOwn, "1. e4 e5 2. Nf3 *\n"},
      {"Black move after a comment", "e2e4 {best by test} e7e5", kPgnModeOwn,
       "1. e4 {best by test} 1... e5 *\n"},
      {"Black move after a variation", "e2e4 ( d2d4 ) e7e5", kPgnModeOwn,
       "1. e4 ( 1. d4 ) 1... e5 *\n"},
      {"variation of a Black move", "e2e4 e7e5 ( c7c5 ) g1f3", kPgnModeOwn,
       "1. e4 e5 ( 1... c5 ) 2. Nf3 *\n"},
      {"nested variations", "e2e4 e7e5 ( c7c5 g1f3 ( b1c3 ) d7d6 ) g1f3", kPgnModeOwn,
       "1. e4 e5 ( 1... c5 2. Nf3 ( 2. Nc3 ) 2... d6 ) 2. Nf3 *\n"},
      {"two variations of one move", "e2e4 ( d2d4 d7d5 ) ( c2c4 ) e7e5", kPgnModeOwn,
       "1. e4 ( 1. d4 d5 ) ( 1. c4 ) 1... e5 *\n"},
      {"comments at the start, end and inside variations",
       "{Notes} e2e4 ( {or} d2d4 {solid} ) {both good} e7e5", kPgnModeOwn,
       "{Notes}\n1. e4 ( {or} 1. d4 {solid} ) {both good} 1... e5 *\n"},
      {"suffix glyph and comment", "e2e4 $3 {a comment}", kPgnModeOwn, "1. e4!! {a comment} *\n"},
      {"numeric glyph", "e2e4 $14 e7e5 $6", kPgnModeOwn, "1. e4 $14 e5?! *\n"},
      {"check and mate marks", "e2e4 e7e5 f1c4 b8c6 d1h5 g8f6 h5f7", kPgnModeOwn,
       "1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# *\n"},
      {"captures and promotion", "e2e4 d7d5 e4d5 c7c6 d5c6 g8f6 c6b7 e7e6 b7a8q", kPgnModeStandard,
       "1. e4 d5 2. exd5 c6 3. dxc6 Nf6 4. cxb7 e6 5. bxa8=Q *\n"},
      {"stamp and marks in own mode", "e2e4 %S01/02/1998 %D e7e5", kPgnModeOwn,
       "1. e4\n%S01/02/1998\n\n%D\ne5 *\n"},
      {"highlights as signed numbers", "e2e4 %C-9223372036854775808 %B5", kPgnModeOwn,
       "1. e4\n%C-9223372036854775808\n%B5\n*\n"},
      {"marks left out in standard mode", "e2e4 %S01/02/1998 %D %C5 %A52,36; {c} e7e5",
       kPgnModeStandard, "1. e4 {c} 1... e5 *\n"},
      {"reduced mode keeps only the main line and the start comment",
       "{Notes} e2e4 $1 {a comment} ( d2d4 ) e7e5 $14 %D", kPgnModeReduced,
       "{Notes}\n1. e4 e5 *\n"},
      {"a long comment starts a new line and is cut at 80", "e2e4 {" + longWord + "}", kPgnModeOwn,
       "1. e4\n{" + longWord.substr(0, 79) + "\n" + longWord.substr(79) + "} *\n"},
  };
  for (const MovetextCase& c : cases) {
    CGameHeader header;
    CGameRecord record;
    BuildGame(record, c.moves);
    EXPECT_EQ(Movetext(WriteToMemory(header, record, c.mode)), c.expected) << c.name;
  }
}

TEST(PgnWriterMovetext, ArrowsSplitAtTwelvePerLine) {
  struct Case {
    int arrows;
    std::vector<int> perLine;
  };
  // Each full line takes 12 arrows and the last line takes the rest: 25 gives 12, 12 and 1.
  const std::vector<Case> cases = {
      {1, {1}}, {12, {12}}, {13, {12, 1}}, {14, {12, 2}}, {25, {12, 12, 1}}};
  for (const Case& c : cases) {
    std::string arrows = "%A";
    std::string expected;
    for (int i = 0; i < c.arrows; ++i)
      arrows += std::to_string(i) + "," + std::to_string(63 - i) + ";";
    // next runs on across the lines, so the split must neither lose nor repeat an arrow. With 13
    // arrows the first line ends with "11,52;" and the second is "%A12,51;".
    int next = 0;
    for (int count : c.perLine) {
      expected += "%A";
      for (int i = 0; i < count; ++i, ++next)
        expected += std::to_string(next) + "," + std::to_string(63 - next) + ";";
      expected += "\n";
    }
    CGameHeader header;
    CGameRecord record;
    BuildGame(record, "e2e4 " + arrows);
    EXPECT_EQ(Movetext(WriteToMemory(header, record, kPgnModeOwn)), "1. e4\n" + expected + "*\n")
        << c.arrows;
  }
}

TEST(PgnWriterMovetext, SetUpGameStartingWithBlack) {
  CGameHeader header;
  CGameRecord record;
  record.SetStartFromFen("4k3/8/8/8/8/8/8/4K2R b K - 0 30");
  BuildGame(record, "e8d7 h1h7 d7e6");
  // The FEN gives Black the move at number 30, so the first move needs "30...", and the number
  // goes up to 31 with White's reply.
  EXPECT_EQ(Movetext(WriteToMemory(header, record, kPgnModeOwn)), "30... Kd7 31. Rh7+ Ke6 *\n");
}

TEST(PgnWriterMovetext, ErrorNodesAreNotWritten) {
  CGameHeader header;
  CGameRecord record;
  BuildGame(record, "e2e4 e7e5");
  record.AddErrorNode(std::make_unique<CPgnError>());
  // The text is attached to the error node added just before, so the order of these two calls
  // matters. None of it may reach the output, which ends after the last valid move.
  record.AppendTextToLastError("Zz9 Nf6");
  EXPECT_EQ(Movetext(WriteToMemory(header, record, kPgnModeOwn)), "1. e4 e5 *\n");
}

TEST(PgnWriterGame, FailedOpenWritesNothingAndKeepsTheHeader) {
  CGameHeader header;
  CGameRecord record;
  CPgnWriter writer;
  EXPECT_EQ(writer.WriteGame(header, record, "/nonexistent-folder/game.pgn", kPgnModeOwn),
            kPgnWriteOpenFailed);
  EXPECT_EQ(writer.LastError(), ENOENT);
  EXPECT_FALSE(writer.LastErrorText().empty());
  // The file has to be opened before the header is completed; otherwise the default "?" would
  // already be stored here.
  EXPECT_EQ(header.Field(EHeaderField::Event), "");
}

}  // namespace
}  // namespace tarvolen

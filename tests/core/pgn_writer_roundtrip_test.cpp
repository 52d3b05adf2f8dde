/*
 * Writes games with CPgnWriter, reads the text back with CPgnReader and compares the copy with the
 * original. ReadGames loads originals and copies alike, and ExpectSameGame walks two records side
 * by side, told by a Kept value what the mode used for writing carries over. Some tests go through
 * a TempFile, others take the text straight from the writer. Games come from two PGN files, from
 * short PGN strings or from BuildGame's coordinate moves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "gameio/pgnwriter.h"
#include "pgn/gameheader.h"
#include "pgn/pgntokenizer.h"
#include "pgn_writer_games.h"
#include "testfiles.h"

namespace tarvolen {
namespace {

const std::string kAnnotated = test::FixturePath("pgn/writer/annotated.pgn");
const std::string kClassics = test::DataPath("classics.pgn");

// The record sits behind a pointer, so moving a Game into a vector leaves the record at its
// address. The pointer also makes Game move-only.
struct Game {
  CGameHeader header;
  std::unique_ptr<CGameRecord> record = std::make_unique<CGameRecord>();
};

// Every game of a PGN file, read in order.
std::vector<Game> ReadGames(const std::string& path) {
  std::vector<Game> games;
  CPgnTokenizer tokenizer;
  EXPECT_TRUE(tokenizer.Open(path)) << path;
  while (true) {
    Game game;
    // Each game gets its own reader, while the tokenizer outside the loop carries the place in the
    // file from one game to the next.
    CPgnReader reader(game.header, *game.record);
    reader.ReadGame(tokenizer);
    // A read that met no tokens marks the end of the file. This test comes before the error check
    // and the push, so the empty Game made for that last round is neither checked nor returned.
    if (!reader.SawTokens()) break;
    EXPECT_FALSE(game.record->HasErrors()) << path << " game " << games.size();
    games.push_back(std::move(game));
  }
  return games;
}

// An empty game file in a folder of its own, removed at the end.
class TempFile {
 public:
  TempFile() { test::WriteFile(Path(), ""); }
  std::string Path() const { return m_folder.Path("game.pgn"); }

 private:
  test::CTempFolder m_folder;
};

// What survives a mode: the own mode keeps everything, the standard mode
// loses the program's own marks, the reduced mode keeps the main line.
struct Kept {
  // Cases fill the fields by position, as in {true, true, false}, so the order of the three must
  // stay.
  bool variations;
  bool annotations;  // comments after moves and glyphs
  bool marks;        // stamps, diagram marks, highlights, arrows
};

std::string Describe(const CGameNode* node) {
  return "node " + std::to_string(node->Number()) + " type " + std::to_string(static_cast<int>(node->m_type));
}

// Walks both games in text order and compares what the mode keeps.
void ExpectSameGame(const CGameRecord& expected, const CGameRecord& actual, const Kept& kept,
                    const std::string& label) {
  // The filter applies to the expected game alone. With variations off, a variation node left in
  // the copy therefore makes the counts differ instead of being skipped on both sides.
  std::vector<const CGameNode*> want;
  for (const CGameNode& node : expected.TextOrder()) {
    if (!kept.variations && node.m_depth > 0) continue;
    want.push_back(&node);
  }
  std::vector<const CGameNode*> got;
  for (const CGameNode& node : actual.TextOrder()) got.push_back(&node);
  // Fatal, since the loop indexes got with positions from want. A fatal failure leaves just this
  // function; the calling test goes on.
  ASSERT_EQ(got.size(), want.size()) << label;
  for (size_t i = 0; i < want.size(); ++i) {
    const CPosition& a = want[i]->m_position;
    const CPosition& b = got[i]->m_position;
    const std::string where = label + ", " + Describe(want[i]);
    ASSERT_EQ(got[i]->m_type, want[i]->m_type) << where;
    EXPECT_EQ(got[i]->m_depth, want[i]->m_depth) << where;
    EXPECT_EQ(std::memcmp(a.m_board, b.m_board, sizeof a.m_board), 0) << where;
    EXPECT_EQ(b.m_from, a.m_from) << where;
    EXPECT_EQ(b.m_to, a.m_to) << where;
    EXPECT_EQ(b.m_ply, a.m_ply) << where;
    EXPECT_EQ(b.m_status, a.m_status) << where;
    // The comment before the first move belongs to the root and has to survive in the reduced mode
    // too, unlike comments on moves.
    const bool root = want[i]->m_type == GameNodeType::kRoot;
    if (kept.annotations || root) {
      EXPECT_EQ(b.m_comment, a.m_comment) << where;
    } else {
      EXPECT_EQ(b.m_comment, "") << where;
    }
    EXPECT_EQ(b.m_glyph, kept.annotations ? a.m_glyph : 0) << where;
    if (kept.marks) {
      EXPECT_EQ(b.m_stamp, a.m_stamp) << where;
      EXPECT_EQ(b.m_diagramMark, a.m_diagramMark) << where;
      EXPECT_EQ(b.m_highlightSet1, a.m_highlightSet1) << where;
      EXPECT_EQ(b.m_highlightSet2, a.m_highlightSet2) << where;
      ASSERT_EQ(b.m_arrows.size(), a.m_arrows.size()) << where;
      for (size_t k = 0; k < a.m_arrows.size(); ++k) {
        EXPECT_EQ(b.m_arrows[k].m_from, a.m_arrows[k].m_from) << where;
        EXPECT_EQ(b.m_arrows[k].m_to, a.m_arrows[k].m_to) << where;
      }
    } else {
      EXPECT_EQ(b.m_stamp, "") << where;
      EXPECT_EQ(b.m_diagramMark, 0) << where;
      EXPECT_EQ(b.m_highlightSet1, 0u) << where;
      EXPECT_TRUE(b.m_arrows.empty()) << where;
    }
  }
}

TEST(PgnWriterRoundTrip, ReadWriteReadKeepsTheGame) {
  struct Case {
    const char* name;
    int mode;
    Kept kept;
  };
  const std::vector<Case> cases = {
      {"own", kPgnModeOwn, {true, true, true}},
      {"standard", kPgnModeStandard, {true, true, false}},
      {"reduced", kPgnModeReduced, {false, false, false}},
  };
  for (const std::string& path : {kAnnotated, kClassics}) {
    std::vector<Game> originals = ReadGames(path);
    // An empty list would let the loops below pass without comparing a thing.
    ASSERT_FALSE(originals.empty()) << path;
    for (const Case& c : cases) {
      for (size_t g = 0; g < originals.size(); ++g) {
        const std::string label = path + " game " + std::to_string(g) + " " + c.name;
        Game& original = originals[g];
        // Reduced games from a set-up position cannot be read back.
        if (c.mode == kPgnModeReduced && !original.header.Field(EHeaderField::Fen).empty())
          continue;
        TempFile file;
        CPgnWriter writer;
        writer.SetBoardReversed(original.header.Field(EHeaderField::OwnSide) == "1");
        ASSERT_EQ(writer.WriteGame(original.header, *original.record, file.Path(), c.mode), 0)
            << label;
        std::vector<Game> copies = ReadGames(file.Path());
        ASSERT_EQ(copies.size(), 1u) << label;
        ExpectSameGame(*original.record, *copies[0].record, c.kept, label);
        // The seven standard PGN tags are compared in each mode. Custom tags, annotator and FEN
        // are checked further down for the own and standard modes.
        for (EHeaderField field :
             {EHeaderField::Event, EHeaderField::Site, EHeaderField::Date, EHeaderField::Round,
              EHeaderField::White, EHeaderField::Black, EHeaderField::Result}) {
          EXPECT_EQ(copies[0].header.Field(field), original.header.Field(field)) << label;
        }
        if (c.mode != kPgnModeReduced) {
          EXPECT_EQ(copies[0].header.CustomTags(), original.header.CustomTags()) << label;
          EXPECT_EQ(copies[0].header.Field(EHeaderField::Annotator),
                    original.header.Field(EHeaderField::Annotator))
              << label;
          EXPECT_EQ(copies[0].header.Field(EHeaderField::Fen),
                    original.header.Field(EHeaderField::Fen))
              << label;
        }
      }
    }
  }
}

TEST(PgnWriterRoundTrip, OwnModeTextIsStableAndKeepsBytes) {
  std::vector<Game> originals = ReadGames(kAnnotated);
  ASSERT_EQ(originals.size(), 3u);
  // Tag values and comments come back byte for byte, escapes included.
  EXPECT_EQ(originals[0].header.Field(EHeaderField::Event), "Caf\xe9 Championship \"Rapid\"");
  for (Game& original : originals) {
    CPgnWriter writer;
    ASSERT_EQ(writer.WriteGame(original.header, *original.record, "", kPgnModeOwn), 0);
    // Taken as a string of its own, since the same writer produces the second text that is
    // compared with it.
    const std::string first = writer.TakeText();
    Game copy;
    CPgnReader reader(copy.header, *copy.record);
    reader.LoadGameFromText(first);
    ASSERT_EQ(writer.WriteGame(copy.header, *copy.record, "", kPgnModeOwn), 0);
    EXPECT_EQ(writer.Text(), first);
  }
  CPgnWriter writer;
  ASSERT_EQ(writer.WriteGame(originals[0].header, *originals[0].record, "", kPgnModeOwn), 0);
  const std::string& text = writer.Text();
  // In the text a quote inside a value has a backslash before it, while the \xe9 byte stays a
  // single byte.
  EXPECT_NE(text.find("[Event \"Caf\xe9 Championship \\\"Rapid\\\"\"]\n"), std::string::npos);
  EXPECT_NE(text.find("[Site \"Z\xc3\xbcrich\"]\n"), std::string::npos);
  // Four backslashes in this literal are two in the text, which stand for one in the tag value.
  EXPECT_NE(text.find("[Annotator \"Dravin \\\\ Co\"]\n"), std::string::npos);
  EXPECT_NE(text.find("{Start comment with a caf\xe9 byte and an \xc3\xbc in UTF-8}"),
            std::string::npos);
}

// The game e4 (c4) e5 with every kind of mark, and n arrows on e4.
void ExpectMarksComeBack(int arrowCount) {
  // Builds one %A mark with arrowCount arrows: 0,63; then 1,62; and so on, so twelve end at 11,52
  // and fourteen at 13,50. Different pairs let a lost or misplaced arrow show up. The count must
  // not pass 64, after which 63 - i turns negative.
  std::string arrows = "%A";
  for (int i = 0; i < arrowCount; ++i)
    arrows += std::to_string(i) + "," + std::to_string(63 - i) + ";";
  Game original;
  writertest::BuildGame(*original.record, "e2e4 %S01/02/1998 %D %C-1 %B9 " + arrows +
                                              " ( c2c4 %D %A1,2; ) e7e5 %Sstamp");
  CPgnWriter writer;
  ASSERT_EQ(writer.WriteGame(original.header, *original.record, "", kPgnModeOwn), 0);
  Game copy;
  CPgnReader reader(copy.header, *copy.record);
  EXPECT_EQ(reader.LoadGameFromText(writer.Text()), 0);
  ExpectSameGame(*original.record, *copy.record, {true, true, true},
                 std::to_string(arrowCount) + " arrows");
}

TEST(PgnWriterRoundTrip, MarksOfEveryKindComeBack) { ExpectMarksComeBack(12); }

// More than twelve arrows take a second "%A" line, and the reader lets the
// second line replace the first instead of adding to it: the first twelve
// arrows are lost on reading. Enable once the reader adds them up.
TEST(PgnWriterRoundTrip, MoreThanTwelveArrowsComeBack) { ExpectMarksComeBack(14); }

TEST(PgnWriterRoundTrip, BracesAndLineBreaksInsideAnnotationsKeepTheGame) {
  Game original;
  writertest::BuildGame(*original.record, "e2e4 ( d2d4 ) e7e5 g1f3");
  CGameNode* e4 = original.record->Root()->m_next;
  // PGN has no escape for a closing brace inside a brace comment. Written as it stands, it would
  // end the comment and let 1. d4 be read as moves, so the checks below expect a closing
  // parenthesis in its place.
  original.record->Root()->m_position.m_comment = "before } 1. d4";
  e4->m_position.m_comment = "the idea } 2. Ke2 fails";
  e4->m_position.m_stamp = "two\nlines";
  // The same links are followed in the copy below, so the comment must come back on the matching
  // node of the variation.
  e4->m_nextAlt->m_next->m_next->m_position.m_comment = "after }";
  CPgnWriter writer;
  ASSERT_EQ(writer.WriteGame(original.header, *original.record, "", kPgnModeOwn), 0);
  Game copy;
  CPgnReader reader(copy.header, *copy.record);
  EXPECT_EQ(reader.LoadGameFromText(writer.Text()), 0) << writer.Text();
  // The three plies are e4, e5 and Nf3. Another count would mean that comment text was taken for
  // moves or cut the line short.
  EXPECT_EQ(copy.record->MainLinePlyCount(), 3);
  const CGameNode* copyE4 = copy.record->Root()->m_next;
  ASSERT_NE(copyE4, nullptr);
  EXPECT_EQ(copy.record->Root()->m_position.m_comment, "before ) 1. d4");
  EXPECT_EQ(copyE4->m_position.m_comment, "the idea ) 2. Ke2 fails");
  EXPECT_EQ(copyE4->m_position.m_stamp, "two lines");
  ASSERT_NE(copyE4->m_nextAlt, nullptr);
  EXPECT_EQ(copyE4->m_nextAlt->m_next->m_next->m_position.m_comment, "after )");
}

// A move keeps every glyph the text gave it, in order, and the last one
// read stays the glyph the windows show.
TEST(PgnWriterRoundTrip, EveryGlyphOfAMoveIsWrittenBack) {
  struct Row {
    const char* read;
    int shown;
    const char* written;
  };
  // A suffix sign is kept when it is the first glyph of the move. After another glyph it becomes a
  // number: in $23 ! the sign ! is glyph 1 and comes out as $1.
  const std::vector<Row> rows = {
      {"1. e4?? $23 e5", 23, "1. e4?? $23 e5 *"},
      {"1. e4 $23 $14 e5", 14, "1. e4 $23 $14 e5 *"},
      {"1. e4 $23 ! e5", 1, "1. e4 $23 $1 e5 *"},
      {"1. e4!? $1 e5", 1, "1. e4!? $1 e5 *"},
      {"1. e4! e5", 1, "1. e4! e5 *"},
  };
  for (const Row& row : rows) {
    Game game;
    CPgnReader reader(game.header, *game.record);
    ASSERT_EQ(reader.LoadGameFromText(row.read), 0) << row.read;
    EXPECT_EQ(game.record->Root()->m_next->m_position.m_glyph, row.shown) << row.read;
    CPgnWriter writer;
    ASSERT_EQ(writer.WriteGame(game.header, *game.record, "", kPgnModeStandard), 0);
    const std::string text = writer.Text();
    const size_t movetext = text.find("\n\n");
    ASSERT_NE(movetext, std::string::npos) << text;
    // Skips the two line feeds after the tags and drops the last character, the closing line feed.
    // With movetext at 100 and the 11 characters of 1. e4! e5 *, the text is 114 long and the
    // length comes to 114 - 100 - 3 = 11.
    EXPECT_EQ(text.substr(movetext + 2, text.size() - movetext - 3), row.written) << row.read;
  }
}

TEST(PgnWriterRoundTrip, SavingOverTheSourceFile) {
  TempFile file;
  const std::string classics = test::ReadFile(kClassics);
  // Cuts the file after its first game. The search starts at 10 to pass the first Event tag, and
  // the + 1 keeps the line feed before the second. With no second tag, npos + 1 wraps to 0, the
  // file would be empty and the count below would fail.
  test::WriteFile(file.Path(), classics.substr(0, classics.find("\n[Event", 10) + 1));
  std::vector<Game> games = ReadGames(file.Path());
  ASSERT_EQ(games.size(), 1u);
  CPgnWriter writer;
  ASSERT_EQ(writer.WriteGame(games[0].header, *games[0].record, file.Path(), kPgnModeOwn), 0);
  const std::string saved = test::ReadFile(file.Path());
  // With a start position of 0, rfind can match only at the front, so this asks whether the text
  // begins with an Event tag.
  EXPECT_EQ(saved.rfind("[Event ", 0), 0u);
  EXPECT_EQ(saved.find("[Event ", 1), std::string::npos)
      << "the file holds one game, not an appended copy";
  std::vector<Game> again = ReadGames(file.Path());
  ASSERT_EQ(again.size(), 1u);
  ExpectSameGame(*games[0].record, *again[0].record, {true, true, true}, "saved over its source");
}

}  // namespace
}  // namespace tarvolen

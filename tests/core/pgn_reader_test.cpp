/*
 * Pins down how PGN text becomes a header and a record, mostly through tables of short samples. A
 * sample goes through LoadGameFromText, or through ReadGame when one tokenizer holds several
 * games, and Describe writes the resulting tree as one line to compare. Later tests look at single
 * fields instead: the error record, tags, escape lines and set-up positions. Moves are played on a
 * board as they are read, so a sample has to be legal chess up to the point where an error is
 * expected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chess/chessdefs.h"
#include "chess/notation.h"
#include "chess/san.h"
#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "pgn/gameheader.h"
#include "pgn_reader_support.h"

namespace tarvolen {
namespace {

// In the expected game $n is a glyph, braces hold a comment, parentheses a variation, and
// <code:text> an error with the text it kept.
struct ReadCase {
  const char* name;
  std::string pgn;
  std::string game;  // Describe() of the record
  std::vector<int> errors = {};
};

void RunReadCases(const std::vector<ReadCase>& cases) {
  for (const ReadCase& c : cases) {
    CGameHeader header;
    CGameRecord record;
    CPgnReader reader(header, record);
    const int result = reader.LoadGameFromText(c.pgn);
    EXPECT_EQ(Describe(record), c.game) << c.name;
    EXPECT_EQ(ErrorCodes(record), c.errors) << c.name;
    // The load returns 1 for any number of errors, not their count: the sample with two bad
    // variations gives 1 as well.
    EXPECT_EQ(result, c.errors.empty() ? 0 : 1) << c.name;
    EXPECT_EQ(record.VariationDepth(), 0) << c.name;
  }
}

TEST(PgnReader, ReadsMovesCommentsAndGlyphs) {
  // Move numbers are not checked, so "1... Nc6" is taken as the second Black move. Glyphs are
  // stored as numbers: ! is 1, and $300 becomes 300 - 256 = 44. One glyph is kept for a move, the
  // latest, and three marks set it back to none. A line comment runs to the line end, which is why
  // e5 on the next line is still read.
  RunReadCases({
      {"plain moves", "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *", "e4 e5 Nf3 Nc6 Bb5 a6"},
      {"move numbers and dots are optional", "e4 e5 Nf3 1... Nc6", "e4 e5 Nf3 Nc6"},
      {"castling both ways and with zeros",
       "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O d6 5. d3 Bg4 6. Nc3 Qd7 7. Be3 0-0-0",
       "e4 e5 Nf3 Nc6 Bc4 Bc5 O-O d6 d3 Bg4 Nc3 Qd7 Be3 O-O-O"},
      {"check and mate marks are their own tokens", "1. f3 e5 2. g4 Qh4#", "f3 e5 g4 Qh4"},
      {"en passant and promotion", "1. e4 d5 2. e5 f5 3. exf6 g6 4. fxe7 Nf6 5. exf8=Q+ Rxf8",
       "e4 d5 e5 f5 exf6 g6 fxe7 Nf6 exf8=Q Rxf8"},
      {"promotion written without =", "[FEN \"8/4P3/8/8/8/8/k7/4K3 w - - 0 1\"] 1. e8Q Kb2 2. Qe5+",
       "e8=Q Kb2 Qe5"},
      {"comment before the first move goes to the start", "{Start} 1. e4", "{Start} e4"},
      {"two comments after a move are joined by one space", "1. e4 {one} {two} e5", "e4 {one two} e5"},
      {"line ends inside a comment become spaces", "1. e4 {one\r\ntwo\nthree} e5", "e4 {one two three} e5"},
      {"a parenthesis inside a comment is text", "1. e4 {see (1. d4)} e5", "e4 {see (1. d4)} e5"},
      {"suffix glyph", "1. e4! e5?", "e4$1 e5$2"},
      {"glyph number equals its suffix", "1. e4 $1 e5 $2", "e4$1 e5$2"},
      {"glyph number is taken modulo 256", "1. e4 $300", "e4$44"},
      {"three marks clear the glyph", "1. e4! !!!", "e4"},
      {"a later glyph replaces an earlier one", "1. e4 !? $14", "e4$14"},
      {"every suffix", "1. e4 !! e5 ?? 2. Nf3 !? Nc6 ?!", "e4$3 e5$4 Nf3$5 Nc6$6"},
      {"results in the movetext change nothing", "1. e4 1-0 e5 0-1 2. Nf3 1/2-1/2", "e4 e5 Nf3"},
      {"evaluation symbols, line comments and unknown words are skipped",
       "1. e4 += ; a comment\ne5 -/+ \"stray\" Zz 2. Nf3", "e4 e5 Nf3"},
      {"a ) without its ( is passed over", "1. e4 ) e5", "e4 e5"},
  });
}

TEST(PgnReader, ReadsVariations) {
  // A variation starts from the position before the last move read: in "2. Nf3 (2. f4 exf4) Nc6",
  // f4 stands in for Nf3, and Nc6 then follows Nf3 again. Where a comment goes depends on what
  // comes before it. Straight after ")" it belongs to the variation's end node, but a move number
  // in between gives it to the current move. A glyph goes to the current move even straight after
  // ")".
  RunReadCases({
      {"two variations of one move", "1. e4 (1. d4 d5) (1. c4) e5", "e4 ( d4 d5 ) ( c4 ) e5"},
      {"variation of a Black move", "1. e4 e5 (1... c5 2. Nf3) 2. Nf3", "e4 e5 ( c5 Nf3 ) Nf3"},
      {"nested variations", "1. e4 e5 (1... c5 2. Nf3 (2. Nc3 Nc6 (2... d6)) d6) 2. Nf3",
       "e4 e5 ( c5 Nf3 ( Nc3 Nc6 ( d6 ) ) d6 ) Nf3"},
      {"comment right after ) goes to the variation's end", "1. e4 (1. d4) {after} e5 {move}",
       "e4 ( d4 ) {after} e5 {move}"},
      {"comment at the start of a variation", "1. e4 ({Or} 1. d4) e5", "e4 ( {Or} d4 ) e5"},
      {"comment after a variation's last move", "1. e4 (1. d4 {inside}) e5", "e4 ( d4 {inside} ) e5"},
      {"glyph after a variation goes to the current move", "1. e4 (1. d4) $2", "e4$2 ( d4 )"},
      {"a move number after ) gives the next comment to the move", "1. e4 e5 (1... c5) 2. {move} Nf3",
       "e4 e5 {move} ( c5 ) Nf3"},
      {"a variation on the next line starts before the move it replaces", "1. e4 e5 2. Nf3\n(2. f4 exf4) Nc6",
       "e4 e5 Nf3 ( f4 exf4 ) Nc6"},
      {"variations after a comment, after a nested one and after a closed one",
       "1. e4 e5 2. Nf3 {good} (2. Nc3 Nf6 (2... Nc6 3. Bc4)) (2. Bc4 Bc5) Nc6",
       "e4 e5 Nf3 {good} ( Nc3 Nf6 ( Nc6 Bc4 ) ) ( Bc4 Bc5 ) Nc6"},
  });
}

// Code 36 is a move that cannot be played, 35 one that fits two pieces, 32 one whose text cannot
// be read as a move, 41 a malformed token and 42 a variation with no move to replace.
TEST(PgnReader, RecordsErrorsAndKeepsTheText) {
  // An error on the main line ends the reading of moves, and the rest is kept as text up to a
  // result, the next tag or the end. In a variation the text runs to the parenthesis that closes
  // it, with inner pairs counted, so "Ke7 (1... d5) Nf6" stays whole and the enclosing line goes
  // on. In "1. Pe4 e5" the first word is skipped, so e5 is tried as White's move and fails. Nd2 is
  // ambiguous because the knights on b1 and f3 both reach d2.
  RunReadCases({
      {"illegal move on the main line keeps the rest as text", "1. e4 e5 2. Ke3 Nf6 3. d4 *",
       "e4 e5 <36:Ke3 Nf6 3. d4 >", {36}},
      {"main-line error runs to the end of the input", "1. e4 e5 2. Ke3 Nf6",
       "e4 e5 <36:Ke3 Nf6>", {36}},
      {"error inside a variation resumes after it", "1. e4 (1. d4 d5 2. Ke3 Nf6) (1. c4) e5",
       "e4 ( d4 d5 <36:Ke3 Nf6> ) ( c4 ) e5", {36}},
      {"nested parentheses while skipping a variation",
       "1. e4 (1. d4 Ke7 (1... d5) Nf6) e5 2. Nf3", "e4 ( d4 <36:Ke7 (1... d5) Nf6> ) e5 Nf3", {36}},
      {"error in a nested variation resumes in the enclosing one",
       "1. e4 e5 (1... c5 2. Nf3 (2. Ke3) d6) 2. Nf3", "e4 e5 ( c5 Nf3 ( <36:Ke3> ) d6 ) Nf3", {36}},
      {"two errors in two variations", "1. e4 (1. Ke2) (1. Kd2) e5", "e4 ( <36:Ke2> ) ( <36:Kd2> ) e5",
       {36, 36}},
      {"a pawn move with a leading P is skipped and the next move fails", "1. Pe4 e5 2. Nf3",
       "<36:e5 2. Nf3>", {36}},
      {"malformed move", "1. e4 exd5=Q=R", "e4 <41:exd5=Q=R>", {41}},
      {"ambiguous move", "1. d4 d5 2. Nf3 e6 3. Nd2", "d4 d5 Nf3 e6 <35:Nd2>", {35}},
      {"a capture with promotion needs its =", "1. e4 d5 2. e5 f5 3. exf6 g6 4. fxe7 Nf6 5. exf8Q+",
       "e4 d5 e5 f5 exf6 g6 fxe7 Nf6 <32:exf8Q+>", {32}},
      {"variation before the first move", "(1. d4) 1. e4", "<42:(1. d4>", {42}},
      {"variation at the start of a variation", "1. e4 ((1. d4)) e5", "e4 ( <42:(1. d4> ) e5", {42}},
      {"a result ends the skipped text", "1. e4 Ke7 2. d4 1-0 {after}", "e4 <36:Ke7 2. d4 >", {36}},
      {"no en passant where no pawn has passed", "[FEN \"4k3/8/8/8/8/8/3P4/4K3 w - e3 0 1\"] 1. dxe3",
       "<36:dxe3>", {36}},
  });
}

TEST(PgnReader, FillsTheErrorRecord) {
  const std::string pgn = "[Event \"E\"]\n\n1. e4 e5 2. Nf3 Ke6 3. d4\n\n[Event \"Next\"]";
  CGameHeader header;
  CGameRecord record;
  CPgnReader reader(header, record);
  ASSERT_EQ(reader.LoadGameFromText(pgn), 1);
  ASSERT_EQ(record.Errors().size(), 1u);
  // The record owns the error and this is only a reference, so it must not be used once the record
  // is reset or gone.
  const CPgnError& error = *record.Errors()[0];
  EXPECT_EQ(error.m_code, 36);
  EXPECT_EQ(error.m_reason, "SAN move is bad");
  EXPECT_EQ(error.m_playerToMove, "Black");
  // The last move made, 2. Nf3, gives the number, although the failing move is Black's.
  EXPECT_EQ(error.m_moveNumber, "2.");
  EXPECT_EQ(error.m_textInError, "Ke6");
  EXPECT_EQ(error.m_tokenStart, pgn.find("Ke6"));
  EXPECT_EQ(error.m_tokenLength, 3u);
  // The skipped text ends where the next tag begins, so the offset is that of its bracket.
  EXPECT_EQ(error.m_gameEnd, pgn.find("[Event \"Next\""));
  EXPECT_TRUE(error.m_fromText);
  EXPECT_EQ(error.m_sourceText, pgn);
  // Files and ranks count from 0, so (5, 2) is f3 and (4, 6) is e7. The board is the position
  // before the failing move.
  EXPECT_EQ(error.m_board[SquareAt(5, 2)], EPiece::kWhiteKnight) << "the board holds White's knight on f3";
  EXPECT_EQ(error.m_board[SquareAt(4, 6)], EPiece::kEmpty) << "and Black's pawn has left e7";
  EXPECT_EQ(record.FirstErrorRecord(), &error);
  // The node keeps all the skipped text, while m_textInError has just the failing token. The two
  // spaces at the end are the two line ends before the next tag.
  EXPECT_EQ(record.LastError()->m_position.m_comment, "Ke6 3. d4  ");
}

TEST(PgnReader, NamesThePlayerWhoseMoveFailed) {
  // The player is the one to move in the position where reading failed, so after 1. e4 e5 it is
  // White again.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1. Ke2", "White"}, {"1. e4 e5 2. Ke3", "White"}, {"1. e4 Kd7", "Black"}, {"1. e4 e5=Q=R", "White"}};
  for (const auto& [pgn, player] : cases) {
    CGameHeader header;
    CGameRecord record;
    CPgnReader(header, record).LoadGameFromText(pgn);
    ASSERT_EQ(record.Errors().size(), 1u) << pgn;
    EXPECT_EQ(record.Errors()[0]->m_playerToMove, player) << pgn;
  }
}

struct TagCase {
  const char* name;
  std::string pgn;
  EHeaderField field;
  std::string value;
};

TEST(PgnReader, ReadsTagsIntoTheHeader) {
  // A rating tag fills two fields: "WhiteElo" gives the number to the rating and "Elo" to the
  // rating system. An escaped quote is part of the value, but a bare one ends it, so "Al "Bo" Cy"
  // leaves "Al " with its space.
  const std::vector<TagCase> cases = {
      {"Event", "[Event \"Galaxy Open\"]", EHeaderField::Event, "Galaxy Open"},
      {"names ignore case", "[site \"Linares\"]", EHeaderField::Site, "Linares"},
      {"SetUp fills Setup", "[SetUp \"1\"]", EHeaderField::Setup, "1"},
      {"Result tag gives the result, not the movetext", "[Result \"1-0\"] 1. e4 0-1", EHeaderField::Result, "1-0"},
      {"Result defaults to *", "1. e4", EHeaderField::Result, "*"},
      {"WhiteElo sets the rating", "[WhiteElo \"2620\"]", EHeaderField::WhiteRating, "2620"},
      {"WhiteElo sets the system", "[WhiteElo \"2620\"]", EHeaderField::WhiteRatingSystem, "Elo"},
      {"BlackUSCF sets the system", "[BlackUSCF \"2100\"]", EHeaderField::BlackRatingSystem, "USCF"},
      {"own tag", "[Tarvolen \"TARVOLEN 1.0\"]", EHeaderField::OwnTag, "TARVOLEN 1.0"},
      {"own side tag", "[TarvolenSide \"1\"]", EHeaderField::OwnSide, "1"},
      {"escapes are undone", "[Annotator \"A \\\"B\\\"\"]", EHeaderField::Annotator, "A \"B\""},
      {"an unescaped quote ends the value", "[White \"Al \"Bo\" Cy\"]", EHeaderField::White, "Al "},
      {"Latin-1 bytes stay", "[White \"M\xFCller\"]", EHeaderField::White, "M\xFCller"},
      {"UTF-8 bytes stay", "[Black \"M\xC3\xBCller\"]", EHeaderField::Black, "M\xC3\xBCller"},
  };
  for (const TagCase& c : cases) {
    CGameHeader header;
    CGameRecord record;
    CPgnReader(header, record).LoadGameFromText(c.pgn);
    EXPECT_EQ(header.Field(c.field), c.value) << c.name;
  }
}

TEST(PgnReader, KeepsOtherTagsInOrder) {
  CGameHeader header;
  CGameRecord record;
  CPgnReader(header, record)
      .LoadGameFromText("[Zeta \"1\"][Alpha \"2\"][zeta \"3\"][Event\"x\"][Variant \"Standard\"]");
  // A repeated name, in any case, replaces the value but keeps the place and spelling of the
  // first, so zeta's 3 lands in Zeta. A tag name runs up to white space or the bracket's end, so
  // [Event"x"] yields a name with the quotes in it.
  std::vector<CTagPair> expected = {{"Zeta", "3"}, {"Alpha", "2"}, {"Event\"x\"", "x"}, {"Variant", "Standard"}};
  EXPECT_EQ(header.CustomTags(), expected);
  EXPECT_EQ(header.Field(EHeaderField::Event), "") << "a name run into its quote fills no field";
}

// Replay reads every game into one header and one record, cleared between
// games, which keep their storage (comments' among it): each game must read
// as it does into fresh ones.
TEST(PgnReader, AHeaderAndRecordUsedAgainReadEachGameAsFreshOnesDo) {
  const std::string longComment(200, 'x');
  // The order matters: long comments come first, then short ones, then none, so text left over
  // from an earlier game would show up in a later one. The names, ratings and custom tags also
  // differ from game to game.
  const std::vector<std::string> games = {
      "[White \"A long name of the first player\"][Zeta \"1\"] 1. e4 {" + longComment + "} e5 (1... c5 {" +
          longComment + "}) 2. Nf3 {" + longComment + "} *",
      "[White \"Bo\"] {Start} 1. d4 {short} d5 (1... Nf6 {in} 2. c4) {after} 2. c4 {" + longComment + " more} *",
      "1. c4 {a} {b} e5 *",
      "[Black \"Cy\"][Annotator \"A \\\"B\\\"\"] 1. e4 *",
  };
  CGameHeader header;
  CGameRecord record;
  for (const std::string& pgn : games) {
    // Both are cleared before each load; the load is not relied on to empty what an earlier game
    // left.
    header.Clear();
    record.Reset();
    CPgnReader(header, record).LoadGameFromText(pgn);
    CGameHeader freshHeader;
    CGameRecord freshRecord;
    CPgnReader(freshHeader, freshRecord).LoadGameFromText(pgn);
    EXPECT_EQ(Describe(record), Describe(freshRecord)) << pgn;
    for (int field = 0; field < CGameHeader::kFieldCount; ++field) {
      EXPECT_EQ(header.Field(static_cast<EHeaderField>(field)), freshHeader.Field(static_cast<EHeaderField>(field)))
          << pgn << " field " << field;
    }
    EXPECT_EQ(header.CustomTags(), freshHeader.CustomTags()) << pgn;
  }
}

struct BoundaryCase {
  const char* name;
  std::string pgn;
  std::string firstGame;
  std::string secondGame;  // empty: there is none
};

// Where one game ends and the next begins.
TEST(PgnReader, FindsTheEndOfAGame) {
  // A tag after moves opens the next game, except that a game which began without tags takes the
  // first tag section it meets as its own. A second Event tag opens a new game even with no move
  // in between, which leaves the first one empty. A result changes nothing.
  const std::vector<BoundaryCase> cases = {
      {"tag section, moves, tag section", "[Event \"A\"] 1. e4 [Event \"B\"] 1. d4", "e4", "d4"},
      {"moves before any tag take the following tag section",
       "1. e4 e5 [Event \"A\"][Site \"S\"] 2. Nf3 [Event \"B\"] 1. d4", "e4 e5 Nf3", "d4"},
      {"two Event tags with no move between", "[Event \"A\"][Event \"B\"] 1. d4", "", "d4"},
      {"a result does not end a game", "[Event \"A\"] 1. e4 1-0 e5", "e4 e5", ""},
      {"an error ends the game at the next tag", "[Event \"A\"] 1. Ke2 e5 [Event \"B\"] 1. d4",
       "<36:Ke2 e5 >", "d4"},
  };
  for (const BoundaryCase& c : cases) {
    CPgnTokenizer tokenizer;
    // The tokenizer carries the place in the text from one ReadGame to the next, so it is shared
    // while header, record and reader are new for each game.
    tokenizer.SetText(c.pgn);
    std::vector<std::string> games;
    // No sample has more than two games. The limit makes a reader that never runs out of tokens
    // fail on the count instead of looping for ever.
    for (int i = 0; i < 5; ++i) {
      CGameHeader header;
      CGameRecord record;
      CPgnReader reader(header, record);
      reader.ReadGame(tokenizer);
      if (!reader.SawTokens()) break;
      games.push_back(Describe(record));
    }
    ASSERT_GE(games.size(), 1u) << c.name;
    EXPECT_EQ(games[0], c.firstGame) << c.name;
    EXPECT_EQ(games.size(), c.secondGame.empty() ? 1u : 2u) << c.name;
    if (games.size() > 1) {
      EXPECT_EQ(games[1], c.secondGame) << c.name;
    }
  }
}

TEST(PgnReader, MovesBeforeTagsGiveTheGameThoseTags) {
  CGameHeader header;
  CGameRecord record;
  CPgnReader(header, record).LoadGameFromText("1. e4 [Event \"A\"][Site \"S\"] 1... e5");
  EXPECT_EQ(Describe(record), "e4 e5");
  EXPECT_EQ(header.Field(EHeaderField::Event), "A");
  EXPECT_EQ(header.Field(EHeaderField::Site), "S");
}

TEST(PgnReader, ReadsEscapeLinesOnlyInItsOwnGames) {
  // %D sets the diagram mark, %S the stamp, %C and %B a highlight set each, and %A adds arrows to
  // the last move, here e4. The sets are 64-bit masks written as signed decimals: 68719476736 is
  // bit 36, and the lowest negative number is bit 63 alone. An unknown letter such as %X is passed
  // over.
  const std::string movetext =
      "\n1. e4\n%D\n%Smy stamp\n%C68719476736\n%B-9223372036854775808\n%A12,28;\n%A52,36;\n%X ignored\n e5";
  // The same lines are read under a foreign tag value as well, where they must leave no trace on
  // the move and no error.
  for (const bool own : {true, false}) {
    CGameHeader header;
    CGameRecord record;
    const std::string tags = own ? "[Tarvolen \"TARVOLEN 1.0\"]" : "[Tarvolen \"OTHER\"]";
    CPgnReader(header, record).LoadGameFromText(tags + movetext);
    EXPECT_EQ(Describe(record), "e4 e5");
    const CPosition& e4 = record.NodeOfNumber(1)->m_position;
    EXPECT_EQ(e4.m_diagramMark, own ? 1 : 0);
    EXPECT_EQ(e4.m_stamp, own ? "my stamp" : "");
    EXPECT_EQ(e4.m_highlightSet1, own ? std::uint64_t{1} << 36 : 0u);
    EXPECT_EQ(e4.m_highlightSet2, own ? std::uint64_t{1} << 63 : 0u);
    EXPECT_EQ(e4.m_arrows.size(), own ? 2u : 0u) << "arrow lines add up";
    if (own && e4.m_arrows.size() == 2) {
      EXPECT_EQ(e4.m_arrows[1], CArrow(52, 36));
    }
  }
}

TEST(PgnReader, PercentInsideALineIsNoEscape) {
  CGameHeader header;
  CGameRecord record;
  // The own tag is there, so escape lines are on, and it is only the place of %D within its line
  // that makes it a plain word to skip.
  CPgnReader(header, record).LoadGameFromText("[Tarvolen \"TARVOLEN 1.0\"] 1. e4 %D e5");
  EXPECT_EQ(Describe(record), "e4 e5");
  EXPECT_EQ(record.NodeOfNumber(1)->m_position.m_diagramMark, 0);
}

TEST(PgnReader, StartsFromAFenTag) {
  CGameHeader header;
  CGameRecord record;
  CPgnReader(header, record)
      .LoadGameFromText("[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 12\"]\n\n12... Kd7 13. e4 Kd6");
  EXPECT_EQ(Describe(record), "Kd7 e4 Kd6");
  // Plies count from 0 at White's first move, so Black to play at move 12 is 2 * 11 + 1 = 23.
  EXPECT_EQ(record.StartPosition().m_ply, 23);
  // e4 sets the half-move clock to 0 and Kd6 makes it 1. Black's move 13 brings the full-move
  // number to 14.
  EXPECT_EQ(record.CurrentPosition()->WriteFen(), "8/8/3k4/8/4P3/8/8/4K3 w - - 1 14");
}

TEST(PgnReader, StrictFenCheckOfAPastedPosition) {
  // With White to move an en-passant square has to be on the sixth rank, so e4 gives code 9. A FEN
  // with the placement field alone gives 8.
  const std::vector<std::pair<std::string, int>> cases = {
      {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", 0},
      {"4k3/8/8/8/8/8/4P3/4K3 w - e4 0 1", 9},
      {"4k3/8/8/8/8/8/4P3/4K3", 8},
  };
  for (const auto& [fen, code] : cases) {
    CGameHeader header;
    CGameRecord record;
    // The strict check runs only with Setup at 1. Loading is less demanding, and other samples
    // here start from a FEN tag alone.
    header.SetField(EHeaderField::Setup, "1");
    header.SetField(EHeaderField::Fen, fen);
    CPgnReader reader(header, record);
    EXPECT_EQ(reader.ApplySetUpTags(), code) << fen;
    if (code == 0) {
      // Kd2 is illegal in the usual starting position, so this succeeds only if the load starts
      // from the position set up above.
      EXPECT_EQ(reader.LoadGameFromText("1. Kd2 Kd7"), 0);
      EXPECT_EQ(Describe(record), "Kd2 Kd7");
    }
  }
  EXPECT_EQ(CPgnReader::ErrorMessage(8), "Error in size of FEN tag value; possibly incomplete");
  // A code without a message of its own gets a general text that includes the number.
  EXPECT_EQ(CPgnReader::ErrorMessage(77), "Action failed; Retval = 77");
  CGameHeader header;
  CGameRecord record;
  header.SetField(EHeaderField::Fen, "garbage");
  EXPECT_EQ(CPgnReader(header, record).ApplySetUpTags(), 0) << "without Setup 1 nothing is checked";
}

TEST(PgnReader, ReadsAPastedTextUpToItsBufferSize) {
  // The knights go out and back, so the line can be repeated at any length and stays legal; the
  // repeated move numbers do not matter.
  std::string text = "1. Nf3 Nf6 2. Ng1 Ng8";
  while (text.size() < 20000) text += " 3. Nf3 Nf6 4. Ng1 Ng8";
  CGameHeader header;
  CGameRecord record;
  CPgnReader(header, record).LoadGameFromText(text);
  EXPECT_EQ(record.EndOffset(), CPgnTokenizer::kBufferSize);
  EXPECT_GT(record.MainLinePlyCount(), 2000);
  // Each repeat is 22 characters for 4 plies, so all 20000 characters would give over 3600.
  // Staying under 3300 shows that the rest was cut off, and passing 2000 that the buffer was used
  // well.
  EXPECT_LT(record.MainLinePlyCount(), 3300);
}

TEST(PgnReader, CancelStopsTheLoad) {
  // The flag is set before the load begins, so the load must look at it before it has put any move
  // into the record.
  std::atomic<bool> cancel{true};
  CGameHeader header;
  CGameRecord record;
  const std::string path = test::FixturePath("pgn/three_games.pgn");
  EXPECT_EQ(CPgnReader(header, record).LoadGameFromFile(path, &cancel).m_outcome, EGameLoad::kCancelled);
  EXPECT_FALSE(record.HasMoves());
}

}  // namespace
}  // namespace tarvolen

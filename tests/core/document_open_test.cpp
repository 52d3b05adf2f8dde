/*
 * Checks what a document looks like after it has been opened, from a game list, from a file or as
 * a new empty game. A COpenRequest carries the choices; OnNewDocument handles list entries and new
 * games, OnOpenDocument a file by path. The tests then read the resulting tree, board direction,
 * title, ownership flags and recent files. Helpers such as the prompter, settings and recent list
 * are attached before opening, because opening is when they are used. A failed open returns false
 * and reports its reason through the prompter.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/libdoc.h"
#include "app/openrequest.h"
#include "document_test_support.h"
#include "gameio/pgnreader.h"
#include "pgn/pgnerror.h"
#include "settings/recentfilelist.h"
#include "settings/settings.h"

using namespace tarvolen;
using namespace tarvolen::testing_support;

namespace {

std::string Fixture(const std::string& name) { return test::FixturePath("document/" + name); }

// Byte offsets of the games of a file: where each "[Event " line starts.
std::vector<std::uint64_t> GameOffsets(const std::string& path) {
  const std::string bytes = test::ReadFile(path);
  std::vector<std::uint64_t> offsets;
  // Searching on from at + 1 steps past the match just found; starting at the same offset again
  // would never end.
  for (size_t at = bytes.find("[Event "); at != std::string::npos; at = bytes.find("[Event ", at + 1)) {
    offsets.push_back(at);
  }
  return offsets;
}

// The request the open dispatch fills for one game of a list.
void FillListRequest(COpenRequest& request, const std::string& path, std::uint64_t offset, bool library) {
  request.Reset();
  request.m_kind = COpenRequest::kFromList;
  request.m_path = path;
  request.m_libraryFlag = library ? 1 : 0;
  request.m_header->SetStartOffset(offset);
}

}  // namespace

// The result-based modes turn the board only for the winner they name. Game 1 ended 0-1, so the
// mode for a Black win reverses it and the mode for a White win does not; the draw in game 2 stays
// with White at the bottom. The side-to-move mode looks at the start position, where game 2 has
// Black to move.
TEST(DocumentOpen, OpenAsModesChooseTheSideAtTheBottom) {
  struct Row {
    const char* name;
    int game;  // of three_games.pgn: 1-0, 0-1, and 1/2-1/2 from a position with Black to move
    int openAs;
    bool reversed;
  };
  const std::vector<Row> rows = {
      {"White at the bottom", 0, COpenRequest::kOpenAsWhite, false},
      {"Black at the bottom", 0, COpenRequest::kOpenAsBlack, true},
      {"winner Black", 1, COpenRequest::kOpenAsBlackWhenBlackWon, true},
      {"winner: a draw", 2, COpenRequest::kOpenAsBlackWhenBlackWon, false},
      {"winner: White", 0, COpenRequest::kOpenAsBlackWhenBlackWon, false},
      {"side to move: Black", 2, COpenRequest::kOpenAsSideToMove, true},
      {"side to move: White", 0, COpenRequest::kOpenAsSideToMove, false},
      {"Black when White won", 0, COpenRequest::kOpenAsBlackWhenWhiteWon, true},
      {"Black when White won, Black won", 1, COpenRequest::kOpenAsBlackWhenWhiteWon, false},
  };
  const std::string path = Fixture("three_games.pgn");
  const std::vector<std::uint64_t> offsets = GameOffsets(path);
  // Guards the indexing by row.game below.
  ASSERT_EQ(offsets.size(), 3u);
  for (const Row& row : rows) {
    COpenRequest request;
    FillListRequest(request, path, offsets[row.game], true);
    request.m_openAs = row.openAs;
    CLibDoc doc;
    ASSERT_TRUE(doc.OnNewDocument(request)) << row.name;
    EXPECT_EQ(doc.IsReversed(), row.reversed) << row.name;
    EXPECT_TRUE(doc.IsLoaded()) << row.name;
  }
}

// Reading begins at the offset and stops at the end of that game: the second game yields its own
// four half-moves and nothing from its neighbours. The library's path is kept as the source and
// also enters the recent list.
TEST(DocumentOpen, ALibraryGameIsReadAtItsOffset) {
  const std::string path = Fixture("three_games.pgn");
  const std::vector<std::uint64_t> offsets = GameOffsets(path);
  COpenRequest request;
  FillListRequest(request, path, offsets[1], true);
  CRecentFileList recent;
  CLibDoc doc;
  doc.SetRecentFiles(&recent);
  ASSERT_TRUE(doc.OnNewDocument(request));
  EXPECT_EQ(TreeText(doc.Game()), "f2f3 e7e5 g2g4 d8h4");
  EXPECT_EQ(doc.Header().Field(EHeaderField::White), "Harrowen");
  EXPECT_TRUE(doc.IsLibraryGame());
  EXPECT_TRUE(doc.IsForeign());
  EXPECT_TRUE(doc.StandardStart());
  EXPECT_EQ(doc.SourcePath(), path);
  EXPECT_EQ(recent.Entries(), std::vector<std::string>{path});

  // The third game starts from a set-up position with Black to move, so its first move is Black's
  // and StandardStart is false.
  COpenRequest third;
  FillListRequest(third, path, offsets[2], true);
  CLibDoc fromPosition;
  ASSERT_TRUE(fromPosition.OnNewDocument(third));
  EXPECT_FALSE(fromPosition.StandardStart());
  EXPECT_EQ(TreeText(fromPosition.Game()), "e8d7 e1d2");
}

// Opening by path yields a document of its own, not a library game: the title is the bare file
// name while PathName keeps the full path. A file with an error still opens, and its first error
// can be asked for afterwards.
TEST(DocumentOpen, ForeignAndReversedRules) {
  struct Row {
    const char* file;
    bool foreign;
    bool reversed;
    bool error;
  };
  const std::vector<Row> rows = {
      {"own_game.pgn", false, false, false},
      {"own_game_reversed.pgn", false, true, false},
      {"foreign_game.pgn", true, false, false},
      {"game_with_error.pgn", true, false, true},
  };
  for (const Row& row : rows) {
    COpenRequest request;
    request.m_path = Fixture(row.file);
    CRecentFileList recent;
    CLibDoc doc;
    doc.SetRecentFiles(&recent);
    ASSERT_TRUE(doc.OnOpenDocument(Fixture(row.file), request)) << row.file;
    EXPECT_EQ(doc.IsForeign(), row.foreign) << row.file;
    EXPECT_EQ(doc.IsReversed(), row.reversed) << row.file;
    EXPECT_EQ(doc.FirstError() != nullptr, row.error) << row.file;
    EXPECT_FALSE(doc.IsLibraryGame()) << row.file;
    EXPECT_EQ(doc.Title(), row.file) << row.file;
    EXPECT_EQ(doc.PathName(), Fixture(row.file)) << row.file;
    EXPECT_EQ(recent.Entries(), std::vector<std::string>{Fixture(row.file)}) << row.file;
  }
}

TEST(DocumentOpen, ErrorDetailsByNodeNumber) {
  COpenRequest request;
  request.m_path = Fixture("game_with_error.pgn");
  CLibDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(request.m_path, request));
  // The tree keeps the moves before the error, and "!" marks the error node. After 2. Nf3 it is
  // Black's turn and the king on e8 cannot reach e3, so "Ke3" ends up there.
  EXPECT_EQ(TreeText(doc.Game()), "e2e4 e7e5 g1f3 !");
  ASSERT_NE(doc.FirstError(), nullptr);
  EXPECT_EQ(doc.FirstError()->m_textInError, "Ke3");
  // Without an argument the first error is returned; with a number, only the error stored for
  // exactly that node. Moves and unknown numbers give null, so callers must check the result.
  EXPECT_EQ(doc.ErrorForDetails(), doc.FirstError());
  EXPECT_EQ(doc.ErrorForDetails(doc.FirstError()->m_nodeKey), doc.FirstError());
  EXPECT_EQ(doc.ErrorForDetails(1), nullptr) << "a move is not an error node";
  EXPECT_EQ(doc.ErrorForDetails(999), nullptr);
}

// The file itself opens normally in other tests. The bad FEN, with "x" as the side to move, sits
// in the request's header, so that header is examined before a game is accepted. The user gets one
// message and the document stays unloaded.
TEST(DocumentOpen, AStrictFenErrorOpensNothing) {
  COpenRequest request;
  FillListRequest(request, Fixture("own_game.pgn"), 0, false);
  request.m_header->SetField(EHeaderField::Setup, "1");
  request.m_header->SetField(EHeaderField::Fen, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1");
  CScriptedPrompter prompter;
  CLibDoc doc;
  doc.SetPrompter(&prompter);
  EXPECT_FALSE(doc.OnNewDocument(request));
  EXPECT_EQ(prompter.m_information, std::vector<std::string>{CPgnReader::ErrorMessage(kFenErrorActiveColour)});
  EXPECT_FALSE(doc.IsLoaded());
}

TEST(DocumentOpen, NewGameGetsEveryCustomTagEmpty) {
  const test::CTempFolder folder;
  CSettings settings(folder.Path("TARVOLEN.INI"));
  settings.WriteCustomTags({"Source", "Annotator2", "TimeControl"});
  COpenRequest request;
  CPreferences preferences;
  // Solitaire is switched on in the preferences to show that a new game without moves turns it
  // off.
  preferences.m_solitaire = true;
  CLibDoc doc(preferences);
  doc.SetSettings(&settings);
  ASSERT_TRUE(doc.OnNewDocument(request));
  EXPECT_FALSE(doc.Solitaire());
  EXPECT_FALSE(doc.Game().HasMoves());
  // The tags keep the order in which the settings list them, and each starts with an empty value.
  const std::vector<CTagPair> expected = {{"Source", ""}, {"Annotator2", ""}, {"TimeControl", ""}};
  EXPECT_EQ(doc.Header().CustomTags(), expected);
  EXPECT_EQ(doc.Header().Field(EHeaderField::Result), "*");
}

// A library game takes its title from the caption template. A part in braces disappears when its
// field is empty, so "{<Annotator>}" expands to nothing and the default title remains. A single
// game from a list ignores the template and shows its path.
TEST(DocumentOpen, TitleOfEachKindOfDocument) {
  struct Row {
    const char* name;
    bool library;
    const char* captionTemplate;
    std::string title;
  };
  const std::string path = Fixture("three_games.pgn");
  const std::vector<Row> rows = {
      {"library game with a caption", true, "<White> - <Black>{, <Round>}", "Harrowen - Varnek, 2"},
      {"library game whose caption is empty", true, "{<Annotator>}", "Game7"},
      {"single game of a list", false, "<White> - <Black>", path},
  };
  const std::vector<std::uint64_t> offsets = GameOffsets(path);
  for (const Row& row : rows) {
    CPreferences preferences;
    preferences.m_captionTemplate = row.captionTemplate;
    CLibDoc doc(preferences);
    CRecordingListener listener;
    // The default title is set before the listener is attached, so the recorded calls hold only
    // what opening causes.
    doc.SetDefaultTitle("Game7");
    doc.SetListener(&listener);
    COpenRequest request;
    FillListRequest(request, path, offsets[1], row.library);
    ASSERT_TRUE(doc.OnNewDocument(request)) << row.name;
    EXPECT_EQ(doc.Title(), row.title) << row.name;
    const std::vector<std::string> calls = listener.Take();
    const std::vector<std::string> expected =
        row.title == "Game7" ? std::vector<std::string>{} : std::vector<std::string>{"title " + row.title};
    EXPECT_EQ(calls, expected) << row.name;
  }
}

TEST(DocumentOpen, TitleFollowsTagEditsOfALibraryGame) {
  const std::string path = Fixture("three_games.pgn");
  CPreferences preferences;
  preferences.m_captionTemplate = "<White> - <Black>";
  CLibDoc doc(preferences);
  COpenRequest request;
  FillListRequest(request, path, GameOffsets(path)[0], true);
  ASSERT_TRUE(doc.OnNewDocument(request));
  EXPECT_EQ(doc.Title(), "Varnek - Harrowen");
  // Edits a copy of the header and hands it over whole. ReplaceTags and Undo both rebuild the
  // caption, so the title follows the tags in either direction.
  CGameHeader tags = doc.Header();
  tags.SetField(EHeaderField::Black, "Dravin");
  doc.ReplaceTags(tags);
  EXPECT_EQ(doc.Title(), "Varnek - Dravin");
  doc.Undo();
  EXPECT_EQ(doc.Title(), "Varnek - Harrowen");
}

// The request outranks the preferences: asking for solitaire also clears m_showLastMove in the
// document's own preferences.
TEST(DocumentOpen, SolitaireFromTheListTurnsOffTheLastMove) {
  const std::string path = Fixture("three_games.pgn");
  CPreferences preferences;
  preferences.m_showLastMove = true;
  CLibDoc doc(preferences);
  COpenRequest request;
  FillListRequest(request, path, GameOffsets(path)[0], true);
  request.m_solitaire = 1;
  ASSERT_TRUE(doc.OnNewDocument(request));
  EXPECT_TRUE(doc.Solitaire());
  EXPECT_FALSE(doc.Preferences().m_showLastMove);
}

TEST(DocumentOpen, ClosingALibraryGamePutsTheLibraryOnTop) {
  const std::string path = Fixture("three_games.pgn");
  CRecentFileList recent;
  CLibDoc doc;
  doc.SetRecentFiles(&recent);
  COpenRequest request;
  FillListRequest(request, path, GameOffsets(path)[0], true);
  ASSERT_TRUE(doc.OnNewDocument(request));
  // Pushes the library down to second place, so that closing has something to change. Closing then
  // moves the existing entry to the front without adding it twice.
  recent.Add("/elsewhere.pgn");
  doc.OnCloseDocument();
  EXPECT_EQ(recent.Entries(), (std::vector<std::string>{path, "/elsewhere.pgn"}));
}

TEST(DocumentOpen, AGameOpensAtItsStartOrAtItsLastMove) {
  for (bool lastMove : {false, true}) {
    CPreferences preferences;
    preferences.m_showLastMove = lastMove;
    CLibDoc doc(preferences);
    COpenRequest request;
    request.m_path = Fixture("own_game.pgn");
    ASSERT_TRUE(doc.OnOpenDocument(request.m_path, request));
    // Number 0 is the start position and 5 the last move of this game.
    EXPECT_EQ(doc.Game().CurrentNumber(), lastMove ? 5 : 0) << lastMove;
  }
}

// A listed game whose file has vanished, cannot be read or was cut short
// before the game opens no empty game: the document says why.
TEST(DocumentOpen, AFileThatCannotBeReadIsSaidAndNotOpened) {
  const test::CTempFolder folder;
  const std::string cut = folder.Path("cut.pgn");
  test::WriteFile(cut, "[Event \"A\"]\n\n1. e4 e5 *\n\n[Event \"B\"]\n\n1. d4 d5 *\n");
  // The offset is taken while the second game still exists, since it cannot be found after the
  // cut.
  const std::uint64_t second = GameOffsets(cut).at(1);
  // Cut where the second game began; only blank lines are left there.
  std::filesystem::resize_file(cut, second);
  // The argument is evaluated before WriteFile runs, so the old content is read in full before the
  // file is rewritten. Four bytes are added, which puts the offset second inside the file but on
  // blank text, while second + 500 lies past its end. Both cases must give the same reason.
  test::WriteFile(cut, test::ReadFile(cut) + "\n  \n");
  struct Row {
    std::string path;
    std::uint64_t offset;
    const char* reason;
  };
  const std::vector<Row> rows = {
      {"/nonexistent/tarvolen/gone.pgn", 0, "No such file or directory"},
      {"/tmp", 0, "Is a directory"},
      {cut, second, "The game is no longer in the file"},
      {cut, second + 500, "The game is no longer in the file"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path + " at " + std::to_string(row.offset));
    COpenRequest request;
    FillListRequest(request, row.path, row.offset, true);
    CScriptedPrompter prompter;
    CLibDoc doc;
    doc.SetPrompter(&prompter);
    EXPECT_FALSE(doc.OnNewDocument(request));
    // Exactly one message is expected, and asserting it here protects the access to element 0
    // below.
    ASSERT_EQ(prompter.m_information.size(), 1u);
    EXPECT_NE(prompter.m_information[0].find(row.path), std::string::npos) << prompter.m_information[0];
    EXPECT_NE(prompter.m_information[0].find(row.reason), std::string::npos) << prompter.m_information[0];
  }
  // The first game is still there and opens.
  COpenRequest first;
  FillListRequest(first, cut, 0, true);
  CLibDoc doc;
  EXPECT_TRUE(doc.OnNewDocument(first));
  // Two half-moves, 1. e4 e5, show that the cut left the first game complete.
  EXPECT_EQ(doc.Game().MainLinePlyCount(), 2);
}

/*
 * Drives a document through Save and Save As on real files in a scratch folder, with a scripted
 * prompter in place of the user. The prompter supplies the answers and records the questions, path
 * requests and messages, so a test can tell what the user would have seen. The checks then compare
 * the file on disk, its write permission and the document's state: path, modified flag and undo
 * list. A successful save empties the undo list, while a cancelled or failed one must leave file
 * and document as they were.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/libdoc.h"
#include "app/openrequest.h"
#include "document_test_support.h"

using namespace tarvolen;
using namespace tarvolen::testing_support;
namespace fs = std::filesystem;

namespace {

const std::string kLibraryMessage =
    "This file is a PGN library.\n"
    "Tarvolen cannot properly save an individual game within a PGN library.\n"
    "If you select Ok, the current file will be marked read-only and you will be prompted to save to another file.";
const std::string kErrorMessage =
    "Game contains a PGN error.\n"
    "Tarvolen cannot properly save a game which contains a PGN error.\n"
    "If you select Ok, the current file will be marked read-only and you will be prompted to save to another file.";
const std::string kForeignMessage =
    "This file was not created by Tarvolen.\n"
    "If you select Ok, the current file will be marked read-only and you will be prompted to save to another file.";

// Looks at the mode bits and does not try to open the file, so the answer does not depend on the
// rights of the user who runs the tests. A file that does not exist counts as not writable.
bool Writable(const fs::path& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// A scratch folder with copies of the fixture files.
class SaveFolder {
 public:
  // The tests overwrite these files and mark them read-only, so they work on copies and leave the
  // fixtures alone.
  SaveFolder() {
    for (const char* name :
         {"own_game.pgn", "foreign_game.pgn", "game_with_error.pgn", "three_games.pgn", "own_game_reversed.pgn"}) {
      fs::copy_file(test::FixturePath(std::string("document/") + name), m_folder.Path(name));
    }
  }
  // Joins the names without asking whether the file exists, so it also serves for targets that are
  // still to be written.
  fs::path operator/(const std::string& name) const { return m_folder.Path(name); }

 private:
  test::CTempFolder m_folder;
};

// Opens a file as the open dispatch does: a library game through the list,
// a single game through the document's own open.
void Open(CLibDoc& doc, const fs::path& path, bool libraryGame) {
  // A failed ASSERT in here leaves this helper but not the test that called it, which goes on with
  // a document that was not opened.
  COpenRequest request;
  request.m_path = path.string();
  if (libraryGame) {
    request.m_kind = COpenRequest::kFromList;
    request.m_libraryFlag = 1;
    ASSERT_TRUE(doc.OnNewDocument(request));
  } else {
    ASSERT_TRUE(doc.OnOpenDocument(path.string(), request));
  }
}

}  // namespace

TEST(DocumentSave, TheGuardBeforeSavingOverAFile) {
  // Each row runs twice, once with OK and once with Cancel. The one that needs no question must
  // give the same outcome for both answers.
  struct Row {
    const char* name;
    const char* file;
    bool libraryGame;
    std::string question;  // empty: saved without a question
  };
  const std::vector<Row> rows = {
      {"library game", "three_games.pgn", true, kLibraryMessage},
      {"game with a PGN error", "game_with_error.pgn", false, kErrorMessage},
      {"file of another program", "foreign_game.pgn", false, kForeignMessage},
      {"file of our own", "own_game.pgn", false, ""},
  };
  for (const Row& row : rows) {
    for (bool ok : {true, false}) {
      SCOPED_TRACE(std::string(row.name) + (ok ? ", OK" : ", Cancel"));
      // Every run needs its own folder, since the OK run leaves its file read-only and would spoil
      // the Cancel run after it.
      SaveFolder folder;
      const fs::path file = folder / row.file;
      const std::string before = test::ReadFile(file);
      CScriptedPrompter prompter;
      prompter.m_answerOk = ok;
      prompter.m_savePath = (folder / "new_name.pgn").string();
      CLibDoc doc;
      doc.SetPrompter(&prompter);
      Open(doc, file, row.libraryGame);
      EnterMoves(doc, {"a2a3"});
      ASSERT_TRUE(doc.IsModified());

      const int result = doc.DoFileSave();
      // A file of our own is overwritten in place: no question, no request for a path, and new
      // content under the same name.
      if (row.question.empty()) {
        EXPECT_TRUE(prompter.m_questions.empty());
        EXPECT_EQ(result, CLibDoc::kSaveDone);
        EXPECT_TRUE(prompter.m_savePathRequests.empty());
        EXPECT_NE(test::ReadFile(file), before);
        EXPECT_NE(test::ReadFile(file).find("[Tarvolen \"TARVOLEN 1.0\"]"), std::string::npos);
        EXPECT_FALSE(doc.IsModified());
        continue;
      }
      EXPECT_EQ(prompter.m_questions, std::vector<std::string>{row.question});
      EXPECT_EQ(test::ReadFile(file), before) << "the old file is never written";
      // Cancel must stop before the first side effect: the file keeps its write permission, no
      // path is asked for, and the document stays modified with its undo list intact.
      if (!ok) {
        EXPECT_EQ(result, CLibDoc::kSaveCancelled);
        EXPECT_TRUE(Writable(file));
        EXPECT_TRUE(prompter.m_savePathRequests.empty());
        EXPECT_EQ(doc.IsLibraryGame(), row.libraryGame);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_TRUE(doc.CanUndo());
        continue;
      }
      // After OK the old file is locked and the save goes on as a Save As. The document takes the
      // new path and stops being a library game or a foreign one, which is why the second save
      // below asks nothing.
      EXPECT_EQ(result, CLibDoc::kSaveDone);
      EXPECT_FALSE(Writable(file)) << "marked read-only";
      EXPECT_FALSE(doc.IsLibraryGame());
      EXPECT_EQ(prompter.m_savePathRequests.size(), 1u) << "a new name is asked for";
      EXPECT_EQ(doc.PathName(), (folder / "new_name.pgn").string());
      EXPECT_NE(test::ReadFile(folder / "new_name.pgn").find("1. a3"), std::string::npos);
      EXPECT_FALSE(doc.IsModified());
      EXPECT_FALSE(doc.IsForeign());
      EXPECT_FALSE(doc.CanUndo());

      // Saved under its new name, it saves back without a question.
      EnterMoves(doc, {"h7h6"});
      EXPECT_EQ(doc.DoFileSave(), CLibDoc::kSaveDone);
      // The prompter's lists grow over the whole run, so sizes that are still 1 show that the
      // second save added no question and no path request.
      EXPECT_EQ(prompter.m_questions.size(), 1u);
      EXPECT_EQ(prompter.m_savePathRequests.size(), 1u);
    }
  }
}

// Save As writes the copy and leaves the library file writable, but the document goes on counting
// as a library game. The next plain Save therefore asks the library question even though the path
// is now copy.pgn.
TEST(DocumentSave, ALibraryGameSavedAsANewFileStillWarnsOnSave) {
  SaveFolder folder;
  CScriptedPrompter prompter;
  prompter.m_savePath = (folder / "copy.pgn").string();
  CLibDoc doc;
  doc.SetPrompter(&prompter);
  Open(doc, folder / "three_games.pgn", true);
  EXPECT_EQ(doc.DoFileSaveAs(), CLibDoc::kSaveDone);
  EXPECT_TRUE(prompter.m_questions.empty()) << "Save As asks no question";
  EXPECT_TRUE(doc.IsLibraryGame());
  EXPECT_TRUE(Writable(folder / "three_games.pgn"));

  // Cancel is set this late because Save As asks no question; from here on the answer matters.
  prompter.m_answerOk = false;
  EXPECT_EQ(doc.DoFileSave(), CLibDoc::kSaveCancelled);
  EXPECT_EQ(prompter.m_questions, std::vector<std::string>{kLibraryMessage});
  EXPECT_TRUE(Writable(folder / "copy.pgn"));
}

TEST(DocumentSave, ANewGameAsksForAName) {
  SaveFolder folder;
  CScriptedPrompter prompter;
  CLibDoc doc;
  doc.SetPrompter(&prompter);
  EnterMoves(doc, {"e2e4"});
  // The prompter has no path to give yet, and the save treats that as a cancel, not as a failure.
  EXPECT_EQ(doc.DoFileSave(), CLibDoc::kSaveCancelled) << "no name given";
  EXPECT_TRUE(doc.IsModified());
  // The folder "missing" is never created, so the file cannot be written. The Event tag is still
  // empty afterwards, and it becomes "?" with the save that succeeds further down.
  EXPECT_EQ(doc.OnSaveDocument((folder / "missing" / "fresh.pgn").string()), CLibDoc::kSaveFailed);
  EXPECT_EQ(doc.Header().Field(EHeaderField::Event), "") << "a failed save leaves the tags alone";
  prompter.m_savePath = (folder / "fresh.pgn").string();
  EXPECT_EQ(doc.DoFileSave(), CLibDoc::kSaveDone);
  EXPECT_EQ(doc.Title(), "fresh.pgn");
  EXPECT_EQ(doc.Header().Field(EHeaderField::Event), "?");
  const std::string text = test::ReadFile(folder / "fresh.pgn");
  EXPECT_NE(text.find("[Event \"?\"]"), std::string::npos);
  EXPECT_NE(text.find("1. e4"), std::string::npos);
}

TEST(DocumentSave, AFailedSaveIsReportedAndChangesNothing) {
  struct Row {
    const char* name;
    // The target is built by a function because the folder it lies in is made anew for each row.
    // The lambdas capture nothing, which lets them convert to this plain function pointer.
    std::string (*target)(const SaveFolder&);
  };
  const std::vector<Row> rows = {
      {"folder missing", [](const SaveFolder& f) { return (f / "missing" / "game.pgn").string(); }},
      {"target is a folder",
       [](const SaveFolder& f) {
         // The folder's name ends in .pgn so that it passes the check for leftover files at the
         // end of the loop.
         fs::create_directories(f / "a_folder.pgn");
         return (f / "a_folder.pgn").string();
       }},
      {"read-only file",
       [](const SaveFolder& f) {
         fs::permissions(f / "foreign_game.pgn", fs::perms::owner_read | fs::perms::group_read);
         return (f / "foreign_game.pgn").string();
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SaveFolder folder;
    const std::string target = row.target(folder);
    // The missing file and the folder have no content to compare, so they get an empty string that
    // is not used later.
    const std::string before = fs::is_regular_file(target) ? test::ReadFile(target) : std::string();
    CScriptedPrompter prompter;
    prompter.m_savePath = target;
    CLibDoc doc;
    doc.SetPrompter(&prompter);
    Open(doc, folder / "own_game.pgn", false);
    // Leaves a modified document with a move to undo, so that a failed save which cleared either
    // of them would be noticed.
    EnterMoves(doc, {"a2a3"});
    doc.Undo();
    EnterMoves(doc, {"h2h3"});

    std::string error;
    // OnSaveDocument hands the reason to its caller and shows nothing. DoFileSaveAs shows it as
    // well, which is why the prompter holds exactly one message after both calls.
    EXPECT_EQ(doc.OnSaveDocument(target, &error), CLibDoc::kSaveFailed);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.CanUndo());
    EXPECT_EQ(doc.PathName(), (folder / "own_game.pgn").string());

    std::string shown;
    EXPECT_EQ(doc.DoFileSaveAs(&shown), CLibDoc::kSaveFailed);
    EXPECT_EQ(prompter.m_information, std::vector<std::string>{shown}) << "the user is told why";
    EXPECT_EQ(doc.PathName(), (folder / "own_game.pgn").string());
    if (fs::is_regular_file(target)) {
      EXPECT_EQ(test::ReadFile(target), before);
    }
    // Nothing but the fixtures is left behind: no temporary files.
    for (const auto& entry : fs::directory_iterator(folder / "")) {
      const std::string name = entry.path().filename().string();
      // The first .pgn must also be the end of the name. A leftover such as game.pgn.tmp has it at
      // 4 while its size less 4 is 8, and so fails.
      EXPECT_TRUE(name.find(".pgn") == name.size() - 4) << name;
    }
  }
}

TEST(DocumentSave, SavingEmptiesTheUndoListButKeepsRedo) {
  SaveFolder folder;
  CLibDoc doc;
  Open(doc, folder / "own_game.pgn", false);
  EnterMoves(doc, {"a2a3", "a7a6"});
  // One undo before the save leaves a step on each list, so the checks below can tell what the
  // save does to either.
  doc.Undo();
  ASSERT_EQ(doc.OnSaveDocument((folder / "own_game.pgn").string()), CLibDoc::kSaveDone);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_FALSE(doc.CanUndo());
  EXPECT_TRUE(doc.CanRedo());

  // Changes after the save, all undone: the document is as saved.
  EnterMoves(doc, {"c2c4", "g8f6", "b1c3"});
  EXPECT_TRUE(doc.IsModified());
  // Runs until Undo returns false. The save emptied the list, so the loop cannot go back past the
  // saved state.
  while (doc.Undo()) {
  }
  EXPECT_FALSE(doc.IsModified());
  EXPECT_FALSE(doc.ModifiedBeforeEdits());
}

TEST(DocumentSave, SavedGameReadsBackTheSame) {
  SaveFolder folder;
  CLibDoc doc;
  Open(doc, folder / "own_game_reversed.pgn", false);
  // The moves are entered from the start of the game, wherever opening the file left it.
  doc.Game().GoToStart();
  EnterMoves(doc, {"c2c4", "e7e5"});
  doc.SetGlyph(5);
  doc.ToggleDiagram(doc.Game().CurrentNumber());
  // The text is taken before the save and compared with that of a second document, so a loss in
  // writing or in reading shows up as a difference.
  const std::string tree = TreeText(doc.Game());
  ASSERT_EQ(doc.OnSaveDocument((folder / "out.pgn").string()), CLibDoc::kSaveDone);

  CLibDoc again;
  Open(again, folder / "out.pgn", false);
  EXPECT_EQ(TreeText(again.Game()), tree);
  EXPECT_TRUE(again.IsReversed());
  EXPECT_FALSE(again.IsForeign());
}

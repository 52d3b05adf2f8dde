#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "annotate/moveannotation.h"
#include "app/boardstyle.h"
#include "base/filestate.h"
#include "app/preferences.h"
#include "chess/position.h"
#include "game/gameeditor.h"
#include "game/gamerecord.h"
#include "pgn/gameloadresult.h"
#include "pgn/gameheader.h"
#include "score/scoresource.h"

namespace tarvolen {

class CDocumentListener;
class CDocumentPrompter;
class CEcoTable;
class CNagTable;
class COpenRequest;
class CPgnError;
class CPgnReader;
class CNotation;
class CRecentFileList;
class CSettings;

// The document of one game window: one game with its tags, where it came
// from, and the changes made to it. It decides whether the game may be
// saved back into its file, enters, deletes, undoes and redoes moves and
// annotations, and tells its windows what to redraw through a listener.
class CLibDoc {
 public:
  // What a save came to.
  enum SaveResult {
    kSaveDone = 0,
    kSaveCancelled = 1,  // the user said no; nothing was written
    kSaveFailed = 2      // the file could not be written; the old one is untouched
  };

  explicit CLibDoc(const CPreferences& preferences = CPreferences());
  ~CLibDoc();
  CLibDoc(const CLibDoc&) = delete;
  CLibDoc& operator=(const CLibDoc&) = delete;

  // --- What the document works with (each may be left unset) ---

  void SetListener(CDocumentListener* listener) { m_listener = listener; }
  void SetPrompter(CDocumentPrompter* prompter) { m_prompter = prompter; }
  // The settings a new game takes its custom tags from.
  void SetSettings(const CSettings* settings) { m_settings = settings; }
  void SetRecentFiles(CRecentFileList* recentFiles) { m_recentFiles = recentFiles; }
  void SetNagTable(const CNagTable* nagTable) { m_nagTable = nagTable; }
  // The ECO descriptions the templates' <#ECODescription> looks up.
  void SetEcoTable(const CEcoTable* ecoTable) { m_ecoTable = ecoTable; }
  // [Replay] Animation of the application: whether entered moves animate.
  void SetAnimationEnabled(bool enabled) { m_animationEnabled = enabled; }
  // How a game is read from its file: the windows read a long game on a
  // worker under a dialog with Cancel. The loader calls the reader's
  // LoadGameFromFile (with a cancel flag of its own); unset, it is called
  // directly.
  using GameLoader = std::function<CGameLoadResult(CPgnReader& reader, const std::string& path)>;
  void SetGameLoader(GameLoader loader) { m_gameLoader = std::move(loader); }
  // The title the window framework gives a new document ("Game1" ...).
  void SetDefaultTitle(const std::string& title);

  // --- Creating and opening ---

  // New (kind 0) or a game of a list (kind 1). False when the game cannot
  // be read; no document is then shown.
  bool OnNewDocument(const COpenRequest& request);
  // A single-game file opened by path; the request holds its header.
  bool OnOpenDocument(const std::string& path, const COpenRequest& request);
  // Reads one game at the header's offset. False (after telling the user)
  // when the header's set-up FEN is not acceptable.
  bool LoadGame(const std::string& sourcePath, const CGameHeader& header);
  // The window is closing: a library game puts its library at the top of
  // the recent files.
  void OnCloseDocument();
  // Empties the game (before a paste fills it again); both edit lists go
  // too, as they belong to the old tree.
  void ResetGame();

  // --- Paste ---

  // Whether pasted text is a FEN position rather than a PGN game: exactly
  // seven "/", shorter than 95 characters, and no word "event" in any case.
  static bool IsFenText(std::string_view text);
  // A pasted FEN becomes the start position of an emptied game. Returns the
  // strict FEN reader's code (0 when accepted); the pieces are set up even
  // when a later field is faulty.
  int PasteFen(std::string_view text);
  // A pasted PGN text becomes the game: the tags of its first game, then its
  // moves. Returns the strict FEN code of a set-up header (the game then
  // stays empty), else 0; move errors are recorded with the game.
  int PastePgn(std::string_view text);

  // --- Saving ---

  // Save: warns before writing over a library or a file another program
  // wrote, marks that file read-only on OK and asks for a new name.
  int DoFileSave(std::string* errorText = nullptr);
  // Save As: asks for a name and writes without the warning.
  int DoFileSaveAs(std::string* errorText = nullptr);
  // Writes the game as this program's PGN. On success the document is no
  // longer modified or foreign and the undo list is empty; on failure
  // nothing changes and errorText says why.
  int OnSaveDocument(const std::string& path, std::string* errorText = nullptr);
  // The warning Save shows, its pieces joined by line feeds.
  static std::string SaveGuardMessage(bool libraryGame, bool hasPgnError);

  // --- Saving into a library ---

  // The state of the file the game was read from, taken as it was read;
  // unknown for a game that was not read from a file, or that was saved
  // into another file since.
  const CFileState& SourceState() const { return m_sourceState; }
  // Replace In Library: the game has a place in the file it was read from.
  bool CanReplaceInLibrary() const { return m_sourceState.Known() && !m_sourcePath.empty(); }
  // The game as this program writes it, to be saved into a library;
  // written receives the tags as completed by the writer.
  std::string LibraryText(CGameHeader& written) const;
  // The game was saved into a library at offset: the document is that game
  // of the library now, with nothing left unsaved.
  void SavedIntoLibrary(const std::string& libraryPath, int64_t offset, const CFileState& state,
                        const CGameHeader& written, bool libraryGame);
  // The library this game was read from was rewritten by a save (from the
  // state before to after): a game that began at or beyond end moved by
  // shift. A library in another state than this game knew stays changed.
  void LibraryRewritten(const std::string& libraryPath, const CFileState& before, const CFileState& after,
                        int64_t end, int64_t shift);

  // --- Title ---

  // A library game's title comes from the caption template; other
  // documents keep the title they were given.
  void UpdateTitle();
  const std::string& Title() const { return m_title; }

  // --- Errors ---

  // The error the Error Details dialog starts at: the first one, or that of
  // the error node with the given number; null when there is none.
  const CPgnError* ErrorForDetails(std::int32_t nodeNumber = -1) const;
  const CPgnError* FirstError() const { return m_firstError; }

  // --- Editing ---

  // The single entry for moves from the board, typed text and redo. A
  // promotion piece given (a typed "=B") is used as it is; otherwise a pawn
  // reaching the last rank asks for one.
  void EnterMove(int from, int to, bool animate, EPiece promotion = EPiece::kEmpty);
  bool CanDeleteMove() const { return m_editor.CanDeleteCurrentMove(); }
  bool DeleteMove();
  // After a dialog changed a node: records its position as it was before.
  void RecordAnnotationChange(const CPosition& before);
  // Gives the node with that number the annotations of annotated (glyph,
  // diagram mark, comment, stamp, highlights and arrows), as one undoable
  // change that also makes the node current. False when there is no such node.
  bool SetAnnotations(std::int32_t nodeNumber, const CPosition& annotated);
  // Gives a game without moves a new start position (board, side, castling,
  // en passant, clocks), as an undoable change. False, with nothing changed,
  // when the game already has moves, which the new position could make
  // illegal.
  bool SetStartPosition(const CPosition& start);
  bool CanSetStartPosition() const;
  // Replaces the current move's glyph, as an undoable change.
  bool SetGlyph(int glyph);
  // Flips the diagram mark of the node with that number.
  bool ToggleDiagram(std::int32_t nodeNumber);
  // Installs a new tag set, keeping the old one for undo.
  void ReplaceTags(const CGameHeader& tags);
  // One step forward; ends solitaire mode at the end of the main line.
  bool NextMove();
  // Writes an engine's annotation into the main line as one undoable
  // change: each move's evaluation and glyph, and its better line as a new
  // variation (none where the move has a variation starting with that
  // line's move already). The current move stays. Returns the number of
  // moves changed.
  int ApplyAnnotation(const std::vector<CMoveAnnotation>& plan);
  bool CanUndo() const { return m_editor.CanUndo(); }
  bool CanRedo() const { return m_editor.CanRedo(); }
  bool Undo();
  bool Redo();

  // --- State ---

  CGameRecord& Game() { return m_game; }
  const CGameRecord& Game() const { return m_game; }
  // The tags, bound to the document's ECO table whatever replaced them
  // (a load, a paste, the tags dialog, undo).
  CGameHeader& Header() { return BoundHeader(); }
  const CGameHeader& Header() const { return BoundHeader(); }
  CPreferences& Preferences() { return m_preferences; }
  const CPreferences& Preferences() const { return m_preferences; }
  CBoardStyle& BoardStyle() { return m_boardStyle; }
  const CBoardStyle& BoardStyle() const { return m_boardStyle; }
  const CNagTable* NagTable() const { return m_nagTable; }
  const CGameEditor& Editor() const { return m_editor; }
  // The game, tags and glyph texts for the score sheet, with the heading
  // lines and flag of the preferences (the lines are read from the settings
  // on first use). The document and the notation must outlive the layout's
  // building.
  CScoreSource ScoreSource(const CSettings& settings, const CNotation& notation);

  const std::string& PathName() const { return m_pathName; }
  void SetPathName(const std::string& path, bool addToRecent = true);
  const std::string& SourcePath() const { return m_sourcePath; }
  std::string& SavedText() { return m_savedText; }

  bool IsModified() const { return m_modified; }
  // The windows are told, as by a new title: they mark a modified game.
  void SetModified(bool modified);
  bool ModifiedBeforeEdits() const { return m_modifiedBeforeEdits; }
  bool IsReversed() const { return m_reversed; }
  void SetReversed(bool reversed) { m_reversed = reversed; }
  bool IsLoaded() const { return m_loaded; }
  // A game opens at the ply it was asked to open at (a position search
  // found it there), else at its start, or at its last move when the
  // preference says so. Its window calls this when it first shows it.
  void ShowOpeningPosition();
  bool StandardStart() const { return m_standardStart; }
  bool IsForeign() const { return m_foreign; }
  bool IsLibraryGame() const { return m_libraryFlag; }
  bool Solitaire() const { return m_preferences.m_solitaire; }
  void SetSolitaire(bool on) { m_preferences.m_solitaire = on; }

  // A position shown instead of the game's current one while in use.
  CPosition& SetUpPosition() { return m_setUpPosition; }
  bool UseSetUpPosition() const { return m_useSetUpPosition; }
  void SetUseSetUpPosition(bool use) { m_useSetUpPosition = use; }
  // Side to move of a new game created from a position (0 or 8).
  int SideWord() const { return m_sideWord; }
  void SetSideWord(int side) { m_sideWord = side; }

 private:
  void EnterMoveInGame(int from, int to, bool animate, EPiece promotion = EPiece::kEmpty);
  void SolitaireGuess(int from, int to);
  // Puts the promotion piece on the last rank when the current move took a
  // pawn there: the one given, else the one the user chooses.
  void PromoteIfDue(EPiece promotion);
  bool DeleteCurrentMove();
  void PushUndo(std::unique_ptr<CUndoRecord> record);
  // Does one redo record again.
  void RedoOne(CRedoRecord& record);
  // The better line of an annotation as a new variation of the move.
  bool AddAnnotationLine(CGameNode* move, const std::vector<CPosition>& line);
  void ShowRealPosition();
  CGameHeader& BoundHeader() const;
  void SetTitle(const std::string& title);
  void ClearGame();
  bool IsReadOnlyFile(const std::string& path) const;
  int SaveTo(const std::string& path, std::string* errorText);

  void DrawPosition();
  void PostEngine();

  std::string m_pathName;
  std::string m_sourcePath;
  CFileState m_sourceState;
  std::string m_savedText;
  CGameRecord m_game;
  std::unique_ptr<CGameHeader> m_header;
  CPreferences m_preferences;
  CBoardStyle m_boardStyle;
  CGameEditor m_editor;
  bool m_reversed = false;
  bool m_loaded = false;
  int m_openAtPly = -1;
  bool m_standardStart = true;
  bool m_foreign = false;
  bool m_libraryFlag = false;
  const CPgnError* m_firstError = nullptr;
  const CNagTable* m_nagTable = nullptr;
  const CEcoTable* m_ecoTable = nullptr;
  bool m_modified = false;
  // Set when the first undo record arrives while the document is already
  // modified: undoing everything then does not make it clean.
  bool m_modifiedBeforeEdits = false;
  bool m_redoInProgress = false;
  // While set, undo records pushed belong to the change before them.
  bool m_joinUndo = false;
  CPosition m_setUpPosition;
  bool m_useSetUpPosition = false;
  int m_sideWord = 0;
  std::string m_titleBase = "Game";
  std::string m_title = "Game";
  bool m_animationEnabled = true;

  CDocumentListener* m_listener = nullptr;
  CDocumentPrompter* m_prompter = nullptr;
  const CSettings* m_settings = nullptr;
  CRecentFileList* m_recentFiles = nullptr;
  GameLoader m_gameLoader;
};

}  // namespace tarvolen

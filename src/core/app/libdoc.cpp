/*
 * Holds one game as an open document: loads it from a PGN source, carries out edits on it and
 * writes it back. Loading runs through LoadGame, which clears the old game first, and then the
 * opening position is shown. An edit changes the game or its header, pushes an undo record, marks
 * the document modified and refreshes the title, in that order where the modified mark is
 * concerned. The foreign and library flags decide whether a save may write over the present file.
 * Listener and prompter are optional and tested before each use.
 */
#include "app/libdoc.h"

#include <sys/stat.h>

#include <utility>

#include "app/documentlistener.h"
#include "app/documentprompter.h"
#include "app/openrequest.h"
#include "chess/chessdefs.h"
#include "gameio/pgnreader.h"
#include "gameio/pgnwriter.h"
#include "library/librarystrings.h"
#include "score/templateexpander.h"
#include "settings/recentfilelist.h"
#include "settings/settings.h"

namespace tarvolen {
namespace {

constexpr int kStatusPaneMode = 2;

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Rebuilding the piece from its kind and the wanted colour rejects a piece of the other side; the
// range check relies on the order of the kinds from knight to queen.
bool IsPromotionPiece(EPiece piece, EColour colour) {
  const EPieceKind kind = KindOf(piece);
  return piece == PieceOf(kind, colour) && kind >= EPieceKind::kKnight && kind <= EPieceKind::kQueen;
}

}  // namespace

CLibDoc::CLibDoc(const CPreferences& preferences)
    : m_header(std::make_unique<CGameHeader>()), m_preferences(preferences), m_editor(m_game, m_header) {
  // SetSize refuses an index that a game board does not accept, such as 1, and the style's own
  // default size then stays.
  m_boardStyle.SetSize(m_preferences.m_defaultBoard);
  m_boardStyle.SetPieceSet(m_preferences.m_defaultPieceSet);
  m_reversed = m_preferences.m_colorsReversed;
}

CLibDoc::~CLibDoc() { m_editor.ClearAll(); }

void CLibDoc::SetDefaultTitle(const std::string& title) {
  // The base title is kept apart from the shown one because UpdateTitle falls back on it when a
  // caption comes out empty.
  m_titleBase = title;
  SetTitle(title);
}

void CLibDoc::SetPathName(const std::string& path, bool addToRecent) {
  m_pathName = path;
  SetTitle(FileNameOf(path));
  if (addToRecent && m_recentFiles) m_recentFiles->Add(path);
}

// --- Creating and opening ---

void CLibDoc::ClearGame() {
  m_game.Reset();
  m_editor.ClearAll();
  m_firstError = nullptr;
}

void CLibDoc::ResetGame() { ClearGame(); }

bool CLibDoc::OnNewDocument(const COpenRequest& request) {
  if (request.m_kind == COpenRequest::kNewGame) {
    ClearGame();
    m_preferences.m_solitaire = false;
    m_header->Clear();
    if (m_settings) {
      for (const std::string& name : m_settings->ReadCustomTags()) m_header->SetCustomTag(name, std::string());
    }
    return true;
  }

  m_libraryFlag = request.m_libraryFlag != 0;
  m_sourcePath = request.m_path;
  m_pathName = request.m_path;
  if (!m_libraryFlag) SetTitle(request.m_path);
  // When loading fails, the new paths and library flag stay set, but board side, solitaire mode,
  // recent files and opening position are not touched from here on.
  if (!LoadGame(request.m_path, *request.m_header)) return false;

  // The side at the bottom can be chosen only after loading, since it may depend on the Result tag
  // or on who moves first in the start position.
  const std::string& result = m_header->Field(EHeaderField::Result);
  bool reverse = false;
  switch (request.m_openAs) {
    case COpenRequest::kOpenAsBlack:
      reverse = true;
      break;
    case COpenRequest::kOpenAsBlackWhenBlackWon:
      reverse = result == "0-1";
      break;
    case COpenRequest::kOpenAsSideToMove:
      reverse = m_game.StartPosition().m_sideToMove == EColour::kBlack;
      break;
    case COpenRequest::kOpenAsBlackWhenWhiteWon:
      reverse = result == "1-0";
      break;
    default:
      break;
  }
  // The request can turn the board but not turn it back: a reversal from the preferences or from
  // the game's tags stays in force.
  if (reverse) m_reversed = true;

  m_preferences.m_solitaire = request.m_solitaire != 0;
  // A solitaire game must not open at its last move, so the preference goes off before
  // ShowOpeningPosition reads it below.
  if (m_preferences.m_solitaire) m_preferences.m_showLastMove = false;
  if (m_recentFiles) m_recentFiles->Add(m_sourcePath);
  m_loaded = true;
  m_openAtPly = request.m_goToPly;
  ShowOpeningPosition();
  UpdateTitle();
  return true;
}

bool CLibDoc::OnOpenDocument(const std::string& path, const COpenRequest& request) {
  SetPathName(path);
  m_titleBase = m_title;
  m_libraryFlag = request.m_libraryFlag != 0;
  // The request may name a source other than the document's path; an empty one means that both are
  // the same file.
  m_sourcePath = request.m_path.empty() ? path : request.m_path;
  const bool loaded = LoadGame(m_sourcePath, *request.m_header);
  // The document counts as loaded and shows its opening position whether or not the game could be
  // read; the return value tells the caller which it was.
  m_loaded = true;
  ShowOpeningPosition();
  return loaded;
}

bool CLibDoc::LoadGame(const std::string& sourcePath, const CGameHeader& header) {
  ClearGame();
  // The reader works on a copy of the header. The document takes it over only after a successful
  // read, so each early return below leaves the old tags in place.
  CGameHeader read = header;
  // Taken before the game is read: a change from here on is a change
  // since the game was read.
  CFileState::Of(sourcePath, m_sourceState);
  CPgnReader reader(read, m_game);
  // The set-up tags come before the moves, because the moves are played from the start position
  // they describe.
  const int fenError = reader.ApplySetUpTags();
  if (fenError != 0) {
    if (m_prompter) m_prompter->ShowInformation(CPgnReader::ErrorMessage(fenError));
    return false;
  }
  const CGameLoadResult loaded = m_gameLoader ? m_gameLoader(reader, sourcePath) : reader.LoadGameFromFile(sourcePath);
  if (loaded.m_outcome == EGameLoad::kCancelled) {
    // The user's own choice: nothing to say, and no half game is shown.
    ClearGame();
    return false;
  }
  if (!loaded.WasRead()) {
    // Vanished or unreadable since it was listed: said, never shown as an
    // empty game.
    if (m_prompter) {
      m_prompter->ShowInformation(std::string(kMsgCannotOpenFile) + "' " + sourcePath + "'\n" + loaded.Reason());
    }
    return false;
  }
  // A game with errors is still shown. Its first error is kept for ErrorForDetails, and the
  // foreign mark makes DoFileSave ask before it replaces anything.
  if (loaded.HasErrors()) {
    m_firstError = m_game.FirstErrorRecord();
    m_foreign = true;
  }
  m_standardStart = m_game.StartPosition().IsStandardStart();
  *m_header = read;
  // Searching backwards from position 0 tests for a prefix only, so the tag may go on after
  // "TARVOLEN"; a game without that prefix counts as foreign.
  if (m_header->Field(EHeaderField::OwnTag).rfind("TARVOLEN", 0) != 0) m_foreign = true;
  if (m_header->Field(EHeaderField::OwnSide) == "1") m_reversed = true;
  return true;
}

void CLibDoc::ShowOpeningPosition() {
  m_game.GoToStart();
  // A requested ply goes before the last-move preference: 0 stays at the start, and 12 steps
  // twelve times or until a shorter game runs out.
  if (m_openAtPly >= 0) {
    for (int ply = 0; ply < m_openAtPly && m_game.NextMove(); ++ply) {
    }
  } else if (m_preferences.m_showLastMove) {
    m_game.EndOfGame();
  }
}

void CLibDoc::OnCloseDocument() {
  if (m_libraryFlag && m_recentFiles) m_recentFiles->Add(m_sourcePath);
  m_editor.ClearAll();
}

// --- Saving ---

std::string CLibDoc::SaveGuardMessage(bool libraryGame, bool hasPgnError) {
  std::string message;
  if (libraryGame) {
    message = "This file is a PGN library.\n"
              "Tarvolen cannot properly save an individual game within a PGN library.";
  } else if (hasPgnError) {
    message = "Game contains a PGN error.\n"
              "Tarvolen cannot properly save a game which contains a PGN error.";
  } else {
    message = "This file was not created by Tarvolen.";
  }
  message += "\nIf you select Ok, the current file will be marked read-only and you will be prompted to save "
             "to another file.";
  return message;
}

// Looks at the permission bits alone, so a file is read-only when neither owner, group nor others
// may write. An empty path or one that cannot be examined, such as a file not yet created, gives
// false, and a save under a new name can go ahead.
bool CLibDoc::IsReadOnlyFile(const std::string& path) const {
  struct stat info;
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return false;
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

int CLibDoc::DoFileSave(std::string* errorText) {
  // There are three ways on. An existing foreign or library file needs the user's consent and then
  // a new name; an empty path or a read-only file goes straight to Save As; anything else is
  // written in place. A foreign file that has vanished since takes the last way, as no old
  // contents are left to protect.
  struct stat info;
  const bool exists = !m_pathName.empty() && ::stat(m_pathName.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  if (exists && (m_foreign || m_libraryFlag)) {
    const std::string message = SaveGuardMessage(m_libraryFlag, m_game.HasErrors());
    if (!m_prompter || !m_prompter->ConfirmOkCancel(message)) return kSaveCancelled;
    // Read-only: every write permission goes, the other bits stay. The new
    // name is asked for even when the mark could not be set, so that the
    // old file is never written over.
    ::chmod(m_pathName.c_str(), info.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) & 07777);
    m_libraryFlag = false;
    return DoFileSaveAs(errorText);
  }
  if (m_pathName.empty() || IsReadOnlyFile(m_pathName)) return DoFileSaveAs(errorText);
  return SaveTo(m_pathName, errorText);
}

int CLibDoc::DoFileSaveAs(std::string* errorText) {
  if (!m_prompter) return kSaveCancelled;
  const std::string path = m_prompter->AskSavePath(m_pathName.empty() ? m_title : m_pathName);
  if (path.empty()) return kSaveCancelled;
  return SaveTo(path, errorText);
}

// Writes the file without asking or telling the user anything; SaveTo shows the message. On
// failure the tags, the marks and the undo list all stay as they were.
int CLibDoc::OnSaveDocument(const std::string& path, std::string* errorText) {
  std::string error;
  if (IsReadOnlyFile(path)) {
    error = "Cannot save '" + path + "': the file is read-only.";
  } else {
    // The writer completes the tags it writes; they become the document's
    // only when the file was written.
    CGameHeader written = *m_header;
    CPgnWriter writer;
    writer.SetNagTable(m_nagTable);
    writer.SetBoardReversed(m_reversed);
    if (writer.WriteGame(written, m_game, path, kPgnModeOwn) != 0) {
      error = "Cannot save '" + path + "'";
      const std::string reason = writer.LastErrorText();
      if (!reason.empty()) error += ": " + reason;
      error += ".";
    } else {
      *m_header = std::move(written);
    }
  }
  if (!error.empty()) {
    if (errorText) *errorText = error;
    return kSaveFailed;
  }
  // Undo clears the modified mark when its list runs empty. That would be wrong for steps older
  // than this save, so the list and the flag for earlier changes are dropped together with the
  // mark.
  SetModified(false);
  m_foreign = false;
  m_editor.ClearUndo();
  m_modifiedBeforeEdits = false;
  return kSaveDone;
}

// Builds the game's PGN text in memory, with an empty path in place of a file name. The document
// does not change: the completed tags go out through written, and SavedIntoLibrary takes such a
// header back once the text has been stored.
std::string CLibDoc::LibraryText(CGameHeader& written) const {
  written = *m_header;
  CPgnWriter writer;
  writer.SetNagTable(m_nagTable);
  writer.SetBoardReversed(m_reversed);
  writer.WriteGame(written, m_game, std::string(), kPgnModeOwn);
  return writer.TakeText();
}

// Makes the document match the place where its text was stored. The written header is taken over
// first and the offset set after it, since the assignment replaces the whole header.
void CLibDoc::SavedIntoLibrary(const std::string& libraryPath, int64_t offset, const CFileState& state,
                               const CGameHeader& written, bool libraryGame) {
  *m_header = written;
  m_header->SetStartOffset(static_cast<uint64_t>(offset));
  m_sourcePath = libraryPath;
  m_sourceState = state;
  m_libraryFlag = libraryGame;
  m_pathName = libraryPath;
  // A game alone in its file gets its title here, because UpdateTitle below acts on library games
  // only.
  if (!libraryGame) SetTitle(FileNameOf(libraryPath));
  if (m_recentFiles) m_recentFiles->Add(libraryPath);
  m_modified = false;
  m_foreign = false;
  m_editor.ClearUndo();
  m_modifiedBeforeEdits = false;
  UpdateTitle();
}

// Follows a rewrite that moved everything from end onwards by shift: with end 3000 and shift -120,
// a game at 5000 is now at 4880, while one at 2000 stays. The sum is signed so that shift may be
// negative. If the file state on record is not the one from before the rewrite, the offset did not
// belong to that text and is left alone.
void CLibDoc::LibraryRewritten(const std::string& libraryPath, const CFileState& before, const CFileState& after,
                               int64_t end, int64_t shift) {
  if (libraryPath != m_sourcePath || !m_sourceState.Known() || !(m_sourceState == before)) return;
  m_sourceState = after;
  if (static_cast<int64_t>(m_header->StartOffset()) >= end)
    m_header->SetStartOffset(static_cast<uint64_t>(static_cast<int64_t>(m_header->StartOffset()) + shift));
}

int CLibDoc::SaveTo(const std::string& path, std::string* errorText) {
  std::string error;
  // A result other than kSaveDone is handed on with its message, and the path, source state and
  // title stay untouched.
  const int result = OnSaveDocument(path, &error);
  if (result != kSaveDone) {
    if (m_prompter) m_prompter->ShowInformation(error);
    if (errorText) *errorText = error;
    return result;
  }
  // Saved over its own file the game is that file's only game; saved
  // elsewhere it no longer speaks for its place in the file it came from.
  if (path == m_sourcePath) {
    CFileState::Of(path, m_sourceState);
    m_header->SetStartOffset(0);
  } else {
    m_sourceState = CFileState();
  }
  if (path != m_pathName) SetPathName(path);
  UpdateTitle();
  return kSaveDone;
}

// --- Title ---

void CLibDoc::SetTitle(const std::string& title) {
  if (title == m_title) return;
  m_title = title;
  if (m_listener) m_listener->TitleChanged(m_title);
}

void CLibDoc::SetModified(bool modified) {
  if (modified == m_modified) return;
  m_modified = modified;
  // The text is the same as before; the call lets the windows know that the modified state has
  // flipped.
  if (m_listener) m_listener->TitleChanged(m_title);
}

void CLibDoc::UpdateTitle() {
  // Only a library game is captioned from its tags. A game in a file of its own keeps its title,
  // so edits can call this without asking which kind they have.
  if (!m_libraryFlag) return;
  std::string caption =
      CTemplateExpander::Expand(BoundHeader(), m_preferences.m_captionTemplate, m_preferences.m_captionSuppressQ);
  SetTitle(caption.empty() ? m_titleBase : caption);
}

// --- Errors ---

const CPgnError* CLibDoc::ErrorForDetails(std::int32_t nodeNumber) const {
  // A negative number asks for the first error found while loading. An error found by node number
  // stays owned by its node, so the pointer must not outlive that node.
  if (nodeNumber < 0) return m_firstError;
  const CGameNode* node = m_game.ErrorNodeOfNumber(nodeNumber);
  return node ? node->m_error.get() : nullptr;
}

// --- Editing ---

void CLibDoc::DrawPosition() {
  if (m_listener) m_listener->DrawPosition();
}

void CLibDoc::PostEngine() {
  if (m_listener) m_listener->PostEngine();
}

void CLibDoc::PushUndo(std::unique_ptr<CUndoRecord> record) {
  // An empty undo list in a modified document means there are unsaved changes that no undo can
  // take back, and the flag stops Undo from clearing the mark. Callers must therefore push before
  // they call SetModified(true), or their own first edit would be taken for such a change.
  if (!m_editor.CanUndo() && m_modified) m_modifiedBeforeEdits = true;
  record->m_joinedWithPrevious = m_joinUndo;
  m_editor.PushUndo(std::move(record), m_redoInProgress);
}

void CLibDoc::EnterMove(int from, int to, bool animate, EPiece promotion) {
  // In solitaire a move is only a guess to compare with the game; nothing is recorded.
  if (m_preferences.m_solitaire) {
    SolitaireGuess(from, to);
    return;
  }
  EnterMoveInGame(from, to, animate, promotion);
}

void CLibDoc::SolitaireGuess(int from, int to) {
  const CPosition* expected = m_game.ExpectedNextMove();
  if (!expected) return;
  // Only the two squares are compared, not a promotion piece. A wrong guess leaves the game alone,
  // and the redraw brings the board back to the current position.
  if (expected->m_from != from || expected->m_to != to) {
    DrawPosition();
    return;
  }
  // The guesser is the side to move before the game window steps.
  const EColour guesser = m_game.CurrentPosition()->m_sideToMove;
  if (m_listener) {
    m_listener->SolitaireNextMove();
    m_listener->PostEngine();
  }
  const EColour bottom = m_reversed ? EColour::kBlack : EColour::kWhite;
  // The reply is played by itself only after a guess by the side at the bottom: with the board
  // reversed, a right guess for White starts no timer.
  if (m_preferences.m_solitaireAutoPlay && guesser == bottom && m_listener) m_listener->StartAutoPlay();
}

void CLibDoc::PromoteIfDue(EPiece promotion) {
  const CGameNode* node = m_game.Current();
  if (!node || !node->m_prev) return;
  // The move is already in the game, so the pawn is looked up on its starting square in the
  // position before it. Testing both end ranks is enough for either colour, since a pawn cannot
  // reach its own back rank.
  const EPiece piece = node->m_prev->m_position.m_board[node->m_position.m_from];
  const int rank = RankIndex(node->m_position.m_to);
  if (KindOf(piece) != EPieceKind::kPawn || (rank != 0 && rank != 7)) return;
  const EColour colour = ColourOf(piece);
  const EPiece queen = PieceOf(EPieceKind::kQueen, colour);
  if (IsPromotionPiece(promotion, colour)) {
    m_editor.PromoteCurrent(promotion);
    return;
  }
  // With no usable piece given, the new position is drawn before the user is asked. A missing
  // prompter or an answer of the wrong kind or colour gives a queen.
  DrawPosition();
  EPiece chosen = m_prompter ? m_prompter->ChoosePromotion(colour) : queen;
  if (!IsPromotionPiece(chosen, colour)) chosen = queen;
  m_editor.PromoteCurrent(chosen);
}

// A move is entered in one of four ways. At the end of a line it is appended; if it equals the
// next move the game steps forward; if it starts an existing variation the cursor goes there;
// otherwise it opens a new variation beside the next move. Only the first and last change the game
// and push an undo record.
void CLibDoc::EnterMoveInGame(int from, int to, bool animate, EPiece promotion) {
  CGameNode* current = m_game.Current();
  if (!current || from < 0 || from > 63 || to < 0 || to > 63) {
    DrawPosition();
    return;
  }
  CGameNode* next = current->m_next;
  if (m_game.AtEndOfLine() || !next) {
    auto record = std::make_unique<CUndoRecord>();
    if (!m_editor.AddMoveAfterCurrent(from, to, *record)) {
      DrawPosition();
      return;
    }
    PushUndo(std::move(record));
    SetModified(true);
    PromoteIfDue(promotion);
    UpdateTitle();
    if (animate && m_animationEnabled && m_listener) {
      // The listener animates the move after the cursor and steps onto it, so the cursor must
      // first go back to the position before the new move.
      m_game.BackOne();
      m_listener->AnimateNextMove();
    } else {
      DrawPosition();
    }
    PostEngine();
    return;
  }

  // A typed promotion piece must match too: "=B" beside a recorded "=Q" is
  // a move of its own.
  auto sameMove = [&](const CGameNode* node) {
    return node->IsMove() && node->m_position.m_from == from && node->m_position.m_to == to &&
           (promotion == EPiece::kEmpty || node->m_position.m_board[to] == promotion);
  };
  if (sameMove(next)) {
    NextMove();
  } else {
    CGameNode* existing = nullptr;
    // The variations beside the next move are chained through m_nextAlt. Each link is a start
    // node, so the move to compare is the one behind it.
    for (CGameNode* start = next->m_nextAlt; start && !existing; start = start->m_nextAlt) {
      CGameNode* first = start->m_next;
      if (first && sameMove(first)) {
        existing = first;
      }
    }
    if (existing) {
      m_game.SetCurrent(existing);
    } else {
      // A variation opens at the move it replaces, hence the step to next. Each failure puts the
      // cursor back on current, and a variation that got no move is abandoned so that no empty one
      // remains.
      m_game.SetCurrent(next);
      auto record = std::make_unique<CUndoRecord>();
      if (!m_editor.OpenVariationAtCurrent()) {
        m_game.SetCurrent(current);
      } else if (!m_editor.AddMoveAfterCurrent(from, to, *record)) {
        m_editor.AbandonOpenedVariation();
        m_game.SetCurrent(current);
      } else {
        PushUndo(std::move(record));
        SetModified(true);
        UpdateTitle();
        PromoteIfDue(promotion);
      }
    }
  }
  DrawPosition();
  PostEngine();
}

bool CLibDoc::NextMove() {
  const bool moved = m_game.NextMove();
  // Solitaire ends once the main line has no further move to guess, at its last move or before an
  // error node. The mode, the seen flags and the status pane are then cleared together.
  if (m_preferences.m_solitaire && m_game.CurrentType() == GameNodeType::kMainMove) {
    const CGameNode* next = m_game.Current()->m_next;
    if (!next || next->IsError()) {
      m_preferences.m_solitaire = false;
      m_game.ClearSeenFlags();
      if (m_listener) m_listener->UpdateStatusBarPane(kStatusPaneMode, " ");
    }
  }
  return moved;
}

// Leaves the title alone, since RedoOne calls it too and Redo refreshes the title once at the end;
// DeleteMove adds the refresh for a direct deletion.
bool CLibDoc::DeleteCurrentMove() {
  auto record = std::make_unique<CUndoRecord>();
  if (!m_editor.DeleteCurrentMove(*record)) return false;
  PushUndo(std::move(record));
  SetModified(true);
  return true;
}

bool CLibDoc::DeleteMove() {
  if (!DeleteCurrentMove()) return false;
  UpdateTitle();
  return true;
}

// Needs the position as it was before the change, so callers copy it before they write to the
// node.
void CLibDoc::RecordAnnotationChange(const CPosition& before) {
  auto record = std::make_unique<CUndoRecord>();
  record->m_kind = EditKind::kAnnotation;
  record->m_savedPosition = before;
  PushUndo(std::move(record));
  SetModified(true);
  UpdateTitle();
}

bool CLibDoc::SetGlyph(int glyph) {
  CGameNode* node = m_game.Current();
  if (!node || node->m_type == GameNodeType::kRoot) return false;
  const CPosition before = node->m_position;
  node->m_position.m_glyph = static_cast<std::uint16_t>(glyph);
  RecordAnnotationChange(before);
  return true;
}

bool CLibDoc::SetAnnotations(std::int32_t nodeNumber, const CPosition& annotated) {
  CGameNode* node = m_game.NodeOfNumber(nodeNumber);
  if (!node) return false;
  const CPosition before = node->m_position;
  CopyAnnotations(node->m_position, annotated);
  // The number may name a variation's end mark, which has no position of its own, so the cursor
  // goes to the node shown for it.
  m_game.SetCurrent(node->ShownNode());
  RecordAnnotationChange(before);
  return true;
}

// Each node holds the position after its move, so the start may change only while no move depends
// on it.
bool CLibDoc::CanSetStartPosition() const {
  const CGameNode* root = m_game.Root();
  return root != nullptr && root->m_next == nullptr;
}

bool CLibDoc::SetStartPosition(const CPosition& start) {
  if (!CanSetStartPosition()) return false;
  auto record = std::make_unique<CUndoRecord>();
  record->m_kind = EditKind::kStartPosition;
  record->m_savedPosition = m_game.StartPosition();
  CopyStartFields(m_game.StartPosition(), start);
  m_game.GoToStart();
  m_standardStart = m_game.StartPosition().IsStandardStart();
  PushUndo(std::move(record));
  SetModified(true);
  UpdateTitle();
  return true;
}

bool CLibDoc::ToggleDiagram(std::int32_t nodeNumber) {
  CGameNode* node = m_game.NodeOfNumber(nodeNumber);
  if (!node) return false;
  node->m_position.m_diagramMark = node->m_position.m_diagramMark ? 0 : 1;
  auto record = std::make_unique<CUndoRecord>();
  record->m_kind = EditKind::kDiagram;
  // A toggle is its own reverse, so the node's number is all the record has to hold.
  record->m_toggledNumber = nodeNumber;
  PushUndo(std::move(record));
  SetModified(true);
  UpdateTitle();
  return true;
}

void CLibDoc::ReplaceTags(const CGameHeader& tags) {
  auto record = std::make_unique<CUndoRecord>();
  record->m_kind = EditKind::kTags;
  record->m_savedTags = std::make_unique<CGameHeader>(*m_header);
  *m_header = tags;
  PushUndo(std::move(record));
  SetModified(true);
  UpdateTitle();
}

bool CLibDoc::Undo() {
  if (!m_editor.CanUndo()) return false;
  // A change made in several steps is taken back whole.
  bool joined = true;
  // Records are popped until one is not joined to its predecessor. An evaluation followed by two
  // line moves carries the flags false, true, true, so three pops take it back. The redo records
  // get the same flags and end with the first step on top, where Redo starts.
  while (joined) {
    std::unique_ptr<CUndoRecord> record = m_editor.PopUndo();
    if (!record) break;
    joined = record->m_joinedWithPrevious;
    std::unique_ptr<CRedoRecord> redo = m_editor.Undo(std::move(record));
    if (redo) redo->m_joinedWithPrevious = joined;
    m_editor.PushRedo(std::move(redo));
  }
  // An empty list means that all recorded edits are gone, but the mark may go only if the document
  // was unmodified before the first of them.
  if (!m_editor.CanUndo() && !m_modifiedBeforeEdits) SetModified(false);
  m_standardStart = m_game.StartPosition().IsStandardStart();
  ShowRealPosition();
  UpdateTitle();
  return true;
}

// Applies a plan as one undoable change. The first record is pushed unjoined and raises
// m_joinUndo, so each later one is tied to it, across moves as well. The flag has to drop at the
// end, or the user's next edit would be undone along with the annotation.
int CLibDoc::ApplyAnnotation(const std::vector<CMoveAnnotation>& plan) {
  CGameNode* current = m_game.Current();
  int changed = 0;
  for (const CMoveAnnotation& annotation : plan) {
    CGameNode* move = m_game.NodeOfNumber(annotation.m_nodeNumber);
    if (move == nullptr || !move->IsMove()) continue;
    bool touched = false;
    if (!annotation.m_eval.empty() || annotation.m_glyph != 0) {
      auto record = std::make_unique<CUndoRecord>();
      record->m_kind = EditKind::kAnnotation;
      // Saved before both changes below, so that one record takes back the comment and the glyph.
      record->m_savedPosition = move->m_position;
      if (!annotation.m_eval.empty()) CGameRecord::AppendComment(move->m_position, annotation.m_eval);
      if (annotation.m_glyph != 0) move->m_position.m_glyph = static_cast<std::uint16_t>(annotation.m_glyph);
      PushUndo(std::move(record));
      m_joinUndo = true;
      touched = true;
    }
    if (AddAnnotationLine(move, annotation.m_variation)) {
      m_joinUndo = true;
      touched = true;
    }
    if (touched) ++changed;
  }
  m_joinUndo = false;
  if (current != nullptr) m_game.SetCurrent(current);
  if (changed > 0) {
    SetModified(true);
    UpdateTitle();
  }
  return changed;
}

bool CLibDoc::AddAnnotationLine(CGameNode* move, const std::vector<CPosition>& line) {
  if (line.empty() || move->m_prev == nullptr) return false;
  // The search for a variation with the same first move starts from the position before the move.
  // If there is one, the line is not added, which keeps a repeated annotation from doubling it.
  // The cursor is left wherever this ends; ApplyAnnotation restores it.
  m_game.SetCurrent(move->m_prev);
  if (m_game.FindVariationMove(line.front().m_from, line.front().m_to) != nullptr) return false;
  m_game.SetCurrent(move);
  if (!m_editor.OpenVariationAtCurrent()) return false;
  bool added = false;
  for (const CPosition& next : line) {
    auto record = std::make_unique<CUndoRecord>();
    if (!m_editor.AddMoveAfterCurrent(next.m_from, next.m_to, *record)) break;
    if (next.m_promotionPiece != EPiece::kEmpty) m_editor.PromoteCurrent(next.m_promotionPiece);
    PushUndo(std::move(record));
    m_joinUndo = true;
    added = true;
  }
  // A line that breaks off later keeps the moves already added; only a variation without any move
  // is taken away again.
  if (!added) m_editor.AbandonOpenedVariation();
  return added;
}

// The ECO table is set at each use because loads, saves and tag edits assign a whole new header
// over *m_header.
CGameHeader& CLibDoc::BoundHeader() const {
  m_header->SetEcoTable(m_ecoTable);
  return *m_header;
}

// An edit of a variation's closing comment names its end mark, which holds
// no position: the board shows the move before it.
void CLibDoc::ShowRealPosition() {
  if (CGameNode* current = m_game.Current()) m_game.SetCurrent(current->ShownNode());
}

bool CLibDoc::Redo() {
  std::unique_ptr<CRedoRecord> record = m_editor.PopRedo();
  if (!record) return false;
  // While this is set, PushUndo tells the editor that its records come from a redo and not from a
  // fresh edit. The first step is pushed unjoined and the rest joined, which rebuilds the group
  // for the next Undo.
  m_redoInProgress = true;
  RedoOne(*record);
  // The rest of a change made in several steps comes back with it.
  m_joinUndo = true;
  while (m_editor.TopRedo() != nullptr && m_editor.TopRedo()->m_joinedWithPrevious) {
    record = m_editor.PopRedo();
    RedoOne(*record);
  }
  m_joinUndo = false;
  SetModified(true);
  ShowRealPosition();
  UpdateTitle();
  m_redoInProgress = false;
  return true;
}

void CLibDoc::RedoOne(CRedoRecord& record) {
  // Each case below repeats its step and pushes a new undo record, so that it can be taken back
  // again; a step whose node is not found does nothing.
  if (record.m_goToNumber >= 0) m_game.GoToNumber(record.m_goToNumber);
  switch (record.m_kind) {
    case RedoKind::kDelete:
      DeleteCurrentMove();
      break;
    case RedoKind::kEnterMove:
    case RedoKind::kGoToAndEnter:
      EnterMoveInGame(record.m_from, record.m_to, false);
      // The move may come back under a new number, so waiting redo records that name the old one
      // are switched to it.
      m_editor.RenumberRedo(record.m_nodeNumber, m_game.CurrentNumber());
      break;
    case RedoKind::kAnnotation: {
      // The saved position carries its node's number. The node's present state is stored as the
      // undo before the saved annotations go over it.
      CGameNode* node = m_game.NodeOfNumber(record.m_savedPosition.m_nodeNumber);
      if (!node) break;
      auto undo = std::make_unique<CUndoRecord>();
      undo->m_kind = EditKind::kAnnotation;
      undo->m_savedPosition = node->m_position;
      CopyAnnotations(node->m_position, record.m_savedPosition);
      m_game.SetCurrent(node);
      PushUndo(std::move(undo));
      break;
    }
    case RedoKind::kTags: {
      if (!record.m_savedTags) break;
      auto undo = std::make_unique<CUndoRecord>();
      undo->m_kind = EditKind::kTags;
      // The swap puts the redone tags in force and leaves the previous ones in the record, from
      // where they move into the undo without another copy.
      std::swap(*m_header, *record.m_savedTags);
      undo->m_savedTags = std::move(record.m_savedTags);
      PushUndo(std::move(undo));
      break;
    }
    case RedoKind::kStartPosition: {
      auto undo = std::make_unique<CUndoRecord>();
      undo->m_kind = EditKind::kStartPosition;
      undo->m_savedPosition = m_game.StartPosition();
      CopyStartFields(m_game.StartPosition(), record.m_savedPosition);
      m_game.GoToStart();
      m_standardStart = m_game.StartPosition().IsStandardStart();
      PushUndo(std::move(undo));
      break;
    }
    case RedoKind::kDiagram: {
      CGameNode* node = m_game.NodeOfNumber(record.m_toggledNumber);
      if (!node) break;
      // Undoing flipped the mark back, so flipping it once more gives the redone state.
      node->m_position.m_diagramMark = node->m_position.m_diagramMark ? 0 : 1;
      auto undo = std::make_unique<CUndoRecord>();
      undo->m_kind = EditKind::kDiagram;
      undo->m_toggledNumber = record.m_toggledNumber;
      PushUndo(std::move(undo));
      break;
    }
    default:
      break;
  }
}

}  // namespace tarvolen

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "chess/movegen.h"
#include "game/redorecord.h"
#include "game/textorder.h"
#include "game/undorecord.h"

namespace tarvolen {

class CGameHeader;
class CGameNode;
class CGameRecord;
class CPosition;

// Changes to a game record that can be taken back, and the undo and redo
// lists that take them back and do them again. The document decides when
// to change what and tells its windows; this class keeps the tree sound.
//
// Nodes cut off by a deletion live in the undo record that describes them
// and are freed exactly once: when that record is undone (they go back into
// the tree) or discarded. A cut-off part that holds an error node is kept
// until the game is reset instead, because the game record still lists its
// error.
class CGameEditor {
 public:
  CGameEditor(CGameRecord& game, std::unique_ptr<CGameHeader>& header);
  ~CGameEditor();
  CGameEditor(const CGameEditor&) = delete;
  CGameEditor& operator=(const CGameEditor&) = delete;

  // --- Changing the tree ---

  // Adds the move after the current node and makes it current, filling the
  // record's kind (one of the three move-added kinds), squares, node number
  // and node. False when the current node cannot take a move.
  bool AddMoveAfterCurrent(int from, int to, CUndoRecord& record);
  // Opens a new variation on the current move, after its existing ones, and
  // makes the variation start current. False when the current node is not
  // a move with a node before it.
  bool OpenVariationAtCurrent();
  // Takes back a variation just opened that got no move (a move could not
  // be added); the move it hung off becomes current again.
  void AbandonOpenedVariation();
  // Cuts off the current move as its node type asks (one of the three
  // deletion kinds) and makes the node before it current; the record takes
  // the cut-off nodes. False when the current node is not a move.
  bool DeleteCurrentMove(CUndoRecord& record);
  // Whether the current node is a move that can be deleted.
  bool CanDeleteCurrentMove() const;
  // Puts the promotion piece on the square the current move went to.
  void PromoteCurrent(EPiece piece);

  // --- The lists ---

  bool CanUndo() const { return !m_undo.empty(); }
  bool CanRedo() const { return !m_redo.empty(); }
  size_t UndoCount() const { return m_undo.size(); }
  size_t RedoCount() const { return m_redo.size(); }

  // Appends a record; unless a redo is in progress the redo list empties.
  void PushUndo(std::unique_ptr<CUndoRecord> record, bool redoInProgress);
  std::unique_ptr<CUndoRecord> PopUndo();
  void PushRedo(std::unique_ptr<CRedoRecord> record);
  std::unique_ptr<CRedoRecord> PopRedo();
  // The record Redo would take next; null when none.
  const CRedoRecord* TopRedo() const { return m_redo.empty() ? nullptr : m_redo.back().get(); }

  // Takes back what the record did and returns the record that does it
  // again; the undo record is freed.
  std::unique_ptr<CRedoRecord> Undo(std::unique_ptr<CUndoRecord> record);

  // Points every redo record that names oldNumber at newNumber.
  void RenumberRedo(std::int32_t oldNumber, std::int32_t newNumber);

  void ClearUndo();
  void ClearRedo();
  // Empties both lists and frees what was kept for them. Call whenever the
  // game record was reset: no record may touch a tree it does not belong to.
  void ClearAll();

  // Frees an undo record and the nodes it owns.
  void Discard(std::unique_ptr<CUndoRecord> record);

 private:
  // Every node of a cut-off part: the line from first on with all its
  // variations; first's own next alternative only when followFirstAlt.
  static CTextOrder<CGameNode> Part(CGameNode* first, bool followFirstAlt);
  void RegisterPart(CGameNode* first, bool followFirstAlt);
  void UnregisterPart(CGameNode* first, bool followFirstAlt);
  // Frees a cut-off part, or keeps it until ClearAll when it holds an error.
  void FreePart(CGameNode* first);
  // The move a variation start hangs off.
  static CGameNode* AnchorOf(CGameNode* variationStart);

  CGameRecord& m_game;
  std::unique_ptr<CGameHeader>& m_header;
  CMoveGen m_moveGen;
  std::vector<std::unique_ptr<CUndoRecord>> m_undo;
  std::vector<std::unique_ptr<CRedoRecord>> m_redo;
  std::vector<CGameNode*> m_keptWithErrors;
};

// Copies what a user annotates on a move (glyph, diagram mark, comment,
// stamp, highlights and arrows), leaving the move itself alone.
void CopyAnnotations(CPosition& target, const CPosition& source);
// Copies what a set-up changes of a start position: board, side to move,
// castling, en passant and clocks.
void CopyStartFields(CPosition& target, const CPosition& source);

}  // namespace tarvolen

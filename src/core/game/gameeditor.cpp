/*
 * Edits the game tree and keeps what is needed to reverse each edit. Nodes of one line are joined
 * by m_prev and m_next, and a move and its variations by m_prevAlt and m_nextAlt; the game record
 * also finds nodes by number, so each change must keep links, registration and the current node in
 * step. Undo records hold plain node pointers and rely on the links as the edit left them, so they
 * have to be undone newest first. Undo returns a redo record but does not put it on the list; that
 * is left to the caller.
 */
#include "game/gameeditor.h"

#include <new>
#include <utility>

#include "game/gamerecord.h"
#include "pgn/gameheader.h"

namespace tarvolen {

// Board, side to move and node number stay the target's own. An annotation field left out here
// would not come back when an annotation is undone.
void CopyAnnotations(CPosition& target, const CPosition& source) {
  target.m_glyph = source.m_glyph;
  target.m_earlierGlyphs = source.m_earlierGlyphs;
  target.m_diagramMark = source.m_diagramMark;
  target.m_comment = source.m_comment;
  target.m_stamp = source.m_stamp;
  target.m_highlightSet1 = source.m_highlightSet1;
  target.m_highlightSet2 = source.m_highlightSet2;
  target.m_arrows = source.m_arrows;
}

CGameEditor::CGameEditor(CGameRecord& game, std::unique_ptr<CGameHeader>& header) : m_game(game), m_header(header) {}

CGameEditor::~CGameEditor() { ClearAll(); }

// --- Changing the tree ---

bool CGameEditor::AddMoveAfterCurrent(int from, int to, CUndoRecord& record) {
  CGameNode* current = m_game.Current();
  if (!current || from < 0 || from > 63 || to < 0 || to > 63) return false;
  EditKind kind = EditKind::kNone;
  GameNodeType type = GameNodeType::kMainMove;
  switch (current->m_type) {
    case GameNodeType::kMainMove:
    case GameNodeType::kRoot:
      kind = EditKind::kMoveAddedMain;
      break;
    case GameNodeType::kVariationMove:
      kind = EditKind::kMoveAddedInVariation;
      type = GameNodeType::kVariationMove;
      break;
    case GameNodeType::kVariationStart:
      kind = EditKind::kMoveAddedAsVariation;
      type = GameNodeType::kVariationMove;
      break;
    default:
      return false;
  }
  CGameNode* node = new (std::nothrow) CGameNode;
  if (!node) return false;
  CGameNode* end = nullptr;
  // The first move of an empty variation also needs an end node. Both nodes are allocated before
  // any link changes, so running out of memory leaves the tree as it was.
  if (kind == EditKind::kMoveAddedAsVariation && !current->m_next) {
    end = new (std::nothrow) CGameNode;
    if (!end) {
      delete node;
      return false;
    }
  }
  node->m_type = type;
  node->m_depth = current->m_depth;
  node->m_position.m_nodeNumber = m_game.TakeNumber();
  if (end) {
    end->m_type = GameNodeType::kVariationEnd;
    end->m_depth = current->m_depth;
    end->m_position.m_nodeNumber = m_game.TakeNumber();
    end->m_prev = current;
    // The end node is linked first, so the insertion below finds it as the node that follows:
    // start, end becomes start, move, end.
    current->m_next = end;
    m_game.Register(end);
  }

  record.m_kind = kind;
  record.m_from = from;
  record.m_to = to;
  record.m_nodeNumber = node->Number();
  // For a new variation the record names its start, because undo then removes the whole variation
  // and not just the move.
  record.m_node = kind == EditKind::kMoveAddedAsVariation ? current : node;

  node->m_prev = current;
  node->m_next = current->m_next;
  if (node->m_next) node->m_next->m_prev = node;
  current->m_next = node;
  m_game.Register(node);
  const CPosition& previous = current->m_position;
  m_moveGen.ApplyMove(node->m_position, previous, previous.m_sideToMove, from, to, previous.m_ply + 1, EPiece::kEmpty,
                      previous.m_castling, previous.m_halfMoveClock);
  m_game.SetCurrent(node);
  return true;
}

bool CGameEditor::OpenVariationAtCurrent() {
  CGameNode* current = m_game.Current();
  if (!current || !current->m_prev) return false;
  if (!current->IsMove() && !current->IsError()) return false;
  CGameNode* start = new (std::nothrow) CGameNode;
  if (!start) return false;
  start->m_type = GameNodeType::kVariationStart;
  // Only "above 0" matters for a variation's depth; the nesting depth keeps
  // edited games alike to games read from text.
  start->m_depth = current->m_depth + 1;
  // The variation replaces the current move, so it begins from the position before that move. The
  // comment and number belong to the earlier node and are not kept.
  start->m_position.CopyFrom(current->m_prev->m_position);
  start->m_position.m_comment.clear();
  start->m_position.m_nodeNumber = m_game.TakeNumber();
  CGameNode* last = current;
  while (last->m_nextAlt) last = last->m_nextAlt;
  last->m_nextAlt = start;
  start->m_prevAlt = last;
  m_game.Register(start);
  m_game.SetCurrent(start);
  return true;
}

void CGameEditor::AbandonOpenedVariation() {
  CGameNode* start = m_game.Current();
  // A start that already has a move or an end node behind it is left alone.
  if (!start || start->m_type != GameNodeType::kVariationStart || start->m_next) return;
  if (start->m_prevAlt) start->m_prevAlt->m_nextAlt = start->m_nextAlt;
  if (start->m_nextAlt) start->m_nextAlt->m_prevAlt = start->m_prevAlt;
  m_game.Unregister(start->Number());
  // The unlinked start still has its own m_prevAlt, which AnchorOf follows, so this must come
  // before the delete.
  m_game.SetCurrent(AnchorOf(start));
  delete start;
}

bool CGameEditor::CanDeleteCurrentMove() const {
  const CGameNode* current = m_game.Current();
  return current && current->IsMove() && current->m_prev;
}

bool CGameEditor::DeleteCurrentMove(CUndoRecord& record) {
  if (!CanDeleteCurrentMove()) return false;
  CGameNode* node = m_game.Current();
  CGameNode* prev = node->m_prev;
  if (node->m_type == GameNodeType::kMainMove) {
    // The cut-off node keeps its m_prev, which Undo uses to find where the part goes back.
    prev->m_next = nullptr;
    UnregisterPart(node, true);
    record.m_kind = EditKind::kMainTailDeleted;
    record.m_node = node;
    m_game.SetCurrent(prev);
  } else if (prev->m_type == GameNodeType::kVariationStart) {
    // Deleting a variation's first move takes out the variation as a whole, since otherwise only a
    // start and an end would remain. The start keeps its alternative links for Undo.
    CGameNode* start = prev;
    CGameNode* before = start->m_prevAlt;
    CGameNode* after = start->m_nextAlt;
    if (before) before->m_nextAlt = after;
    if (after) after->m_prevAlt = before;
    UnregisterPart(start, false);
    record.m_kind = EditKind::kVariationDeleted;
    record.m_node = start;
    m_game.SetCurrent(before ? before : AnchorOf(start));
  } else {
    // Only the moves are cut and the end node stays in the tree. Deleting b in start, a, b, c, end
    // leaves start, a, end, while the record owns b and c and remembers c as the last move.
    CGameNode* last = node;
    while (last->m_next && last->m_next->m_type != GameNodeType::kVariationEnd) last = last->m_next;
    CGameNode* end = last->m_next;
    last->m_next = nullptr;
    prev->m_next = end;
    if (end) end->m_prev = prev;
    UnregisterPart(node, true);
    record.m_kind = EditKind::kVariationTailDeleted;
    record.m_node = node;
    record.m_savedLastMove = last;
    m_game.SetCurrent(prev);
  }
  record.m_ownsNodes = true;
  return true;
}

void CGameEditor::PromoteCurrent(EPiece piece) {
  CPosition* position = m_game.CurrentPosition();
  if (position) m_moveGen.ApplyPromotion(*position, piece);
}

// --- The lists ---

void CGameEditor::PushUndo(std::unique_ptr<CUndoRecord> record, bool redoInProgress) {
  m_undo.push_back(std::move(record));
  // A new edit changes the tree the waiting redo records were made for, so they are dropped; a
  // redo in progress still needs the rest of them.
  if (!redoInProgress) ClearRedo();
}

std::unique_ptr<CUndoRecord> CGameEditor::PopUndo() {
  if (m_undo.empty()) return nullptr;
  std::unique_ptr<CUndoRecord> record = std::move(m_undo.back());
  m_undo.pop_back();
  return record;
}

void CGameEditor::PushRedo(std::unique_ptr<CRedoRecord> record) {
  if (record) m_redo.push_back(std::move(record));
}

std::unique_ptr<CRedoRecord> CGameEditor::PopRedo() {
  if (m_redo.empty()) return nullptr;
  std::unique_ptr<CRedoRecord> record = std::move(m_redo.back());
  m_redo.pop_back();
  return record;
}

std::unique_ptr<CRedoRecord> CGameEditor::Undo(std::unique_ptr<CUndoRecord> record) {
  if (!record) return nullptr;
  auto redo = std::make_unique<CRedoRecord>();
  CGameNode* node = record->m_node;
  switch (record->m_kind) {
    case EditKind::kMainTailDeleted:
    case EditKind::kVariationTailDeleted: {
      CGameNode* prev = node->m_prev;
      if (record->m_kind == EditKind::kVariationTailDeleted) {
        // At this point prev is followed directly by the end node, which has to be hung behind the
        // last restored move before prev is pointed at the first.
        CGameNode* end = prev->m_next;
        record->m_savedLastMove->m_next = end;
        if (end) end->m_prev = record->m_savedLastMove;
      }
      prev->m_next = node;
      RegisterPart(node, true);
      // The tree owns the nodes again, so discarding this record must no longer free them.
      record->m_ownsNodes = false;
      m_game.SetCurrent(node);
      redo->m_kind = RedoKind::kDelete;
      redo->m_goToNumber = node->Number();
      break;
    }
    case EditKind::kVariationDeleted: {
      if (node->m_prevAlt) node->m_prevAlt->m_nextAlt = node;
      if (node->m_nextAlt) node->m_nextAlt->m_prevAlt = node;
      RegisterPart(node, false);
      record->m_ownsNodes = false;
      // Goes back to the variation's first move, from which the deletion was made, so that redo
      // can repeat it from there.
      m_game.SetCurrent(node->m_next ? node->m_next : node);
      redo->m_kind = RedoKind::kDelete;
      redo->m_goToNumber = m_game.CurrentNumber();
      break;
    }
    case EditKind::kMoveAddedMain:
    case EditKind::kMoveAddedInVariation: {
      CGameNode* prev = node->m_prev;
      m_game.Unregister(node->Number());
      prev->m_next = node->m_next;
      if (node->m_next) node->m_next->m_prev = prev;
      // Cuts the node loose from the moves after it, which stay in the tree, so that only this
      // node is freed.
      node->m_next = nullptr;
      CGameRecord::FreeNodes(node);
      m_game.SetCurrent(prev);
      redo->m_kind = RedoKind::kEnterMove;
      // The node itself is gone, so redo is given the number of the node before it and enters the
      // move again from there.
      redo->m_goToNumber = prev->Number();
      break;
    }
    case EditKind::kMoveAddedAsVariation: {
      // The anchor is found through the start node and so has to be read before that node is
      // freed.
      CGameNode* anchor = AnchorOf(node);
      UnregisterPart(node, false);
      if (node->m_prevAlt) node->m_prevAlt->m_nextAlt = node->m_nextAlt;
      if (node->m_nextAlt) node->m_nextAlt->m_prevAlt = node->m_prevAlt;
      // Later variations of the same move remain in the tree and must not be freed along with this
      // one.
      node->m_nextAlt = nullptr;
      CGameRecord::FreeNodes(node);
      // The variation's first move is an alternative to the anchor, so it is entered again from
      // the node before the anchor.
      if (anchor) m_game.SetCurrent(anchor->m_prev ? anchor->m_prev : anchor);
      redo->m_kind = RedoKind::kGoToAndEnter;
      redo->m_goToNumber = m_game.CurrentNumber();
      break;
    }
    case EditKind::kAnnotation: {
      CGameNode* target = m_game.NodeOfNumber(record->m_savedPosition.m_nodeNumber);
      if (!target) return nullptr;
      // The present state is saved before it is overwritten, so that redo can bring it back.
      redo->m_savedPosition = target->m_position;
      CopyAnnotations(target->m_position, record->m_savedPosition);
      m_game.SetCurrent(target);
      redo->m_kind = RedoKind::kAnnotation;
      redo->m_goToNumber = target->Number();
      break;
    }
    case EditKind::kTags: {
      if (!record->m_savedTags || !m_header) return nullptr;
      // Swaps the contents and not the pointers: the game's header stays the same object, and the
      // replaced tags travel on in the redo record.
      std::swap(*m_header, *record->m_savedTags);
      redo->m_savedTags = std::move(record->m_savedTags);
      redo->m_kind = RedoKind::kTags;
      break;
    }
    case EditKind::kStartPosition: {
      CPosition& start = m_game.StartPosition();
      redo->m_savedPosition = start;
      CopyStartFields(start, record->m_savedPosition);
      m_game.GoToStart();
      redo->m_kind = RedoKind::kStartPosition;
      break;
    }
    case EditKind::kDiagram: {
      CGameNode* target = m_game.NodeOfNumber(record->m_toggledNumber);
      if (!target) return nullptr;
      // A toggle is its own reverse, so redo needs only the node number.
      target->m_position.m_diagramMark = target->m_position.m_diagramMark ? 0 : 1;
      redo->m_kind = RedoKind::kDiagram;
      redo->m_toggledNumber = record->m_toggledNumber;
      break;
    }
    default:
      return nullptr;
  }
  redo->m_from = record->m_from;
  redo->m_to = record->m_to;
  redo->m_nodeNumber = record->m_nodeNumber;
  return redo;
}

void CGameEditor::RenumberRedo(std::int32_t oldNumber, std::int32_t newNumber) {
  // A move that is entered again gets a fresh number from TakeNumber, while later redo records
  // still name the one it had before.
  for (auto& record : m_redo) record->Renumber(oldNumber, newNumber);
}

void CGameEditor::ClearUndo() {
  while (!m_undo.empty()) Discard(PopUndo());
}

void CGameEditor::ClearRedo() { m_redo.clear(); }

void CGameEditor::ClearAll() {
  // Must come before the kept parts are freed, because discarding undo records can add parts to
  // that list.
  ClearUndo();
  ClearRedo();
  for (CGameNode* kept : m_keptWithErrors) CGameRecord::FreeNodes(kept);
  m_keptWithErrors.clear();
}

void CGameEditor::Discard(std::unique_ptr<CUndoRecord> record) {
  // Records of added moves own no nodes, so dropping them leaves the tree untouched.
  if (!record || !record->m_ownsNodes || !record->m_node) return;
  CGameNode* first = record->m_node;
  // The cut-off part is reached through next and next-alternative links
  // only; a deleted variation's next alternative still belongs to the tree.
  if (record->m_kind == EditKind::kVariationDeleted) first->m_nextAlt = nullptr;
  first->m_prev = nullptr;
  first->m_prevAlt = nullptr;
  record->m_ownsNodes = false;
  record->m_node = nullptr;
  FreePart(first);
}

// --- Helpers ---

CTextOrder<CGameNode> CGameEditor::Part(CGameNode* first, bool followFirstAlt) {
  return followFirstAlt ? CTextOrder<CGameNode>(first) : CTextOrder<CGameNode>::WithoutAlternativesOf(first);
}

void CGameEditor::RegisterPart(CGameNode* first, bool followFirstAlt) {
  for (CGameNode& node : Part(first, followFirstAlt)) {
    if (!node.IsError()) m_game.Register(&node);
  }
}

void CGameEditor::UnregisterPart(CGameNode* first, bool followFirstAlt) {
  for (CGameNode& node : Part(first, followFirstAlt)) {
    // The number is released only if it still leads to this very node, so an entry held by another
    // node survives.
    if (!node.IsError() && m_game.NodeOfNumber(node.Number()) == &node) m_game.Unregister(node.Number());
  }
}

void CGameEditor::FreePart(CGameNode* first) {
  // The whole part is searched before anything is freed; a single error node keeps all of it.
  for (const CGameNode& node : Part(first, true)) {
    if (node.IsError()) {
      m_keptWithErrors.push_back(first);
      return;
    }
  }
  CGameRecord::FreeNodes(first);
}

CGameNode* CGameEditor::AnchorOf(CGameNode* variationStart) {
  // Variations of one move form a chain behind it, so from the second start this passes the first
  // start and ends at the move. The result is null when the chain holds no move.
  CGameNode* anchor = variationStart->m_prevAlt;
  while (anchor && anchor->m_type == GameNodeType::kVariationStart) anchor = anchor->m_prevAlt;
  return anchor;
}

void CopyStartFields(CPosition& target, const CPosition& source) {
  // Comment, glyphs and node number of the target are not touched, so changing the set-up keeps
  // the annotations at the start.
  target.SetBoard(source.m_board);
  target.m_sideToMove = source.m_sideToMove;
  target.m_lastMover = source.m_lastMover;
  target.m_castling = source.m_castling;
  target.m_halfMoveClock = source.m_halfMoveClock;
  target.m_ply = source.m_ply;
}

}  // namespace tarvolen

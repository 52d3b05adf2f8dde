#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chess/movegen.h"
#include "game/gamenode.h"
#include "game/textorder.h"

namespace tarvolen {

// The moves of one game as a tree: a main line from the start position,
// variations hanging off any move to any depth, annotations, and error
// nodes where the game's PGN text could not be read. Every node gets a
// number when it is created (the root 0, then 1, 2, ...; never reused in
// one game) through which windows and messages name it. Owns its nodes.
class CGameRecord {
 public:
  CGameRecord();
  ~CGameRecord();
  CGameRecord(const CGameRecord&) = delete;
  CGameRecord& operator=(const CGameRecord&) = delete;

  // Frees every node and error; a new root holds the standard start position.
  void Reset();

  // --- Building, in the order of the PGN text ---

  // Reads a FEN text (leniently) into the current node's position.
  void SetStartFromFen(std::string_view fen);
  // Appends a move after the current node and makes it current. Refused
  // (false) once a main-line error node exists.
  bool AddMove(int from, int to, int ply, EPiece promotion);
  // As AddMove, for a move read against bits, the bitboards of the current
  // position, with the pieces of its kind that reach its square (see
  // CMoveGen::ApplyMoveOn). bitsFollow tells whether bits now hold the
  // position the move made; when false they are stale.
  bool AddMoveOn(CBitPosition& bits, bool& bitsFollow, int from, int to, int ply, EPiece promotion,
                 Bitboard origins) {
    return AddMoveOn(&bits, bitsFollow, from, to, ply, promotion, origins);
  }
  // Starts a variation replacing the current move; 0, or 1 when the current
  // node is not a move that can be varied (or memory ran out).
  int OpenVariation();
  // Ends the innermost open variation with a variation end node and makes
  // the move it branched from current. Returns the end node's position, for
  // a comment that follows at once; null when no variation is open.
  CPosition* CloseVariation();
  // Open variations while reading.
  int VariationDepth() const { return static_cast<int>(m_readingStack.size()); }

  // An empty comment becomes the text; otherwise a space and the text follow.
  static void AppendComment(CPosition& position, std::string_view text);
  // The same, for the reader: a comment begun here takes the storage of a
  // comment of an earlier game, so that reading game after game does not
  // call the allocator for each comment.
  void AppendReadComment(CPosition& position, std::string_view text);
  void SetGlyph(int glyph);
  // As SetGlyph, keeping a glyph already set as an earlier one of the move.
  void AddGlyph(int glyph);
  void SetStamp(std::string_view stamp);
  void SetDiagramMark();
  void SetHighlightSet1(std::uint64_t squares);
  void SetHighlightSet2(std::uint64_t squares);
  // Pairs "from,to;" as the PGN text holds them; a field longer than 33
  // characters ends the list.
  void SetArrows(std::string_view text);
  // Adds the pairs to the arrows already there: a move with more than
  // twelve arrows is written over several lines.
  void AppendArrows(std::string_view text);

  // Appends an error node after the current node, makes it current and
  // keeps the record (its node key becomes the node's number).
  CGameNode* AddErrorNode(std::unique_ptr<CPgnError> error);
  // Appends text to the comment of the last error node.
  void AppendTextToLastError(std::string_view text);
  // Stores where the game's text ends, in the record and in every error.
  void MarkErrors(std::uint64_t endOffset);

  // --- Navigation; each returns whether the current node changed ---

  bool GoToStart();
  bool GoToNumber(std::int32_t number);
  bool NextMove();
  bool PriorMove();
  bool FirstMove();
  bool LastMove();
  bool EndOfGame();
  bool NextVariation();
  bool PriorVariation();
  bool BackOne();
  // Whether the two variation commands are offered.
  bool CanGoNextVariation() const;
  bool CanGoPriorVariation() const;

  // --- Queries ---

  CGameNode* Root() { return m_root; }
  const CGameNode* Root() const { return m_root; }
  CGameNode* Current() { return m_current; }
  const CGameNode* Current() const { return m_current; }
  CPosition& StartPosition() { return m_root->m_position; }
  const CPosition& StartPosition() const { return m_root->m_position; }
  CPosition* CurrentPosition() { return m_current ? &m_current->m_position : nullptr; }
  const CPosition* CurrentPosition() const { return m_current ? &m_current->m_position : nullptr; }
  // -1 when there is no current node.
  std::int32_t CurrentNumber() const { return m_current ? m_current->Number() : -1; }
  // None when there is no current node.
  std::optional<GameNodeType> CurrentType() const {
    return m_current ? std::optional<GameNodeType>(m_current->m_type) : std::nullopt;
  }
  const CCastlingState& CurrentCastling() const { return m_current->m_position.m_castling; }
  bool WhiteToMove() const;

  CGameNode* NodeOfNumber(std::int32_t number) const;
  CPosition* PositionOfNumber(std::int32_t number) const;
  bool SeenOfNumber(std::int32_t number) const;
  // The position of the current node's next move; null when there is none
  // or the next node is a variation end or an error node.
  const CPosition* ExpectedNextMove() const;
  bool AtEndOfLine() const;
  bool HasMoves() const { return m_root->m_next != nullptr; }
  bool IsNextOf(std::int32_t a, std::int32_t b) const;
  std::int32_t LastMainNumber() const;
  int LastMainPly() const;
  // Moves on the main line (error nodes not counted).
  int MainLinePlyCount() const;
  // The first move of the first variation of the current node's next move
  // that goes from "from" to "to"; null when there is none.
  CGameNode* FindVariationMove(int from, int to) const;
  void ClearSeenFlags();

  bool HasErrors() const { return m_hasErrors; }
  const std::vector<CPgnError*>& Errors() const { return m_errors; }
  // Of the first main-line error, else of the first error; null when none.
  const CPgnError* FirstErrorRecord() const;
  // The error node with that number (error nodes are not in the node map).
  CGameNode* ErrorNodeOfNumber(std::int32_t number) const;
  CGameNode* FirstMainError() const { return m_firstMainError; }
  CGameNode* FirstError() const { return m_firstError; }
  CGameNode* LastError() const { return m_lastError; }
  bool IsFresh() const { return m_fresh; }
  std::uint64_t EndOffset() const { return m_endOffset; }

  // --- Walks over the whole tree ---

  // Every node in text order (see CTextOrder); each walk is the caller's own.
  CTextOrder<const CGameNode> TextOrder() const { return CTextOrder<const CGameNode>(m_root); }
  CTextOrder<CGameNode> TextOrder() { return CTextOrder<CGameNode>(m_root); }

  // --- For editing ---

  void SetCurrent(CGameNode* node) { m_current = node; }
  std::int32_t TakeNumber() { return m_nextNumber++; }
  std::int32_t NextNumber() const { return m_nextNumber; }
  void Register(CGameNode* node) {
    // Nodes are mostly numbered in the order they are made.
    if (node->Number() >= 0 && static_cast<size_t>(node->Number()) == m_nodeMap.size()) {
      m_nodeMap.push_back(node);
    } else {
      RegisterOutOfTurn(node);
    }
  }
  void Unregister(std::int32_t number);
  // Frees a node and every node reachable from it through next and next
  // alternative links (a detached line with its variations).
  static void FreeNodes(CGameNode* first);

 private:
  CGameNode* NewNode(GameNodeType type, int depth);
  // A fresh node in a spare block, else from the allocator; null when
  // memory ran out.
  CGameNode* MakeNode();
  // Frees the nodes as FreeNodes does, keeping up to kMaxSpareBlocks of
  // their blocks for the next game.
  void FreeNodesKeepingBlocks(CGameNode* first);
  void RegisterOutOfTurn(CGameNode* node);
  bool AddMoveOn(CBitPosition* bits, bool& bitsFollow, int from, int to, int ply, EPiece promotion,
                 Bitboard origins);
  bool MoveTo(CGameNode* node);
  // Where "next move" goes from the end of a variation line.
  static CGameNode* NextAfterLineEnd(CGameNode* node);

  CGameNode* m_root = nullptr;
  CGameNode* m_current = nullptr;
  std::vector<CGameNode*> m_nodeMap;  // indexed by number; null where none
  std::int32_t m_nextNumber = 1;
  std::vector<CGameNode*> m_readingStack;
  CGameNode* m_firstMainError = nullptr;
  CGameNode* m_firstError = nullptr;
  CGameNode* m_lastError = nullptr;
  bool m_hasErrors = false;
  std::vector<CPgnError*> m_errors;
  bool m_fresh = true;
  std::uint64_t m_endOffset = 0;
  CMoveGen m_moveGen;
  // The blocks of the last game's nodes, each holding the next: the next
  // game's nodes are made in them without a call to the allocator.
  static constexpr int kMaxSpareBlocks = 1024;
  void* m_spareBlocks = nullptr;
  int m_spareCount = 0;
  // The variations met while a game's nodes are freed, kept for the next game.
  std::vector<CGameNode*> m_linesToFree;
  // The storage of the last game's comments, emptied, for the next game's.
  static constexpr size_t kMaxSpareComments = 256;
  std::vector<std::string> m_spareComments;
};

}  // namespace tarvolen

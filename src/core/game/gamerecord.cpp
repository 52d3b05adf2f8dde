/*
 * Builds one game as a linked tree of nodes and moves a current node through it. The Add, Open and
 * Close calls act on the current node and must come in text order: OpenVariation pushes the varied
 * move on m_readingStack, and CloseVariation pops it so that the line goes on from there. Moves,
 * variation marks and the root are entered in m_nodeMap for lookup by number, while error nodes
 * are reached through the tree or the error pointers. Reset frees the tree but holds back node
 * blocks and comment storage, which MakeNode and AppendReadComment use up for the next game.
 */
#include "game/gamerecord.h"

#include <new>

#include "base/integertext.h"
#include "chess/bitposition.h"
#include "chess/chessdefs.h"

namespace tarvolen {
namespace {

constexpr size_t kMaxArrowField = 33;

// Calls release(node) for a node and every node reachable from it through
// next and next alternative links, line by line, the variations met on the
// way kept for later: no recursion, so lines and variations of any length
// or depth cannot exhaust the stack, and a game without variations needs
// no list. lines: room for the list, emptied first.
template <typename Release>
void ReleaseEachNode(CGameNode* first, std::vector<CGameNode*>& lines, Release release) {
  lines.clear();
  for (CGameNode* node = first;;) {
    while (node) {
      // Both links are read before release(node), which may destroy the node or overwrite its
      // memory. For a move with variations V1 and V2, V1 is listed when the move is released and
      // V2 only when V1 is, because each start node links to the next one.
      CGameNode* const next = node->m_next;
      if (node->m_nextAlt) lines.push_back(node->m_nextAlt);
      release(node);
      node = next;
    }
    if (lines.empty()) return;
    node = lines.back();
    lines.pop_back();
  }
}

// Decimal number of a field of the arrows text, as atoi reads it.
int FieldNumber(std::string_view field) {
  return static_cast<int>(ReadLeadingInteger(field, -0x7FFFFFFF, 0x7FFFFFFF, " \t"));
}

}  // namespace

CGameRecord::CGameRecord() { Reset(); }

CGameRecord::~CGameRecord() {
  FreeNodes(m_root);
  // The nodes in these blocks were already destroyed when the blocks were set aside, so only raw
  // memory is returned here. The link lies in the block itself and has to be read before the block
  // goes.
  while (m_spareBlocks) {
    void* const block = m_spareBlocks;
    m_spareBlocks = *static_cast<void**>(block);
    CGameNode::operator delete(block, sizeof(CGameNode));
  }
}

// Touches neither the node map nor the current node nor the error pointers, since it is static. A
// caller that frees part of a live game must first detach the line and drop its numbers and any
// pointers into it.
void CGameRecord::FreeNodes(CGameNode* first) {
  std::vector<CGameNode*> lines;
  ReleaseEachNode(first, lines, [](CGameNode* node) { delete node; });
}

void CGameRecord::FreeNodesKeepingBlocks(CGameNode* first) {
  // In locals for the walk, where the compiler keeps them in registers: it
  // cannot tell that the calls made on the way leave the members alone.
  void* spareBlocks = m_spareBlocks;
  int spareCount = m_spareCount;
  ReleaseEachNode(first, m_linesToFree, [&](CGameNode* node) {
    // Past the limit, or where blocks are not reused, the node is deleted normally and its comment
    // storage goes with it.
    if (!CGameNode::kBlocksReused || spareCount >= kMaxSpareBlocks) {
      delete node;
      return;
    }
    std::string& comment = node->m_position.m_comment;
    // A capacity above that of an empty string means the comment has storage of its own worth
    // keeping; a shorter text sits inside the string object. The move must come before the
    // destructor call below, which would free that storage.
    if (comment.capacity() > std::string().capacity() && m_spareComments.size() < kMaxSpareComments) {
      m_spareComments.push_back(std::move(comment));
    }
    // Ends the node's life, including its error record, without giving back the memory. Only then
    // may the first bytes of the block be overwritten with the link to the next spare block.
    node->~CGameNode();
    void* const block = node;
    *static_cast<void**>(block) = spareBlocks;
    spareBlocks = block;
    ++spareCount;
  });
  m_spareBlocks = spareBlocks;
  m_spareCount = spareCount;
}

CGameNode* CGameRecord::MakeNode() {
  if (void* const block = m_spareBlocks) {
    m_spareBlocks = *static_cast<void**>(block);
    --m_spareCount;
    // The leading :: is needed: CGameNode declares its own operator new, which hides the global
    // placement form. The constructor runs again, so a reused block starts with the same default
    // members as a new one.
    return ::new (block) CGameNode;
  }
  return new (std::nothrow) CGameNode;
}

// Also run by the constructor, when m_root is still null and there is nothing to free. m_errors
// and the three error pointers refer to objects owned by the freed nodes, so they must be cleared
// along with them.
void CGameRecord::Reset() {
  FreeNodesKeepingBlocks(m_root);
  m_root = nullptr;
  m_nodeMap.clear();
  m_readingStack.clear();
  m_errors.clear();
  m_firstMainError = m_firstError = m_lastError = nullptr;
  m_hasErrors = false;
  m_endOffset = 0;
  m_nextNumber = 1;
  // Made after the old tree is freed, so that the root can already take one of its blocks. It gets
  // number 0 by hand and does not draw on m_nextNumber, which starts at 1.
  m_root = MakeNode();
  if (!m_root) throw std::bad_alloc();
  m_root->m_type = GameNodeType::kRoot;
  m_root->m_position.SetStandardStart();
  m_root->m_position.SetSideToMove(EColour::kWhite);
  m_root->m_position.m_nodeNumber = 0;
  Register(m_root);
  m_current = m_root;
  m_fresh = true;
}

CGameNode* CGameRecord::NewNode(GameNodeType type, int depth) {
  CGameNode* node = MakeNode();
  if (!node) return nullptr;
  node->m_type = type;
  node->m_depth = depth;
  // The number is drawn only once the node exists, so running out of memory uses up no number.
  node->m_position.m_nodeNumber = m_nextNumber++;
  return node;
}

// Handles numbers that do not directly extend the map. If nodes 0 to 4 are registered, 5 goes to
// an error node and 6 to a move, the map grows from 5 to 7 entries and slot 5 stays null. A number
// already in the map has its slot overwritten.
void CGameRecord::RegisterOutOfTurn(CGameNode* node) {
  const std::int32_t number = node->Number();
  if (number < 0) return;
  const auto index = static_cast<size_t>(number);
  if (index >= m_nodeMap.size()) m_nodeMap.resize(index + 1, nullptr);
  m_nodeMap[index] = node;
}

void CGameRecord::Unregister(std::int32_t number) {
  if (number >= 0 && static_cast<size_t>(number) < m_nodeMap.size()) m_nodeMap[static_cast<size_t>(number)] = nullptr;
}

CGameNode* CGameRecord::NodeOfNumber(std::int32_t number) const {
  if (number < 0 || static_cast<size_t>(number) >= m_nodeMap.size()) return nullptr;
  return m_nodeMap[static_cast<size_t>(number)];
}

// Changes only the current node's position. Moves derive their positions from the node before them
// when they are added, so the start has to be set before the first move.
void CGameRecord::SetStartFromFen(std::string_view fen) {
  if (m_current) m_current->m_position.ReadFen(fen);
}

bool CGameRecord::AddMove(int from, int to, int ply, EPiece promotion) {
  bool bitsFollow = false;
  return AddMoveOn(nullptr, bitsFollow, from, to, ply, promotion, 0);
}

bool CGameRecord::AddMoveOn(CBitPosition* bits, bool& bitsFollow, int from, int to, int ply, EPiece promotion,
                            Bitboard origins) {
  bitsFollow = false;
  if (m_firstMainError || !m_current) return false;
  if (from < 0 || from > 63 || to < 0 || to > 63) return false;
  // While a variation is open the move belongs to it. The depth comes from the current node, which
  // is the variation's start node or a later node of its line.
  const GameNodeType type = m_readingStack.empty() ? GameNodeType::kMainMove : GameNodeType::kVariationMove;
  CGameNode* node = NewNode(type, m_current->m_depth);
  if (!node) return false;
  const CPosition& previous = m_current->m_position;
  if (!IsPiece(promotion)) promotion = EPiece::kEmpty;
  // ApplyMoveOn is tried only if there are bitboards and their side to move matches the position
  // before the move. If it is skipped or returns false, ApplyMove fills the new position from the
  // previous one alone; AddMove passes no bitboards and so takes that path each time.
  bitsFollow = bits && bits->SideToMove() == previous.m_sideToMove &&
               CMoveGen::ApplyMoveOn(*bits, node->m_position, previous, from, to, ply, promotion, origins);
  if (!bitsFollow) {
    m_moveGen.ApplyMove(node->m_position, previous, previous.m_sideToMove, from, to, ply, promotion,
                        previous.m_castling, previous.m_halfMoveClock);
  }
  node->m_prev = m_current;
  node->m_next = m_current->m_next;  // none while reading; editing may insert
  if (node->m_next) node->m_next->m_prev = node;
  m_current->m_next = node;
  Register(node);
  m_current = node;
  m_fresh = false;
  return true;
}

int CGameRecord::OpenVariation() {
  // The root and a variation's start node have no previous node, so there is no earlier position
  // to branch from.
  if (!m_current || !m_current->m_prev) return 1;
  CGameNode* start = NewNode(GameNodeType::kVariationStart, static_cast<int>(m_readingStack.size()) + 1);
  if (!start) return 1;
  // The variation replaces the current move, so it starts from the position before that move. The
  // comment copied along belongs to the earlier move and would otherwise appear twice.
  start->m_position.CopyFrom(m_current->m_prev->m_position);
  start->m_position.m_comment.clear();
  // Later variations are hung at the end of the chain, which keeps them in text order. With root 0
  // and moves 1 and 2, opening a variation at 2 makes start node 3; its first move is 4, closing
  // it makes end node 5, and node 2 is current again.
  CGameNode* last = m_current;
  while (last->m_nextAlt) last = last->m_nextAlt;
  last->m_nextAlt = start;
  start->m_prevAlt = last;
  m_readingStack.push_back(m_current);
  Register(start);
  m_current = start;
  return 0;
}

CPosition* CGameRecord::CloseVariation() {
  if (m_readingStack.empty() || !m_current) return nullptr;
  CGameNode* end = NewNode(GameNodeType::kVariationEnd, m_current->m_depth);
  if (!end) return nullptr;
  end->m_prev = m_current;
  m_current->m_next = end;
  Register(end);
  // Back to the varied move itself, not the one before it: the next move read follows it, and
  // another OpenVariation adds a further alternative to it.
  m_current = m_readingStack.back();
  m_readingStack.pop_back();
  return &end->m_position;
}

void CGameRecord::AppendComment(CPosition& position, std::string_view text) {
  if (!position.m_comment.empty()) position.m_comment.push_back(' ');
  position.m_comment.append(text);
}

void CGameRecord::AppendReadComment(CPosition& position, std::string_view text) {
  if (position.m_comment.empty() && !m_spareComments.empty() &&
      position.m_comment.capacity() < m_spareComments.back().capacity()) {
    // The swap gives the position the larger storage, which still holds an earlier game's text and
    // must be cleared before the new text is appended. pop_back then drops the small string that
    // was swapped out.
    position.m_comment.swap(m_spareComments.back());
    m_spareComments.pop_back();
    position.m_comment.clear();
  }
  AppendComment(position, text);
}

void CGameRecord::SetGlyph(int glyph) {
  if (m_current) m_current->m_position.m_glyph = static_cast<std::uint16_t>(glyph);
}

void CGameRecord::AddGlyph(int glyph) {
  if (!m_current) return;
  CPosition& position = m_current->m_position;
  // A glyph of 0 counts as none and is not kept. Setting 1 and then 14 leaves 14 in m_glyph and 1
  // in m_earlierGlyphs.
  if (position.m_glyph != 0) position.m_earlierGlyphs.push_back(position.m_glyph);
  position.m_glyph = static_cast<std::uint16_t>(glyph);
}

void CGameRecord::SetStamp(std::string_view stamp) {
  if (m_current) m_current->m_position.m_stamp.assign(stamp);
}

void CGameRecord::SetDiagramMark() {
  if (m_current) m_current->m_position.m_diagramMark = 1;
}

void CGameRecord::SetHighlightSet1(std::uint64_t squares) {
  if (m_current) m_current->m_position.m_highlightSet1 = squares;
}

void CGameRecord::SetHighlightSet2(std::uint64_t squares) {
  if (m_current) m_current->m_position.m_highlightSet2 = squares;
}

void CGameRecord::SetArrows(std::string_view text) {
  if (!m_current) return;
  m_current->m_position.m_arrows.clear();
  AppendArrows(text);
}

void CGameRecord::AppendArrows(std::string_view text) {
  if (!m_current) return;
  std::vector<CArrow>& arrows = m_current->m_position.m_arrows;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t comma = text.find(',', pos);
    // Stops at the first incomplete pair and keeps those read before it: "12,28;3,4" gives only
    // the arrow 12 to 28, since the second pair lacks its semicolon.
    if (comma == std::string_view::npos || comma - pos > kMaxArrowField) break;
    const size_t semicolon = text.find(';', comma + 1);
    if (semicolon == std::string_view::npos || semicolon - comma - 1 > kMaxArrowField) break;
    arrows.emplace_back(FieldNumber(text.substr(pos, comma - pos)),
                        FieldNumber(text.substr(comma + 1, semicolon - comma - 1)));
    pos = semicolon + 1;
  }
}

CGameNode* CGameRecord::AddErrorNode(std::unique_ptr<CPgnError> error) {
  if (!m_current) return nullptr;
  const GameNodeType currentType = m_current->m_type;
  const bool inVariation =
      currentType == GameNodeType::kVariationMove || currentType == GameNodeType::kVariationStart || currentType == GameNodeType::kVariationEnd;
  CGameNode* node = NewNode(inVariation ? GameNodeType::kVariationError : GameNodeType::kMainError, m_current->m_depth);
  if (!node) return nullptr;
  m_hasErrors = true;
  // Set only for an error that directly follows a main move or the root, and only once. From then
  // on AddMoveOn refuses every move, while an error inside a variation does not block reading.
  if (!m_firstMainError && (currentType == GameNodeType::kMainMove || currentType == GameNodeType::kRoot)) m_firstMainError = node;
  if (!m_firstError) m_firstError = node;
  m_lastError = node;
  node->m_prev = m_current;
  node->m_next = m_current->m_next;
  if (node->m_next) node->m_next->m_prev = node;
  m_current->m_next = node;
  m_current = node;
  // Gives every error node a record, which FirstErrorRecord relies on. The raw pointer is put in
  // m_errors before ownership passes to the node, so it is valid only as long as the node lives.
  if (!error) error = std::make_unique<CPgnError>();
  error->m_nodeKey = node->Number();
  m_errors.push_back(error.get());
  node->m_error = std::move(error);
  return node;
}

void CGameRecord::AppendTextToLastError(std::string_view text) {
  // Joined without a space, unlike AppendComment, so the pieces of unread text stay as they were.
  if (m_lastError) m_lastError->m_position.m_comment.append(text);
}

void CGameRecord::MarkErrors(std::uint64_t endOffset) {
  m_endOffset = endOffset;
  if (!m_hasErrors) return;
  for (CPgnError* error : m_errors) error->m_gameEnd = endOffset;
}

// --- Navigation ---

bool CGameRecord::MoveTo(CGameNode* node) {
  if (!node || node == m_current) return false;
  m_current = node;
  return true;
}

bool CGameRecord::GoToStart() { return MoveTo(m_root); }

bool CGameRecord::GoToNumber(std::int32_t number) { return MoveTo(NodeOfNumber(number)); }

bool CGameRecord::BackOne() { return m_current && MoveTo(m_current->m_prev); }

// Looks for the next move in the same line, then for the first move of the next variation, then
// climbs to the varied move. For a single variation of a main move it returns that move itself, so
// the following step carries on along the main line.
CGameNode* CGameRecord::NextAfterLineEnd(CGameNode* node) {
  // Bounded by the size of the tree: each turn either finds a move or
  // climbs to the move a variation hangs off.
  while (node) {
    CGameNode* next = node->m_next;
    if (next && next->IsMove()) return next;
    CGameNode* start = node->LineStart();
    if (start->m_type != GameNodeType::kVariationStart) return nullptr;
    if (start->m_nextAlt) {
      // The next variation of the same move; an empty one is passed over.
      CGameNode* first = start->m_nextAlt->m_next;
      if (first && first->IsMove()) return first;
      node = start->m_nextAlt;
      continue;
    }
    CGameNode* anchor = start->m_prevAlt;
    if (!anchor) return nullptr;
    if (anchor->m_type == GameNodeType::kVariationStart) {
      while (anchor && anchor->m_type == GameNodeType::kVariationStart) anchor = anchor->m_prevAlt;
      return anchor;
    }
    // The varied move lies in a variation too, so the search goes on behind it in its own line and
    // may climb further.
    if (anchor->m_type == GameNodeType::kVariationMove) {
      node = anchor;
      continue;
    }
    return anchor;
  }
  return nullptr;
}

bool CGameRecord::NextMove() {
  if (!m_current) return false;
  // The main line is followed link by link, so an error node can become current here. This is also
  // the only navigation step that marks the node it reaches as seen.
  if (m_current->m_depth == 0) {
    if (!m_current->m_next) return false;
    m_current = m_current->m_next;
    m_current->m_position.m_seen = 1;
    return true;
  }
  return MoveTo(NextAfterLineEnd(m_current));
}

bool CGameRecord::PriorMove() {
  if (!m_current || !m_current->m_prev) return false;
  CGameNode* target = m_current->m_prev;
  // A start mark is not a stopping place. From the first move of the first variation this goes to
  // the varied move; from that of a later one, to the last move of the variation before it,
  // stepping back over its end mark and errors.
  if (target->m_type == GameNodeType::kVariationStart) {
    CGameNode* anchor = target->m_prevAlt;
    if (anchor && anchor->m_type == GameNodeType::kVariationStart) {
      // The last move of the previous variation of the same move.
      CGameNode* end = anchor;
      while (end->m_next) end = end->m_next;
      target = end->m_type == GameNodeType::kVariationEnd ? end->m_prev : end;
      while (target && target->IsError() && target->m_prev) target = target->m_prev;
    } else {
      target = anchor;
    }
  }
  return MoveTo(target);
}

bool CGameRecord::FirstMove() {
  if (!m_current) return false;
  if (m_current->m_depth > 0) return MoveTo(m_current->LineStart()->m_next);
  return MoveTo(m_root->m_next);
}

bool CGameRecord::LastMove() {
  if (!m_current) return false;
  if (m_current->m_depth > 0) {
    CGameNode* node = m_current;
    while (node->m_next && node->m_next->m_type != GameNodeType::kVariationEnd && !node->m_next->IsError()) node = node->m_next;
    return MoveTo(node);
  }
  CGameNode* last = m_root;
  for (CGameNode* node = m_root->m_next; node; node = node->m_next) {
    if (!node->IsError()) last = node;
  }
  return MoveTo(last);
}

// Follows the main line even when the current node is inside a variation, unlike LastMove. Without
// any moves last stays null and the current node is kept, whereas LastMove falls back to the root.
bool CGameRecord::EndOfGame() {
  CGameNode* last = nullptr;
  for (CGameNode* node = m_root->m_next; node; node = node->m_next) {
    if (!node->IsError()) last = node;
  }
  return MoveTo(last);
}

bool CGameRecord::CanGoNextVariation() const {
  if (!m_current) return false;
  return m_current->m_nextAlt != nullptr || m_current->LineStart()->m_nextAlt != nullptr;
}

bool CGameRecord::NextVariation() {
  if (!m_current) return false;
  // Variations of the current move come first; only without them does it go to the next sibling of
  // the line it is in. The target is the node after the start mark, not the mark itself.
  if (m_current->m_nextAlt) return MoveTo(m_current->m_nextAlt->m_next);
  CGameNode* start = m_current->LineStart();
  if (start->m_nextAlt) return MoveTo(start->m_nextAlt->m_next);
  return false;
}

bool CGameRecord::CanGoPriorVariation() const { return m_current && m_current->m_depth > 0; }

bool CGameRecord::PriorVariation() {
  if (!CanGoPriorVariation()) return false;
  CGameNode* anchor = m_current->LineStart()->m_prevAlt;
  if (!anchor) return false;
  // An earlier variation is entered at its first node; from the first variation the way leads back
  // to the varied move.
  if (anchor->m_type == GameNodeType::kVariationStart) return MoveTo(anchor->m_next);
  return MoveTo(anchor);
}

// --- Queries ---

bool CGameRecord::WhiteToMove() const { return !m_current || m_current->m_position.m_sideToMove != EColour::kBlack; }

CPosition* CGameRecord::PositionOfNumber(std::int32_t number) const {
  CGameNode* node = NodeOfNumber(number);
  return node ? &node->m_position : nullptr;
}

bool CGameRecord::SeenOfNumber(std::int32_t number) const {
  const CGameNode* node = NodeOfNumber(number);
  return node && node->m_position.m_seen != 0;
}

const CPosition* CGameRecord::ExpectedNextMove() const {
  if (!m_current || !m_current->m_next) return nullptr;
  const CGameNode* next = m_current->m_next;
  if (next->m_type == GameNodeType::kVariationEnd || next->IsError()) return nullptr;
  return &next->m_position;
}

bool CGameRecord::AtEndOfLine() const {
  if (!m_current) return false;
  // The two kinds of line end differently: the main line simply has no next node, while a closed
  // variation has its end mark after the last move.
  if (m_current->m_depth == 0) return m_current->m_next == nullptr;
  return m_current->m_next && m_current->m_next->m_type == GameNodeType::kVariationEnd;
}

bool CGameRecord::IsNextOf(std::int32_t a, std::int32_t b) const {
  const CGameNode* nodeA = NodeOfNumber(a);
  const CGameNode* nodeB = NodeOfNumber(b);
  return nodeA && nodeB && nodeA->m_next == nodeB;
}

std::int32_t CGameRecord::LastMainNumber() const {
  // 0 is the root's number, so a game without moves yields the root.
  std::int32_t last = 0;
  for (const CGameNode* node = m_root->m_next; node; node = node->m_next) {
    if (!node->IsError()) last = node->Number();
  }
  return last;
}

int CGameRecord::LastMainPly() const {
  const CGameNode* node = m_root;
  while (node->m_next) node = node->m_next;
  return node->m_position.m_ply;
}

int CGameRecord::MainLinePlyCount() const {
  int count = 0;
  for (const CGameNode* node = m_root->m_next; node; node = node->m_next) {
    if (node->IsMove()) ++count;
  }
  return count;
}

CGameNode* CGameRecord::FindVariationMove(int from, int to) const {
  if (!m_current || !m_current->m_next || !m_current->m_next->IsMove()) return nullptr;
  // The alternatives hang off the next move, not the current one, because they replace it. The
  // next move itself is not compared.
  for (CGameNode* start = m_current->m_next->m_nextAlt; start; start = start->m_nextAlt) {
    CGameNode* first = start->m_next;
    if (first && first->IsMove() && first->m_position.m_from == from && first->m_position.m_to == to) return first;
  }
  return nullptr;
}

void CGameRecord::ClearSeenFlags() {
  for (CGameNode& node : TextOrder()) node.m_position.m_seen = 0;
}

const CPgnError* CGameRecord::FirstErrorRecord() const {
  if (m_firstMainError) return m_firstMainError->m_error.get();
  if (m_firstError) return m_firstError->m_error.get();
  return nullptr;
}

CGameNode* CGameRecord::ErrorNodeOfNumber(std::int32_t number) const {
  // Walks the whole tree, since AddErrorNode does not register its nodes and NodeOfNumber finds
  // nothing for them.
  for (CGameNode& node : CTextOrder<CGameNode>(m_root)) {
    if (node.IsError() && node.Number() == number) return &node;
  }
  return nullptr;
}

}  // namespace tarvolen

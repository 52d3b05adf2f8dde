/*
 * Keeps crosses and discs as two 64-bit sets, one bit per square, and arrows as a list in the
 * order they were added. Load copies these and the board out of a position, edits work on the
 * copies alone, and ApplyTo writes them back. Typed commands end in the same methods as the
 * editor's gestures, so both follow the same rules.
 */
#include "edit/adornedit.h"

#include <algorithm>
#include <cstring>

#include "chess/chessdefs.h"
#include "chess/position.h"

namespace tarvolen {
namespace {

// The one is widened to 64 bits before the shift, since an int could not reach the upper squares;
// square must be 0 to 63.
std::uint64_t Bit(int square) { return std::uint64_t{1} << square; }

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string_view TrimStart(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

}  // namespace

int CAdornEdit::SquareOfName(std::string_view name) {
  if (name.size() != 2 || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8') return -1;
  return SquareAt(name[0] - 'a', name[1] - '1');
}

void CAdornEdit::Load(const CPosition& position) {
  std::memcpy(m_board, position.m_board, sizeof m_board);
  m_set1 = m_initialSet1 = position.m_highlightSet1;
  m_set2 = m_initialSet2 = position.m_highlightSet2;
  m_arrows = position.m_arrows;
}

void CAdornEdit::ApplyTo(CPosition& position) const {
  position.m_highlightSet1 = m_set1;
  position.m_highlightSet2 = m_set2;
  position.m_arrows = m_arrows;
}

void CAdornEdit::ToggleMark(int square, int tool) {
  if (square < 0 || square > 63) return;
  std::uint64_t& chosen = tool == kToolCross ? m_set1 : m_set2;
  std::uint64_t& other = tool == kToolCross ? m_set2 : m_set1;
  if (tool != kToolCross && tool != kToolDisc) return;
  // Flipping one set and clearing the other leaves at most one mark here: a cross on a disc square
  // replaces the disc, and a second cross removes the first.
  chosen ^= Bit(square);
  other &= ~Bit(square);
}

void CAdornEdit::ClearMarks(int square) {
  if (square < 0 || square > 63) return;
  m_set1 &= ~Bit(square);
  m_set2 &= ~Bit(square);
}

void CAdornEdit::ArrowGesture(int from, int to) {
  if (from < 0 || from > 63 || to < 0 || to > 63) return;
  if (from == to) {
    for (auto it = m_arrows.rbegin(); it != m_arrows.rend(); ++it) {
      if (it->m_from == from) {
        // A reverse iterator's base() is one element past the one it refers to, so it is advanced
        // first for erase to hit the match itself.
        m_arrows.erase(std::next(it).base());
        return;
      }
    }
    return;
  }
  const bool exists = std::any_of(m_arrows.begin(), m_arrows.end(),
                                  [&](const CArrow& a) { return a.m_from == from && a.m_to == to; });
  if (exists) return;
  CArrow arrow(from, to);
  arrow.m_startPiece = m_board[from];
  m_arrows.push_back(arrow);
}

bool CAdornEdit::Command(std::string_view text) {
  const size_t equals = text.find('=');
  if (equals != std::string_view::npos) {
    // Only the spaces next to the sign are trimmed: "e4 = x" is taken, while " e4=x" leaves a name
    // of three characters and is refused.
    const int square = SquareOfName(TrimEnd(text.substr(0, equals)));
    const std::string_view mark = TrimStart(text.substr(equals + 1));
    if (square < 0) return false;
    if (mark.empty()) {
      ClearMarks(square);
    } else if (mark == "x" || mark == "X") {
      ToggleMark(square, kToolCross);
    } else if (mark == ".") {
      ToggleMark(square, kToolDisc);
    } else {
      return false;
    }
    return true;
  }
  const size_t dash = text.find('-', 1);
  if (text.empty() || dash == std::string_view::npos) return false;
  const int from = SquareOfName(TrimEnd(text.substr(0, dash)));
  const std::string_view second = TrimStart(text.substr(dash + 1));
  if (from < 0) return false;
  // With nothing after the dash the start doubles as the end, so "e2-" becomes the same-square
  // gesture.
  const int to = second.empty() ? from : SquareOfName(second);
  if (to < 0) return false;
  ArrowGesture(from, to);
  return true;
}

void CAdornEdit::Clear() {
  m_set1 = m_set2 = 0;
  m_arrows.clear();
}

void CAdornEdit::Reset() {
  m_set1 = m_initialSet1;
  m_set2 = m_initialSet2;
}

}  // namespace tarvolen

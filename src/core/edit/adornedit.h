#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "chess/arrow.h"

namespace tarvolen {

class CPosition;

// The adornments of one position while the user edits them: crosses
// (highlight set 1), discs (set 2) and arrows, changed by the tools of the
// adornment editor and by typed commands.
class CAdornEdit {
 public:
  enum Tool : int { kToolCross = 1, kToolDisc = 2, kToolArrow = 3, kToolNone = 17 };

  // Takes the board and adornments of the position; Reset goes back to its
  // highlight sets.
  void Load(const CPosition& position);
  // Writes the sets and a copy of the arrows into the position.
  void ApplyTo(CPosition& position) const;

  // A press with the cross or disc tool: toggles the mark on the square and
  // takes the other kind of mark off it.
  void ToggleMark(int square, int tool);
  // Takes both marks off the square.
  void ClearMarks(int square);
  // An arrow gesture from one square to another. The same square removes
  // the latest arrow starting there; otherwise a new arrow is appended, with
  // the piece on its start square, unless the same arrow exists already.
  void ArrowGesture(int from, int to);
  // A typed command: "e4=x", "e4=.", "e4=" or "e2-e4", "e2-". False (and
  // nothing changed) when the text is not one of them.
  bool Command(std::string_view text);
  // Takes every mark and arrow away.
  void Clear();
  // Back to the highlight sets the position had; the arrows stay.
  void Reset();

  std::uint64_t Crosses() const { return m_set1; }
  std::uint64_t Discs() const { return m_set2; }
  const std::vector<CArrow>& Arrows() const { return m_arrows; }
  int PieceAt(int square) const { return m_board[square]; }

  // "a8" .. "h1" in lower case to 0 .. 63; -1 for anything else.
  static int SquareOfName(std::string_view name);

 private:
  std::int8_t m_board[64] = {};
  std::uint64_t m_set1 = 0;
  std::uint64_t m_set2 = 0;
  std::uint64_t m_initialSet1 = 0;
  std::uint64_t m_initialSet2 = 0;
  std::vector<CArrow> m_arrows;
};

}  // namespace tarvolen

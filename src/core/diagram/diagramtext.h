#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "chess/chessdefs.h"

namespace tarvolen {

class CPosition;

// A position as ten lines of characters for a chess diagram font: the top
// edge, eight ranks from 8 down to 1 (each with its left and right edge
// characters) and the bottom edge. Which character draws which square,
// piece and frame element is a mapping of 62 keys kept in the settings,
// so that any diagram font can be used.
class CDiagramText {
 public:
  static constexpr int kKeyCount = 62;

  // The default mapping, which suits the "Tarvolen Diagram" font.
  CDiagramText();
  // The mapping of stored values in key order, each decoded with its
  // default as the fallback; missing values take their defaults.
  explicit CDiagramText(const std::vector<std::string>& values);

  // Keys in their fixed order: WS, BS, the 24 piece keys (White pawn on a
  // light square, on a dark square, Black pawn ..., up to the Black king),
  // TE1-8, BE1-8, LE1-8, RE1-8, ULC, URC, LLC, LRC. Empty for a bad index.
  static std::string Key(int index);
  static std::string DefaultValue(int index);
  // The key's description from the string table ("white pawn, black
  // square", "top edge, coordinate a", ...).
  static std::string KeyDescription(int index);
  // The index of a key (matched without regard to case), or -1.
  static int KeyIndex(const std::string& key);

  // The character a stored value stands for: one character is itself;
  // two or more are a decimal character code ("032" is a space). An empty
  // value, or a code outside 1 to 255, gives the fallback.
  static char DecodeValue(const std::string& value, char fallback);

  // The value the preference page stores for what was typed: "032" (a
  // space) when the text is empty or only spaces, else the text.
  static std::string ValueFromEdit(const std::string& text);

  char Character(int index) const;

  // Fills the ten lines from a board of 64 piece codes (0 = a8 ... 63 = h1),
  // always with White at the bottom; codes that are not pieces draw empty
  // squares.
  void Build(const EPiece board[64]);
  void Build(const CPosition& position);

  const std::string& TopLine() const { return m_top; }
  // Rank line i, 0 being rank 8; empty for an index outside 0 to 7.
  std::string RankLine(int index) const;
  const std::string& BottomLine() const { return m_bottom; }

  // The lines joined as they go to the clipboard: each line but the last
  // followed by "\n".
  std::string Text() const;

 private:
  std::array<char, kKeyCount> m_characters{};
  std::string m_top;
  std::array<std::string, 8> m_ranks;
  std::string m_bottom;
};

}  // namespace tarvolen

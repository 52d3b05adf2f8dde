#pragma once

#include <cstdint>

namespace tarvolen {

// The size and piece set of one game's board. The size is an index into the
// square sizes 21, 32, 34, 40, 50, 64 and 80 pixels; index 1 (32 pixels)
// exists for the set-up palette but a game board never takes it. One more
// size, kFitToWindow, has no edge of its own: the board fills the room its
// window gives it, drawn from the artwork of a fixed size scaled smoothly.
class CBoardStyle {
 public:
  static constexpr int kSizeCount = 7;
  static constexpr int kSmallestSize = 0;
  static constexpr int kLargestSize = 6;
  static constexpr int kDefaultSize = 2;
  static constexpr int kFitToWindow = 7;
  static constexpr int kPieceSetHastings = 0;
  static constexpr int kPieceSetLinares = 1;
  static constexpr int kPieceSetZurich = 2;

  // Square edge in pixels for a size index 0..6; 0 for any other index
  // (Fit to Window included).
  static int SquarePixels(int sizeIndex);
  // Sizes a game board accepts: 0, 2 to 6 and Fit to Window.
  static bool IsValidSize(int sizeIndex);
  // The fixed size whose artwork draws a square of the given edge: the
  // smallest game-board size at least that large, else the largest, so the
  // picture is mostly scaled down, which keeps it sharp.
  static int ArtworkSizeFor(int squarePixels);

  int Size() const { return m_size; }
  int PieceSet() const { return m_pieceSet; }

  // Stores the size when it is valid; returns whether it was accepted.
  bool SetSize(int sizeIndex);
  // A stored size that is not valid becomes 2 first when the set is
  // Hastings or Linares; then the set is stored as given.
  void SetPieceSet(int pieceSet);

  // One step up or down through the fixed sizes, stopping at the ends;
  // Fit to Window has no step and stays.
  int Larger();
  int Smaller();
  // The next valid size after the present one: 6 is followed by Fit to
  // Window, which wraps to 0.
  int NextSizeWrapping();

  bool IsFitToWindow() const { return m_size == kFitToWindow; }
  // Fit to Window counts as both ends, so neither step applies to it.
  bool IsLargest() const { return m_size == kLargestSize || IsFitToWindow(); }
  bool IsSmallest() const { return m_size == kSmallestSize || IsFitToWindow(); }

 private:
  std::int32_t m_size = kDefaultSize;
  std::int32_t m_pieceSet = kPieceSetLinares;
  [[maybe_unused]] std::int32_t m_reserved = 1;  // kept for the record layout; never read
};

}  // namespace tarvolen

#pragma once

#include <cstdint>

namespace tarvolen {

// The size and piece set of one game's board. The size is an index into the
// square sizes 21, 32, 34, 40, 50, 64 and 80 pixels; index 1 (32 pixels)
// exists for the set-up palette but a game board never takes it.
class CBoardStyle {
 public:
  static constexpr int kSizeCount = 7;
  static constexpr int kSmallestSize = 0;
  static constexpr int kLargestSize = 6;
  static constexpr int kDefaultSize = 2;
  static constexpr int kPieceSetHastings = 0;
  static constexpr int kPieceSetLinares = 1;
  static constexpr int kPieceSetZurich = 2;

  // Square edge in pixels for a size index 0..6; 0 for any other index.
  static int SquarePixels(int sizeIndex);
  // Sizes a game board accepts: 0 and 2 to 6.
  static bool IsValidSize(int sizeIndex);

  int Size() const { return m_size; }
  int PieceSet() const { return m_pieceSet; }

  // Stores the size when it is valid; returns whether it was accepted.
  bool SetSize(int sizeIndex);
  // A stored size that is not valid becomes 2 first when the set is
  // Hastings or Linares; then the set is stored as given.
  void SetPieceSet(int pieceSet);

  // One step up or down through the valid sizes, stopping at the ends.
  int Larger();
  int Smaller();
  // The next valid size after the present one, wrapping from 6 to 0.
  int NextSizeWrapping();

  bool IsLargest() const { return m_size == kLargestSize; }
  bool IsSmallest() const { return m_size == kSmallestSize; }

 private:
  std::int32_t m_size = kDefaultSize;
  std::int32_t m_pieceSet = kPieceSetLinares;
  [[maybe_unused]] std::int32_t m_reserved = 1;  // kept for the record layout; never read
};

}  // namespace tarvolen

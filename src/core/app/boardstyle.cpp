/*
 * Keeps a board's size index among the sizes a game board accepts and steps through them. Index 1
 * has a pixel size but is not valid, so stepping jumps between 0 and 2.
 */
#include "app/boardstyle.h"

namespace tarvolen {

int CBoardStyle::SquarePixels(int sizeIndex) {
  static constexpr int kPixels[kSizeCount] = {21, 32, 34, 40, 50, 64, 80};
  return sizeIndex >= 0 && sizeIndex < kSizeCount ? kPixels[sizeIndex] : 0;
}

bool CBoardStyle::IsValidSize(int sizeIndex) {
  return sizeIndex == 0 || (sizeIndex >= 2 && sizeIndex <= kLargestSize) || sizeIndex == kFitToWindow;
}

int CBoardStyle::ArtworkSizeFor(int squarePixels) {
  // For 45 pixels the search passes 21, 34 and 40 and stops at index 4, which is 50 pixels.
  for (int size = kSmallestSize; size <= kLargestSize; ++size) {
    if (size != 1 && SquarePixels(size) >= squarePixels) return size;
  }
  return kLargestSize;
}

bool CBoardStyle::SetSize(int sizeIndex) {
  if (!IsValidSize(sizeIndex)) return false;
  m_size = sizeIndex;
  return true;
}

void CBoardStyle::SetPieceSet(int pieceSet) {
  if (!IsValidSize(m_size) && (pieceSet == kPieceSetHastings || pieceSet == kPieceSetLinares)) {
    m_size = kDefaultSize;
  }
  m_pieceSet = pieceSet;
}

int CBoardStyle::Larger() {
  if (m_size == 0) {
    m_size = 2;
  } else if (m_size >= 2 && m_size < kLargestSize) {
    ++m_size;
  }
  return m_size;
}

int CBoardStyle::Smaller() {
  if (m_size == 2) {
    m_size = 0;
  } else if (m_size > 2 && m_size <= kLargestSize) {
    --m_size;
  }
  return m_size;
}

int CBoardStyle::NextSizeWrapping() {
  int candidate = m_size;
  // The loop makes kFitToWindow + 1 = 8 steps, enough to try each index once; from 0 it passes
  // over 1 and lands on 2.
  for (int step = 0; step <= kFitToWindow; ++step) {
    candidate = candidate + 1 > kFitToWindow ? 0 : candidate + 1;
    if (IsValidSize(candidate)) {
      m_size = candidate;
      return m_size;
    }
  }
  m_size = kDefaultSize;
  return m_size;
}

}  // namespace tarvolen

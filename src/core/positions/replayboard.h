#pragma once

#include <cstdint>

#include "chess/chessdefs.h"
#include "positions/materialsignature.h"
#include "positions/positionkey.h"

namespace tarvolen {

struct CStartPosition;

// A board that plays stored moves with no legality test and keeps the
// position's hash and material signature up to date as it goes: the inner
// loop of a position search. Moves change the board, the castling rights
// and the en-passant square exactly as the game reader's positions do.
class CReplayBoard {
 public:
  void SetStandardStart();
  void SetStart(const CStartPosition& start);
  // Plays a packed move (CPackedMove) for the side to move.
  void Play(uint16_t move);

  uint64_t Hash() const { return m_key.m_hash; }
  // Whether the board holds the position of the key.
  bool Matches(const CPositionKey& key) const { return m_key == key; }
  const CPositionKey& Key() const { return m_key; }
  const CMaterialSignature& Signature() const { return m_signature; }

 private:
  // The rare parts of a move, kept out of the common path.
  void Remove(int square);
  void Put(int square, EPiece piece);
  void MoveRook(int from, int to);
  void PlayKing(int from, int to);
  void TakeEnPassant(int to, EColour mover);

  CPositionKey m_key;
  // The square a pawn passed on the last move, legal to take there or not.
  int m_passedSquare = -1;
  CMaterialSignature m_signature;
};

}  // namespace tarvolen

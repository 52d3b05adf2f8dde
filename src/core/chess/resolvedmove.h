#pragma once

namespace tarvolen {

// A move token resolved against a position. Every resolution starts from
// all fields 0.
class CResolvedMove {
 public:
  int m_from = 0;
  int m_to = 0;
  int m_piece = 0;
  // 0 or a move result code.
  int m_result = 0;
  int m_side = 0;
  // Code of the promotion piece; 0 for none, -1 for a letter that names none.
  int m_promotion = 0;
  bool m_castling = false;
  int m_rookFrom = 0;
  int m_rookTo = 0;

  void Reset() { *this = CResolvedMove(); }
};

}  // namespace tarvolen

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "chess/position.h"

namespace tarvolen {

class CNotation;

// A start position while the user sets it up: the board, side to move,
// castling rights, en-passant text and the two clocks as typed, with the
// model piece and the drag of the set-up board. Build() turns it into a
// position only when it is one a game can start from.
class CSetupEdit {
 public:
  // No model piece: presses pick pieces up instead of placing one.
  static constexpr EPiece kNoModel = PieceFromCode(17);
  static constexpr int kMaxFullMove = 9999;
  // The position keeps the clock in 16 bits.
  static constexpr int kMaxHalfMove = 999999;  // as many digits as the box takes

  // Fills every value from the position; with clearOnSetup and a standard
  // board the edit starts from the two kings alone, without castling.
  void Load(const CPosition& start, bool clearOnSetup);

  // --- The board ---

  // A press on a square. Returns the king placed when that took the castling
  // rights of its colour away (the boxes need a refresh), else empty.
  EPiece Press(int square);
  // Ends a drag: the piece lands on the square, or, with -1 (outside the
  // board), is dropped, a king going back to where it came from.
  void Release(int square);
  bool Dragging() const { return m_dragging; }
  EPiece DraggedPiece() const { return m_dragPiece; }
  void SetModel(EPiece piece) { m_model = piece; }
  EPiece Model() const { return m_model; }
  // A typed command "e4=Q" (configured letters: as configured Black, lower
  // case White) or "e2-e4". False, with nothing changed, when refused.
  bool Command(std::string_view text, const CNotation& notation);

  // --- The buttons ---
  void Clear();
  void Standard();
  void Reset();

  // --- Building ---

  // Checks the typed fields and the position through the strict FEN reader
  // and the rules of a reachable position; on success fills out (board,
  // side, castling, en passant, clocks and ply) and returns true, otherwise
  // leaves out alone and sets the message.
  bool Build(CPosition& out, std::string* message) const;

  EPiece m_board[64] = {};
  EColour m_side = EColour::kWhite;
  bool m_whiteKingSide = false;
  bool m_whiteQueenSide = false;
  bool m_blackKingSide = false;
  bool m_blackQueenSide = false;
  std::string m_enPassantText;
  std::string m_fullMoveText = "1";
  std::string m_halfMoveText = "0";

 private:
  struct Values {
    EPiece board[64];
    EColour side;
    bool castling[4];
    std::string enPassant, fullMove, halfMove;
  };
  Values Save() const;
  void Restore(const Values& values);
  void SetCastling(bool on);
  EPiece RemoveKing(EColour colour);

  EPiece m_model = kNoModel;
  bool m_dragging = false;
  int m_dragFrom = -1;
  EPiece m_dragPiece = EPiece::kEmpty;
  Values m_initial{};
};

}  // namespace tarvolen

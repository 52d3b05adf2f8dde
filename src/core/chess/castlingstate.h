#pragma once

#include <cstdint>
#include <string_view>

#include "chess/chessdefs.h"

namespace tarvolen {

// Castling rights and the en-passant target of a position, copied as a unit.
class CCastlingState {
 public:
  // A square a pawn passed over on its two-square advance in the last move.
  int32_t m_enPassant = -1;
  uint16_t m_reserved = 0;
  uint8_t m_whiteKingSide = 1;
  uint8_t m_whiteQueenSide = 1;
  uint8_t m_blackKingSide = 1;
  uint8_t m_blackQueenSide = 1;

  bool AnyRight() const;
  bool KingSide(EColour colour) const;
  bool QueenSide(EColour colour) const;
  void SetKingSide(EColour colour, bool value);
  void SetQueenSide(EColour colour, bool value);
  // Sets both rights of a colour.
  void SetRights(EColour colour, bool value);
  void ClearAll();
  void CopyFrom(const CCastlingState& other) { *this = other; }

  // Exactly a file letter and "3" or "6"; anything else gives -1.
  static int EnPassantFromText(std::string_view text);
  void SetEnPassantFromText(std::string_view text) { m_enPassant = EnPassantFromText(text); }

  bool operator==(const CCastlingState&) const = default;
};

}  // namespace tarvolen

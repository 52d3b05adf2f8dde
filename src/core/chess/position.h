#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chess/arrow.h"
#include "chess/castlingstate.h"
#include "chess/chessdefs.h"

namespace tarvolen {

class CNotation;

// Error codes of the strict FEN tag reader; 0 is success.
constexpr int kFenErrorSize = 8;
constexpr int kFenErrorEnPassantRank = 9;
constexpr int kFenErrorEnPassantFile = 10;
constexpr int kFenErrorCastling = 11;
constexpr int kFenErrorActiveColour = 12;
constexpr int kFenErrorPlacement = 13;
constexpr int kFenErrorFullMove = 14;

// One position together with the move that produced it, and the annotations
// a game keeps on it. Squares are numbered 0 = a8 ... 63 = h1.
class CPosition {
 public:
  // Chess fields.
  EPiece m_board[64] = {};
  EColour m_sideToMove = EColour::kNone;
  EColour m_lastMover = EColour::kNone;
  uint8_t m_from = 255;
  uint8_t m_to = 255;
  EPiece m_movedPiece = EPiece::kEmpty;
  // For an en-passant capture the captured pawn.
  EPiece m_capturedPiece = EPiece::kEmpty;
  EPiece m_promotionPiece = EPiece::kEmpty;
  // What the move did to the side now to move (kStatus...).
  uint8_t m_status = 0;
  uint8_t m_fromRank = 0;
  uint8_t m_fromFile = 0;
  uint8_t m_toRank = 0;
  uint8_t m_toFile = 0;
  // Disambiguation characters of the move's SAN text, 0 when not needed.
  char m_sanFileHint = 0;
  char m_sanRankHint = 0;
  // Wide enough for any game the reader takes: games run to millions of plies.
  int32_t m_ply = 0;
  int32_t m_halfMoveClock = 0;
  CCastlingState m_castling;

  // Annotations of a game node.
  int32_t m_nodeNumber = 0;
  uint16_t m_glyph = 0;
  // Glyphs the text gave the move before m_glyph, in the order read; the
  // last one read is m_glyph, the one everything shows and edits.
  std::vector<uint16_t> m_earlierGlyphs;
  uint8_t m_diagramMark = 0;
  // Set when the user stepped onto this main-line move (solitaire).
  uint8_t m_seen = 0;
  std::string m_comment;
  std::string m_stamp;
  uint64_t m_highlightSet1 = 0;
  uint64_t m_highlightSet2 = 0;
  std::vector<CArrow> m_arrows;

  static const EPiece (&kStandardBoard)[64];

  // Copies the standard board and sets White to move; nothing else changes.
  void SetStandardStart();
  // Compares the board only.
  bool IsStandardStart() const;
  // Sets the side to move and makes the other colour the last mover.
  void SetSideToMove(EColour colour);
  void SetBoard(const EPiece board[64]);
  // Copies every chess and annotation field except the node number and the
  // seen flag.
  void CopyFrom(const CPosition& other);
  // As CopyFrom, and the node number too.
  void CopyFromWithNumber(const CPosition& other);

  // The number printed before the move that produced this position.
  int MoveNumber() const;
  // "12." for a White move, "12..." for a Black one.
  std::string MoveNumberLabel() const;

  // The SAN of the move that produced this position, without status mark;
  // the standard flag forces the English piece letters.
  std::string MoveText(const CNotation& notation, bool standardLetters) const;
  // The check, checkmate or stalemate mark of this position's status.
  std::string StatusSuffix(const CNotation& notation) const;

  std::string WriteFen() const;
  // Reads a FEN text, ignoring what it does not expect. Never fails.
  void ReadFen(std::string_view text);
  // Reads the value of a FEN tag, reporting the last error found (0 for
  // none); the position is set up from what could be read in every case.
  int ReadFenTag(std::string_view text);
  // The message for a code returned by ReadFenTag.
  static std::string FenTagMessage(int code);
};

}  // namespace tarvolen

#pragma once

#include <cstdint>

namespace tarvolen {

// A colour is the colour bit of a piece code.
enum class EColour : uint8_t {
  kWhite = 0,
  kBlack = 8,
  // Side to move or last mover of a position that has not been set up.
  kNone = 255,
};

// What stands on a square: a Black piece is the White one with the colour
// bit set. A board is 64 of these, one signed byte each; a value of 0 or
// less is an empty square.
enum class EPiece : int8_t {
  kEmpty = 0,
  kWhitePawn = 1,
  kWhiteKnight = 2,
  kWhiteBishop = 3,
  kWhiteRook = 4,
  kWhiteQueen = 5,
  kWhiteKing = 6,
  kBlackPawn = 9,
  kBlackKnight = 10,
  kBlackBishop = 11,
  kBlackRook = 12,
  kBlackQueen = 13,
  kBlackKing = 14,
};

// A piece without its colour.
enum class EPieceKind : uint8_t {
  kNone = 0,
  kPawn = 1,
  kKnight = 2,
  kBishop = 3,
  kRook = 4,
  kQueen = 5,
  kKing = 6,
};

// The code of a piece as a plain integer, and back: for the places where a
// piece leaves the rules as a number (message parameters, image indexes,
// settings) or arrives as one.
constexpr int PieceCode(EPiece piece) { return static_cast<int8_t>(piece); }
constexpr EPiece PieceFromCode(int code) { return static_cast<EPiece>(static_cast<int8_t>(code)); }

constexpr bool IsPiece(EPiece piece) { return PieceCode(piece) > 0; }
constexpr EColour ColourOf(EPiece piece) { return static_cast<EColour>(PieceCode(piece) & 8); }
constexpr EPieceKind KindOf(EPiece piece) { return static_cast<EPieceKind>(PieceCode(piece) & 7); }
constexpr EPiece PieceOf(EPieceKind kind, EColour colour) {
  return static_cast<EPiece>(static_cast<int>(kind) | static_cast<int>(colour));
}
constexpr EColour OtherColour(EColour colour) { return colour == EColour::kWhite ? EColour::kBlack : EColour::kWhite; }

// Status of the side to move after a move.
constexpr int kStatusNone = 0;
constexpr int kStatusCheck = 1;
constexpr int kStatusCheckmate = 2;
constexpr int kStatusStalemate = 3;

// Squares are numbered row by row from Black's side: 0 = a8 ... 63 = h1.
constexpr int kA8 = 0, kB8 = 1, kC8 = 2, kD8 = 3, kE8 = 4, kF8 = 5, kG8 = 6, kH8 = 7;
constexpr int kA1 = 56, kB1 = 57, kC1 = 58, kD1 = 59, kE1 = 60, kF1 = 61, kG1 = 62, kH1 = 63;
constexpr int kNoSquare = -1;

// File letters (first eight) and rank digits (last eight) by index.
constexpr char kFileRankChars[] = "abcdefgh12345678";

constexpr int FileIndex(int square) { return square % 8; }
constexpr int RankIndex(int square) { return 7 - square / 8; }
constexpr int SquareAt(int file, int rank) { return (7 - rank) * 8 + file; }
constexpr char FileLetter(int square) { return kFileRankChars[FileIndex(square)]; }
constexpr char RankDigit(int square) { return kFileRankChars[8 + RankIndex(square)]; }

constexpr bool IsFileLetter(char c) { return c >= 'a' && c <= 'h'; }
constexpr bool IsRankDigit(char c) { return c >= '1' && c <= '8'; }

}  // namespace tarvolen

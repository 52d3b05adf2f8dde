#pragma once

#include <cstdint>

namespace tarvolen {

// Colours are the colour bit of a piece code.
constexpr int kWhite = 0;
constexpr int kBlack = 8;
// Side to move or last mover of a position that has not been set up.
constexpr int kNoColour = 255;

// Piece codes as stored in a board array; a Black piece is the White code + 8.
constexpr int kEmpty = 0;
constexpr int kPawn = 1;
constexpr int kKnight = 2;
constexpr int kBishop = 3;
constexpr int kRook = 4;
constexpr int kQueen = 5;
constexpr int kKing = 6;
constexpr int kBlackPawn = kPawn + kBlack;
constexpr int kBlackKnight = kKnight + kBlack;
constexpr int kBlackBishop = kBishop + kBlack;
constexpr int kBlackRook = kRook + kBlack;
constexpr int kBlackQueen = kQueen + kBlack;
constexpr int kBlackKing = kKing + kBlack;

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

constexpr int ColourOf(int piece) { return piece & kBlack; }
constexpr int OtherColour(int colour) { return colour == kWhite ? kBlack : kWhite; }
// Piece kind without colour: 1 pawn .. 6 king.
constexpr int KindOf(int piece) { return piece & 7; }

constexpr int FileIndex(int square) { return square % 8; }
constexpr int RankIndex(int square) { return 7 - square / 8; }
constexpr int SquareAt(int file, int rank) { return (7 - rank) * 8 + file; }
constexpr char FileLetter(int square) { return kFileRankChars[FileIndex(square)]; }
constexpr char RankDigit(int square) { return kFileRankChars[8 + RankIndex(square)]; }

constexpr bool IsFileLetter(char c) { return c >= 'a' && c <= 'h'; }
constexpr bool IsRankDigit(char c) { return c >= '1' && c <= '8'; }

}  // namespace tarvolen

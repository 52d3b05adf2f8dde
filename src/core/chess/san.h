#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "chess/chessdefs.h"
#include "chess/movegen.h"
#include "chess/movelist.h"

namespace tarvolen {

class CBitPosition;
class CCastlingState;
class CNotation;
class CPosition;
class CResolvedMove;

// Kinds of move tokens, by their shape.
constexpr int kMoveKindNone = 0;
constexpr int kMoveKindPawnMove = 1;              // e4, ed, e8Q
constexpr int kMoveKindPawnCapture = 2;           // exd5
constexpr int kMoveKindPawnPromotion = 3;         // e8=Q
constexpr int kMoveKindPawnCapturePromotion = 4;  // exd8=Q
constexpr int kMoveKindPieceMove = 5;             // Nf3
constexpr int kMoveKindPieceCapture = 6;          // Nxf3
constexpr int kMoveKindPieceMoveFrom = 7;         // Nbd2, R1e2, Qh4e1
constexpr int kMoveKindPieceCaptureFrom = 8;      // Nbxd2, Qh4xe1
constexpr int kMoveKindQueenSideCastling = 9;     // O-O-O
constexpr int kMoveKindKingSideCastling = 10;     // O-O
constexpr int kMoveKindMalformed = 99;

// Classifies the move token at the start of text and sets length to the
// number of characters it takes. A character that cannot belong to the
// token ends it (so "+", "#", "!" and "?" after a move start a new token).
// Returns kMoveKindNone when text does not begin a move; for a castling
// token written with zeros and followed by anything but a separator, length
// then covers the text up to the next separator or bracket, which is
// unrecognised text.
int ClassifyMoveToken(std::string_view text, size_t& length);

// Resolvers of classified tokens against a board and the side to move. Each
// fills the resolved move and returns its result.
// Pawn moves (kinds 1 and 3): e4, e8=Q, e8Q and abbreviated captures ed.
EMoveResult ResolvePawnMove(EColour side, const EPiece board[64], std::string_view token,
                            CResolvedMove& resolved, const CCastlingState& castling);
// Pawn captures (kinds 2 and 4): exd5, exd8=Q.
EMoveResult ResolvePawnCapture(EColour side, const EPiece board[64], std::string_view token,
                               CResolvedMove& resolved, const CCastlingState& castling);
// Piece moves (kinds 5 and 6): Nf3, Nxf3.
EMoveResult ResolvePieceMove(EColour side, const EPiece board[64], std::string_view token,
                             CResolvedMove& resolved, const CCastlingState& castling);
// Disambiguated piece moves (kinds 7 and 8): Nbd2, R1e2, Nbxd2, Qh4e1, Qh4xe1.
EMoveResult ResolveDisambiguatedPieceMove(EColour side, const EPiece board[64], std::string_view token,
                                          CResolvedMove& resolved, const CCastlingState& castling);
// Castling (kinds 9 and 10): the move is fixed by the side; neither the
// rights nor the squares are tested.
EMoveResult ResolveQueenSideCastling(EColour side, const EPiece board[64], std::string_view token,
                                     CResolvedMove& resolved, const CCastlingState& castling);
EMoveResult ResolveKingSideCastling(EColour side, const EPiece board[64], std::string_view token,
                                    CResolvedMove& resolved, const CCastlingState& castling);
// The resolver for a kind; a format error for a kind that names no move.
EMoveResult ResolveMoveOfKind(int kind, EColour side, const EPiece board[64], std::string_view token,
                              CResolvedMove& resolved, const CCastlingState& castling);

// The same, read against bitboards of the position, which answer which
// pieces reach a square without a board to compare or a generator to load.
// origins, when given, receives the pieces of the moving kind that reach
// the destination of a move found among them (0 for castling or a failure),
// which CMoveGen::ApplyMoveOn takes to spare asking again.
EMoveResult ResolveMoveOfKind(int kind, const CBitPosition& position, std::string_view token,
                              CResolvedMove& resolved, Bitboard* origins = nullptr);

// Reads a SAN move (check, mate and judgement marks may follow it) against
// a bitboard position: the legal move it names, or why there is none. The
// same reading as the resolvers above, with castling judged too.
EMoveResult ResolveSanMove(const CBitPosition& position, std::string_view text, CMove& move);

// The SAN of the move that produced a position, without status mark: piece
// letters from the notation, or the English ones when standardLetters is set.
// Empty for a position that no move produced.
std::string SanMoveText(const CPosition& position, const CNotation& notation, bool standardLetters);

}  // namespace tarvolen

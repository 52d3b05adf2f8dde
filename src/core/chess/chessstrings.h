/*
 * Names entries of the string table by number, so that CMoveGen::Message can fetch the text that
 * fits a move result.
 */
#pragma once

namespace tarvolen {

// Numbers of the chess rules' texts in the string table.
constexpr int kStrSquareEmpty = 379;
constexpr int kStrWrongColour = 380;
constexpr int kStrNoMoves = 381;
constexpr int kStrIllegalMove = 382;
constexpr int kStrSanNotRecognized = 383;
constexpr int kStrSanBadFile = 384;
constexpr int kStrSanBadRank = 385;
constexpr int kStrSanAmbiguous = 386;
constexpr int kStrSanBad = 387;
constexpr int kStrSanUnknownPiece = 388;
constexpr int kStrSanBadDisambiguator = 389;
// Message falls back on this for a result with no case of its own, adding a space and the result's
// number.
constexpr int kStrValidationError = 390;
constexpr int kStrFenSize = 392;
constexpr int kStrFenPlacement = 393;
constexpr int kStrFenActiveColour = 394;
constexpr int kStrFenCastling = 395;
constexpr int kStrFenEnPassantFile = 396;
constexpr int kStrFenEnPassantRank = 397;
constexpr int kStrFenFullMove = 398;
constexpr int kStrActionFailed = 399;
// The numbers have gaps, as here from 399 to 405, so none follows from its neighbour.
constexpr int kStrAbbreviatedPawnCapture = 405;
constexpr int kStrPawnMoveNotRecognized = 414;
constexpr int kStrPgnFormatError = 415;

}  // namespace tarvolen

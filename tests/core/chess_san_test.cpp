/*
 * Tests the path from move text to move and back. ClassifyMoveToken gives a token's kind and
 * length, ResolveMoveOfKind turns that many characters into squares on a given board,
 * CMoveGen::ApplyMove builds the next position, and MoveText writes the move again from that
 * position. Tables of tokens cover the separate steps, and Play joins them for the writing tests.
 * Seeded random games then check the round trip on thousands of moves, and pgn-extract, where
 * installed, judges the written text from outside. The last tests cover the letters and marks of
 * CNotation.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chess/chessdefs.h"
#include "chess/legalmoves.h"
#include "chess/movegen.h"
#include "chess/notation.h"
#include "chess/position.h"
#include "chess/resolvedmove.h"
#include "chess/san.h"
#include "commandrun.h"
#include "squarename.h"
#include "testfiles.h"

namespace tarvolen {
namespace {

// Uses EXPECT because a fatal ASSERT cannot stand in a function that returns a value; a bad FEN is
// reported and the test goes on.
CPosition FromFen(const std::string& fen) {
  CPosition position;
  EXPECT_EQ(position.ReadFenTag(fen), 0) << fen;
  return position;
}

using test::Sq;

TEST(ChessSan, ClassifiesMoveTokens) {
  struct Row {
    const char* text;
    int kind;
    // Number of characters that belong to the token, used by callers to cut the text before
    // resolving it. A mark such as +, # or !? after e4 or exd5 is not counted.
    size_t length;
  };
  // A token may get a kind and still be unusable. In e8=K the K is no promotion letter, so the
  // token ends after the equals sign at length 3; Nd9 ends before the 9 at length 2; O-O- counts
  // as king-side castling with length 4. The resolvers reject the last two as not recognized.
  // Zeros castle like the letter O, but 0-0+ followed by a space or a bracket gets no kind.
  const std::vector<Row> rows = {
      {"e4", kMoveKindPawnMove, 2},
      {"e4+", kMoveKindPawnMove, 2},
      {"e4!?", kMoveKindPawnMove, 2},
      {"ed", kMoveKindPawnMove, 2},
      {"e8Q", kMoveKindPawnMove, 3},
      {"exd5", kMoveKindPawnCapture, 4},
      {"exd5#", kMoveKindPawnCapture, 4},
      {"e8=Q", kMoveKindPawnPromotion, 4},
      {"e8=K", kMoveKindPawnPromotion, 3},
      {"ed=Q", kMoveKindPawnPromotion, 4},
      {"e=Q", kMoveKindPawnPromotion, 3},
      {"exd8=Q+", kMoveKindPawnCapturePromotion, 6},
      {"e8=Q=", kMoveKindMalformed, 5},
      {"e8QQ", kMoveKindMalformed, 4},
      {"e8=QR", kMoveKindMalformed, 5},
      {"abcd", kMoveKindMalformed, 4},
      {"ab4", kMoveKindPawnMove, 3},
      {"abc4", kMoveKindMalformed, 4},
      {"Nf3", kMoveKindPieceMove, 3},
      {"Ke1#", kMoveKindPieceMove, 3},
      {"Nxf3", kMoveKindPieceCapture, 4},
      {"Nbd2", kMoveKindPieceMoveFrom, 4},
      {"R1e2", kMoveKindPieceMoveFrom, 4},
      {"Qh4e1", kMoveKindPieceMoveFrom, 5},
      {"Nbxd2", kMoveKindPieceCaptureFrom, 5},
      {"Qh4xe1", kMoveKindPieceCaptureFrom, 6},
      {"Nd9", kMoveKindPieceMove, 2},
      {"Zf3", kMoveKindNone, 0},
      {"P", kMoveKindNone, 0},
      {"", kMoveKindNone, 0},
      {"O-O", kMoveKindKingSideCastling, 3},
      {"O-O+", kMoveKindKingSideCastling, 3},
      {"O-O-O", kMoveKindQueenSideCastling, 5},
      {"O-O-O#", kMoveKindQueenSideCastling, 5},
      {"O-O-", kMoveKindKingSideCastling, 4},
      {"OO", kMoveKindMalformed, 2},
      {"O--O", kMoveKindMalformed, 4},
      {"O-O-O-O", kMoveKindMalformed, 7},
      {"O", kMoveKindMalformed, 1},
      {"0-0", kMoveKindKingSideCastling, 3},
      {"0-0 e5", kMoveKindKingSideCastling, 3},
      {"0-0-0", kMoveKindQueenSideCastling, 5},
      {"0-0+ e5", kMoveKindNone, 4},
      {"0-0+(", kMoveKindNone, 4},
      {"0-1", kMoveKindNone, 3},
  };
  for (const Row& row : rows) {
    // No row expects 99, so a length the classifier failed to set would be noticed.
    size_t length = 99;
    EXPECT_EQ(ClassifyMoveToken(row.text, length), row.kind) << row.text;
    EXPECT_EQ(length, row.length) << row.text;
  }
}

struct ResolveRow {
  const char* name;
  const char* fen;
  const char* token;  // classified, and resolved over the length the classifier gives
  EMoveResult result;
  // Null in the rows where resolving fails; the test then skips the checks on the move itself.
  const char* from;
  const char* to;
  // kEmpty where the token names no piece, and also for e4Q, whose letter is dropped because e4 is
  // not on the last rank. For e8=K, where no usable letter follows the equals sign, it is
  // kUnknownPromotion.
  EPiece promotion;
};

TEST(ChessSan, ResolvesTokens) {
  const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
  // The knights on b1 and f3 both reach d2 and differ in file and rank, so either one is enough to
  // tell them apart.
  const char* twoKnights = "4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1";
  // Knights on c4 and f3 both reach d2, and neither stands on the b-file that the token names.
  const char* knightsOffB = "4k3/8/8/8/2N5/5N2/8/4K3 w - - 0 1";
  // Queens on e4, h4 and h1 all reach e1. The file h fits two of them and the rank 4 fits two, so
  // h4 can be named only by its full square.
  const char* threeQueens = "1k6/8/8/8/4Q2Q/8/8/K6Q w - - 0 1";
  // White pawns on e4 and e2 share a file, but only the one on e4 can take on d5.
  const char* abbreviated = "4k3/8/8/3p4/4P3/8/4P3/4K3 w - - 0 1";
  // The origin hint matters only when more than one piece can make the move. With a lone knight on
  // f3, Nbd2 still resolves to it, and exd5 finds the pawn on c4 if no other pawn can take. A
  // pinned piece is no candidate: with a Black rook on a1 and the king on e1, the knight on b1
  // drops out and plain Nd2 means the one on f3. Castling does not look at the squares between:
  // O-O from the start position gives e1 to g1 past bishop and knight.
  const std::vector<ResolveRow> rows = {
      {"pawn advance", start, "e4", EMoveResult::kOk, "e2", "e4", EPiece::kEmpty},
      {"knight", start, "Nf3", EMoveResult::kOk, "g1", "f3", EPiece::kEmpty},
      {"no piece reaches the square", start, "Nd4", EMoveResult::kSanBad, nullptr, nullptr, EPiece::kEmpty},
      {"blocked pawn", "4k3/8/8/8/4p3/4P3/8/4K3 w - - 0 1", "e4", EMoveResult::kSanBad, nullptr, nullptr,
       EPiece::kEmpty},
      {"two knights without disambiguator", twoKnights, "Nd2", EMoveResult::kSanAmbiguous, nullptr, nullptr,
       EPiece::kEmpty},
      {"file disambiguator", twoKnights, "Nbd2", EMoveResult::kOk, "b1", "d2", EPiece::kEmpty},
      {"other file disambiguator", twoKnights, "Nfd2", EMoveResult::kOk, "f3", "d2", EPiece::kEmpty},
      {"disambiguator naming neither", twoKnights, "Ncd2", EMoveResult::kSanBadDisambiguator, nullptr, nullptr,
       EPiece::kEmpty},
      {"rank disambiguator", twoKnights, "N1d2", EMoveResult::kOk, "b1", "d2", EPiece::kEmpty},
      {"one candidate ignores the disambiguator", "4k3/8/8/8/8/5N2/8/4K3 w - - 0 1", "Nbd2", EMoveResult::kOk, "f3",
       "d2", EPiece::kEmpty},
      {"two candidates off the named file", knightsOffB, "Nbd2", EMoveResult::kSanBadDisambiguator, nullptr, nullptr,
       EPiece::kEmpty},
      {"pinned knight is no candidate", "4k3/8/8/8/8/5N2/8/rN2K3 w - - 0 1", "Nd2", EMoveResult::kOk, "f3", "d2",
       EPiece::kEmpty},
      {"capture with disambiguator", "4k3/8/8/8/8/5N2/3p4/1N2K3 w - - 0 1", "Nbxd2", EMoveResult::kOk, "b1", "d2",
       EPiece::kEmpty},
      {"three queens need more than a file", threeQueens, "Qhe1", EMoveResult::kSanBadDisambiguator, nullptr, nullptr,
       EPiece::kEmpty},
      {"three queens need more than a rank", threeQueens, "Q4e1", EMoveResult::kSanBadDisambiguator, nullptr, nullptr,
       EPiece::kEmpty},
      {"full origin square with capture", threeQueens, "Qh4xe1", EMoveResult::kOk, "h4", "e1", EPiece::kEmpty},
      {"full origin square", threeQueens, "Qh4e1", EMoveResult::kOk, "h4", "e1", EPiece::kEmpty},
      {"full origin square, first character decides", threeQueens, "Qe4e1", EMoveResult::kOk, "e4", "e1",
       EPiece::kEmpty},
      {"three queens", threeQueens, "Qe1", EMoveResult::kSanAmbiguous, nullptr, nullptr, EPiece::kEmpty},
      {"destination read from xd", start, "Nxd", EMoveResult::kSanBadFile, nullptr, nullptr, EPiece::kEmpty},
      {"too short after the digit ends it", start, "Nd9", EMoveResult::kSanNotRecognized, nullptr, nullptr,
       EPiece::kEmpty},
      {"pawn with a bad rank", start, "e=Q", EMoveResult::kSanBadRank, nullptr, nullptr, EPiece::kEmpty},
      {"pawn capture nobody can make", start, "exd5", EMoveResult::kSanBad, nullptr, nullptr, EPiece::kEmpty},
      {"only the c-pawn captures", "4k3/8/8/3p4/2P5/8/8/4K3 w - - 0 1", "exd5", EMoveResult::kOk, "c4", "d5",
       EPiece::kEmpty},
      {"two pawns capture", "4k3/8/8/3p4/2P1P3/8/8/4K3 w - - 0 1", "exd5", EMoveResult::kOk, "e4", "d5",
       EPiece::kEmpty},
      {"en passant capture", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", "exd6", EMoveResult::kOk, "e5", "d6", EPiece::kEmpty},
      {"abbreviated capture", abbreviated, "ed", EMoveResult::kOk, "e4", "d5", EPiece::kEmpty},
      {"abbreviated capture with a disambiguator", abbreviated, "ede", EMoveResult::kOk, "e4", "d5", EPiece::kEmpty},
      {"abbreviated capture on one file", abbreviated, "ee", EMoveResult::kSanBadAbbreviatedCapture, nullptr, nullptr,
       EPiece::kEmpty},
      {"abbreviated capture with promotion", abbreviated, "ed=Q", EMoveResult::kSanBadPawnMove, nullptr, nullptr,
       EPiece::kEmpty},
      {"abbreviated capture without a pawn", abbreviated, "fe", EMoveResult::kSanBadAbbreviatedCapture, nullptr,
       nullptr, EPiece::kEmpty},
      {"black abbreviated capture", "4k3/8/8/4p3/3P4/8/8/4K3 b - - 0 1", "ed", EMoveResult::kOk, "e5", "d4",
       EPiece::kEmpty},
      {"black abbreviated capture toward h", "4k3/8/8/4p3/5P2/8/8/4K3 b - - 0 1", "ef", EMoveResult::kOk, "e5", "f4",
       EPiece::kEmpty},
      {"last rank without a letter", "8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e8", EMoveResult::kOk, "e7", "e8",
       EPiece::kEmpty},
      {"promotion with =", "8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e8=Q", EMoveResult::kOk, "e7", "e8", EPiece::kWhiteQueen},
      {"promotion without =", "8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e8N", EMoveResult::kOk, "e7", "e8",
       EPiece::kWhiteKnight},
      {"king letter ends the token", "8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e8=K", EMoveResult::kOk, "e7", "e8",
       kUnknownPromotion},
      {"capture promotion", "3r4/4P3/8/8/8/8/k7/4K3 w - - 0 1", "exd8=R", EMoveResult::kOk, "e7", "d8",
       EPiece::kWhiteRook},
      {"black promotion", "4k3/8/8/8/8/8/1p6/4K3 b - - 0 1", "b1=Q", EMoveResult::kOk, "b2", "b1", EPiece::kBlackQueen},
      {"promotion letter off the last rank", start, "e4Q", EMoveResult::kOk, "e2", "e4", EPiece::kEmpty},
      {"castling trusts the side alone", start, "O-O", EMoveResult::kOk, "e1", "g1", EPiece::kEmpty},
      {"castling with zeros", start, "0-0-0", EMoveResult::kOk, "e1", "c1", EPiece::kEmpty},
      {"black castling", "r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", "O-O-O", EMoveResult::kOk, "e8", "c8", EPiece::kEmpty},
      {"castling of the wrong length", start, "O-O-", EMoveResult::kSanNotRecognized, nullptr, nullptr, EPiece::kEmpty},
      {"malformed token", start, "e8QQ", EMoveResult::kSanFormatError, nullptr, nullptr, EPiece::kEmpty},
  };
  for (const ResolveRow& row : rows) {
    const CPosition position = FromFen(row.fen);
    size_t length = 0;
    const int kind = ClassifyMoveToken(row.token, length);
    CResolvedMove resolved;
    resolved.m_from = 77;  // every resolution starts afresh
    // Only the classified length is passed on, so e8=K arrives as e8= and Nd9 as Nd.
    const EMoveResult result =
        ResolveMoveOfKind(kind, position.m_sideToMove, position.m_board, std::string_view(row.token).substr(0, length),
                          resolved, position.m_castling);
    EXPECT_EQ(result, row.result) << row.name;
    EXPECT_EQ(resolved.m_result, row.result) << row.name;
    if (row.from == nullptr) {
      // A failed resolution also clears the move: the 77 set above has become 0.
      EXPECT_EQ(resolved.m_from, 0) << row.name;
      continue;
    }
    EXPECT_EQ(resolved.m_from, Sq(row.from)) << row.name;
    EXPECT_EQ(resolved.m_to, Sq(row.to)) << row.name;
    EXPECT_EQ(resolved.m_side, position.m_sideToMove) << row.name;
    EXPECT_EQ(resolved.m_piece, position.m_board[Sq(row.from)]) << row.name;
    EXPECT_EQ(resolved.m_promotion, row.promotion) << row.name;
  }
}

// These calls skip ClassifyMoveToken, which would not let some of the tokens through: Zf3, for
// one, gets no kind there. The resolvers therefore have to check lengths and letters themselves.
TEST(ChessSan, ResolversCheckTheirOwnLengthsAndLetters) {
  const CPosition position = FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  struct Row {
    const char* name;
    EMoveResult (*resolve)(EColour, const EPiece*, std::string_view, CResolvedMove&, const CCastlingState&);
    const char* token;
    EMoveResult result;
  };
  const std::vector<Row> rows = {
      {"unknown piece letter", ResolvePieceMove, "Zf3", EMoveResult::kSanUnknownPiece},
      {"unknown piece letter, disambiguated", ResolveDisambiguatedPieceMove, "Zbd2", EMoveResult::kSanUnknownPiece},
      {"piece move too long", ResolvePieceMove, "Nf3e5", EMoveResult::kSanNotRecognized},
      {"disambiguated move too short", ResolveDisambiguatedPieceMove, "Nd2", EMoveResult::kSanNotRecognized},
      {"pawn move too long", ResolvePawnMove, "e2e4x", EMoveResult::kSanBadPawnMove},
      {"pawn move too short", ResolvePawnMove, "e", EMoveResult::kSanBadPawnMove},
      {"pawn move not on a file", ResolvePawnMove, "z4", EMoveResult::kSanBadFile},
      {"pawn capture of length 5", ResolvePawnCapture, "exd8Q", EMoveResult::kSanNotRecognized},
      {"pawn capture with a bad rank", ResolvePawnCapture, "exd9", EMoveResult::kSanBadRank},
      {"queen-side castling of length 3", ResolveQueenSideCastling, "O-O", EMoveResult::kSanNotRecognized},
      {"king-side castling of length 5", ResolveKingSideCastling, "O-O-O", EMoveResult::kSanNotRecognized},
  };
  for (const Row& row : rows) {
    CResolvedMove resolved;
    EXPECT_EQ(row.resolve(EColour::kWhite, position.m_board, row.token, resolved, position.m_castling), row.result)
        << row.name;
  }
}

TEST(ChessSan, CastlingMovesAreFixed) {
  struct Row {
    EColour side;
    bool kingSide;
    int from, to, rookFrom, rookTo;
    EPiece piece;
  };
  const std::vector<Row> rows = {
      {EColour::kWhite, true, kE1, kG1, kH1, kF1, EPiece::kWhiteKing},
      {EColour::kWhite, false, kE1, kC1, kA1, kD1, EPiece::kWhiteKing},
      {EColour::kBlack, true, kE8, kG8, kH8, kF8, EPiece::kBlackKing},
      {EColour::kBlack, false, kE8, kC8, kA8, kD8, EPiece::kBlackKing},
  };
  // On an empty board the result can come only from the side and the kind of castling. The king is
  // still reported as the moving piece, and the rook's squares are filled in.
  const CPosition empty;
  for (const Row& row : rows) {
    CResolvedMove resolved;
    const EMoveResult result =
        row.kingSide ? ResolveKingSideCastling(row.side, empty.m_board, "O-O", resolved, empty.m_castling)
                     : ResolveQueenSideCastling(row.side, empty.m_board, "O-O-O", resolved, empty.m_castling);
    EXPECT_EQ(result, EMoveResult::kOk);
    EXPECT_TRUE(resolved.m_castling);
    EXPECT_EQ(resolved.m_from, row.from);
    EXPECT_EQ(resolved.m_to, row.to);
    EXPECT_EQ(resolved.m_rookFrom, row.rookFrom);
    EXPECT_EQ(resolved.m_rookTo, row.rookTo);
    EXPECT_EQ(resolved.m_piece, row.piece);
    EXPECT_EQ(resolved.m_side, row.side);
  }
}

// Plays a token on a position the way the game reader does.
CPosition Play(const CPosition& previous, const char* token) {
  size_t length = 0;
  const int kind = ClassifyMoveToken(token, length);
  CResolvedMove resolved;
  const EMoveResult result =
      ResolveMoveOfKind(kind, previous.m_sideToMove, previous.m_board, std::string_view(token).substr(0, length),
                        resolved, previous.m_castling);
  EXPECT_EQ(result, EMoveResult::kOk) << token;
  CPosition position;
  CMoveGen generator;
  // A promotion that IsPiece rejects is replaced by kEmpty. The castling state and half-move clock
  // come from the previous position, since the new one is still blank.
  generator.ApplyMove(position, previous, previous.m_sideToMove, resolved.m_from, resolved.m_to, previous.m_ply + 1,
                      IsPiece(resolved.m_promotion) ? resolved.m_promotion : EPiece::kEmpty, previous.m_castling,
                      previous.m_halfMoveClock);
  return position;
}

TEST(ChessSan, WritesMoveText) {
  struct Row {
    const char* name;
    const char* fen;
    const char* token;
    const char* written;  // with the status suffix
  };
  const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
  // A hint is written only if another piece of the same kind could reach the square, and the file
  // is preferred to the rank. Rooks on a1 and a5 share a file, so the move to a3 is R1a3. With
  // rooks on a5, e3 and h1 the e is enough. Qh4e1 needs both, because h1 shares the file and e4
  // the rank. A pawn capture names its file even where the token was just ed. A pawn reaching the
  // last rank without a promotion piece leaves a bare equals sign.
  const std::vector<Row> rows = {
      {"pawn advance", start, "e4", "e4"},
      {"knight", start, "Nf3", "Nf3"},
      {"pawn capture", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "exd5", "exd5"},
      {"abbreviated capture written in full", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "ed", "exd5"},
      {"en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", "exd6", "exd6"},
      {"promotion", "8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e8=Q", "e8=Q"},
      {"promotion giving check", "2k5/4P3/8/8/8/8/8/4K3 w - - 0 1", "e8=Q", "e8=Q+"},
      {"last rank without a promotion piece", "8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e8", "e8="},
      {"king-side castling", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O", "O-O"},
      {"queen-side castling", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "0-0-0", "O-O-O"},
      {"king move", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "Kd2", "Kd2"},
      {"king capture", "4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", "Kxd2", "Kxd2"},
      {"knights on different files", "4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "Nbd2", "Nbd2"},
      {"rooks on one file", "4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "R1a3", "R1a3"},
      {"capture with a file hint", "4k3/8/8/8/8/5N2/3p4/1N2K3 w - - 0 1", "Nbxd2", "Nbxd2"},
      {"three rooks, the file tells", "2k5/8/8/R7/8/4R3/8/7R w - - 0 1", "Rea3", "Rea3"},
      {"three rooks, the rank tells", "2k5/8/8/R7/8/4R3/8/R3K3 w - - 0 1", "R1a3", "R1a3"},
      {"three queens, both needed", "1k6/8/8/8/4Q2Q/8/8/K6Q w - - 0 1", "Qh4e1", "Qh4e1"},
      {"check", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "Ra8", "Ra8+"},
      {"checkmate", "7k/8/6K1/8/8/8/8/R7 w - - 0 1", "Ra8", "Ra8#"},
      {"stalemate", "k7/8/1K6/8/8/8/8/2Q5 w - - 0 1", "Qc7", "Qc7~"},
  };
  const CNotation notation;
  for (const Row& row : rows) {
    const CPosition position = Play(FromFen(row.fen), row.token);
    // MoveText leaves out the check, mate and stalemate marks; StatusSuffix supplies them from the
    // position after the move.
    EXPECT_EQ(position.MoveText(notation, false) + position.StatusSuffix(notation), row.written) << row.name;
  }
}

// A written move must resolve back to the same move on the same position.
TEST(ChessSan, WrittenMovesReadBack) {
  // In each row at least one other piece of the same kind could reach the square, so the written
  // text has to carry a working hint.
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"2k5/8/8/R7/8/4R3/8/R3K3 w - - 0 1", "R1a3"},
      {"2k5/8/8/R7/8/4R3/8/R3K3 w - - 0 1", "R5a3"},
      {"1k6/8/8/8/4Q2Q/8/8/K6Q w - - 0 1", "Qh4e1"},
      {"1k6/8/8/8/4Q2Q/8/8/K6Q w - - 0 1", "Qh1e1"},
      {"1k6/8/8/8/4Q2Q/8/8/K6Q w - - 0 1", "Qee1"},
      {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "Nfd2"},
  };
  const CNotation notation;
  for (const auto& [fen, token] : rows) {
    const CPosition before = FromFen(fen);
    const CPosition after = Play(before, token);
    // Written with standard letters, because Play hands the text straight to the classifier.
    const std::string written = after.MoveText(notation, true);
    const CPosition again = Play(before, written.c_str());
    EXPECT_EQ(again.m_from, after.m_from) << token << " written as " << written;
    EXPECT_EQ(again.m_to, after.m_to) << token << " written as " << written;
  }
}

// Plays random legal moves from the start position with a fixed seed and
// calls visit(before, after) for each.
template <typename Visit>
void PlayRandomGame(std::mt19937& random, int maxPlies, Visit visit) {
  CMoveGen generator;
  CPosition position = FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  for (int ply = 0; ply < maxPlies; ++ply) {
    const CMoveList moves = LegalMoves(position);
    // No legal move means mate or stalemate, so a game may end before maxPlies.
    if (moves.Empty()) return;
    // The raw mt19937 output is fixed by the C++ standard, unlike that of the distribution
    // classes, so a seed gives the same numbers with any standard library. The games also depend
    // on the order in which LegalMoves lists the moves.
    const CMove& move = moves[static_cast<int>(random() % static_cast<unsigned>(moves.Size()))];
    CPosition next;
    generator.ApplyMove(next, position, position.m_sideToMove, move.m_from, move.m_to, position.m_ply + 1,
                        move.m_promotion, position.m_castling, position.m_halfMoveClock);
    visit(position, next);
    // visit has to run before this line, as it needs the position from before the move.
    position = next;
  }
}

// Every move of random games, written with standard letters, classifies as
// one token and resolves back to the move played.
TEST(ChessSan, RandomGamesReadBack) {
  std::mt19937 random(20261215);
  const CNotation notation;
  int checked = 0;
  for (int game = 0; game < 60; ++game) {
    PlayRandomGame(random, 200, [&](const CPosition& position, const CPosition& next) {
      // ApplyMove has left the move and its promotion piece in the new position, and these are
      // what the text must lead back to.
      const int from = next.m_from, to = next.m_to;
      const EPiece promotion = next.m_promotionPiece;
      const std::string written = next.MoveText(notation, true);
      size_t length = 0;
      const int kind = ClassifyMoveToken(written, length);
      // No status mark is appended here, so the token must cover the whole text. A failing ASSERT
      // leaves just this lambda: the game plays on, and the move is not counted.
      ASSERT_EQ(length, written.size()) << written << " in " << position.WriteFen();
      CResolvedMove resolved;
      ASSERT_EQ(
          ResolveMoveOfKind(kind, position.m_sideToMove, position.m_board, written, resolved, position.m_castling),
          EMoveResult::kOk)
          << written << " in " << position.WriteFen();
      ASSERT_EQ(resolved.m_from, from) << written << " in " << position.WriteFen();
      ASSERT_EQ(resolved.m_to, to) << written << " in " << position.WriteFen();
      ASSERT_EQ(IsPiece(resolved.m_promotion) ? resolved.m_promotion : EPiece::kEmpty, promotion)
          << written << " in " << position.WriteFen();
      ++checked;
    });
  }
  // Sixty games of up to 200 plies give at most 12000 moves; the floor catches a run that checked
  // hardly anything.
  EXPECT_GT(checked, 5000);
}

std::vector<std::vector<std::string>> MovesOfPgn(const std::string& path) {
  std::vector<std::vector<std::string>> games;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("[Event ", 0) == 0) games.emplace_back();
    // Text ahead of the first Event tag is skipped, since back() needs a game to add to.
    if (line.empty() || line[0] == '[' || games.empty()) continue;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      // A leading digit marks a move number or a result such as 1-0. Castling survives because it
      // is spelled with the letter O, not with zeros.
      if (std::isdigit(static_cast<unsigned char>(word[0])) || word == "*") continue;
      games.back().push_back(word);
    }
  }
  return games;
}

// Another program reads the games we write and writes them again in its own
// SAN: the two texts must agree move for move, marks included.
TEST(ChessSan, WrittenGamesMatchAnotherProgram) {
  const std::string pgnExtract = test::PgnExtractPath();
  if (pgnExtract.empty()) GTEST_SKIP() << "pgn-extract is not installed";
  const test::CTempFolder folder;
  const std::string ours = folder.Path("ours.pgn");
  const std::string theirs = folder.Path("theirs.pgn");
  {
    // The block ends the stream's life, so the text is flushed and the file closed before the
    // other program opens it.
    std::ofstream out(ours);
    std::mt19937 random(4711);
    const CNotation notation;
    for (int game = 0; game < 80; ++game) {
      out << "[Event \"" << game << "\"]\n[Result \"*\"]\n\n";
      PlayRandomGame(random, 300, [&](const CPosition& position, const CPosition& next) {
        // The ply counts the moves already made, so it is even when White is to move: ply 0 gives
        // 1 and ply 2 gives 2.
        if (position.m_sideToMove == EColour::kWhite) out << position.m_ply / 2 + 1 << ". ";
        // The stalemate mark ~ is no part of SAN, so it is left out of the text to compare.
        out << next.MoveText(notation, true) << (next.m_status == kStatusStalemate ? "" : next.StatusSuffix(notation))
            << (next.m_ply % 8 == 0 ? "\n" : " ");
      });
      out << "*\n\n";
    }
  }
  const std::string command = pgnExtract + " -s -Wsan -w 1000 -o " + theirs + " " + ours + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const auto expected = MovesOfPgn(ours);
  const auto actual = MovesOfPgn(theirs);
  // Must hold before the loop below, which uses the same index for both lists.
  ASSERT_EQ(actual.size(), expected.size());
  size_t moves = 0;
  for (const auto& game : expected) moves += game.size();
  EXPECT_GT(moves, 10000u);
  for (size_t game = 0; game < expected.size(); ++game) EXPECT_EQ(actual[game], expected[game]) << "game " << game;
}

TEST(ChessSan, NoMoveWritesNothing) {
  CPosition position;
  // A position set up rather than played holds no move to write.
  position.SetStandardStart();
  EXPECT_EQ(position.MoveText(CNotation(), false), "");
}

TEST(ChessNotation, LettersOfAnotherLanguage) {
  CNotation notation;
  notation.m_king = 'K';
  notation.m_queen = 'D';
  notation.m_rook = 'T';
  notation.m_bishop = 'L';
  notation.m_knight = 'S';
  // On the left a letter as typed in this notation, on the right its standard form. B names no
  // piece here and passes unchanged, so L and B both give B.
  const std::vector<std::pair<char, char>> typed = {{'D', 'Q'}, {'T', 'R'}, {'L', 'B'}, {'S', 'N'},
                                                    {'K', 'K'}, {'B', 'B'}, {'e', 'e'}, {'x', 'x'}};
  for (const auto& [in, out] : typed) EXPECT_EQ(notation.StandardLetter(in), out) << in;

  const CPosition position = Play(FromFen("4k3/8/8/8/8/8/8/3QK3 w - - 0 1"), "Qd7");
  // false writes the letters of the notation and true the standard ones, for promotion pieces as
  // well.
  EXPECT_EQ(position.MoveText(notation, false), "Dd7");
  EXPECT_EQ(position.MoveText(notation, true), "Qd7");
  const CPosition promoted = Play(FromFen("8/4P3/8/8/8/8/k7/4K3 w - - 0 1"), "e8=N");
  EXPECT_EQ(promoted.MoveText(notation, false), "e8=S");
  EXPECT_EQ(promoted.MoveText(notation, true), "e8=N");
}

TEST(ChessNotation, LetterOfPiece) {
  const CNotation notation;
  // The colour makes no difference to the letter. Pawns and the empty square give 0, which means
  // no letter.
  const std::vector<std::pair<EPiece, char>> rows = {
      {EPiece::kWhiteKing, 'K'},   {EPiece::kBlackQueen, 'Q'}, {EPiece::kWhiteRook, 'R'}, {EPiece::kBlackBishop, 'B'},
      {EPiece::kWhiteKnight, 'N'}, {EPiece::kWhitePawn, 0},    {EPiece::kBlackPawn, 0},   {EPiece::kEmpty, 0}};
  for (const auto& [piece, letter] : rows) {
    EXPECT_EQ(notation.LetterOfPiece(piece, false), letter) << PieceCode(piece);
  }
}

TEST(ChessNotation, StatusSuffix) {
  const CNotation notation;
  EXPECT_EQ(notation.StatusSuffix(kStatusNone), "");
  EXPECT_EQ(notation.StatusSuffix(kStatusCheck), "+");
  EXPECT_EQ(notation.StatusSuffix(kStatusCheckmate), "#");
  EXPECT_EQ(notation.StatusSuffix(kStatusStalemate), "~");
}

}  // namespace
}  // namespace tarvolen

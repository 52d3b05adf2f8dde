/*
 * Holds the bitboard position to the answers of the older square-by-square board, called the
 * mailbox here. Random games compare move lists, status, candidates and recorded moves at every
 * step, then take each move back and compare again with bitboards set up afresh. Smaller tables
 * cover what random play may miss: lines between squares, hard cases of status, boards the
 * bitboards must refuse, SAN reading, and moves that must be turned down without changing
 * anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "chess/bitposition.h"
#include "chess/chessdefs.h"
#include "chess/movegen.h"
#include "chess/position.h"
#include "chess/san.h"
#include "squarename.h"

namespace tarvolen {
namespace {

using test::Sq;

// ReadFenTag returns 0 on success. A bad FEN fails the test but the position is still returned, so
// the caller runs on.
CPosition FromFen(const std::string& fen) {
  CPosition position;
  EXPECT_EQ(position.ReadFenTag(fen), 0) << fen;
  return position;
}

// Names a move by its squares, such as "e2e4", and adds the numeric piece code for a promotion, so
// that promotions differing only in the new piece do not compare equal.
std::string MoveName(const CMove& move) {
  std::string name = {FileLetter(move.m_from), RankDigit(move.m_from), FileLetter(move.m_to), RankDigit(move.m_to)};
  if (IsPiece(move.m_promotion)) name += std::to_string(PieceCode(move.m_promotion));
  return name;
}

// Every answer the bitboards give for a position against the mailbox's:
// the move list in its order, the bulk count, the status, and the pieces
// that can reach each square for every piece code of the side to move.
void ExpectSameAnswers(const CPosition& position) {
  // Passing false makes the generator answer from the mailbox; the default one uses bitboards
  // where it can.
  CMoveGen mailbox(false), bitboards;
  const std::string fen = position.WriteFen();
  const EColour side = position.m_sideToMove;
  CMoveList expected, actual;
  mailbox.ListLegalMoves(position.m_board, side, position.m_castling, expected);
  bitboards.ListLegalMoves(position.m_board, side, position.m_castling, actual);
  // Must be fatal: the loop below indexes both lists by the expected size.
  ASSERT_EQ(actual.Size(), expected.Size()) << fen;
  for (int i = 0; i < expected.Size(); ++i) {
    ASSERT_EQ(MoveName(actual[i]), MoveName(expected[i])) << fen << " move " << i;
  }
  EXPECT_EQ(bitboards.CountLegalMoves(position.m_board, side, position.m_castling),
            mailbox.CountLegalMoves(position.m_board, side, position.m_castling))
      << fen;
  // Status takes the side that has just moved, hence the other colour than the one the move lists
  // were asked for.
  EXPECT_EQ(bitboards.Status(position.m_board, OtherColour(side), position.m_castling),
            mailbox.Status(position.m_board, OtherColour(side), position.m_castling))
      << fen;
  // Relies on the piece kinds being numbered without gaps from pawn to king.
  for (int kind = static_cast<int>(EPieceKind::kPawn); kind <= static_cast<int>(EPieceKind::kKing); ++kind) {
    const EPiece piece = PieceOf(static_cast<EPieceKind>(kind), side);
    for (int to = 0; to < 64; ++to) {
      const int count = mailbox.Candidates(position.m_board, to, piece, side, position.m_castling);
      // Candidates returns only a count and leaves the squares in the generator, to be read
      // through Candidate. They are copied here before the other generator is asked, and then
      // compared index by index, so their order counts as well.
      std::vector<int> squares;
      for (int i = 0; i < count; ++i) squares.push_back(mailbox.Candidate(i).m_square);
      ASSERT_EQ(bitboards.Candidates(position.m_board, to, piece, side, position.m_castling), count)
          << fen << " piece " << kind << " to " << to;
      for (int i = 0; i < count; ++i) EXPECT_EQ(bitboards.Candidate(i).m_square, squares[i]) << fen;
    }
  }
}

// Every chess field of two positions a move made.
void ExpectSameChessFields(const CPosition& actual, const CPosition& expected, const std::string& what) {
  for (int square = 0; square < 64; ++square) ASSERT_EQ(actual.m_board[square], expected.m_board[square]) << what;
  EXPECT_EQ(actual.m_sideToMove, expected.m_sideToMove) << what;
  EXPECT_EQ(actual.m_lastMover, expected.m_lastMover) << what;
  EXPECT_EQ(actual.m_from, expected.m_from) << what;
  EXPECT_EQ(actual.m_to, expected.m_to) << what;
  EXPECT_EQ(actual.m_movedPiece, expected.m_movedPiece) << what;
  EXPECT_EQ(actual.m_capturedPiece, expected.m_capturedPiece) << what;
  EXPECT_EQ(actual.m_promotionPiece, expected.m_promotionPiece) << what;
  EXPECT_EQ(actual.m_status, expected.m_status) << what;
  EXPECT_EQ(actual.m_fromRank, expected.m_fromRank) << what;
  EXPECT_EQ(actual.m_fromFile, expected.m_fromFile) << what;
  EXPECT_EQ(actual.m_toRank, expected.m_toRank) << what;
  EXPECT_EQ(actual.m_toFile, expected.m_toFile) << what;
  EXPECT_EQ(actual.m_sanFileHint, expected.m_sanFileHint) << what;
  EXPECT_EQ(actual.m_sanRankHint, expected.m_sanRankHint) << what;
  EXPECT_EQ(actual.m_ply, expected.m_ply) << what;
  EXPECT_EQ(actual.m_halfMoveClock, expected.m_halfMoveClock) << what;
  EXPECT_EQ(actual.m_castling, expected.m_castling) << what;
}

// Two sets of bitboards that should describe one position: every piece
// set, the fields a position keeps, and the legal moves found from them.
void ExpectSameBits(const CBitPosition& actual, const CBitPosition& expected, const std::string& what) {
  // Goes through all sixteen codes, including those that stand for no piece, so that a stray bit
  // in an unused set is seen too.
  for (int code = 0; code < 16; ++code) {
    ASSERT_EQ(actual.PiecesOf(PieceFromCode(code)), expected.PiecesOf(PieceFromCode(code))) << what << " code " << code;
  }
  ASSERT_TRUE(std::equal(actual.Board(), actual.Board() + 64, expected.Board())) << what;
  EXPECT_EQ(actual.Occupied(), expected.Occupied()) << what;
  EXPECT_EQ(actual.SideToMove(), expected.SideToMove()) << what;
  EXPECT_EQ(actual.EnPassant(), expected.EnPassant()) << what;
  EXPECT_EQ(actual.Castling(), expected.Castling()) << what;
  EXPECT_EQ(actual.InCheck(), expected.InCheck()) << what;
  EXPECT_EQ(actual.Status(), expected.Status()) << what;
  CMoveList actualMoves, expectedMoves;
  // Move lists are compared in order. They depend on the internal state as a whole, so they can
  // reveal a difference that the fields above do not show.
  actual.LegalMoves(actualMoves);
  expected.LegalMoves(expectedMoves);
  ASSERT_EQ(actualMoves.Size(), expectedMoves.Size()) << what;
  for (int i = 0; i < expectedMoves.Size(); ++i) EXPECT_EQ(MoveName(actualMoves[i]), MoveName(expectedMoves[i])) << what;
}

// Random games from positions rich in castling, en passant, promotions and
// pins, every position asked both ways, and every move made both ways.
TEST(ChessBitPosition, AgreesWithTheMailboxOverRandomGames) {
  const std::vector<const char*> starts = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
  };
  // A fixed seed gives the same games on every run, so a failure can be repeated.
  std::mt19937 random(20261215);
  CMoveGen generator;
  int positions = 0;
  for (const char* start : starts) {
    for (int game = 0; game < 12; ++game) {
      CPosition position = FromFen(start);
      for (int ply = 0; ply < 120; ++ply) {
        ExpectSameAnswers(position);
        // A fatal failure inside the helper returns only from the helper. Without this check the
        // games would go on and bury the first message under others.
        if (testing::Test::HasFatalFailure()) return;
        ++positions;
        CMoveList moves;
        generator.ListLegalMoves(position.m_board, position.m_sideToMove, position.m_castling, moves);
        // Mate or stalemate ends the game. It must be tested before the choice below, which
        // divides by the number of moves.
        if (moves.Empty()) break;
        const CMove& move = moves[static_cast<int>(random() % static_cast<unsigned>(moves.Size()))];
        CPosition next;
        // PlayMove gives the plain result of the move, against which the bitboards' own Play is
        // checked. The same position carries the game on at the end of the loop.
        CMoveGen::PlayMove(next, position, position.m_sideToMove, move.m_from, move.m_to, move.m_promotion);
        // The whole move as a game records it: hints and status too.
        CPosition judged, expected;
        // The mailbox records the move in full, and this result is the reference for both the
        // default generator and the recording on bitboards below.
        CMoveGen(false).ApplyMove(expected, position, position.m_sideToMove, move.m_from, move.m_to,
                                  position.m_ply + 1, move.m_promotion, position.m_castling, position.m_halfMoveClock);
        generator.ApplyMove(judged, position, position.m_sideToMove, move.m_from, move.m_to, position.m_ply + 1,
                            move.m_promotion, position.m_castling, position.m_halfMoveClock);
        EXPECT_EQ(judged.m_status, expected.m_status) << position.WriteFen() << " " << MoveName(move);
        EXPECT_EQ(judged.m_sanFileHint, expected.m_sanFileHint) << position.WriteFen() << " " << MoveName(move);
        EXPECT_EQ(judged.m_sanRankHint, expected.m_sanRankHint) << position.WriteFen() << " " << MoveName(move);
        EXPECT_EQ(judged.WriteFen(), expected.WriteFen()) << position.WriteFen() << " " << MoveName(move);
        CBitPosition bits;
        ASSERT_TRUE(bits.Set(position)) << position.WriteFen();
        bits.Play(move.m_from, move.m_to, move.m_promotion);
        for (int square = 0; square < 64; ++square) {
          ASSERT_EQ(bits.PieceAt(square), next.m_board[square]) << position.WriteFen() << " " << MoveName(move);
        }
        EXPECT_EQ(bits.Castling(), next.m_castling) << position.WriteFen() << " " << MoveName(move);
        EXPECT_EQ(bits.SideToMove(), next.m_sideToMove);
        // Recorded on bitboards that follow the game, as reading does: with
        // the pieces that reach the square as reading the SAN found them,
        // or with none, when the move is tested.
        CBitPosition following;
        ASSERT_TRUE(following.Set(position)) << position.WriteFen();
        // On odd plies the squares of the pieces that reach the target are passed in, as a SAN
        // reader would have them. On even plies 0 is passed, so ApplyMoveOn has to test the move
        // by itself.
        const Bitboard origins = ply % 2 ? following.Origins(move.m_to, KindOf(position.m_board[move.m_from])) : 0;
        CPosition onBits;
        ASSERT_TRUE(CMoveGen::ApplyMoveOn(following, onBits, position, move.m_from, move.m_to, position.m_ply + 1,
                                          move.m_promotion, origins))
            << position.WriteFen() << " " << MoveName(move);
        ExpectSameChessFields(onBits, expected, position.WriteFen() + " " + MoveName(move));
        CBitPosition fresh;
        // Bitboards updated by the move are compared with a set built from the resulting position,
        // which shows whether step-by-step updating has drifted.
        ASSERT_TRUE(fresh.Set(expected)) << expected.WriteFen();
        EXPECT_EQ(following.Castling(), fresh.Castling()) << expected.WriteFen();
        EXPECT_EQ(following.Status(), fresh.Status()) << expected.WriteFen();
        // Taken back, as where a variation leaves the game, the bitboards
        // are those of the position the move was made on.
        CBitPosition setBefore;
        ASSERT_TRUE(setBefore.Set(position));
        // TakeBack needs both the position the move produced and the one before it.
        ASSERT_TRUE(following.TakeBack(onBits, position)) << position.WriteFen() << " " << MoveName(move);
        ExpectSameBits(following, setBefore, position.WriteFen() + " back from " + MoveName(move));
        // Comes last because the checks above still need the position before the move.
        position = next;
      }
    }
  }
  // Six starts, twelve games and 120 plies allow at most 8640 positions. The lower limit catches
  // games that end so early that the test would prove little.
  EXPECT_GT(positions, 4000);
}

// The squares between two squares, found by arithmetic and by the tables,
// against a walk from one square to the other along every line through it.
TEST(ChessBitPosition, BetweenSquaresWalksEveryLine) {
  for (int a = 0; a < 64; ++a) {
    for (int b = 0; b < 64; ++b) {
      // The signs of the row and file differences give a step of one square towards b. From 0 to
      // 27 both are 1, so the step is 9 and the walk visits 9 and 18.
      const int rowStep = (b / 8 > a / 8) - (b / 8 < a / 8), fileStep = (b % 8 > a % 8) - (b % 8 < a % 8);
      const bool onLine = a != b && (a / 8 == b / 8 || a % 8 == b % 8 || std::abs(b / 8 - a / 8) == std::abs(b % 8 - a % 8));
      Bitboard walked = 0;
      // Only squares sharing a row, file or diagonal are walked. From any other pair the steps
      // would never land on b and the loop would not stop; for those pairs, and for a square
      // paired with itself, the expected set is empty.
      if (onLine) {
        for (int square = a + 8 * rowStep + fileStep; square != b; square += 8 * rowStep + fileStep) {
          walked |= SquareBit(square);
        }
      }
      ASSERT_EQ(BetweenSquares(a, b), walked) << a << " " << b;
      ASSERT_EQ(kAttackTables.Between(a, b), walked) << a << " " << b;
    }
  }
}

// The status is settled by the cheapest move found: these boards leave no
// cheap one, so the answer rests on a far move, a blocked piece or none.
TEST(ChessBitPosition, StatusWhereOnlyAFarMoveOrNoneIsLeft) {
  struct Row {
    const char* name;
    const char* fen;
    // The status of the side to move in the FEN.
    int status;
  };
  const std::vector<Row> rows = {
      {"stalemate with a bishop and a pawn blocked", "b6k/1p3Q2/1P4K1/8/8/8/8/8 b - - 0 1", kStatusStalemate},
      {"check answered only by a rook from afar", "6k1/1R3ppp/8/8/8/8/6PP/r6K w - - 0 1", kStatusCheck},
      {"check answered only by a bishop from afar", "6k1/5ppp/8/8/8/3B4/6PP/r6K w - - 0 1", kStatusCheck},
      {"check with no answer", "6k1/5ppp/8/8/8/8/6PP/r6K w - - 0 1", kStatusCheckmate},
      {"a pawn blocked beside an enemy knight", "N6k/1p6/1P4QK/8/8/8/8/8 b - - 0 1", kStatusStalemate},
      {"a knight that can move", "n6k/1p6/1P4QK/8/8/8/8/8 b - - 0 1", kStatusNone},
  };
  for (const Row& row : rows) {
    const CPosition position = FromFen(row.fen);
    CBitPosition bits;
    ASSERT_TRUE(bits.Set(position)) << row.name;
    EXPECT_EQ(bits.Status(), row.status) << row.name;
    // The mailbox must give the same answer, so the expected values are checked against both
    // methods.
    EXPECT_EQ(CMoveGen(false).Status(position.m_board, OtherColour(position.m_sideToMove), position.m_castling),
              row.status)
        << row.name;
  }
}

// Boards outside real play are refused, so that the mailbox keeps
// answering them its own way.
TEST(ChessBitPosition, RefusesBoardsOutsideRealPlay) {
  struct Row {
    const char* name;
    const char* fen;
    // The piece is put on the board after the FEN is read, replacing whatever stood there. The FEN
    // itself can then stay an ordinary one.
    const char* extraSquare;  // a square given the extra piece, or nullptr
    EPiece extraPiece;
    int enPassant;  // set directly when not kNoSquare
    // Whether Set must accept the position. The two accepted rows show that the refusals come from
    // the changed detail and not from a Set that turns everything down.
    bool modelled;
  };
  const std::vector<Row> rows = {
      {"start position", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", nullptr, EPiece::kEmpty,
       kNoSquare, true},
      {"real en-passant square", "4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 1", nullptr, EPiece::kEmpty, kNoSquare, true},
      {"two White kings", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "a1", EPiece::kWhiteKing, kNoSquare, false},
      {"no Black king", "8/8/8/8/8/8/8/4K3 w - - 0 1", nullptr, EPiece::kEmpty, kNoSquare, false},
      {"pawn on the eighth rank", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "a8", EPiece::kWhitePawn, kNoSquare, false},
      {"pawn on the first rank", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "h1", EPiece::kBlackPawn, kNoSquare, false},
      {"a code no piece has", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "d4", PieceFromCode(7), kNoSquare, false},
      {"right without its rook", "4k3/8/8/8/8/8/8/4K3 w K - 0 1", nullptr, EPiece::kEmpty, kNoSquare, false},
      {"right with the king away", "4k3/8/8/8/8/8/8/3K3R w K - 0 1", nullptr, EPiece::kEmpty, kNoSquare, false},
      {"en passant behind no pawn", "4k3/8/8/3P4/8/8/8/4K3 w - - 0 1", nullptr, EPiece::kEmpty, Sq("e6"), false},
      {"the side that moved in check", "4k3/8/8/8/8/8/8/R3K3 b - - 0 1", "e2", EPiece::kBlackRook, kNoSquare,
       false},
      {"kings side by side", "8/8/8/8/8/8/8/4K3 w - - 0 1", "e2", EPiece::kBlackKing, kNoSquare, false},
      {"en passant on the wrong rank", "4k3/8/8/8/4P3/8/8/4K3 w - - 0 1", nullptr, EPiece::kEmpty, Sq("e3"),
       false},
  };
  for (const Row& row : rows) {
    CPosition position = FromFen(row.fen);
    if (row.extraSquare) position.m_board[Sq(row.extraSquare)] = row.extraPiece;
    // Written straight into the position, so the square reaches Set even with no pawn that could
    // have made the double step.
    if (row.enPassant != kNoSquare) position.m_castling.m_enPassant = row.enPassant;
    CBitPosition bits;
    EXPECT_EQ(bits.Set(position), row.modelled) << row.name;
  }
  CBitPosition bits;
  CPosition unset = FromFen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  // A position with nobody to move is refused even though its board is ordinary.
  unset.m_sideToMove = EColour::kNone;
  EXPECT_FALSE(bits.Set(unset));
}

// SAN read straight against bitboards names legal moves only, castling
// included, and a pawn reaching the last rank must say what it becomes.
TEST(ChessBitPosition, ResolvesSanToLegalMoves) {
  struct Row {
    const char* name;
    const char* fen;
    const char* san;
    EMoveResult result;
    // The squares are null in rows that expect a refusal, so they may be read only after the
    // result is known to be kOk.
    const char* from;
    const char* to;
    EPiece promotion;
  };
  const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
  // With the king on e1, only the a1 rook can reach b1, which is why "Rb1" needs no file or rank
  // hint here.
  const char* castling = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
  // The pawn on e7 can advance to e8 or capture the rook on d8, so one board serves both the
  // complete promotion and the one lacking its piece.
  const char* promotion = "3r2k1/4P3/8/8/8/8/8/4K3 w - - 0 1";
  const std::vector<Row> rows = {
      {"pawn advance", start, "e4", EMoveResult::kOk, "e2", "e4", EPiece::kEmpty},
      {"knight with a check mark", start, "Nf3+", EMoveResult::kOk, "g1", "f3", EPiece::kEmpty},
      {"castling with the way blocked", start, "O-O", EMoveResult::kIllegal, nullptr, nullptr, EPiece::kEmpty},
      {"castling short", castling, "O-O", EMoveResult::kOk, "e1", "g1", EPiece::kEmpty},
      {"castling long", castling, "O-O-O", EMoveResult::kOk, "e1", "c1", EPiece::kEmpty},
      {"rook needs no hint", castling, "Rb1", EMoveResult::kOk, "a1", "b1", EPiece::kEmpty},
      {"capture promotion with marks", promotion, "exd8=Q+!", EMoveResult::kOk, "e7", "d8",
       EPiece::kWhiteQueen},
      {"promotion without its piece", promotion, "e8", EMoveResult::kSanBadPawnMove, nullptr, nullptr,
       EPiece::kEmpty},
      {"not a move", start, "Zf3", EMoveResult::kSanNotRecognized, nullptr, nullptr, EPiece::kEmpty},
      {"text after the move", start, "e4x", EMoveResult::kSanNotRecognized, nullptr, nullptr, EPiece::kEmpty},
      {"no piece reaches", start, "Nd4", EMoveResult::kSanBad, nullptr, nullptr, EPiece::kEmpty},
  };
  for (const Row& row : rows) {
    CBitPosition bits;
    ASSERT_TRUE(bits.Set(FromFen(row.fen))) << row.name;
    CMove move{};
    ASSERT_EQ(ResolveSanMove(bits, row.san, move), row.result) << row.name;
    // Leaves before the null squares of a refused row reach Sq.
    if (row.result != EMoveResult::kOk) continue;
    EXPECT_EQ(move.m_from, Sq(row.from)) << row.name;
    EXPECT_EQ(move.m_to, Sq(row.to)) << row.name;
    EXPECT_EQ(move.m_promotion, row.promotion) << row.name;
  }
}

// Moves made on bitboards give the position the text of the game describes.
TEST(ChessBitPosition, PlayedMovesGiveTheGamesPosition) {
  CBitPosition bits;
  ASSERT_TRUE(bits.Set(FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1")));
  // Twelve half-moves that include an en-passant capture, exd6 straight after d5, and castling on
  // both sides. Each SAN is resolved on the board the earlier moves left, so a wrong Play would
  // soon make a later move unreadable.
  for (const char* san : {"e4", "Nf6", "e5", "d5", "exd6", "Bg4", "Nf3", "Nc6", "Be2", "Qd7", "O-O", "O-O-O"}) {
    CMove move{};
    ASSERT_EQ(ResolveSanMove(bits, san, move), EMoveResult::kOk) << san;
    bits.Play(move.m_from, move.m_to, move.m_promotion);
  }
  CPosition position;
  // Rebuilds an ordinary position from what the bitboards report, so that its FEN can be written
  // and compared.
  position.SetBoard(bits.Board());
  position.SetSideToMove(bits.SideToMove());
  position.m_castling = bits.Castling();
  const std::string expected = "2kr1b1r/pppqpppp/2nP1n2/8/6b1/5N2/PPPPBPPP/RNBQ1RK1 w - -";
  // Only the board, side to move, castling rights and en-passant square are compared. The move
  // counters are not copied from the bitboards and so say nothing about them.
  EXPECT_EQ(position.WriteFen().substr(0, expected.size()), expected);
}

// A move the bitboards cannot record is left to the board: nothing is
// changed, so that the caller can judge it there.
TEST(ChessBitPosition, RecordingRefusesWhatIsNoLegalMoveOfRealPlay) {
  struct Row {
    const char* name;
    const char* fen;
    const char* from;
    const char* to;
    EPiece promotion;
  };
  const std::vector<Row> rows = {
      {"illegal step", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2", "e5", EPiece::kEmpty},
      {"pinned piece", "4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1", "e2", "c3", EPiece::kEmpty},
      {"castling without the right", "4k3/8/8/8/8/8/8/4K2R w - - 0 1", "e1", "g1", EPiece::kEmpty},
      {"promotion without a piece", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7", "a8", EPiece::kEmpty},
      {"promotion to a king", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7", "a8", EPiece::kWhiteKing},
      {"promotion to the other colour", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7", "a8", EPiece::kBlackQueen},
      {"promotion off the last rank", "4k3/8/P7/8/8/8/8/4K3 w - - 0 1", "a6", "a7", EPiece::kWhiteQueen},
  };
  for (const Row& row : rows) {
    const CPosition previous = FromFen(row.fen);
    CBitPosition bits;
    ASSERT_TRUE(bits.Set(previous)) << row.name;
    // A copy taken before the attempt, to show that a refused move leaves the bitboards as they
    // were.
    const CBitPosition before = bits;
    CPosition position;
    // The last argument, 0, says that no origin squares are known, so ApplyMoveOn must find out by
    // itself that the move is not legal.
    EXPECT_FALSE(CMoveGen::ApplyMoveOn(bits, position, previous, Sq(row.from), Sq(row.to), 1, row.promotion, 0))
        << row.name;
    EXPECT_TRUE(std::equal(bits.Board(), bits.Board() + 64, before.Board())) << row.name;
    EXPECT_EQ(bits.SideToMove(), before.SideToMove()) << row.name;
    // The output position must be untouched too: 255 is the origin square expected of one to which
    // no move was written.
    EXPECT_EQ(position.m_from, 255) << row.name;
  }
}

// Taking a move back refuses wherever setting up the earlier position
// would: its board, rights or en-passant square outside real play, or a
// position that is not the one the move was made on.
TEST(ChessBitPosition, TakingBackRefusesWhatSettingUpRefuses) {
  struct Row {
    const char* name;
    const char* fen;
    const char* from;
    const char* to;
    const char* enPassant;  // set directly when not null
    // Expected of both Set and TakeBack, since taking a move back must accept exactly the earlier
    // positions that could be set up directly.
    bool modelled;
  };
  const std::vector<Row> rows = {
      {"a real move", "r3k3/8/8/8/8/8/8/4K2R w Kq - 0 1", "e1", "g1", nullptr, true},
      {"en passant", "4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 1", "d5", "e6", nullptr, true},
      {"promotion with a capture", "1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7", "b8", nullptr, true},
      {"en passant square behind no pawn", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1", "a2", "e6", false},
      {"right without its rook", "4k3/8/8/8/8/8/8/4K3 w K - 0 1", "e1", "d1", nullptr, false},
      {"the side not to move in check", "4k3/8/8/8/8/8/8/4R1K1 w - - 0 1", "g1", "h1", nullptr, false},
  };
  for (const Row& row : rows) {
    CPosition before = FromFen(row.fen);
    // Set before the move is made, so that it belongs to the earlier position only.
    if (row.enPassant) before.m_castling.m_enPassant = Sq(row.enPassant);
    CPosition made;
    // The promotion piece is chosen by the word "promotion" in the row's name, so renaming a row
    // can change the move it makes.
    const EPiece promotion = std::string(row.name).find("promotion") != std::string::npos ? EPiece::kWhiteQueen
                                                                                          : EPiece::kEmpty;
    // The move is made on the mailbox because some of the earlier positions are ones the bitboards
    // refuse.
    CMoveGen(false).ApplyMove(made, before, before.m_sideToMove, Sq(row.from), Sq(row.to), 1, promotion,
                              before.m_castling, before.m_halfMoveClock);
    CBitPosition bits, setBefore;
    // The position after the move must be acceptable in every row, even when the one before is
    // not. With a White rook on e1 checking the king on e8, White to move is refused, but after
    // Kh1 it is Black's turn and the check is ordinary.
    ASSERT_TRUE(bits.Set(made)) << row.name;
    ASSERT_EQ(setBefore.Set(before), row.modelled) << row.name;
    ASSERT_EQ(bits.TakeBack(made, before), row.modelled) << row.name;
    if (row.modelled) ExpectSameBits(bits, setBefore, row.name);
  }
  // Bitboards that hold another position than the move made.
  const CPosition before = FromFen("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
  CPosition made;
  CMoveGen(false).ApplyMove(made, before, EColour::kWhite, Sq("e2"), Sq("e4"), 1, EPiece::kEmpty, before.m_castling, 0);
  CBitPosition other;
  // The pawn stands on e4 as it does after the move, but the White king is on d1 instead of e1.
  // TakeBack must notice the difference and not undo a move these bitboards never held.
  ASSERT_TRUE(other.Set(FromFen("4k3/8/8/8/4P3/8/8/3K4 b - - 0 1")));
  EXPECT_FALSE(other.TakeBack(made, before));
}

}  // namespace
}  // namespace tarvolen

/*
 * Tests position search from its parts up to whole libraries: keys, material signatures, the
 * replay board, the search itself and the move file kept for a library. The reader's own positions
 * often serve as the reference: a game is stored in a CMoveFile, replayed or searched there, and
 * the answer is compared with keys taken from the record's nodes. Random games with a fixed seed
 * widen the ground, and a small fixture library has known answers. The atomic flag handed to
 * searches and loads means cancel when true.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "chess/legalmoves.h"
#include "chess/notation.h"
#include "chess/position.h"
#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "pgn/gameheader.h"
#include "positions/movefile.h"
#include "positions/movefilebuilder.h"
#include "positions/materialsignature.h"
#include "positions/movefilestore.h"
#include "library/gamelist.h"
#include "library/progressbar.h"
#include "library/gamelistentry.h"
#include "positions/openingtree.h"
#include "positions/positionfindjob.h"
#include "positions/positionkey.h"
#include "positions/positionsearch.h"
#include "positions/replayboard.h"
#include "testfiles.h"

namespace tarvolen {
namespace {

// The result of ReadFenTag is not looked at, so the FEN passed in must be a good one.
CPositionKey KeyOfFen(const std::string& fen) {
  CPosition position;
  position.ReadFenTag(fen);
  return CPositionKey::FromPosition(position);
}

// Plays a game's stored moves on the replay board and checks the key after
// each against the one of the reader's own position.
void ExpectReplayFollowsRecord(const CGameRecord& record) {
  // The file gets this one game, as number 0, with its tags left blank.
  CMoveFile file;
  CMoveFileBuilder::AddGame(file, 0, CGameHeader(), record);
  const CMoveFileGame& game = file.Game(0);
  CReplayBoard board;
  // kStandardStart stands for the usual starting position; otherwise m_start is the index of a
  // start stored in the file.
  if (game.m_start == CMoveFile::kStandardStart) {
    board.SetStandardStart();
  } else {
    board.SetStart(file.Start(game.m_start));
  }
  EXPECT_TRUE(board.Key() == CPositionKey::FromPosition(record.StartPosition()));
  int ply = 0;
  // Follows the main line from the first move and stops at the end or at a node that is not a main
  // move, so variations are not replayed.
  for (const CGameNode* node = record.Root()->m_next; node && node->m_type == GameNodeType::kMainMove; node = node->m_next) {
    // Guards the read of the next stored move and ends the check when the file holds fewer moves
    // than the record.
    ASSERT_LT(ply, game.m_plies);
    board.Play(file.MovesOf(0)[ply++]);
    const CPositionKey expected = CPositionKey::FromPosition(node->m_position);
    ASSERT_TRUE(board.Key() == expected) << "after ply " << ply << ": " << node->m_position.WriteFen();
    // The hash carried along while moves are played must equal one computed from the whole key.
    EXPECT_EQ(board.Key().m_hash, expected.ComputeHash());
    EXPECT_TRUE(board.Signature() == CMaterialSignature::OfBoard(node->m_position.m_board));
  }
  // The loop has caught missing moves; this catches stored moves beyond the main line.
  EXPECT_EQ(ply, game.m_plies);
}

TEST(PositionKey, FenFieldsThatCannotMatterAreLeftOut) {
  struct Case {
    const char* name;
    const char* a;
    const char* b;
    bool same;
  };
  // An en-passant square counts only when a capture there is legal. In the pinned case the king on
  // a5, the pawns on b5 and c5 and the rook on h5 share a rank: bxc6 would clear both pawns and
  // open the king to the rook. A castling right counts only with king and rook on their home
  // squares, so KQ without a rook on h1 equals Q.
  const std::vector<Case> cases = {
      {"no pawn can take on e3", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
       "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", true},
      {"exf6 is legal", "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
       "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq - 0 3", false},
      {"the capturing pawn is pinned along the rank", "4k3/8/8/KPp4r/8/8/8/8 w - c6 0 2",
       "4k3/8/8/KPp4r/8/8/8/8 w - - 0 2", true},
      {"Black takes en passant", "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", "4k3/8/8/8/3pP3/8/8/4K3 b - - 0 1", false},
      {"a right without its rook", "4k3/8/8/8/8/8/8/R3K3 w KQ - 0 1", "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", true},
      {"a right with its rook", "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "4k3/8/8/8/8/8/8/R3K2R w Q - 0 1", false},
      {"the king off its square", "4k3/8/8/8/8/8/8/R2K3R w KQ - 0 1", "4k3/8/8/8/8/8/8/R2K3R w - - 0 1", true},
      {"the side to move", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "4k3/8/8/8/8/8/8/4K3 b - - 0 1", false},
      {"the clocks", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "4k3/8/8/8/8/8/8/4K3 w - - 37 90", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CPositionKey a = KeyOfFen(c.a), b = KeyOfFen(c.b);
    EXPECT_EQ(a == b, c.same);
    // Different positions may share a hash in general; for these fixed pairs the hashes are
    // expected to differ, so both directions are tested.
    EXPECT_EQ(a.m_hash == b.m_hash, c.same);
  }
}

CMaterialSignature SignatureOfFen(const std::string& fen) {
  CPosition position;
  position.ReadFenTag(fen);
  return CMaterialSignature::OfBoard(position.m_board);
}

TEST(MaterialSignature, RulesOutWhatCannotFollow) {
  struct Case {
    const char* name;
    const char* earlier;
    const char* later;
    bool promotions;
    bool canFollow;
  };
  const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
  // Pawns do not move back, so a home rank cannot regain one. Without promotions a piece count can
  // only fall. With them a second queen may appear as long as the number of men does not grow:
  // pawn, queen and king become two queens and a king, three men each time, whereas queen and king
  // alone cannot become three.
  const std::vector<Case> cases = {
      {"the same position", start, start, false, true},
      {"a pawn left its rank", start, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", false, true},
      {"a pawn back on its rank", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", start, false, false},
      {"a knight taken", start, "r1bqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", false, true},
      {"a knight more", "r1bqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", start, false, false},
      {"a second queen without a promotion", "4k3/P7/8/8/8/8/8/Q3K3 w - - 0 1", "Q3k3/8/8/8/8/8/8/Q3K3 b - - 0 1", false,
       false},
      {"a second queen by promotion", "4k3/P7/8/8/8/8/8/Q3K3 w - - 0 1", "Q3k3/8/8/8/8/8/8/Q3K3 b - - 0 1", true, true},
      {"more men than before, even with promotions", "4k3/8/8/8/8/8/8/Q3K3 w - - 0 1",
       "4k3/8/8/8/8/8/8/QQ2K3 w - - 0 1", true, false},
      {"a Black pawn more", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "4k3/8/8/3p4/8/8/8/4K3 w - - 0 1", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CMaterialSignature::CanFollow(SignatureOfFen(c.earlier), SignatureOfFen(c.later), c.promotions),
              c.canFollow);
  }
}

TEST(MaterialSignature, PacksWhatFitsAndRefusesTheRest) {
  for (const char* fen : {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                          "r3k3/1P4p1/8/8/8/8/6P1/R1Q1K2N w Q - 0 1", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"}) {
    SCOPED_TRACE(fen);
    const CMaterialSignature signature = SignatureOfFen(fen);
    uint64_t packed = 0;
    ASSERT_TRUE(signature.Pack(packed));
    EXPECT_TRUE(CMaterialSignature::FromPacked(packed) == signature);
  }
  // Sixteen White knights do not fit a count of four bits.
  EPiece board[64] = {};
  // Squares 32 to 47 give 16 knights, one more than the 15 that four bits can count.
  for (int square = 32; square < 48; ++square) board[square] = EPiece::kWhiteKnight;
  uint64_t packed = 0;
  EXPECT_FALSE(CMaterialSignature::OfBoard(board).Pack(packed));
}

TEST(ReplayBoard, FollowsTheReadersPositions) {
  // The last two games carry a FEN tag and take the stored-start branch of
  // ExpectReplayFollowsRecord; the others begin from the standard position.
  const std::vector<const char*> games = {
      // Both castlings, the rights lost by a king and a rook move.
      "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O d6 5. d3 Be6 6. Nc3 Qd7 7. Be3 O-O-O 8. Rb1 Nf6 9. Re1 Rhe8 *",
      "1. d4 d5 2. Nf3 Nf6 3. Rg1 Rg8 4. Rh1 Rh8 5. Kd2 Kd7 *",
      // En passant by both sides, and a double step nobody can take.
      "1. e4 a6 2. e5 d5 3. exd6 c5 4. a3 c4 5. b4 cxb3 6. Qg4 h5 *",
      // Promotions, one taking a rook in its corner, one to a knight.
      "1. b4 a5 2. bxa5 b6 3. axb6 Ba6 4. b7 Nc6 5. bxa8=Q Qxa8 6. h4 g5 7. hxg5 h6 8. gxh6 Nf6 9. h7 Rg8 10. hxg8=N e6 *",
      // A game set up with a legal en-passant capture at once.
      "[SetUp \"1\"]\n[FEN \"4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1\"]\n\n1... dxe3 2. Kf1 e2+ 3. Kxe2 *",
      // A set-up game whose stated rights lack their rooks.
      "[SetUp \"1\"]\n[FEN \"r3k3/8/8/8/8/8/8/4K2R w KQkq - 0 1\"]\n\n1. O-O O-O-O *",
  };
  for (const char* text : games) {
    SCOPED_TRACE(text);
    CGameHeader header;
    CGameRecord record;
    CPgnReader(header, record).LoadGameFromText(text);
    // An unreadable move would shorten the record, and the check would then pass on fewer moves
    // than intended.
    ASSERT_FALSE(record.HasErrors());
    ExpectReplayFollowsRecord(record);
  }
}

// Random games from the move list, pawns pushed often so that they meet,
// promote and take en passant.
void PlayRandomGame(CGameRecord& record, std::mt19937& random, int plies) {
  // Plies count from 1, as AddMove is given them. The game ends early in mate or stalemate, where
  // no legal move is left.
  for (int ply = 1; ply <= plies; ++ply) {
    const CPosition& position = *record.CurrentPosition();
    const CMoveList moves = LegalMoves(position);
    if (moves.Empty()) return;
    std::vector<CMove> pawnMoves;
    for (const CMove& move : moves) {
      if (KindOf(position.m_board[move.m_from]) == EPieceKind::kPawn) pawnMoves.push_back(move);
    }
    // The test for pawn moves comes first, so the remainder by pawnMoves.size() never divides by
    // zero. When there are pawn moves, about half the draws go straight to one of them and the
    // rest pick from the whole list.
    const CMove move = !pawnMoves.empty() && random() % 2 ? pawnMoves[random() % pawnMoves.size()]
                                                          : moves[static_cast<int>(random() % moves.Size())];
    ASSERT_TRUE(record.AddMove(move.m_from, move.m_to, ply, move.m_promotion));
  }
}

TEST(PositionSearch, FindsEveryGameTheReadersPositionsReach) {
  // A fixed seed gives the same games on each run, so a failure can be repeated.
  std::mt19937 random(20);
  std::vector<std::unique_ptr<CGameRecord>> records;
  CMoveFile file;
  for (int number = 0; number < 150; ++number) {
    records.push_back(std::make_unique<CGameRecord>());
    // The length limit runs from 20 to 139 plies: game 0 gets 20, game 119 gets 139, and game 120
    // starts at 20 again.
    PlayRandomGame(*records.back(), random, 20 + number % 120);
    ExpectReplayFollowsRecord(*records.back());
    CMoveFileBuilder::AddGame(file, number, CGameHeader(), *records.back());
  }
  // Wanted positions from the games themselves, early and late; the answer
  // is every game whose reader's positions hold one with the same key.
  const std::atomic<bool> go(false);
  for (int number = 0; number < 150; number += 7) {
    for (int wantedPly : {0, 1, 2, 3, 6, 15, 60}) {
      const CGameNode* node = records[number]->Root();
      // Stops at the last node when the game is shorter than wantedPly, so short games supply
      // their final position.
      for (int ply = 0; ply < wantedPly && node->m_next; ++ply) node = node->m_next;
      const CPositionKey target = CPositionKey::FromPosition(node->m_position);
      std::vector<std::pair<int, int>> expected;  // game, ply
      for (int other = 0; other < 150; ++other) {
        int ply = 0;
        // The slow reference answer: each record is walked from its root, ply 0, and the break
        // keeps the first time the position is reached.
        for (const CGameNode* step = records[other]->Root(); step; step = step->m_next, ++ply) {
          if (CPositionKey::FromPosition(step->m_position) == target) {
            expected.emplace_back(other, ply);
            break;
          }
        }
      }
      std::vector<std::pair<int, int>> found;
      // Two threads share the work, yet the matches must come in game order, as the vectors are
      // compared element by element.
      for (const CPositionMatch& match : CPositionSearch::Find(file, target, go, nullptr, 2)) {
        found.emplace_back(match.m_game, match.m_ply);
      }
      EXPECT_EQ(found, expected) << node->m_position.WriteFen();
    }
  }
}

// Gives each move as one string of name, games, White wins, draws and Black wins: e5 1200 600 0 0
// is 1200 games with 600 White wins. The FEN must be the position the tally was counted for, since
// Build names the moves from it.
std::vector<std::string> TreeLines(const CMoveTally& tally, const std::string& fen) {
  CPosition position;
  position.ReadFenTag(fen);
  std::vector<std::string> lines;
  for (const CTreeMove& move : COpeningTree::Build(tally, position, CNotation(), true)) {
    lines.push_back(move.m_san + " " + std::to_string(move.m_games) + " " + std::to_string(move.m_whiteWins) + " " +
                    std::to_string(move.m_draws) + " " + std::to_string(move.m_blackWins));
  }
  return lines;
}

// A tree counted in parts, one per thread, adds up to the games found.
TEST(PositionSearch, TallyOfPartsAddsUpToTheGamesFound) {
  const std::vector<std::pair<const char*, const char*>> games = {
      {"1. e4 e5 2. Nf3 Nc6 *", "1-0"}, {"1. e4 c5 2. Nf3 *", "0-1"}, {"1. d4 d5 *", "1/2-1/2"},
      {"1. e4 e5 2. Nc3 *", "*"},       {"1. e4 *", "1-0"},
  };
  CMoveFile file;
  // Enough games for both threads, each with every kind of game.
  for (int number = 0; number < 3000; ++number) {
    CGameHeader header;
    CGameRecord record;
    // Each of the five games comes up 3000 / 5 = 600 times.
    const auto& [moves, result] = games[number % games.size()];
    CPgnReader(header, record).LoadGameFromText(std::string("[Result \"") + result + "\"]\n\n" + moves + " " + result);
    CMoveFileBuilder::AddGame(file, number, header, record);
  }
  const std::atomic<bool> go(false);
  const CPositionKey afterE4 = KeyOfFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
  const CMoveTally whole = CPositionSearch::Tally(file, afterE4, go, nullptr, 1);
  const CMoveTally parts = CPositionSearch::Tally(file, afterE4, go, nullptr, 2);
  EXPECT_EQ(parts.Games(), static_cast<int>(CPositionSearch::Find(file, afterE4, go, nullptr, 2).size()));
  // Four of the five games open 1. e4, so 4 * 600 = 2400. Of these e5 has 1200, half of them 1-0
  // and half unfinished, and c5 has 600; the remaining 600 end at e4 and add a game but no move.
  EXPECT_EQ(parts.Games(), 2400);
  EXPECT_EQ(TreeLines(parts, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"),
            (std::vector<std::string>{"e5 1200 600 0 0", "c5 600 0 0 600"}));
  EXPECT_EQ(TreeLines(whole, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"),
            TreeLines(parts, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"));
}

// The answers were checked against chessops, an independent chess library.
TEST(PositionSearch, AnswersOnALibraryWithTranspositions) {
  test::CTempFolder folder;
  const std::string library = folder.Path("transpositions.pgn");
  std::filesystem::copy(test::FixturePath("positions/transpositions.pgn"), library);
  CMoveFile file;
  const std::atomic<bool> go(false);
  ASSERT_EQ(CMoveFileStore::Load(library, nullptr, file, go), CMoveFileStore::kOk);
  // Nine games, numbered 0 to 8 in the lists below.
  ASSERT_EQ(file.GameCount(), 9);
  struct Case {
    const char* name;
    const char* fen;
    std::vector<int> games;
    std::vector<std::string> tree;
  };
  // Game 4 is absent from the start because it never passes through the standard position. Game 5
  // stops at its unreadable move, so after 2. Nf3 three games are found while Nc6 has two. An
  // en-passant square in the FEN matters only where the capture is legal: the same board written
  // without f6 finds nothing, whereas e3 after 1. e4 makes no difference.
  const std::vector<Case> cases = {
      {"the start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {0, 1, 2, 3, 5, 6, 7, 8},
       {"e4 6 2 2 1", "c4 1 0 0 1", "d4 1 1 0 0"}},
      {"after 1. e4 with e3", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", {2, 3, 5, 6, 7, 8},
       {"e5 4 2 1 1", "Nf6 1 0 0 0", "d5 1 0 1 0"}},
      {"a transposition", "rnbqkb1r/pppp1ppp/4pn2/8/2PP4/8/PP2PPPP/RNBQKBNR w KQkq - 0 3", {0, 1},
       {"Nc3 1 1 0 0", "Nf3 1 0 0 1"}},
      {"the same placement, the other side to move", "rnbqkb1r/pppp1ppp/4pn2/8/2PP4/8/PP2PPPP/RNBQKBNR b KQkq - 0 3",
       {}, {}},
      {"en passant legal", "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", {2}, {"exf6 1 0 1 0"}},
      {"en passant legal, written without it", "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq - 0 3", {}, {}},
      {"a game ending there adds no move", "rnbqkb1r/ppp1pppp/5n2/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3", {3}, {}},
      {"a pinned pawn, its square written", "4k3/8/8/KPp4r/8/8/8/8 w - c6 0 2", {4}, {"Ka4 1 0 0 1"}},
      {"read up to the unreadable move", "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2", {5, 7, 8},
       {"Nc6 2 0 1 1"}},
      {"castling rights kept", "r1bqk1nr/pppp1ppp/2n5/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4", {7, 8},
       {"Ke2 1 0 1 0", "O-O 1 0 0 1"}},
      {"castling rights lost", "r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b kq - 5 5", {8}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CPositionMatches matches = CPositionSearch::Find(file, KeyOfFen(c.fen), go);
    std::vector<int> games;
    for (const CPositionMatch& match : matches) games.push_back(match.m_game);
    EXPECT_EQ(games, c.games);
    const CMoveTally tally = CPositionSearch::Tally(file, KeyOfFen(c.fen), go);
    // Games that end on the position are in this count though they add no line to the tree.
    EXPECT_EQ(tally.Games(), static_cast<int>(c.games.size()));
    EXPECT_EQ(TreeLines(tally, c.fen), c.tree);
  }
}

// What a window's search hands back: the library's entries of the games
// found, each with the ply at which it reached the position.
TEST(PositionSearch, FindJobListsTheGamesWithTheirPlies) {
  test::CTempFolder folder;
  const std::string library = folder.Path("transpositions.pgn");
  std::filesystem::copy(test::FixturePath("positions/transpositions.pgn"), library);
  // The position after 2. Nf3, three plies into the game, which is why each entry of Plies below
  // is 3.
  CPositionFindJob job(library, KeyOfFen("rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2"));
  const std::atomic<bool> go(false);
  ASSERT_EQ(job.Run(go, nullptr), CPositionFindJob::kFound);
  EXPECT_EQ(job.GamesSearched(), 9);
  ASSERT_EQ(job.Result().Count(), 3);
  EXPECT_EQ(job.Plies(), (std::vector<int>{3, 3, 3}));
  EXPECT_EQ(job.Result().EntryText(0, kFieldEvent), "Unreadable move");
  EXPECT_EQ(job.Result().EntryFile(2), library);
  // Games of a library are never saved back into it one by one.
  EXPECT_TRUE(job.Result().Entry(0).LibraryFlag());

  // A folder: every PGN file of its tree, hidden ones and other names left
  // out; one that holds no games is passed over.
  std::filesystem::create_directories(folder.Path("tree/deeper"));
  std::filesystem::create_directories(folder.Path("tree/.hidden"));
  for (const char* copy : {"tree/a.pgn", "tree/deeper/b.PGN", "tree/.hidden/c.pgn", "tree/d.txt"}) {
    std::filesystem::copy(library, folder.Path(copy));
  }
  test::WriteFile(folder.Path("tree/empty.pgn"), "No games here.\n");
  CPositionFindJob walk(folder.Path("tree"), KeyOfFen("rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2"));
  ASSERT_EQ(walk.Run(go, nullptr), CPositionFindJob::kFound);
  // The two files a.pgn and b.PGN are searched, whatever the case of the extension. Each has 9
  // games and 3 matches, hence 18 and 6 below. Entries come file by file, so entry 0 is from a.pgn
  // and entry 5 from b.PGN.
  EXPECT_EQ(walk.LibrariesSearched(), 2);
  EXPECT_EQ(walk.GamesSearched(), 18);
  ASSERT_EQ(walk.Result().Count(), 6);
  EXPECT_EQ(walk.Result().EntryFile(0), folder.Path("tree/a.pgn"));
  EXPECT_EQ(walk.Result().EntryFile(5), folder.Path("tree/deeper/b.PGN"));
  EXPECT_EQ(walk.Plies().size(), 6u);

  // With the flag raised before the start, Run must report a cancel rather than an empty answer.
  const std::atomic<bool> stop(true);
  CPositionFindJob cancelled(library, KeyOfFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
  EXPECT_EQ(cancelled.Run(stop, nullptr), CPositionFindJob::kCancelled);
  CPositionFindJob missing(folder.Path("none.pgn"), KeyOfFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
  EXPECT_EQ(missing.Run(go, nullptr), CPositionFindJob::kCannotOpen);
  // A failed open hands on the system's error number.
  EXPECT_EQ(missing.Error(), ENOENT);
}

TEST(MoveFile, BelongsToOneStateOfItsLibrary) {
  test::CTempFolder folder;
  const std::string library = folder.Path("transpositions.pgn");
  const std::string moves = CMoveFile::MoveFilePathFor(library);
  std::filesystem::copy(test::FixturePath("positions/transpositions.pgn"), library);
  const std::atomic<bool> go(false);
  CMoveFile built;
  ASSERT_EQ(CMoveFileStore::Load(library, nullptr, built, go), CMoveFileStore::kOk);
  ASSERT_TRUE(std::filesystem::exists(moves));
  // The good bytes, kept to derive the damaged ones and to put the file back later.
  const std::string bytes = test::ReadFile(moves);

  CMoveFile read;
  EXPECT_EQ(read.Read(moves, library), CMoveFile::kReadOk);
  ASSERT_EQ(read.GameCount(), built.GameCount());
  for (int number = 0; number < read.GameCount(); ++number) {
    EXPECT_EQ(read.Game(number).m_libraryOffset, built.Game(number).m_libraryOffset);
    EXPECT_EQ(read.Game(number).m_plies, built.Game(number).m_plies);
  }

  struct Case {
    const char* name;
    std::string fileBytes;
    CMoveFile::EReadResult result;
  };
  // A wrong length counts as damage. Wrong first eight bytes or another version in bytes 8 to 11
  // mean the file is not recognized. The version string needs its length of 4, since it holds null
  // bytes.
  const std::vector<Case> cases = {
      {"cut short", bytes.substr(0, bytes.size() - 1), CMoveFile::kReadDamaged},
      {"one byte more", bytes + "x", CMoveFile::kReadDamaged},
      {"not ours", "TARVOLEN" + bytes.substr(8), CMoveFile::kReadNotRecognized},
      {"an older version", bytes.substr(0, 8) + std::string("\x01\0\0\0", 4) + bytes.substr(12),
       CMoveFile::kReadNotRecognized},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(moves, c.fileBytes);
    CMoveFile damaged;
    EXPECT_EQ(damaged.Read(moves, library), c.result);
    // A read that fails must leave no games behind.
    EXPECT_EQ(damaged.GameCount(), 0);
  }
  // A file of an older version is made again.
  test::WriteFile(moves, cases.back().fileBytes);
  CMoveFile remade;
  ASSERT_EQ(CMoveFileStore::Load(library, nullptr, remade, go), CMoveFileStore::kOk);
  // Building from the same library again gives the same bytes, so the remade file can be compared
  // whole.
  EXPECT_EQ(test::ReadFile(moves), bytes);

  // A game added to the library: the file is stale and the next load
  // rebuilds it with the new game.
  test::WriteFile(moves, bytes);
  // The move file is intact here; what has changed is the library it was made from.
  test::WriteFile(library, test::ReadFile(library) + "[Event \"Added\"]\n\n1. e4 e5 *\n");
  CMoveFile stale;
  EXPECT_EQ(stale.Read(moves, library), CMoveFile::kReadStale);
  CMoveFile rebuilt;
  ASSERT_EQ(CMoveFileStore::Load(library, nullptr, rebuilt, go), CMoveFileStore::kOk);
  EXPECT_EQ(rebuilt.GameCount(), 10);
  EXPECT_EQ(read.Read(moves, library), CMoveFile::kReadOk);
}

// A library with no index is scanned before its moves are read: the bar
// moves through the scan too, and never goes back.
TEST(MoveFile, ProgressMovesWhileALibraryWithoutIndexIsScanned) {
  class CRecordingBar : public CProgressBar {
   public:
    void SetPosition(int position) override { positions.push_back(position); }
    std::vector<int> positions;
  };
  test::CTempFolder folder;
  const std::string library = folder.Path("many.pgn");
  std::string text;
  for (int i = 0; i < 300; ++i) text += "[Event \"E" + std::to_string(i) + "\"]\n\n1. e4 e5 2. Nf3 *\n\n";
  test::WriteFile(library, text);
  const std::atomic<bool> go(false);
  CRecordingBar bar;
  CMoveFile built;
  ASSERT_EQ(CMoveFileStore::Load(library, nullptr, built, go, &bar), CMoveFileStore::kOk);
  // Positions 1 to 10 are taken as the share of the scan. A 0 is left out, as it shows no
  // progress.
  const auto inScan = std::count_if(bar.positions.begin(), bar.positions.end(), [](int p) { return p > 0 && p <= 10; });
  EXPECT_GT(inScan, 3);
  // Sorted order allows repeats but no step back.
  EXPECT_TRUE(std::is_sorted(bar.positions.begin(), bar.positions.end()));
}

}  // namespace
}  // namespace tarvolen

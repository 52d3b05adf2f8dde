/*
 * Turns the games of a library's list into a move file, using several threads. Build gives each
 * thread a consecutive range of games; BuildPart reads them with its own tokenizer into its own
 * part, so the threads share only counters and flags. AddGame walks a game's main line, packs each
 * move and works out the flags that the file keeps for the game. Once the threads have ended, the
 * parts are appended in order, which keeps game numbers equal to those of the list.
 */
#include "positions/movefilebuilder.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "library/gamelist.h"
#include "library/progressbar.h"
#include "pgn/gameheader.h"
#include "pgn/pgntokenizer.h"
#include "positions/materialsignature.h"
#include "positions/movefile.h"
#include "positions/packedmove.h"
#include "positions/positionkey.h"
#include "positions/replayboard.h"
#include "positions/startposition.h"

namespace tarvolen {

namespace {

EGameResult ResultOfTag(const std::string& result) {
  if (result == "1-0") return EGameResult::kWhiteWins;
  if (result == "0-1") return EGameResult::kBlackWins;
  if (result == "1/2-1/2") return EGameResult::kDraw;
  return EGameResult::kOther;
}

// Compares position keys, so a start given by other means that has the same key as the usual one
// is not stored separately.
bool IsStandardStart(const CPosition& start) {
  CReplayBoard standard;
  standard.SetStandardStart();
  return CPositionKey::FromPosition(start) == standard.Key();
}

// Reads the games [first, end) of the list into a file of their own.
void BuildPart(const std::string& libraryPath, const CGameList& list, int first, int end, CMoveFile& part,
               const std::atomic<bool>& cancel, std::atomic<int>& done, bool& readable) {
  CPgnTokenizer tokenizer;
  if (!tokenizer.Open(libraryPath)) {
    readable = false;
    return;
  }
  for (int number = first; number < end && !cancel.load(std::memory_order_relaxed); ++number) {
    const uint32_t offset = static_cast<uint32_t>(list.Entry(number).Offset());
    CGameHeader header;
    CGameRecord record;
    if (tokenizer.Seek(offset)) {
      CPgnReader reader(header, record);
      reader.ReadGame(tokenizer);
    }
    // Added even when the seek failed, with the record as constructed; leaving a game out would
    // shift the numbers of those after it.
    CMoveFileBuilder::AddGame(part, offset, header, record);
    done.fetch_add(1, std::memory_order_relaxed);
  }
}

}  // namespace

void CMoveFileBuilder::AddGame(CMoveFile& file, uint32_t libraryOffset, const CGameHeader& header,
                               const CGameRecord& record) {
  const CPosition& startPosition = record.StartPosition();
  const bool standard = IsStandardStart(startPosition);
  const CStartPosition start = CStartPosition::FromPosition(startPosition);
  std::vector<uint16_t> moves;
  // Assumed at first and cleared for good by the first move whose signature cannot follow the one
  // before it.
  uint8_t flags = CMoveFile::kGameShrinks;
  CMaterialSignature signature = CMaterialSignature::OfBoard(startPosition.m_board);
  // The root holds the start position, so the moves begin at its successor; the first node that is
  // not a main move ends the line.
  for (const CGameNode* node = record.Root()->m_next; node && node->m_type == GameNodeType::kMainMove;
       node = node->m_next) {
    const CPosition& position = node->m_position;
    const EPieceKind promotion = IsPiece(position.m_promotionPiece) ? KindOf(position.m_promotionPiece) : EPieceKind::kNone;
    if (promotion != EPieceKind::kNone) flags |= CMoveFile::kGamePromotes;
    // Each node holds the position after its move, so this bit concerns the reply. The legality
    // test runs only when an en passant square is set.
    const bool enPassant = position.m_castling.m_enPassant >= 0 && CPositionKey::EnPassantCaptureIsLegal(position);
    moves.push_back(CPackedMove::Pack(position.m_from, position.m_to, promotion, enPassant));
    const CMaterialSignature next = CMaterialSignature::OfBoard(position.m_board);
    if (!CMaterialSignature::CanFollow(signature, next, true)) flags &= ~CMoveFile::kGameShrinks;
    signature = next;
  }
  // A signature with too many men of a kind to store rules nothing out.
  uint64_t packed = 0;
  if (!signature.Pack(packed)) flags &= ~CMoveFile::kGameShrinks;
  file.AddGame(libraryOffset, standard ? nullptr : &start, moves.data(), moves.size(), packed,
               ResultOfTag(header.Field(EHeaderField::Result)), flags);
}

bool CMoveFileBuilder::Build(const std::string& libraryPath, const CGameList& list, CMoveFile& file,
                             const std::atomic<bool>& cancel, CProgressBar* bar, int threads) {
  CMoveFile::SLibraryState state;
  // Taken before any game is read: if the library changes during the build, the stored state no
  // longer matches and the next Read finds the file stale.
  if (!CMoveFile::LibraryStateOf(libraryPath, state)) return false;
  const int count = list.Count();
  if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // One thread for each 64 games begun, within the number asked for: 100 games get at most 100 /
  // 64 + 1 = 2 threads, and an empty list still gets one.
  threads = std::max(1, std::min(threads, count / 64 + 1));
  std::vector<CMoveFile> parts(threads);
  // Chars rather than bools, because vector<bool> packs its elements into shared words, which
  // threads could not write independently.
  std::vector<char> readable(threads, 1);
  std::atomic<int> done(0);
  std::atomic<int> running(threads);
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    // Each range ends where the next begins, so no game is lost or read twice: 100 games on 3
    // threads give 0-33, 33-66 and 66-100.
    const int first = static_cast<int>(int64_t{count} * t / threads);
    const int end = static_cast<int>(int64_t{count} * (t + 1) / threads);
    workers.emplace_back([&, t, first, end] {
      bool ok = true;
      BuildPart(libraryPath, list, first, end, parts[t], cancel, done, ok);
      readable[t] = ok;
      running.fetch_sub(1);
    });
  }
  // This thread reports the progress while the workers read.
  int shown = 0;
  while (running.load() > 0) {
    const int percent = count > 0 ? static_cast<int>(int64_t{done.load()} * 100 / count) : 100;
    if (bar && percent > shown) bar->SetPosition(shown = percent);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (std::thread& worker : workers) worker.join();
  if (bar) bar->SetPosition(0);
  // Checked before file is touched, so a failed or cancelled build leaves the caller's object as
  // it was.
  if (cancel.load() || std::find(readable.begin(), readable.end(), 0) != readable.end()) return false;
  file = CMoveFile();
  for (const CMoveFile& part : parts) file.Append(part);
  file.SetLibrary(state);
  return true;
}

}  // namespace tarvolen

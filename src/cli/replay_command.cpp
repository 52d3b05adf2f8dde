#include <atomic>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "commands.h"
#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "library/entryline.h"
#include "library/librarystrings.h"
#include "library/libscanner.h"
#include "library/openrefusal.h"
#include "pgn/gameheader.h"
#include "pgn/pgntokenizer.h"

// Reads every game of a PGN file and prints, per game: its number from 0,
// the plies of its main line, the FEN of the main line's last position and
// the number of reading errors, separated by tabs. The games are those the
// game list finds (list, index and the window agree): each is read from
// where its tag section begins.
int RunReplay(const CliArgs& args) {
  using namespace tarvolen;
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: tarvolen-cli replay FILE\n");
    return 2;
  }
  const std::string& path = args[0];
  const auto cannotOpen = [&path](int error) {
    std::fprintf(stderr, "tarvolen-cli replay: cannot open %s: %s\n", EscapeControls(path).c_str(),
                 CannotOpenReason(error).c_str());
    return 1;
  };
  if (const int error = LibraryFileError(path)) return cannotOpen(error);
  // Where the games start, as the list finds them; their tags are read
  // with the game.
  std::vector<std::uint64_t> offsets;
  CLibScanner scanner;
  scanner.SetPath(path);
  const std::atomic<bool> go(false);
  if (scanner.ScanOffsets(offsets, go) != CLibScanner::kOk) return cannotOpen(LibraryFileError(path));
  if (offsets.empty()) {
    std::fprintf(stderr, "tarvolen-cli replay: %s: %s\n", EscapeControls(path).c_str(), kMsgNoGamesRecognized);
    return 1;
  }
  CPgnTokenizer tokenizer;
  if (!tokenizer.Open(path)) return cannotOpen(tokenizer.LastError());
  // One record for every game: emptied before each, it keeps its storage.
  CGameRecord record;
  for (int game = 0; game < static_cast<int>(offsets.size()); ++game) {
    CGameHeader header;
    record.Reset();
    // Games follow one another: the tag that ended the last one usually
    // starts this one, and the text read ahead is kept.
    const std::uint64_t offset = offsets[static_cast<size_t>(game)];
    const bool follows = game > 0 && tokenizer.Kind() == PgnTokenKind::kTagPair && tokenizer.Start() == offset;
    if (!follows && !tokenizer.Seek(offset)) return cannotOpen(tokenizer.LastError());
    CPgnReader(header, record).ReadGame(tokenizer);
    const CPosition* last = record.PositionOfNumber(record.LastMainNumber());
    std::printf("%d\t%d\t%s\t%zu\n", game, record.MainLinePlyCount(), last ? last->WriteFen().c_str() : "",
                record.Errors().size());
  }
  return 0;
}

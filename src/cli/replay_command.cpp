#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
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

namespace {

template <typename Number>
void AppendNumber(std::string& text, Number number) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  text.append(digits, end);
}

}  // namespace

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
  // One header and one record for every game: emptied before each, they
  // keep their storage.
  CGameHeader header;
  CGameRecord record;
  std::string line;
  for (int game = 0; game < static_cast<int>(offsets.size()); ++game) {
    header.Clear();
    record.Reset();
    // Games follow one another: the tag that ended the last one usually
    // starts this one, and the text read ahead is kept.
    const std::uint64_t offset = offsets[static_cast<size_t>(game)];
    const bool follows = game > 0 && tokenizer.Kind() == PgnTokenKind::kTagPair && tokenizer.Start() == offset;
    if (!follows && !tokenizer.Seek(offset)) return cannotOpen(tokenizer.LastError());
    CPgnReader(header, record).ReadGame(tokenizer);
    // The main line's moves and its last node that is no error, in one walk.
    int plies = 0;
    std::int32_t lastNumber = 0;
    for (const CGameNode* node = record.Root()->m_next; node; node = node->m_next) {
      if (!node->IsError()) lastNumber = node->Number();
      if (node->IsMove()) ++plies;
    }
    const CPosition* last = record.PositionOfNumber(lastNumber);
    line.clear();
    AppendNumber(line, game);
    line += '\t';
    AppendNumber(line, plies);
    line += '\t';
    if (last) line += last->WriteFen();
    line += '\t';
    AppendNumber(line, record.Errors().size());
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  return 0;
}

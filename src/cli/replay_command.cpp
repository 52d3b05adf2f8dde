#include <cstdio>
#include <cstring>

#include "commands.h"
#include "game/gamerecord.h"
#include "gameio/readeachgame.h"
#include "library/entryline.h"
#include "library/librarystrings.h"
#include "pgn/gameheader.h"
#include "pgn/pgntokenizer.h"
#include "positionquery.h"

// Reads every game of a PGN file and prints, per game: its number from 0,
// the plies of its main line, the FEN of the main line's last position and
// the number of reading errors, separated by tabs.
int RunReplay(const CliArgs& args) {
  using namespace tarvolen;
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: tarvolen-cli replay FILE\n");
    return 2;
  }
  CPgnTokenizer tokenizer;
  if (!tokenizer.Open(args[0])) {
    std::fprintf(stderr, "tarvolen-cli replay: cannot open %s: %s\n", EscapeControls(args[0]).c_str(),
                 std::strerror(tokenizer.LastError()));
    return 1;
  }
  // PGN text holds no NUL byte; UTF-16 text is full of them.
  if (HoldsNulBytes(args[0])) {
    std::fprintf(stderr, "tarvolen-cli replay: %s: %s\n", EscapeControls(args[0]).c_str(), kMsgNoGamesRecognized);
    return 1;
  }
  int game = 0;
  ReadEachGame(tokenizer, [&game](CGameHeader&, CGameRecord& record) {
    const CPosition* last = record.PositionOfNumber(record.LastMainNumber());
    std::printf("%d\t%d\t%s\t%zu\n", game++, record.MainLinePlyCount(), last ? last->WriteFen().c_str() : "",
                record.Errors().size());
  });
  return 0;
}

/*
 * Runs a new reader over the shared tokenizer for each game, until a read saw no tokens.
 */
#include "gameio/readeachgame.h"

#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "pgn/gameheader.h"

namespace tarvolen {

int ReadEachGame(CPgnTokenizer& tokenizer, const std::function<void(CGameHeader&, CGameRecord&)>& visit) {
  int games = 0;
  for (;;) {
    CGameHeader header;
    CGameRecord record;
    CPgnReader reader(header, record);
    reader.ReadGame(tokenizer);
    if (!reader.SawTokens()) return games;
    ++games;
    // Header and record end with this pass, so the visitor must not keep references to them.
    visit(header, record);
  }
}

}  // namespace tarvolen

#pragma once

#include <functional>

namespace tarvolen {

class CGameHeader;
class CGameRecord;
class CPgnTokenizer;

// Reads game after game from the tokenizer's current position to the end of
// its source, handing each to the visitor with a header and record of its
// own. Returns the number of games read.
int ReadEachGame(CPgnTokenizer& tokenizer, const std::function<void(CGameHeader&, CGameRecord&)>& visit);

}  // namespace tarvolen

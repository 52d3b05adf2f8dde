#pragma once

#include <string>

namespace tarvolen {

class CGameList;

// One entry as a tab-separated line: Nr, offset, Event, Site, Date, Round,
// White, Black, Result, ECO, PlyCount, Opening, file.
std::string EntryLine(const CGameList& list, int number);

}  // namespace tarvolen

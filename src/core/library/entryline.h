#pragma once

#include <string>
#include <string_view>

namespace tarvolen {

class CGameList;

// One entry as a tab-separated line: Nr, offset, Event, Site, Date, Round,
// White, Black, Result, ECO, PlyCount, Opening, file. Control characters in
// the texts are escaped, so that each entry keeps its one line and its
// columns.
std::string EntryLine(const CGameList& list, int number);

// The text with each control character written as an escape: \t, \n, \r,
// or \xHH for the others (DEL included). Other bytes stay as they are.
std::string EscapeControls(std::string_view text);

}  // namespace tarvolen

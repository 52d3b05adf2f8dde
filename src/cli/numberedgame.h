#pragma once

#include <string>

namespace tarvolen {
class CGameHeader;
class CGameRecord;
}  // namespace tarvolen

// Reads game number `game` (from 0, in file order) of a PGN file, found by
// its offset in the library's list (a current index, else a scan) and read
// alone, as the windows open games. On failure it says why on standard
// error, prefixed with "tarvolen-cli COMMAND:", and returns false.
bool ReadNumberedGame(const char* command, const std::string& path, long long game,
                      tarvolen::CGameHeader& header, tarvolen::CGameRecord& record);

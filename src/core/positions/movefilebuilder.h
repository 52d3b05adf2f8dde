#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace tarvolen {

class CGameHeader;
class CGameList;
class CGameRecord;
class CMoveFile;
class CProgressBar;

// Makes the move file of a library: every game of its list is read at its
// offset with the game reader, and its main line, up to any move that could
// not be read, is stored. The games are shared out among the processor's
// cores.
class CMoveFileBuilder {
 public:
  // False when cancelled (the file is then incomplete) or when the library
  // cannot be read.
  static bool Build(const std::string& libraryPath, const CGameList& list, CMoveFile& file,
                    const std::atomic<bool>& cancel, CProgressBar* bar = nullptr, int threads = 0);
  // Adds the main line of one game that was read.
  static void AddGame(CMoveFile& file, uint32_t libraryOffset, const CGameHeader& header, const CGameRecord& record);
};

}  // namespace tarvolen

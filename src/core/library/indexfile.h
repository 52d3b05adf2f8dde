#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

namespace tarvolen {

class CGameList;
class CProgressBar;

// A game list stored on disk: the text pool (each text ended by 0x10, the
// area closed by one more 0x10), one 32- or 52-byte record per entry and a
// 32-byte trailer "TARVOLEN\0" "1.0\0". Library indexes and saved queries
// share the format.
class CIndexFile {
 public:
  enum EReadResult {
    kReadOk = 0,
    kReadCannotOpen = 1,   // the list is unchanged
    kReadNotRecognized = 2,  // the trailer is not ours; the list is unchanged
    kReadDamaged = 3,      // counts, offsets or indexes do not fit the file; the list is unchanged
    kReadCancelled = 4     // the list keeps what was read
  };
  static constexpr int kTrailerSize = 32;
  static constexpr size_t kMaxText = 16000;  // longest text the reader keeps whole
  static constexpr uint32_t kShortRecordLimit = 65535;  // highest next pool index for 32-byte records

  // True when the file ends with our trailer.
  static bool IsIndexFile(std::FILE* file);
  static bool IsIndexFile(const std::string& path);

  // Writes the list to its index path: 0, or a system error number. The
  // index is written to a temporary file beside it and renamed into place,
  // so a cancelled, failed or cut write leaves any earlier index as it was.
  // An offset beyond the int32 range gives EFBIG and nothing is written.
  // Texts never fail: a byte 0x10 or 0xFF is stored as "?", and a text
  // longer than kMaxText is stored cut.
  static int WriteIndex(const CGameList& list, const std::atomic<bool>& cancel, CProgressBar* bar = nullptr);

  // Appends the texts and entries of the list's index path to the list.
  // The file must be made up exactly of its texts, records and trailer.
  // maxOffset, when not negative, is the size of the library the entries
  // point into: game offsets must rise and stay below it, and the first
  // and last games must be where the library (the list's path) has its
  // first and last, else the index is damaged.
  static int ReadIndex(CGameList& list, const std::atomic<bool>& cancel, int64_t maxOffset = -1);

  // "File format not recognized: \n<index path>".
  static std::string NotRecognizedMessage(const std::string& indexPath);
};

}  // namespace tarvolen

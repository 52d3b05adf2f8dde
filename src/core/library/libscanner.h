#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tarvolen {

class CGameList;
class CProgressBar;

// Reads the tag sections of a PGN library into a game list: one entry per
// game with the offset of its first tag and the ten tags of the list. Moves
// are never parsed; the token rules are the PGN tokenizer's, so brackets in
// comments, in ";" lines and in "%" lines are not tags.
class CLibScanner {
 public:
  enum EResult { kOk = 0, kLimitReached = 1, kCannotOpen = 2 };
  // Longest text ScanText reads, as the tokenizer's text source.
  static constexpr size_t kMaxText = 16384;

  void SetPath(std::string path) { m_path = std::move(path); }
  const std::string& Path() const { return m_path; }
  // The system error number of the last failed open.
  int ErrorNumber() const { return m_errorNumber; }
  // Files at least this large are scanned as two halves on two threads
  // (0: never). The list is the one scan's, entry for entry and text for
  // text.
  static constexpr uint64_t kDefaultSplitSize = uint64_t(64) << 20;
  void SetSplitSize(uint64_t bytes) { m_splitSize = bytes; }
  // Bytes read at a time, at least CTagSectionScan::kMinReadBlock; 0 for
  // the scan's own choice.
  void SetReadBlock(size_t bytes) { m_readBlock = bytes; }
  // 2 when the last Scan joined two halves, else 1.
  int LastScanParts() const { return m_lastScanParts; }

  // Whole file; 0, or 2 when it cannot be opened. The cancel flag is read
  // as the scan goes; the bar moves when the whole percentage grows.
  int Scan(CGameList& list, const std::atomic<bool>& cancel, CProgressBar* bar = nullptr);
  // The offsets of the games Scan would list, in one pass and nothing else:
  // for a caller that reads every game itself and needs no tag value.
  int ScanOffsets(std::vector<uint64_t>& offsets, const std::atomic<bool>& cancel);
  // Stops when the tag section of a second game begins: 1 (two entries are
  // then in the list), 0 for at most one game, 2 when the file cannot be opened.
  int Probe(CGameList& list);
  // Scans the file from offset on, stopping when a second game begins:
  // the games found (offsets relative to offset), or -1 when the file
  // cannot be read there.
  int ProbeFrom(int64_t offset, CGameList& list);
  // Pasted text, at most its first kMaxText characters; offsets are
  // relative to the text.
  int ScanText(CGameList& list, std::string_view text);

 private:
  int ScanFile(CGameList& list, const std::atomic<bool>& cancel, CProgressBar* bar, int limit);
  bool ScanInTwo(CGameList& list, const std::atomic<bool>& cancel, CProgressBar* bar, std::FILE* file, uint64_t size,
                 uint32_t fileIndex);

  std::string m_path;
  int m_errorNumber = 0;
  uint64_t m_splitSize = kDefaultSplitSize;
  size_t m_readBlock = 0;
  int m_lastScanParts = 1;
};

}  // namespace tarvolen

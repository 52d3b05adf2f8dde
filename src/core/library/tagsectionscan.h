#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "library/textkey.h"

namespace tarvolen {

class CGameList;
class CProgressBar;

// The tag-section scan over one input (a file read in large blocks, or a
// text in memory). A new entry starts at the first tag that follows any
// token other than tags, unrecognised words and malformed moves; between
// games only the places where a tag, a comment or a line comment can start
// are examined, which keeps the scan close to the speed of reading.
class CTagSectionScan {
 public:
  // file: read from where it stands, which is offset start of the input,
  // the byte before it given (-1 at the start); text: used when file is null.
  // readBlock: the bytes read from the file at a time (0: the default); a
  // block that stays in the processor's cache is copied there and scanned
  // while it is still hot.
  static constexpr size_t kDefaultReadBlock = size_t(256) << 10;
  // Room for a refill to keep the longest token and its look-ahead.
  static constexpr size_t kMinReadBlock = size_t(128) << 10;
  CTagSectionScan(CGameList& list, std::FILE* file, const unsigned char* text, size_t textSize, uint64_t totalSize,
                  uint32_t fileIndex, uint64_t start = 0, int before = -1, size_t readBlock = 0);

  // Returns the number of entries added. With stopAt, stops at the first
  // token at or after that offset; a second Run goes on from there.
  int Run(const std::atomic<bool>& cancel, CProgressBar* bar, int limit, uint64_t stopAt = kNoStop);
  bool LimitReached() const { return m_limitReached; }
  // The size the bar's percentage is of.
  void SetTotalSize(uint64_t size) { m_totalSize = size; }
  // After a Run with stopAt: whether it stopped on a token at exactly that
  // offset with a new game about to begin there, so that a scan started at
  // that offset finds what this one would have found.
  bool StoppedAtGameStart(uint64_t offset) const { return m_stoppedAt == offset && m_pending; }
  // A second flag that stops the scan, for a part scan given up.
  void SetAbandonFlag(const std::atomic<bool>* flag) { m_abandon = flag; }
  // Only where each game starts, appended here instead of entries to the
  // list: no tag value is read or stored.
  void SetOffsetsOnly(std::vector<uint64_t>* offsets) { m_offsets = offsets; }
  static constexpr uint64_t kNoStop = UINT64_MAX;

 private:
  bool SkipWhite();
  bool SkipToTag();
  void SkipBraceComment();
  // The "}" of a comment opened at `open` when it lies within the next few
  // dozen bytes, all before limit; limit otherwise.
  size_t ShortCommentEnd(size_t open, size_t limit) const;
  void SkipLine();
  size_t FindSpecial(size_t from, size_t limit) const;
  bool IsTokenStart(size_t at, size_t& boundary);
  size_t BoundaryBefore(size_t limit, size_t boundary);
  bool NeedMore() const;
  size_t Refill(size_t keep);
  int Before(size_t i) const {
    if (m_base + i == m_firstToken) return -1;
    return i > 0 ? m_data[i - 1] : m_before;
  }
  uint64_t Offset(size_t i) const { return m_base + i; }
  void StartTag(size_t length);
  void StartEntry(size_t length);
  bool TakeShortTag(size_t length);
  void TakeTag(size_t length);
  void KeepValue(int field, std::string_view value);
  void TakeFollowingTags();
  void StoreValues(uint64_t end);
  void EndSection();

  CGameList& m_list;
  std::FILE* m_file;
  std::vector<unsigned char> m_buffer;
  const unsigned char* m_data;
  size_t m_end = 0;
  size_t m_pos = 0;
  uint64_t m_base = 0;
  int m_before = -1;
  uint64_t m_firstToken = 0;  // after a byte-order mark
  bool m_eof = false;
  uint64_t m_totalSize;
  uint32_t m_fileIndex;
  bool m_pending = true;
  // The entry of the game whose tags are being read; -1 before the first.
  int m_entry = -1;
  int m_count = 0;
  int m_limit = 0;
  bool m_limitReached = false;
  bool m_stop = false;
  bool m_started = false;
  uint64_t m_stoppedAt = kNoStop;
  const std::atomic<bool>* m_abandon = nullptr;
  std::vector<uint64_t>* m_offsets = nullptr;
  int m_lastPercent = 0;
  CProgressBar* m_bar = nullptr;
  struct CValue {
    int entry;
    int field;
    CTextKey key;
  };
  // A ring of the values not yet stored, numbered m_valueBegin up to
  // m_valueEnd as they were met.
  static constexpr uint64_t kHeld = 64;
  CValue m_values[kHeld] = {};
  uint64_t m_valueBegin = 0;
  uint64_t m_valueEnd = 0;
  uint64_t m_sectionStart = 0;  // the first value of the open tag section
};

}  // namespace tarvolen

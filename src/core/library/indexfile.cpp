#include "library/indexfile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#include "library/gamelist.h"
#include "library/librarystrings.h"
#include "library/progressbar.h"
#include "resources/stringtable.h"

namespace tarvolen {
namespace {

constexpr char kMagic[9] = {'T', 'A', 'R', 'V', 'O', 'L', 'E', 'N', 0};
constexpr char kVersion[4] = {'1', '.', '0', 0};
constexpr unsigned char kTextEnd = 0x10;
constexpr unsigned char kTextStop = 0xFF;

void PutWord(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
void PutInt(unsigned char* p, uint32_t v) {
  PutWord(p, v);
  PutWord(p + 2, v >> 16);
}
uint32_t GetWord(const unsigned char* p) { return p[0] | (uint32_t(p[1]) << 8); }
int32_t GetInt(const unsigned char* p) { return static_cast<int32_t>(GetWord(p) | (GetWord(p + 2) << 16)); }

bool TrailerIsOurs(const unsigned char* trailer) {
  return std::memcmp(trailer, kMagic, 9) == 0 && std::memcmp(trailer + 9, kVersion, 4) == 0;
}

// Buffers the output and remembers the first failure.
class CIndexWriter {
 public:
  explicit CIndexWriter(std::FILE* file) : m_file(file) { m_buffer.reserve(kChunk); }
  void Put(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    m_buffer.insert(m_buffer.end(), bytes, bytes + size);
    if (m_buffer.size() >= kChunk) Flush();
  }
  void Flush() {
    if (!m_buffer.empty() && m_error == 0 && std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size())
      m_error = errno ? errno : EIO;
    m_buffer.clear();
  }
  int Error() const { return m_error; }

 private:
  static constexpr size_t kChunk = size_t(1) << 20;
  std::FILE* m_file;
  std::vector<unsigned char> m_buffer;
  int m_error = 0;
};

// Steps the bar as texts and records are written.
class CWriteProgress {
 public:
  CWriteProgress(CProgressBar* bar, long long items) : m_bar(bar), m_step(items / 100) {
    if (m_bar) m_bar->SetPosition(0);
  }
  void BeforeItem() {
    if (!m_bar) return;
    if (m_counter > m_step) {
      m_counter = 0;
      if (m_position < 100) m_bar->SetPosition(++m_position);
    }
    ++m_counter;
  }

 private:
  CProgressBar* m_bar;
  long long m_step;
  long long m_counter = 0;
  int m_position = 0;
};

int CheckWritable(const CGameList& list) {
  for (int i = 0; i < list.Count(); ++i) {
    const int64_t offset = list.Entry(i).Offset();
    if (offset < 0 || offset > std::numeric_limits<int32_t>::max()) return EFBIG;
  }
  for (uint32_t i = 1; i < list.NextPoolIndex(); ++i) {
    const std::string_view text = list.PoolText(i);
    if (text.size() > CIndexFile::kMaxText) return EINVAL;
    for (char c : text) {
      if (static_cast<unsigned char>(c) == kTextEnd || static_cast<unsigned char>(c) == kTextStop) return EINVAL;
    }
  }
  if (list.NextPoolIndex() > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) return EFBIG;
  return 0;
}

void EncodeRecord(const CGameListEntry& entry, bool shortForm, unsigned char* r) {
  if (shortForm) {
    std::memset(r, 0, 32);
    PutInt(r, static_cast<uint32_t>(entry.Offset()));
    PutWord(r + 4, entry.TextIndex(kFieldFile));
    PutWord(r + 6, entry.LibraryFlag());
    PutWord(r + 8, entry.Reserved());
    for (int field = kFieldEvent; field < kFieldCount; ++field) PutWord(r + 10 + 2 * (field - 1), entry.TextIndex(field));
  } else {
    PutInt(r, static_cast<uint32_t>(entry.Offset()));
    PutInt(r + 4, entry.TextIndex(kFieldFile));
    PutWord(r + 8, entry.LibraryFlag());
    PutWord(r + 10, entry.Reserved());
    for (int field = kFieldEvent; field < kFieldCount; ++field) PutInt(r + 12 + 4 * (field - 1), entry.TextIndex(field));
  }
}

}  // namespace

bool CIndexFile::IsIndexFile(std::FILE* file) {
  unsigned char trailer[kTrailerSize];
  if (std::fseek(file, -kTrailerSize, SEEK_END) != 0) return false;
  return std::fread(trailer, 1, kTrailerSize, file) == kTrailerSize && TrailerIsOurs(trailer);
}

bool CIndexFile::IsIndexFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  const bool ours = IsIndexFile(file);
  std::fclose(file);
  return ours;
}

std::string CIndexFile::NotRecognizedMessage(const std::string& indexPath) {
  return StringText(kStrFormatNotRecognized) + "\n" + indexPath;
}

int CIndexFile::WriteIndex(const CGameList& list, const std::atomic<bool>& cancel, CProgressBar* bar) {
  if (const int refused = CheckWritable(list)) return refused;
  errno = 0;
  std::FILE* file = std::fopen(list.IndexPath().c_str(), "wb");
  if (!file) return errno ? errno : EIO;
  const uint32_t texts = list.NextPoolIndex() - 1;
  const bool shortForm = list.NextPoolIndex() <= kShortRecordLimit;
  const int recordSize = shortForm ? 32 : 52;
  CWriteProgress progress(bar, static_cast<long long>(texts) + 1 + list.Count());
  CIndexWriter out(file);
  const unsigned char end = kTextEnd;
  uint64_t textArea = 1;
  for (uint32_t i = 1; i <= texts && !cancel.load(std::memory_order_relaxed); ++i) {
    progress.BeforeItem();
    const std::string_view text = list.PoolText(i);
    out.Put(text.data(), text.size());
    out.Put(&end, 1);
    textArea += text.size() + 1;
  }
  if (!cancel.load(std::memory_order_relaxed)) out.Put(&end, 1);
  unsigned char record[52];
  for (int i = 0; i < list.Count() && !cancel.load(std::memory_order_relaxed); ++i) {
    progress.BeforeItem();
    EncodeRecord(list.Entry(i), shortForm, record);
    out.Put(record, recordSize);
  }
  int error = 0;
  if (textArea > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) error = EFBIG;
  if (!cancel.load(std::memory_order_relaxed) && error == 0) {
    unsigned char trailer[kTrailerSize] = {};
    std::memcpy(trailer, kMagic, 9);
    std::memcpy(trailer + 9, kVersion, 4);
    PutInt(trailer + 16, texts);
    PutInt(trailer + 20, static_cast<uint32_t>(list.Count()));
    PutInt(trailer + 24, static_cast<uint32_t>(textArea));
    PutInt(trailer + 28, static_cast<uint32_t>(recordSize));
    out.Put(trailer, kTrailerSize);
  }
  out.Flush();
  if (error == 0) error = out.Error();
  if (std::fclose(file) != 0 && error == 0) error = errno ? errno : EIO;
  // A partial index would look foreign and then never be replaced.
  if (cancel.load(std::memory_order_relaxed) || error != 0) std::remove(list.IndexPath().c_str());
  if (bar) bar->SetPosition(0);
  return error;
}

int CIndexFile::ReadIndex(CGameList& list, const std::atomic<bool>& cancel, int64_t maxOffset) {
  std::FILE* file = std::fopen(list.IndexPath().c_str(), "rb");
  if (!file) return kReadCannotOpen;
  std::error_code sizeError;
  const uintmax_t fileSize = std::filesystem::file_size(list.IndexPath(), sizeError);
  unsigned char trailer[kTrailerSize];
  if (sizeError || fileSize < kTrailerSize || std::fseek(file, -kTrailerSize, SEEK_END) != 0 ||
      std::fread(trailer, 1, kTrailerSize, file) != kTrailerSize || !TrailerIsOurs(trailer)) {
    std::fclose(file);
    return kReadNotRecognized;
  }
  const int64_t textCount = GetInt(trailer + 16);
  const int64_t recordCount = GetInt(trailer + 20);
  const int64_t recordOffset = GetInt(trailer + 24);
  const int stride = GetInt(trailer + 28) == 52 ? 52 : 32;
  const int64_t body = static_cast<int64_t>(fileSize) - kTrailerSize;
  if (textCount < 0 || recordCount < 0 || recordOffset < 0 || recordOffset > body ||
      recordCount > (body - recordOffset) / stride || textCount > recordOffset) {
    std::fclose(file);
    return kReadDamaged;
  }

  const uint32_t poolBefore = list.NextPoolIndex();
  const int entriesBefore = list.Count();
  auto damaged = [&]() {
    list.Pool().Truncate(poolBefore);
    list.TruncateEntries(entriesBefore);
    std::fclose(file);
    return kReadDamaged;
  };

  std::vector<unsigned char> area(static_cast<size_t>(recordOffset));
  if (std::fseek(file, 0, SEEK_SET) != 0 || std::fread(area.data(), 1, area.size(), file) != area.size())
    return damaged();
  size_t at = 0;
  for (int64_t i = 0; i < textCount; ++i) {
    if (cancel.load(std::memory_order_relaxed)) {
      std::fclose(file);
      return kReadCancelled;
    }
    // Texts run to 0x10, 0xFF or the end, at most kMaxText bytes; a longer
    // one continues as the next text. Running into the records is damage.
    const size_t start = at;
    while (at < area.size() && at - start < kMaxText && area[at] != kTextEnd && area[at] != kTextStop) ++at;
    if (at >= area.size()) return damaged();
    list.Pool().AppendUnmapped(std::string_view(reinterpret_cast<const char*>(area.data() + start), at - start));
    if (at - start < kMaxText) ++at;
  }
  area.clear();
  area.shrink_to_fit();

  const uint32_t firstText = poolBefore - 1;  // the file's text i is pool index firstText + i
  const uint64_t texts = static_cast<uint64_t>(textCount);
  if (std::fseek(file, static_cast<long>(recordOffset), SEEK_SET) != 0) return damaged();
  list.Reserve(static_cast<size_t>(entriesBefore + recordCount));
  constexpr int64_t kBatch = 65536;
  std::vector<unsigned char> records;
  for (int64_t done = 0; done < recordCount;) {
    const int64_t batch = recordCount - done < kBatch ? recordCount - done : kBatch;
    records.resize(static_cast<size_t>(batch * stride));
    if (std::fread(records.data(), 1, records.size(), file) != records.size()) return damaged();
    for (int64_t k = 0; k < batch; ++k, ++done) {
      if (cancel.load(std::memory_order_relaxed)) {
        std::fclose(file);
        return kReadCancelled;
      }
      const unsigned char* r = records.data() + k * stride;
      const int64_t offset = GetInt(r);
      if (offset < 0 || (maxOffset >= 0 && offset >= maxOffset)) return damaged();
      uint32_t index[kFieldCount];
      uint32_t flag, reserved;
      if (stride == 32) {
        index[kFieldFile] = GetWord(r + 4);
        flag = GetWord(r + 6);
        reserved = GetWord(r + 8);
        for (int field = kFieldEvent; field < kFieldCount; ++field) index[field] = GetWord(r + 10 + 2 * (field - 1));
      } else {
        index[kFieldFile] = static_cast<uint32_t>(GetInt(r + 4));
        flag = GetWord(r + 8);
        reserved = GetWord(r + 10);
        for (int field = kFieldEvent; field < kFieldCount; ++field)
          index[field] = static_cast<uint32_t>(GetInt(r + 12 + 4 * (field - 1)));
      }
      list.AddEntry();
      CGameListEntry& entry = list.Entry(list.CurrentEntry());
      entry.SetOffset(offset);
      entry.SetLibraryFlag(static_cast<uint16_t>(flag));
      entry.SetReserved(static_cast<uint16_t>(reserved));
      for (int field = 0; field < kFieldCount; ++field) {
        if (index[field] > texts) return damaged();
        entry.SetTextIndex(field, index[field] == 0 ? 0 : firstText + index[field]);
      }
    }
  }
  std::fclose(file);
  return kReadOk;
}

}  // namespace tarvolen

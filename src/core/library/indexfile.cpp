#include "library/indexfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "base/regularfile.h"

#include "library/gamelist.h"
#include "library/librarystrings.h"
#include "library/libscanner.h"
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

// Buffers the output in blocks that stay in the processor's cache and
// remembers the first failure. Records are encoded in place.
class CIndexWriter {
 public:
  explicit CIndexWriter(std::FILE* file) : m_file(file), m_buffer(new unsigned char[kChunk]) {}
  void Put(const void* data, size_t size) {
    if (size > kChunk - m_used) {
      Flush();
      if (size > kChunk) {
        Write(data, size);
        return;
      }
    }
    std::memcpy(m_buffer.get() + m_used, data, size);
    m_used += size;
  }
  // Room for size (at most kChunk) bytes, to be filled by the caller.
  unsigned char* Room(size_t size) {
    if (size > kChunk - m_used) Flush();
    unsigned char* room = m_buffer.get() + m_used;
    m_used += size;
    return room;
  }
  void Flush() {
    Write(m_buffer.get(), m_used);
    m_used = 0;
  }
  int Error() const { return m_error; }

 private:
  void Write(const void* data, size_t size) {
    if (size > 0 && m_error == 0 && std::fwrite(data, 1, size, m_file) != size) m_error = errno ? errno : EIO;
  }
  static constexpr size_t kChunk = size_t(256) << 10;
  std::FILE* m_file;
  std::unique_ptr<unsigned char[]> m_buffer;
  size_t m_used = 0;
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
  if (list.NextPoolIndex() > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) return EFBIG;
  return 0;
}

// The bytes that end a text on reading cannot be stored in one: each gets a
// stand-in, and a text is cut where the reader would cut it. Only the list
// shows index texts; games are always read from the library's own bytes.
constexpr char kStandIn = '?';

std::string_view StorableText(std::string_view text, std::string& scratch) {
  if (text.size() > CIndexFile::kMaxText) text = text.substr(0, CIndexFile::kMaxText);
  if (text.find_first_of(std::string_view("\x10\xFF", 2)) == std::string_view::npos) return text;
  scratch.assign(text);
  for (char& c : scratch) {
    if (static_cast<unsigned char>(c) == kTextEnd || static_cast<unsigned char>(c) == kTextStop) c = kStandIn;
  }
  return scratch;
}

// A temporary file beside the target, so that the finished index is
// renamed into place and no reader ever meets a partial one.
std::FILE* CreateTemporaryBeside(const std::string& target, std::string& temporaryPath, int& error) {
  temporaryPath = target + ".XXXXXX";
  const int fd = ::mkstemp(temporaryPath.data());
  if (fd < 0) {
    error = errno ? errno : EIO;
    return nullptr;
  }
  // mkstemp makes the file private; an index is as readable as the library.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    error = errno ? errno : EIO;
    ::close(fd);
    std::remove(temporaryPath.c_str());
  }
  return file;
}

void EncodeRecord(const CGameListEntryView entry, bool shortForm, unsigned char* r) {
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

// An index names no library, only offsets; another library's index (one
// written under the same name) must not pass for this one's. Its first game
// must be where a scan of the library finds the first, and its last game
// where the library's last one begins.
bool RecordsFitLibrary(const CGameList& list, int first) {
  if (list.Path().empty()) return true;
  CLibScanner scanner;
  scanner.SetPath(list.Path());
  CGameList head;
  if (scanner.ProbeFrom(0, head) < 1 || head.Entry(0).Offset() != list.Entry(first).Offset()) return false;
  CGameList tail;
  return scanner.ProbeFrom(list.Entry(list.Count() - 1).Offset(), tail) == 1 && tail.Entry(0).Offset() == 0;
}

}  // namespace

bool CIndexFile::IsIndexFile(std::FILE* file) {
  unsigned char trailer[kTrailerSize];
  if (std::fseek(file, -kTrailerSize, SEEK_END) != 0) return false;
  return std::fread(trailer, 1, kTrailerSize, file) == kTrailerSize && TrailerIsOurs(trailer);
}

bool CIndexFile::IsIndexFile(const std::string& path) {
  int error = 0;
  std::FILE* file = OpenRegularFile(path, error);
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
  std::string temporaryPath;
  int openError = 0;
  std::FILE* file = CreateTemporaryBeside(list.IndexPath(), temporaryPath, openError);
  if (!file) return openError;
  const uint32_t texts = list.NextPoolIndex() - 1;
  const bool shortForm = list.NextPoolIndex() <= kShortRecordLimit;
  const int recordSize = shortForm ? 32 : 52;
  CWriteProgress progress(bar, static_cast<long long>(texts) + 1 + list.Count());
  CIndexWriter out(file);
  const unsigned char end = kTextEnd;
  uint64_t textArea = 1;
  std::string scratch;
  for (uint32_t i = 1; i <= texts && !cancel.load(std::memory_order_relaxed); ++i) {
    progress.BeforeItem();
    const std::string_view text = StorableText(list.PoolText(i), scratch);
    out.Put(text.data(), text.size());
    out.Put(&end, 1);
    textArea += text.size() + 1;
  }
  if (!cancel.load(std::memory_order_relaxed)) out.Put(&end, 1);
  for (int i = 0; i < list.Count() && !cancel.load(std::memory_order_relaxed); ++i) {
    progress.BeforeItem();
    EncodeRecord(list.Entry(i), shortForm, out.Room(recordSize));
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
  // A partial index would look foreign and then never be replaced: only a
  // whole one takes the index's name.
  if (cancel.load(std::memory_order_relaxed) || error != 0) {
    std::remove(temporaryPath.c_str());
  } else if (std::rename(temporaryPath.c_str(), list.IndexPath().c_str()) != 0) {
    error = errno ? errno : EIO;
    std::remove(temporaryPath.c_str());
  }
  if (bar) bar->SetPosition(0);
  return error;
}

int CIndexFile::ReadIndex(CGameList& list, const std::atomic<bool>& cancel, int64_t maxOffset) {
  int openError = 0;
  std::FILE* file = OpenRegularFile(list.IndexPath(), openError);
  if (!file) return kReadCannotOpen;
  struct stat status {};
  const bool sizeError = ::fstat(fileno(file), &status) != 0;
  const uint64_t fileSize = static_cast<uint64_t>(status.st_size);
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
  // Trusted only when its parts make up the file exactly: a trailer that
  // counts fewer records than the file holds would hide games.
  if (textCount < 0 || recordCount < 0 || recordOffset < 1 || recordOffset > body ||
      recordCount != (body - recordOffset) / stride || (body - recordOffset) % stride != 0 ||
      textCount > recordOffset) {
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
    // A text of the longest length is still followed by its end byte.
    if (at - start < kMaxText || area[at] == kTextEnd) ++at;
  }
  // The texts end with the closing byte just before the records.
  if (at + 1 != area.size() || area[at] != kTextEnd) return damaged();
  area.clear();
  area.shrink_to_fit();

  const uint32_t firstText = poolBefore - 1;  // the file's text i is pool index firstText + i
  const uint64_t texts = static_cast<uint64_t>(textCount);
  if (::fseeko(file, static_cast<off_t>(recordOffset), SEEK_SET) != 0) return damaged();
  list.Reserve(static_cast<size_t>(entriesBefore + recordCount));
  constexpr int64_t kBatch = 65536;
  int64_t previousOffset = -1;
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
      // The games of one library follow each other: zeroed or shuffled
      // records are damage.
      if (maxOffset >= 0 && done > 0 && offset <= previousOffset) return damaged();
      previousOffset = offset;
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
      CGameListEntry entry = list.Entry(list.AddEntry());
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
  if (maxOffset >= 0 && recordCount > 0 && !RecordsFitLibrary(list, entriesBefore)) {
    list.Pool().Truncate(poolBefore);
    list.TruncateEntries(entriesBefore);
    return kReadDamaged;
  }
  return kReadOk;
}

}  // namespace tarvolen

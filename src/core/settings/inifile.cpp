/*
 * Reads and changes INI files as a list of lines that keep their raw text. A read goes through
 * Find and Current, which parses the file again when its stamp differs from the remembered one. A
 * change edits a copy of the parsed lines and passes it to Commit, which writes it out or keeps it
 * pending while a hold lasts. Objects with the same path string share one state, and its mutex
 * must be held from the call of Current to the last use of what it returned.
 */
#include "settings/inifile.h"

#include "base/asciicase.h"
#include "base/regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>
#include <unordered_map>

namespace tarvolen {
namespace {

// kOther covers blank lines, comments, text before the first section and whatever else is only
// carried along.
enum LineKind { kOther = 0, kSection = 1, kKey = 2 };

// A carriage return is not a blank, so Parse strips it before trimming.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

// The size check keeps a single quote character from counting as its own pair.
bool IsQuoted(const std::string& text) {
  return text.size() >= 2 && IsQuote(text.front()) && text.front() == text.back();
}

// Values are trimmed and lose one pair of enclosing quotes when read, as
// private-profile files have always done; so a value that would be changed
// by that is written inside double quotes and reads back unchanged.
std::string DecodeValue(const std::string& stored) {
  std::string value = Trim(stored);
  if (IsQuoted(value)) value = value.substr(1, value.size() - 2);
  return value;
}

// A value that already has quotes gets a second pair: 'a' is stored as "'a'", and DecodeValue
// takes off only the outer one.
std::string EncodeValue(const std::string& value) {
  const bool blankEdge = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
  if (blankEdge || IsQuoted(value)) return '"' + value + '"';
  return value;
}

// A line break inside a value would start a new line of the file when it is read back.
std::string CutAtLineEnd(const std::string& value) {
  const std::size_t end = value.find_first_of("\r\n");
  return end == std::string::npos ? value : value.substr(0, end);
}

// Accepts only names that Parse would find again: outer blanks would be trimmed, a ']' would end a
// header early, an '=' would end a key early, and a leading '[' or ';' would keep the line from
// being read as a key.
bool ValidName(const std::string& name, bool isSection) {
  if (name.empty() || name != Trim(name)) return false;
  if (name.find_first_of("\r\n") != std::string::npos) return false;
  if (isSection) return name.find(']') == std::string::npos;
  return name.find('=') == std::string::npos && name.front() != '[' && name.front() != ';';
}

// A settings file is small; a device, a pipe or a huge file where it is
// expected is refused rather than read without end.
constexpr std::uint64_t kMaxFileSize = std::uint64_t(16) << 20;

std::string ReadWholeFile(const std::string& path, int& error) {
  std::string text;
  if (!ReadSmallFile(path, kMaxFileSize, text, error)) return {};
  return text;
}

// Writes the file through a temporary sibling and a rename. The old file
// stays as it was when any step fails.
int ReplaceFile(const std::string& path, const std::string& text) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path target(path);
  // A rename onto a symbolic link would replace the link itself, so the write goes to the file it
  // resolves to.
  if (fs::is_symlink(target, error)) {
    const fs::path resolved = fs::canonical(target, error);
    if (!error) target = resolved;
  }
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // The result is not checked here: without the folder mkstemp fails, and that is reported.
  fs::create_directories(folder, error);

  // mkstemp makes a file for its owner alone, so the mode of the old file, or 0644 for a new one,
  // is set before the rename.
  mode_t mode = 0644;
  struct stat old;
  if (::stat(target.c_str(), &old) == 0) mode = old.st_mode & 07777;

  // The temporary file lies beside the target because a rename works only within one file system.
  std::string tempName = target.string() + ".XXXXXX";
  const int fd = ::mkstemp(tempName.data());
  if (fd < 0) return CIniFile::kWriteFailed;
  bool ok = true;
  std::size_t written = 0;
  // write may take only part of the text, so each round goes on behind what is already written. An
  // interrupted call is repeated.
  while (ok && written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else written += static_cast<std::size_t>(n);
  }
  if (ok) ok = ::fchmod(fd, mode) == 0;
  // The contents must reach the disk before the rename, or a crash could leave the new file
  // incomplete under the old name.
  if (ok) ok = ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) ok = ::rename(tempName.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(tempName.c_str());
    return CIniFile::kWriteFailed;
  }
  return CIniFile::kOk;
}

// Where a write would fail for want of permission: the file when it is
// there, else the nearest folder above it that is. A mode without any write
// bit counts as read-only even for the superuser, who could write it.
int NotWritableError(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path target(path);
  if (fs::is_symlink(target, error)) {
    const fs::path resolved = fs::canonical(target, error);
    if (!error) target = resolved;
  }
  struct stat info;
  // Climbs to the nearest path that exists: for a/b/x.ini with only a present, a is checked. A
  // relative path with nothing left to climb means the current folder.
  while (::stat(target.c_str(), &info) != 0) {
    if (errno != ENOENT) return 0;  // ENOTDIR and the like: the write says why
    if (!target.has_parent_path() || target.parent_path() == target) {
      target = ".";
      break;
    }
    target = target.parent_path();
  }
  // The loop can end on "." without having filled info for it.
  if (::stat(target.c_str(), &info) != 0) return 0;
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  if (::access(target.c_str(), W_OK) != 0) return errno == EROFS ? EROFS : EACCES;
  return 0;
}

// "section\nkey" in lower case: the index of the values Read finds.
std::string IndexKey(const std::string& section, const std::string& key) {
  // Lines are split at line feeds, so no indexed name contains the separator.
  return LowerAsciiText(section) + '\n' + LowerAsciiText(key);
}

}  // namespace

// The state of one path. The mutex guards all the other fields; Current, Find, Commit and
// WriteToDisk expect the caller to hold it.
struct CIniFile::Shared {
  std::mutex mutex;
  FileStamp stamp;
  Parsed parsed;
  // False before the first read and after a failed write; Current then reads the disk whatever the
  // stamp says.
  bool loaded = false;
  // The system error number when the file could not be read whole (not a
  // regular file, or larger than kMaxFileSize): it is then never written
  // over, so that nothing it holds is lost.
  int readError = 0;
  // Counts the open holds of all objects of this path together.
  int holds = 0;
  bool pending = false;  // held changes not yet on disk
  // What Read finds, by IndexKey; rebuilt after every change.
  std::unordered_map<std::string, std::size_t> index;
  // Must be cleared whenever parsed is replaced, because the index holds positions in its lines.
  bool indexed = false;
};

// Locks the shared state for its own lifetime. The mutex is not recursive, so a method that has
// this lock must not call another that takes it.
class CIniFile::CLock {
 public:
  explicit CLock(const CIniFile& file) : m_lock(file.m_shared->mutex) {}

 private:
  std::lock_guard<std::mutex> m_lock;
};

namespace {

// Guards the map of states only; what a state holds is guarded by its own mutex.
std::mutex g_sharedMutex;
// The pointers are weak, so the map does not keep a state alive once its last CIniFile is gone.
// They point to void because Shared is private to CIniFile.
std::map<std::string, std::weak_ptr<void>>& SharedStates() {
  static std::map<std::string, std::weak_ptr<void>> states;
  return states;
}

}  // namespace

CIniFile::CIniFile(std::string path) : m_path(std::move(path)) {
  std::lock_guard<std::mutex> lock(g_sharedMutex);
  // The slot is empty for a new path and expired when all earlier owners are gone; either way a
  // new state is made. The lock spans both steps, so two constructors cannot each make one.
  std::weak_ptr<void>& slot = SharedStates()[m_path];
  m_shared = std::static_pointer_cast<Shared>(slot.lock());
  if (!m_shared) {
    m_shared = std::make_shared<Shared>();
    slot = m_shared;
  }
}

CIniFile::FileStamp CIniFile::Stamp(const std::string& path) {
  FileStamp stamp;
  struct stat info;
  // A file that cannot be looked up keeps the default stamp, so its appearing or vanishing also
  // counts as a change.
  if (::stat(path.c_str(), &info) != 0) return stamp;
  stamp.exists = true;
  stamp.device = info.st_dev;
  stamp.inode = info.st_ino;
  stamp.size = info.st_size;
  stamp.mtimeSec = info.st_mtim.tv_sec;
  stamp.mtimeNsec = info.st_mtim.tv_nsec;
  return stamp;
}

CIniFile::Parsed CIniFile::Parse(const std::string& text) {
  Parsed parsed;
  bool inSection = false;
  std::size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool terminated = end != std::string::npos;
    if (!terminated) {
      end = text.size();
      parsed.missingFinalNewline = true;
    }
    Line line;
    line.raw = text.substr(start, end - start);
    start = end + 1;

    std::string body = line.raw;
    if (!body.empty() && body.back() == '\r') {
      body.pop_back();
      // The first line alone decides the line ends of lines added later.
      if (first) parsed.crlf = true;
    }
    first = false;
    const std::string trimmed = Trim(body);
    if (!trimmed.empty() && trimmed.front() == '[') {
      // Text behind the ']' is ignored. A line with '[' but no ']' stays kOther and does not end
      // the current section.
      const std::size_t close = trimmed.find(']');
      if (close != std::string::npos) {
        line.kind = kSection;
        line.name = Trim(trimmed.substr(1, close - 1));
        inSection = true;
      }
    } else if (inSection && !trimmed.empty() && trimmed.front() != ';') {
      // The first '=' divides the line: a=b=c is key a with value b=c.
      const std::size_t equals = body.find('=');
      if (equals != std::string::npos) {
        std::string name = Trim(body.substr(0, equals));
        if (!name.empty()) {
          line.kind = kKey;
          line.name = std::move(name);
          line.value = DecodeValue(body.substr(equals + 1));
        }
      }
    }
    parsed.lines.push_back(std::move(line));
  }
  return parsed;
}

// Ends every line with a line feed, the last included. A carriage return is still part of raw.
std::string CIniFile::Serialize(const Parsed& parsed) {
  std::string text;
  for (const Line& line : parsed.lines) {
    text += line.raw;
    text += '\n';
  }
  return text;
}

const CIniFile::Parsed& CIniFile::Current() const {
  Shared& shared = *m_shared;
  // Held changes are what the file will hold; the disk is not looked at.
  if (shared.pending) return shared.parsed;
  // The stamp is taken before the file is read. If the file changes in between, the older stamp no
  // longer matches and the next call reads again.
  const FileStamp stamp = Stamp(m_path);
  if (!shared.loaded || !(stamp == shared.stamp)) {
    shared.readError = 0;
    shared.parsed = stamp.exists ? Parse(ReadWholeFile(m_path, shared.readError)) : Parsed();
    // A file that vanished between the two looks is simply absent.
    if (shared.readError == ENOENT) shared.readError = 0;
    shared.stamp = stamp;
    shared.loaded = true;
    shared.indexed = false;
  }
  return shared.parsed;
}

const std::string* CIniFile::Find(const std::string& section, const std::string& key) const {
  // Comes before the look at indexed, because a reload clears that flag.
  const Parsed& parsed = Current();
  Shared& shared = *m_shared;
  if (!shared.indexed) {
    // Only the first section of a name counts, and in it the first key of
    // a name.
    shared.index.clear();
    std::unordered_map<std::string, bool> sectionSeen;
    bool counting = false;
    std::string sectionName;
    for (std::size_t i = 0; i < parsed.lines.size(); ++i) {
      const Line& line = parsed.lines[i];
      if (line.kind == kSection) {
        sectionName = LowerAsciiText(line.name);
        // emplace reports false for a name seen before, so the keys of a repeated section are
        // skipped.
        counting = sectionSeen.emplace(sectionName, true).second;
      } else if (counting && line.kind == kKey) {
        // emplace does not replace an entry, which leaves the first of several equal keys in
        // force.
        shared.index.emplace(sectionName + '\n' + LowerAsciiText(line.name), i);
      }
    }
    shared.indexed = true;
  }
  const auto found = shared.index.find(IndexKey(section, key));
  return found == shared.index.end() ? nullptr : &parsed.lines[found->second].value;
}

// Makes the edited lines the shared state. A file that could not be read or may not be written is
// refused first, and the shared lines stay as they were.
int CIniFile::Commit(Parsed parsed) {
  Shared& shared = *m_shared;
  if (shared.readError != 0) return shared.readError;
  if (NotWritableError(m_path) != 0) return kWriteFailed;
  shared.parsed = std::move(parsed);
  shared.indexed = false;
  shared.pending = true;
  // Under a hold kOk means only that the change was accepted; ReleaseWrites returns the result of
  // the disk write.
  if (shared.holds > 0) return kOk;
  return WriteToDisk();
}

int CIniFile::WriteToDisk() {
  Shared& shared = *m_shared;
  // Cleared whatever the result, so Current compares with the disk again. After a failure the
  // changes are dropped and the file's own contents count.
  shared.pending = false;
  const int result = ReplaceFile(m_path, Serialize(shared.parsed));
  if (result == kOk) {
    // What was written is what the file holds: no need to read it again.
    shared.stamp = Stamp(m_path);
  } else {
    // The old file stays: look at the disk again next time.
    shared.loaded = false;
  }
  return result;
}

void CIniFile::HoldWrites() {
  CLock lock(*this);
  ++m_shared->holds;
}

int CIniFile::ReleaseWrites() {
  CLock lock(*this);
  Shared& shared = *m_shared;
  // With two holds the first release lowers the count to 1 and the second writes. A release
  // without a hold leaves it at 0.
  if (shared.holds > 0) --shared.holds;
  if (shared.holds > 0 || !shared.pending) return kOk;
  return WriteToDisk();
}

int CIniFile::ReadError() const {
  CLock lock(*this);
  // Called for its effect: it reads the file if necessary and so brings readError up to date.
  Current();
  return m_shared->readError;
}

int CIniFile::WriteError() const {
  CLock lock(*this);
  Current();
  if (m_shared->readError != 0) return 0;
  return NotWritableError(m_path);
}

bool CIniFile::Read(const std::string& section, const std::string& key, std::string& value) const {
  CLock lock(*this);
  const std::string* found = Find(section, key);
  if (!found) return false;
  // Copied under the lock, since found points into the shared lines.
  value = *found;
  return true;
}

// Edits only the lines it is given; the caller commits them. The first matching section and key
// are used, the same ones Find returns.
void CIniFile::SetIn(Parsed& parsed, const std::string& section, const std::string& key,
                     const std::string& value) {
  // Only the carriage return is needed here, as Serialize adds the line feed.
  const std::string eol = parsed.crlf ? "\r" : "";
  const std::string stored = CutAtLineEnd(value);

  std::size_t sectionAt = parsed.lines.size();
  for (std::size_t i = 0; i < parsed.lines.size(); ++i) {
    if (parsed.lines[i].kind == kSection && EqualNoCase(parsed.lines[i].name, section)) {
      sectionAt = i;
      break;
    }
  }
  if (sectionAt == parsed.lines.size()) {
    // Puts a blank line before the new section unless the file is empty or already ends with one.
    // With CRLF line ends a blank line is a lone carriage return, which Trim leaves in place.
    if (!parsed.lines.empty() && !Trim(parsed.lines.back().raw).empty() &&
        parsed.lines.back().raw != "\r") {
      parsed.lines.push_back(Line{eol, kOther, {}, {}});
    }
    parsed.lines.push_back(Line{'[' + section + ']' + eol, kSection, section, {}});
    parsed.lines.push_back(Line{key + '=' + EncodeValue(stored) + eol, kKey, key, stored});
    return;
  }

  // A new key goes behind the last key of the section, or right below the header when it has none.
  // With the header at 4, keys at 5 and 7 and a blank line at 8, it is inserted at 8, before the
  // blank line.
  std::size_t insertAt = sectionAt + 1;
  for (std::size_t i = sectionAt + 1; i < parsed.lines.size() && parsed.lines[i].kind != kSection; ++i) {
    Line& line = parsed.lines[i];
    if (line.kind != kKey) continue;
    if (EqualNoCase(line.name, key)) {
      // Keeps the file's spelling of the name, but not blanks around the '='.
      line.raw = line.name + '=' + EncodeValue(stored) + eol;
      line.value = stored;
      return;
    }
    insertAt = i + 1;
  }
  parsed.lines.insert(parsed.lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                      Line{key + '=' + EncodeValue(stored) + eol, kKey, key, stored});
}

int CIniFile::Write(const std::string& section, const std::string& key, const std::string& value) {
  if (!ValidName(section, true) || !ValidName(key, false)) return kBadName;
  CLock lock(*this);
  // Works on a copy, so a refused Commit leaves the shared lines untouched.
  Parsed parsed = Current();
  SetIn(parsed, section, key, value);
  return Commit(std::move(parsed));
}

int CIniFile::WriteKeys(const std::string& section,
                        const std::vector<std::pair<std::string, std::string>>& keys) {
  if (!ValidName(section, true)) return kBadName;
  // All names are checked before anything changes, so one bad name stores none of the keys.
  for (const auto& entry : keys) {
    if (!ValidName(entry.first, false)) return kBadName;
  }
  if (keys.empty()) return kOk;
  CLock lock(*this);
  Parsed parsed = Current();
  // If a key occurs twice in the list, the later value wins.
  for (const auto& entry : keys) SetIn(parsed, section, entry.first, entry.second);
  return Commit(std::move(parsed));
}

int CIniFile::WriteSection(const std::string& section,
                           const std::vector<std::pair<std::string, std::string>>& keys) {
  if (!ValidName(section, true)) return kBadName;
  for (const auto& entry : keys) {
    if (!ValidName(entry.first, false)) return kBadName;
  }
  CLock lock(*this);
  Parsed parsed = Current();
  // The first header survives, so the keys below are added under it in the order of the list.
  const bool emptied = EmptyIn(parsed, section);
  // Nothing was removed and nothing is to be added, so the file need not be rewritten.
  if (!emptied && keys.empty()) return kOk;
  for (const auto& entry : keys) SetIn(parsed, section, entry.first, entry.second);
  return Commit(std::move(parsed));
}

int CIniFile::Remove(const std::string& section, const std::string& key) {
  CLock lock(*this);
  Parsed parsed = Current();
  bool inTarget = false;
  for (std::size_t i = 0; i < parsed.lines.size(); ++i) {
    const Line& line = parsed.lines[i];
    if (line.kind == kSection) {
      // The first matching section ends here; later ones of the same name are not searched, just
      // as Read ignores them.
      if (inTarget) break;
      inTarget = EqualNoCase(line.name, section);
    } else if (inTarget && line.kind == kKey && EqualNoCase(line.name, key)) {
      parsed.lines.erase(parsed.lines.begin() + static_cast<std::ptrdiff_t>(i));
      // Returns at once, because the erase invalidates line.
      return Commit(std::move(parsed));
    }
  }
  return kOk;
}

// Drops all lines of the section, comments and blank lines included, and the headers of its
// repetitions. Returns whether anything was dropped, which lets callers skip a needless write.
bool CIniFile::EmptyIn(Parsed& parsed, const std::string& section) {
  std::vector<Line> kept;
  kept.reserve(parsed.lines.size());
  bool inTarget = false;
  bool headerKept = false;
  bool changed = false;
  for (Line& line : parsed.lines) {
    if (line.kind == kSection) {
      inTarget = EqualNoCase(line.name, section);
      if (inTarget && headerKept) {
        changed = true;
        continue;
      }
      if (inTarget) headerKept = true;
    } else if (inTarget) {
      changed = true;
      continue;
    }
    kept.push_back(std::move(line));
  }
  parsed.lines = std::move(kept);
  return changed;
}

int CIniFile::EmptySection(const std::string& section) {
  CLock lock(*this);
  Parsed parsed = Current();
  if (!EmptyIn(parsed, section)) return kOk;
  return Commit(std::move(parsed));
}

std::vector<std::string> CIniFile::Sections() const {
  CLock lock(*this);
  std::vector<std::string> names;
  for (const Line& line : Current().lines) {
    if (line.kind != kSection) continue;
    bool seen = false;
    // Compares without regard to case, as Read does: [Fonts] followed by [FONTS] gives only Fonts.
    for (const std::string& name : names) seen = seen || EqualNoCase(name, line.name);
    if (!seen) names.push_back(line.name);
  }
  return names;
}

}  // namespace tarvolen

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
#include <sstream>
#include <system_error>

namespace tarvolen {
namespace {

enum LineKind { kOther = 0, kSection = 1, kKey = 2 };

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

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

std::string EncodeValue(const std::string& value) {
  const bool blankEdge = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
  if (blankEdge || IsQuoted(value)) return '"' + value + '"';
  return value;
}

std::string CutAtLineEnd(const std::string& value) {
  const std::size_t end = value.find_first_of("\r\n");
  return end == std::string::npos ? value : value.substr(0, end);
}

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
  if (fs::is_symlink(target, error)) {
    const fs::path resolved = fs::canonical(target, error);
    if (!error) target = resolved;
  }
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  fs::create_directories(folder, error);

  mode_t mode = 0644;
  struct stat old;
  if (::stat(target.c_str(), &old) == 0) mode = old.st_mode & 07777;

  std::string tempName = target.string() + ".XXXXXX";
  const int fd = ::mkstemp(tempName.data());
  if (fd < 0) return CIniFile::kWriteFailed;
  bool ok = true;
  std::size_t written = 0;
  while (ok && written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else written += static_cast<std::size_t>(n);
  }
  if (ok) ok = ::fchmod(fd, mode) == 0;
  if (ok) ok = ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) ok = ::rename(tempName.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(tempName.c_str());
    return CIniFile::kWriteFailed;
  }
  return CIniFile::kOk;
}

}  // namespace

CIniFile::CIniFile(std::string path) : m_path(std::move(path)) {}

CIniFile::FileStamp CIniFile::Stamp(const std::string& path) {
  FileStamp stamp;
  struct stat info;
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
      if (first) parsed.crlf = true;
    }
    first = false;
    const std::string trimmed = Trim(body);
    if (!trimmed.empty() && trimmed.front() == '[') {
      const std::size_t close = trimmed.find(']');
      if (close != std::string::npos) {
        line.kind = kSection;
        line.name = Trim(trimmed.substr(1, close - 1));
        inSection = true;
      }
    } else if (inSection && !trimmed.empty() && trimmed.front() != ';') {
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

std::string CIniFile::Serialize(const Parsed& parsed) {
  std::string text;
  for (const Line& line : parsed.lines) {
    text += line.raw;
    text += '\n';
  }
  return text;
}

const CIniFile::Parsed& CIniFile::Current() const {
  const FileStamp stamp = Stamp(m_path);
  if (!m_loaded || !(stamp == m_stamp)) {
    m_readError = 0;
    m_parsed = stamp.exists ? Parse(ReadWholeFile(m_path, m_readError)) : Parsed();
    // A file that vanished between the two looks is simply absent.
    if (m_readError == ENOENT) m_readError = 0;
    m_stamp = stamp;
    m_loaded = true;
  }
  return m_parsed;
}

int CIniFile::Commit(const Parsed& parsed) {
  if (m_readError != 0) return m_readError;
  const int result = ReplaceFile(m_path, Serialize(parsed));
  // Whatever happened, look at the disk again next time.
  m_loaded = false;
  return result;
}

int CIniFile::ReadError() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  Current();
  return m_readError;
}

bool CIniFile::Read(const std::string& section, const std::string& key, std::string& value) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const Parsed& parsed = Current();
  bool inTarget = false;
  bool seenTarget = false;
  for (const Line& line : parsed.lines) {
    if (line.kind == kSection) {
      if (inTarget) return false;  // only the first section of that name counts
      inTarget = !seenTarget && EqualNoCase(line.name, section);
      seenTarget = seenTarget || inTarget;
    } else if (inTarget && line.kind == kKey && EqualNoCase(line.name, key)) {
      value = line.value;
      return true;
    }
  }
  return false;
}

void CIniFile::SetIn(Parsed& parsed, const std::string& section, const std::string& key,
                     const std::string& value) {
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
    if (!parsed.lines.empty() && !Trim(parsed.lines.back().raw).empty() &&
        parsed.lines.back().raw != "\r") {
      parsed.lines.push_back(Line{eol, kOther, {}, {}});
    }
    parsed.lines.push_back(Line{'[' + section + ']' + eol, kSection, section, {}});
    parsed.lines.push_back(Line{key + '=' + EncodeValue(stored) + eol, kKey, key, stored});
    return;
  }

  std::size_t insertAt = sectionAt + 1;
  for (std::size_t i = sectionAt + 1; i < parsed.lines.size() && parsed.lines[i].kind != kSection; ++i) {
    Line& line = parsed.lines[i];
    if (line.kind != kKey) continue;
    if (EqualNoCase(line.name, key)) {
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
  std::lock_guard<std::mutex> lock(m_mutex);
  Parsed parsed = Current();
  SetIn(parsed, section, key, value);
  return Commit(parsed);
}

int CIniFile::WriteKeys(const std::string& section,
                        const std::vector<std::pair<std::string, std::string>>& keys) {
  if (!ValidName(section, true)) return kBadName;
  for (const auto& entry : keys) {
    if (!ValidName(entry.first, false)) return kBadName;
  }
  if (keys.empty()) return kOk;
  std::lock_guard<std::mutex> lock(m_mutex);
  Parsed parsed = Current();
  for (const auto& entry : keys) SetIn(parsed, section, entry.first, entry.second);
  return Commit(parsed);
}

int CIniFile::WriteSection(const std::string& section,
                           const std::vector<std::pair<std::string, std::string>>& keys) {
  if (!ValidName(section, true)) return kBadName;
  for (const auto& entry : keys) {
    if (!ValidName(entry.first, false)) return kBadName;
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  Parsed parsed = Current();
  const bool emptied = EmptyIn(parsed, section);
  if (!emptied && keys.empty()) return kOk;
  for (const auto& entry : keys) SetIn(parsed, section, entry.first, entry.second);
  return Commit(parsed);
}

int CIniFile::Remove(const std::string& section, const std::string& key) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Parsed parsed = Current();
  bool inTarget = false;
  for (std::size_t i = 0; i < parsed.lines.size(); ++i) {
    const Line& line = parsed.lines[i];
    if (line.kind == kSection) {
      if (inTarget) break;
      inTarget = EqualNoCase(line.name, section);
    } else if (inTarget && line.kind == kKey && EqualNoCase(line.name, key)) {
      parsed.lines.erase(parsed.lines.begin() + static_cast<std::ptrdiff_t>(i));
      return Commit(parsed);
    }
  }
  return kOk;
}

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
  std::lock_guard<std::mutex> lock(m_mutex);
  Parsed parsed = Current();
  if (!EmptyIn(parsed, section)) return kOk;
  return Commit(parsed);
}

std::vector<std::string> CIniFile::Sections() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<std::string> names;
  for (const Line& line : Current().lines) {
    if (line.kind != kSection) continue;
    bool seen = false;
    for (const std::string& name : names) seen = seen || EqualNoCase(name, line.name);
    if (!seen) names.push_back(line.name);
  }
  return names;
}

}  // namespace tarvolen

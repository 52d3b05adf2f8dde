/*
 * Gathers text into lines and delivers each finished line to a temporary file or a string in
 * memory. Write splits text at spaces, PlaceWord copies words into the fixed buffer m_line, and
 * EndLine trims that buffer and passes it to PutLine, which adds the line ending. Opening either
 * kind of output drops an unfinished file and resets this shared state. Close ends the last line
 * and renames the temporary file over the target. The first write error sets m_writeFailed, after
 * which file lines are skipped and Close reports failure.
 */
#include "pgn/pgnwriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace tarvolen {

namespace {

// Keeps temporary names apart within one process; the process id in the name separates processes.
std::atomic<unsigned> g_tempCounter{0};

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The buffer must start as spaces, because Write passes over a space without storing it.
CPgnWriter::CPgnWriter() { std::memset(m_line, ' ', sizeof m_line); }

CPgnWriter::~CPgnWriter() { Abandon(); }

// Callers test m_writeFailed first, so the number of the first failure is the one kept.
void CPgnWriter::RecordError(int error) {
  m_lastError = error;
  m_writeFailed = true;
}

int CPgnWriter::OpenFile(const std::string& path) {
  Abandon();
  m_text.clear();
  m_lineLength = 0;
  m_lastError = 0;
  m_writeFailed = false;
  m_toFile = true;

  // Write where a symbolic link points, so that the link survives the rename.
  std::string target = path;
  struct stat targetStat {};
  bool exists = ::stat(path.c_str(), &targetStat) == 0;
  if (exists) {
    if (S_ISDIR(targetStat.st_mode)) {
      m_lastError = EISDIR;
      return kPgnWriteOpenFailed;
    }
    // Opening for writing would fail on a read-only file; renaming over it
    // would not, so ask first.
    if (::access(path.c_str(), W_OK) != 0) {
      m_lastError = errno;
      return kPgnWriteOpenFailed;
    }
    // realpath allocates the result, which must be freed; if it fails, the path as given remains
    // the target.
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
    }
  }

  int fd = -1;
  std::string tempPath;
  // O_EXCL refuses a name already present, and the next attempt takes a new number; any other
  // error ends the loop at once.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    // For "games/a.pgn", process 812 and counter 0 this gives "games/.a.pgn.tmp812-0". Staying in
    // one folder matters because rename cannot cross file systems.
    tempPath = FolderOf(target) + "." + NameOf(target) + ".tmp" + std::to_string(::getpid()) + "-" +
               std::to_string(g_tempCounter.fetch_add(1));
    fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    m_lastError = errno;
    return kPgnWriteOpenFailed;
  }
  // The creation mode is subject to the umask, so the old file's permissions are set explicitly.
  if (exists) ::fchmod(fd, targetStat.st_mode & 07777);
  m_file = ::fdopen(fd, "wb");
  if (m_file == nullptr) {
    // Saved before close and unlink, which may change errno.
    m_lastError = errno;
    ::close(fd);
    ::unlink(tempPath.c_str());
    return kPgnWriteOpenFailed;
  }
  m_targetPath = target;
  m_tempPath = tempPath;
  return 0;
}

void CPgnWriter::OpenMemory() {
  Abandon();
  m_text.clear();
  m_lineLength = 0;
  m_lastError = 0;
  m_writeFailed = false;
  m_toFile = false;
}

void CPgnWriter::Abandon() {
  // Close leaves m_file null, so the destructor's call after it deletes nothing.
  if (m_file != nullptr) {
    std::fclose(m_file);
    m_file = nullptr;
    ::unlink(m_tempPath.c_str());
  }
  m_tempPath.clear();
  m_targetPath.clear();
}

void CPgnWriter::PutLine(std::string_view line) {
  std::string_view ending = m_lfOnly ? std::string_view("\n") : std::string_view("\r\n");
  if (!m_toFile) {
    m_text.append(line);
    m_text.append(ending);
    return;
  }
  if (m_file == nullptr || m_writeFailed) return;
  if (std::fwrite(line.data(), 1, line.size(), m_file) != line.size() ||
      std::fwrite(ending.data(), 1, ending.size(), m_file) != ending.size()) {
    RecordError(errno != 0 ? errno : EIO);
  }
}

void CPgnWriter::EndLine() {
  int length = m_lineLength;
  while (length > 1 && m_line[length - 1] == ' ') --length;
  PutLine(std::string_view(m_line, length));
  std::memset(m_line, ' ', sizeof m_line);
  m_lineLength = 0;
}

void CPgnWriter::PlaceWord(std::string_view word) {
  while (!word.empty()) {
    // With 75 characters in the line, a word of 4 stays on it, while a word of 5 would reach 80
    // and starts the next line. A word longer than a line is cut into pieces of kLineWidth.
    if (static_cast<int>(word.size()) + m_lineLength >= kLineWidth) EndLine();
    size_t room = static_cast<size_t>(kLineWidth - m_lineLength);
    size_t count = word.size() < room ? word.size() : room;
    std::memcpy(m_line + m_lineLength, word.data(), count);
    m_lineLength += static_cast<int>(count);
    word.remove_prefix(count);
  }
}

void CPgnWriter::Write(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      // A space at a full line becomes the line break, and one at the start of a line is dropped.
      if (m_lineLength >= kLineWidth) {
        EndLine();
      } else if (m_lineLength > 0) {
        ++m_lineLength;  // the buffer already holds a space there
      }
      ++i;
      continue;
    }
    size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    PlaceWord(text.substr(i, end - i));
    i = end;
  }
}

void CPgnWriter::StartMovetext() {
  if (m_lineLength > 0) EndLine();
  EndLine();
}

void CPgnWriter::WriteWholeLine(std::string_view text) {
  if (m_lineLength > 0) EndLine();
  PutLine(text);
}

int CPgnWriter::Close() {
  if (m_lineLength > 0) EndLine();
  if (!m_toFile) return 0;
  if (m_file == nullptr) return m_writeFailed ? kPgnWriteFailed : 0;

  // The data must reach the disk before the rename, or a crash could leave the target's name on
  // incomplete contents.
  if (!m_writeFailed && std::fflush(m_file) != 0) RecordError(errno);
  if (!m_writeFailed && ::fsync(::fileno(m_file)) != 0) RecordError(errno);
  // Runs even after a failure, since the stream has to be released either way.
  if (std::fclose(m_file) != 0 && !m_writeFailed) RecordError(errno);
  m_file = nullptr;
  if (!m_writeFailed && std::rename(m_tempPath.c_str(), m_targetPath.c_str()) != 0) RecordError(errno);
  if (m_writeFailed) ::unlink(m_tempPath.c_str());
  m_tempPath.clear();
  m_targetPath.clear();
  return m_writeFailed ? kPgnWriteFailed : 0;
}

std::string CPgnWriter::TakeText() {
  std::string text = std::move(m_text);
  // A moved-from string has unspecified contents, so it is emptied explicitly.
  m_text.clear();
  return text;
}

std::string CPgnWriter::LastErrorText() const {
  if (m_lastError == 0) return "";
  return std::system_category().message(m_lastError);
}

std::string TagPairText(std::string_view name, std::string_view value) {
  std::string text = "[";
  text.append(name);
  text.append(" \"");
  for (size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    // A backslash at the very end has no partner and is doubled below; left single, it would
    // escape the closing quote.
    if (c == '\\' && i + 1 < value.size() && (value[i + 1] == '"' || value[i + 1] == '\\')) {
      // Already an escape: values read from PGN keep theirs, and escaping
      // again would add backslashes on every save.
      text += c;
      text += value[++i];
    } else if (c == '"' || c == '\\') {
      text += '\\';
      text += c;
    } else {
      text += c;
    }
  }
  text.append("\"]");
  return text;
}

}  // namespace tarvolen

#include "positions/movefile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace tarvolen {

namespace {

constexpr char kMagic[8] = {'T', 'A', 'R', 'V', 'M', 'O', 'V', 'E'};
constexpr uint32_t kVersion = 1;
// Library offsets checked against the library's own bytes when read.
constexpr int kOffsetsChecked = 8;

struct SHeader {
  char m_magic[8];
  uint32_t m_version;
  uint32_t m_games;
  int64_t m_librarySize;
  int64_t m_libraryModified;
  uint64_t m_moves;
  uint32_t m_starts;
  uint32_t m_reserved;
  uint8_t m_padding[16];
};
static_assert(sizeof(SHeader) == 64, "stored as is");

template <typename T>
bool ReadArray(std::FILE* file, std::vector<T>& array, uint64_t count) {
  array.resize(count);
  return count == 0 || std::fread(array.data(), sizeof(T), count, file) == count;
}

template <typename T>
bool WriteArray(std::FILE* file, const std::vector<T>& array) {
  return array.empty() || std::fwrite(array.data(), sizeof(T), array.size(), file) == array.size();
}

// Each checked game of the library begins with a tag's "[".
bool OffsetsFitLibrary(const std::string& libraryPath, const std::vector<CMoveFileGame>& games) {
  std::FILE* library = std::fopen(libraryPath.c_str(), "rb");
  if (!library) return false;
  bool fit = true;
  for (size_t i = 0; i < games.size() && i < kOffsetsChecked && fit; ++i) {
    fit = std::fseek(library, static_cast<long>(games[i].m_libraryOffset), SEEK_SET) == 0 && std::fgetc(library) == '[';
  }
  std::fclose(library);
  return fit;
}

}  // namespace

bool CMoveFile::LibraryStateOf(const std::string& path, SLibraryState& state) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return false;
  state.m_size = status.st_size;
  state.m_modified = static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
  return true;
}

std::string CMoveFile::MoveFilePathFor(const std::string& libraryPath) {
  const size_t slash = libraryPath.find_last_of('/');
  const size_t dot = libraryPath.find_last_of('.');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  if (dot != std::string::npos && dot > nameStart) return libraryPath.substr(0, dot) + ".pxm";
  return libraryPath + ".pxm";
}

void CMoveFile::AddGame(uint32_t libraryOffset, const CStartPosition* start, const uint16_t* moves, size_t count,
                        uint64_t lastSignature, EGameResult result, uint8_t flags) {
  if (count > kMaxPlies) count = kMaxPlies;
  CMoveFileGame game{};
  game.m_firstMove = m_moves.size();
  game.m_libraryOffset = libraryOffset;
  game.m_start = kStandardStart;
  if (start) {
    game.m_start = static_cast<uint32_t>(m_starts.size());
    m_starts.push_back(*start);
  }
  game.m_lastSignature = lastSignature;
  game.m_plies = static_cast<uint16_t>(count);
  game.m_result = static_cast<uint8_t>(result);
  game.m_flags = flags;
  m_games.push_back(game);
  m_moves.insert(m_moves.end(), moves, moves + count);
}

void CMoveFile::AddGameFrom(const CMoveFile& other, int number, uint32_t libraryOffset) {
  const CMoveFileGame& game = other.m_games[number];
  AddGame(libraryOffset, game.m_start == kStandardStart ? nullptr : &other.m_starts[game.m_start], other.MovesOf(number),
          game.m_plies, game.m_lastSignature, static_cast<EGameResult>(game.m_result), game.m_flags);
}

void CMoveFile::Append(const CMoveFile& other) {
  const uint64_t moveBase = m_moves.size();
  const uint32_t startBase = static_cast<uint32_t>(m_starts.size());
  for (CMoveFileGame game : other.m_games) {
    game.m_firstMove += moveBase;
    if (game.m_start != kStandardStart) game.m_start += startBase;
    m_games.push_back(game);
  }
  m_moves.insert(m_moves.end(), other.m_moves.begin(), other.m_moves.end());
  m_starts.insert(m_starts.end(), other.m_starts.begin(), other.m_starts.end());
}

int CMoveFile::Write(const std::string& path) const {
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return errno ? errno : EIO;
  SHeader header{};
  std::memcpy(header.m_magic, kMagic, sizeof kMagic);
  header.m_version = kVersion;
  header.m_games = static_cast<uint32_t>(m_games.size());
  header.m_librarySize = m_library.m_size;
  header.m_libraryModified = m_library.m_modified;
  header.m_moves = m_moves.size();
  header.m_starts = static_cast<uint32_t>(m_starts.size());
  bool written = std::fwrite(&header, sizeof header, 1, file) == 1 && WriteArray(file, m_games) &&
                 WriteArray(file, m_moves) && WriteArray(file, m_starts);
  int error = written ? 0 : (errno ? errno : EIO);
  if (std::fclose(file) != 0 && error == 0) error = errno ? errno : EIO;
  if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno ? errno : EIO;
  if (error != 0) std::remove(temporary.c_str());
  return error;
}

CMoveFile::EReadResult CMoveFile::Read(const std::string& path, const std::string& libraryPath) {
  SLibraryState library;
  if (!LibraryStateOf(libraryPath, library)) return kReadCannotOpen;
  std::error_code error;
  const uint64_t fileSize = std::filesystem::file_size(path, error);
  if (error) return kReadCannotOpen;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return kReadCannotOpen;
  SHeader header{};
  EReadResult result = kReadOk;
  if (std::fread(&header, sizeof header, 1, file) != 1 || std::memcmp(header.m_magic, kMagic, sizeof kMagic) != 0 ||
      header.m_version != kVersion) {
    result = kReadNotRecognized;
  } else if (header.m_librarySize != library.m_size || header.m_libraryModified != library.m_modified) {
    result = kReadStale;
  } else if (fileSize != sizeof header + uint64_t{header.m_games} * sizeof(CMoveFileGame) +
                             header.m_moves * sizeof(uint16_t) + uint64_t{header.m_starts} * sizeof(CStartPosition)) {
    result = kReadDamaged;
  } else if (!ReadArray(file, m_games, header.m_games) || !ReadArray(file, m_moves, header.m_moves) ||
             !ReadArray(file, m_starts, header.m_starts)) {
    result = kReadDamaged;
  }
  std::fclose(file);
  if (result == kReadOk) {
    // Every game's moves follow the last one's, and its text begins after
    // the last one's inside the library.
    uint64_t nextMove = 0;
    int64_t lastOffset = -1;
    for (const CMoveFileGame& game : m_games) {
      if (game.m_firstMove != nextMove || (game.m_start != kStandardStart && game.m_start >= m_starts.size()) ||
          static_cast<int64_t>(game.m_libraryOffset) <= lastOffset ||
          static_cast<int64_t>(game.m_libraryOffset) >= library.m_size) {
        result = kReadDamaged;
        break;
      }
      nextMove += game.m_plies;
      lastOffset = game.m_libraryOffset;
    }
    if (result == kReadOk && nextMove != m_moves.size()) result = kReadDamaged;
    if (result == kReadOk && !OffsetsFitLibrary(libraryPath, m_games)) result = kReadStale;
  }
  if (result != kReadOk) {
    m_games.clear();
    m_moves.clear();
    m_starts.clear();
    return result;
  }
  m_library = library;
  return kReadOk;
}

}  // namespace tarvolen

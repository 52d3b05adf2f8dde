/*
 * Keeps a library's games, moves and start positions in three flat arrays and stores them as one
 * file: a 64-byte header, then the arrays in that order. Readers go through views, which point
 * either into a mapped file or at the object's own vectors. Code that adds games therefore first
 * calls OwnArrays, which copies a mapped file into the vectors, and ends with ViewOwnArrays,
 * because growing vectors may move their blocks. Read accepts a file only after checking its
 * header, the library's state, the size and each game record.
 */
#include "positions/movefile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace tarvolen {

namespace {

constexpr char kMagic[8] = {'T', 'A', 'R', 'V', 'M', 'O', 'V', 'E'};
// A file of another version is rebuilt. Version 2 packs each colour's
// material signature with its count of all men.
constexpr uint32_t kVersion = 2;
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
bool WriteArray(std::FILE* file, const T* array, size_t count) {
  return count == 0 || std::fwrite(array, sizeof(T), count, file) == count;
}

// Each checked game of the library begins with a tag's "[".
bool OffsetsFitLibrary(const std::string& libraryPath, const CMoveFileGame* games, size_t count) {
  std::FILE* library = std::fopen(libraryPath.c_str(), "rb");
  if (!library) return false;
  bool fit = true;
  for (size_t i = 0; i < count && i < kOffsetsChecked && fit; ++i) {
    // Past the library's end fgetc gives EOF, which counts as a misfit too.
    fit = std::fseek(library, static_cast<long>(games[i].m_libraryOffset), SEEK_SET) == 0 && std::fgetc(library) == '[';
  }
  std::fclose(library);
  return fit;
}

}  // namespace

CMoveFile::CMoveFile(CMoveFile&& other) noexcept { *this = std::move(other); }

CMoveFile& CMoveFile::operator=(CMoveFile&& other) noexcept {
  if (this == &other) return *this;
  m_mapping = std::move(other.m_mapping);
  m_games = std::move(other.m_games);
  m_moves = std::move(other.m_moves);
  m_starts = std::move(other.m_starts);
  // Moved vectors keep their blocks and a moved mapping its pages, so the
  // views stay valid.
  m_gameView = other.m_gameView;
  m_gameCount = other.m_gameCount;
  m_moveView = other.m_moveView;
  m_moveCount = other.m_moveCount;
  m_startView = other.m_startView;
  m_startCount = other.m_startCount;
  m_library = other.m_library;
  // Without this the source would keep views into memory that now belongs to this object.
  other.Clear();
  return *this;
}

void CMoveFile::ViewOwnArrays() {
  m_gameView = m_games.data();
  m_gameCount = m_games.size();
  m_moveView = m_moves.data();
  m_moveCount = m_moves.size();
  m_startView = m_starts.data();
  m_startCount = m_starts.size();
}

void CMoveFile::OwnArrays() {
  // Without a mapping the views already show the vectors. With one, the copies must be made before
  // Unmap, as the views point into the mapped pages.
  if (!m_mapping.Data()) return;
  m_games.assign(m_gameView, m_gameView + m_gameCount);
  m_moves.assign(m_moveView, m_moveView + m_moveCount);
  m_starts.assign(m_startView, m_startView + m_startCount);
  m_mapping.Unmap();
  ViewOwnArrays();
}

void CMoveFile::Clear() {
  m_mapping.Unmap();
  m_games.clear();
  m_moves.clear();
  m_starts.clear();
  ViewOwnArrays();
  // The default size of -1 matches no file, so a cleared object fits no library.
  m_library = SLibraryState();
}

bool CMoveFile::LibraryStateOf(const std::string& path, SLibraryState& state) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return false;
  state.m_size = status.st_size;
  // Widened before multiplying so that the product is made in 64 bits: 2 s and 5 ns give
  // 2000000005.
  state.m_modified = static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
  return true;
}

std::string CMoveFile::MoveFilePathFor(const std::string& libraryPath) {
  const size_t slash = libraryPath.find_last_of('/');
  const size_t dot = libraryPath.find_last_of('.');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  // Only a dot inside the name, past its first character, starts an extension: "/a.b/games.pgn"
  // gives "/a.b/games.pxm", while "/a.b/games" and "/a/.games" just get ".pxm" added.
  if (dot != std::string::npos && dot > nameStart) return libraryPath.substr(0, dot) + ".pxm";
  return libraryPath + ".pxm";
}

void CMoveFile::AddGame(uint32_t libraryOffset, const CStartPosition* start, const uint16_t* moves, size_t count,
                        uint64_t lastSignature, EGameResult result, uint8_t flags) {
  OwnArrays();
  // m_plies has 16 bits; moves beyond 65535 are dropped so that it agrees with what is copied.
  if (count > kMaxPlies) count = kMaxPlies;
  CMoveFileGame game{};
  // Taken before the moves are inserted, so it is the index the first of them will get.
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
  ViewOwnArrays();
}

void CMoveFile::AddGameFrom(const CMoveFile& other, int number, uint32_t libraryOffset) {
  const CMoveFileGame& game = other.Game(number);
  // The start is passed as a position, not as an index, because AddGame gives it a new index in
  // this file.
  AddGame(libraryOffset, game.m_start == kStandardStart ? nullptr : &other.Start(game.m_start), other.MovesOf(number),
          game.m_plies, game.m_lastSignature, static_cast<EGameResult>(game.m_result), game.m_flags);
}

void CMoveFile::Append(const CMoveFile& other) {
  OwnArrays();
  // Indexes in other count from its own arrays and are shifted by what is already here: with 100
  // moves and 2 starts held, a game with first move 40 and start 1 gets 140 and 3. kStandardStart
  // is a marker, not an index, and must not shift.
  const uint64_t moveBase = m_moves.size();
  const uint32_t startBase = static_cast<uint32_t>(m_starts.size());
  for (size_t number = 0; number < other.m_gameCount; ++number) {
    CMoveFileGame game = other.m_gameView[number];
    game.m_firstMove += moveBase;
    if (game.m_start != kStandardStart) game.m_start += startBase;
    m_games.push_back(game);
  }
  m_moves.insert(m_moves.end(), other.m_moveView, other.m_moveView + other.m_moveCount);
  m_starts.insert(m_starts.end(), other.m_startView, other.m_startView + other.m_startCount);
  ViewOwnArrays();
}

int CMoveFile::Write(const std::string& path) const {
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return errno ? errno : EIO;
  SHeader header{};
  std::memcpy(header.m_magic, kMagic, sizeof kMagic);
  header.m_version = kVersion;
  header.m_games = static_cast<uint32_t>(m_gameCount);
  header.m_librarySize = m_library.m_size;
  header.m_libraryModified = m_library.m_modified;
  header.m_moves = m_moveCount;
  header.m_starts = static_cast<uint32_t>(m_startCount);
  bool written = std::fwrite(&header, sizeof header, 1, file) == 1 && WriteArray(file, m_gameView, m_gameCount) &&
                 WriteArray(file, m_moveView, m_moveCount) && WriteArray(file, m_startView, m_startCount);
  int error = written ? 0 : (errno ? errno : EIO);
  // Closing flushes buffered data and can fail too, so the rename waits for a good close. An
  // earlier error is kept.
  if (std::fclose(file) != 0 && error == 0) error = errno ? errno : EIO;
  if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno ? errno : EIO;
  if (error != 0) std::remove(temporary.c_str());
  return error;
}

CMoveFile::EReadResult CMoveFile::Read(const std::string& path, const std::string& libraryPath) {
  // Emptied first, so that the early returns below leave nothing of a former file.
  Clear();
  SLibraryState library;
  if (!LibraryStateOf(libraryPath, library)) return kReadCannotOpen;
  if (m_mapping.Map(path) != 0) return kReadCannotOpen;
  const uint8_t* bytes = m_mapping.Data();
  const uint64_t fileSize = m_mapping.Size();
  SHeader header{};
  if (fileSize >= sizeof header) std::memcpy(&header, bytes, sizeof header);
  EReadResult result = kReadOk;
  if (fileSize < sizeof header || std::memcmp(header.m_magic, kMagic, sizeof kMagic) != 0 ||
      header.m_version != kVersion) {
    result = kReadNotRecognized;
  } else if (header.m_librarySize != library.m_size || header.m_libraryModified != library.m_modified) {
    result = kReadStale;
  } else if (fileSize != sizeof header + uint64_t{header.m_games} * sizeof(CMoveFileGame) +
                             header.m_moves * sizeof(uint16_t) + uint64_t{header.m_starts} * sizeof(CStartPosition)) {
    // The size must match exactly: 2 games, 80 moves and no starts need 64 + 64 + 160 = 288 bytes.
    result = kReadDamaged;
  }
  if (result == kReadOk) {
    const uint8_t* at = bytes + sizeof header;
    m_gameView = reinterpret_cast<const CMoveFileGame*>(at);
    m_gameCount = header.m_games;
    at += m_gameCount * sizeof(CMoveFileGame);
    m_moveView = reinterpret_cast<const uint16_t*>(at);
    m_moveCount = header.m_moves;
    at += m_moveCount * sizeof(uint16_t);
    m_startView = reinterpret_cast<const CStartPosition*>(at);
    m_startCount = header.m_starts;
    // Every game's moves follow the last one's, and its text begins after
    // the last one's inside the library.
    uint64_t nextMove = 0;
    // Lets the first game begin at offset 0; after it the offsets must rise strictly, so a
    // repeated one is damage.
    int64_t lastOffset = -1;
    for (size_t number = 0; number < m_gameCount; ++number) {
      const CMoveFileGame& game = m_gameView[number];
      if (game.m_firstMove != nextMove || (game.m_start != kStandardStart && game.m_start >= m_startCount) ||
          static_cast<int64_t>(game.m_libraryOffset) <= lastOffset ||
          static_cast<int64_t>(game.m_libraryOffset) >= library.m_size) {
        result = kReadDamaged;
        break;
      }
      nextMove += game.m_plies;
      lastOffset = game.m_libraryOffset;
    }
    // The games must use up the moves exactly: 40 and 30 plies start at moves 0 and 40 and need a
    // move count of 70.
    if (result == kReadOk && nextMove != m_moveCount) result = kReadDamaged;
    if (result == kReadOk && !OffsetsFitLibrary(libraryPath, m_gameView, m_gameCount)) result = kReadStale;
  }
  if (result != kReadOk) {
    // The views may already point into the mapping, so they are reset together with it.
    Clear();
    return result;
  }
  m_library = library;
  return kReadOk;
}

}  // namespace tarvolen

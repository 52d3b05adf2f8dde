#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/readonlymapping.h"
#include "positions/startposition.h"

namespace tarvolen {

// One game of a move file (32 bytes as stored).
struct CMoveFileGame {
  // Index of its first move in the move array.
  uint64_t m_firstMove;
  // Where its text begins in the library, as the library's index has it.
  uint32_t m_libraryOffset;
  // Index into the start positions, kStandardStart for the usual start.
  uint32_t m_start;
  // The material signature of its last main-line position
  // (CMaterialSignature::Pack), when kGameShrinks is set.
  uint64_t m_lastSignature;
  uint16_t m_plies;
  // EGameResult.
  uint8_t m_result;
  // kGamePromotes, kGameShrinks.
  uint8_t m_flags;
  uint32_t m_reserved;
};
static_assert(sizeof(CMoveFileGame) == 32, "stored as is");

enum class EGameResult : uint8_t { kOther = 0, kWhiteWins = 1, kDraw = 2, kBlackWins = 3 };

// The main lines of every game of a library as two-byte moves, kept beside
// the library (extension "pxm") so that position searches replay moves
// without reading PGN. Like the index it belongs to one state of the
// library: its size and modification time are stored, and a file that does
// not match them is rebuilt.
class CMoveFile {
 public:
  static constexpr uint32_t kStandardStart = 0xFFFFFFFF;
  static constexpr uint8_t kGamePromotes = 1;
  // The material signature shrinks at every move (as it must in a game
  // from a sound position), so the signature filters may rule it out.
  static constexpr uint8_t kGameShrinks = 2;
  static constexpr uint16_t kMaxPlies = 0xFFFF;

  enum EReadResult { kReadOk, kReadCannotOpen, kReadNotRecognized, kReadDamaged, kReadStale };

  // The identity of a library's contents the file is checked against.
  struct SLibraryState {
    int64_t m_size = -1;
    int64_t m_modified = 0;  // nanoseconds since the clock's epoch
    bool operator==(const SLibraryState&) const = default;
  };
  static bool LibraryStateOf(const std::string& path, SLibraryState& state);
  static std::string MoveFilePathFor(const std::string& libraryPath);

  // Writes the file through a temporary file renamed into place; 0 or a
  // system error number.
  int Write(const std::string& path) const;
  // Maps the file made for the library at libraryPath, so that a search
  // touches only what it reads; anything but kReadOk leaves the file empty.
  EReadResult Read(const std::string& path, const std::string& libraryPath);

  CMoveFile() = default;
  CMoveFile(CMoveFile&& other) noexcept;
  CMoveFile& operator=(CMoveFile&& other) noexcept;

  int GameCount() const { return static_cast<int>(m_gameCount); }
  const CMoveFileGame& Game(int number) const { return m_gameView[number]; }
  const uint16_t* MovesOf(int number) const { return m_moveView + m_gameView[number].m_firstMove; }
  const CStartPosition& Start(uint32_t index) const { return m_startView[index]; }
  size_t MoveCount() const { return m_moveCount; }
  size_t StartCount() const { return m_startCount; }
  const SLibraryState& Library() const { return m_library; }
  void SetLibrary(const SLibraryState& state) { m_library = state; }

  // Appends a game; its moves are copied, at most kMaxPlies of them.
  void AddGame(uint32_t libraryOffset, const CStartPosition* start, const uint16_t* moves, size_t count,
               uint64_t lastSignature, EGameResult result, uint8_t flags);
  // Appends a copy of another file's game, found at libraryOffset now.
  void AddGameFrom(const CMoveFile& other, int number, uint32_t libraryOffset);
  // Appends every game of another file (the second half of a build).
  void Append(const CMoveFile& other);

 private:
  // Points the views at the arrays this object holds.
  void ViewOwnArrays();
  // Copies a mapped file's arrays into this object's own before a change.
  void OwnArrays();
  void Clear();

  // A file that was read is mapped and viewed in place; one that is being
  // made lives in the arrays. The views show whichever holds the file.
  CReadOnlyMapping m_mapping;
  std::vector<CMoveFileGame> m_games;
  std::vector<uint16_t> m_moves;
  std::vector<CStartPosition> m_starts;
  const CMoveFileGame* m_gameView = nullptr;
  size_t m_gameCount = 0;
  const uint16_t* m_moveView = nullptr;
  size_t m_moveCount = 0;
  const CStartPosition* m_startView = nullptr;
  size_t m_startCount = 0;
  SLibraryState m_library;
};

}  // namespace tarvolen

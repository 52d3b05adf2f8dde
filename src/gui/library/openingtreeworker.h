#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "chess/notation.h"
#include "chess/position.h"
#include "positions/movefile.h"
#include "positions/openingtree.h"

namespace tarvolen {

// Builds opening trees on a thread of its own: the moves played from a
// position in a library, with their results. Only the newest request
// counts: a request cancels the one running, and each answer carries the
// number of its request so that the window drops answers to older ones.
// The library's move file is loaded once (built when missing) and kept
// while the library stays as it is.
class COpeningTreeWorker : public QObject {
  Q_OBJECT

 public:
  explicit COpeningTreeWorker(QObject* parent = nullptr);
  ~COpeningTreeWorker() override;

  // Asks for the tree of a position; returns the request's number.
  int Request(const std::string& libraryPath, const CPosition& position, const CNotation& notation);

 signals:
  // On the window thread. games: the games that reach the position.
  void treeReady(int request, std::vector<CTreeMove> moves, int games);
  // The library cannot be searched; reason in words.
  void treeFailed(int request, QString reason);
  // Building the library's move file, per cent.
  void progress(int request, int percent);

 private:
  struct SRequest {
    int m_number = 0;
    std::string m_library;
    CPosition m_position;
    CNotation m_notation;
  };

  void Loop();
  void Answer(const SRequest& request);
  // The move file of the library, loaded or built; false with a reason.
  bool LoadLibrary(const SRequest& request, QString& reason);

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::optional<SRequest> m_pending;
  int m_lastNumber = 0;
  bool m_stop = false;
  // Set to stop the search under way when a newer request comes.
  std::atomic<bool> m_cancel{false};
  // Set to stop building a move file: only for another library or the
  // end, as every position of the library needs it.
  std::atomic<bool> m_cancelLoad{false};
  std::string m_requestedLibrary;

  // Worker-thread state.
  std::string m_loadedPath;
  CMoveFile::SLibraryState m_loadedState;
  std::unique_ptr<CMoveFile> m_moves;

  std::thread m_thread;
};

}  // namespace tarvolen

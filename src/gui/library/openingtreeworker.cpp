/*
 * Answers opening tree requests on one background thread. Request() leaves the newest request in a
 * single slot and wakes Loop(), which loads the library if needed, tallies the position and posts
 * the result back as a signal on this object's thread. The loaded move file is kept between
 * requests. Two flags cancel separately: one stops the tally for an older position, the other
 * stops a load when the library changes.
 */
#include "library/openingtreeworker.h"

#include <QMetaObject>
#include <QPointer>

#include "library/librarystrings.h"
#include "library/openrefusal.h"
#include "library/progressbar.h"
#include "positions/movefilestore.h"
#include "positions/positionkey.h"
#include "positions/positionsearch.h"

namespace tarvolen {

namespace {

// Tells the window how far the move file's build has come, once per step.
class CPostedProgress : public CProgressBar {
 public:
  CPostedProgress(COpeningTreeWorker* worker, int request) : m_worker(worker), m_request(request) {}
  void SetPosition(int position) override {
    // A build may report the same step many times; one event per new value is enough.
    if (position == m_last) return;
    m_last = position;
    QPointer<COpeningTreeWorker> worker(m_worker);
    const int request = m_request;
    QMetaObject::invokeMethod(
        m_worker, [worker, request, position] { if (worker) emit worker->progress(request, position); },
        Qt::QueuedConnection);
  }

 private:
  COpeningTreeWorker* m_worker;
  int m_request;
  int m_last = -1;
};

}  // namespace

COpeningTreeWorker::COpeningTreeWorker(QObject* parent) : QObject(parent) {
  m_thread = std::thread([this] { Loop(); });
}

COpeningTreeWorker::~COpeningTreeWorker() {
  {
    // The flags are set under the lock because Loop() clears them under it; otherwise a stop could
    // be wiped out or its wake-up missed.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
    m_cancel.store(true);
    m_cancelLoad.store(true);
  }
  m_wake.notify_one();
  m_thread.join();
}

int COpeningTreeWorker::Request(const std::string& libraryPath, const CPosition& position, const CNotation& notation) {
  int number = 0;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    number = ++m_lastNumber;
    // Replaces a request not yet taken up, so quick stepping through a game does not build a
    // queue.
    m_pending = SRequest{number, libraryPath, position, notation};
    m_cancel.store(true);
    // A load for the same library is left to finish, since the new position needs it too.
    if (libraryPath != m_requestedLibrary) m_cancelLoad.store(true);
    m_requestedLibrary = libraryPath;
  }
  m_wake.notify_one();
  return number;
}

void COpeningTreeWorker::Loop() {
  for (;;) {
    SRequest request;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_wake.wait(lock, [this] { return m_stop || m_pending.has_value(); });
      if (m_stop) return;
      request = std::move(*m_pending);
      m_pending.reset();
      // Cleared in the same locked step that takes the request, so a cancel meant for this one by
      // a later Request() cannot be lost.
      m_cancel.store(false);
      m_cancelLoad.store(false);
    }
    Answer(request);
  }
}

bool COpeningTreeWorker::LoadLibrary(const SRequest& request, QString& reason) {
  CMoveFile::SLibraryState state;
  const bool known = CMoveFile::LibraryStateOf(request.m_library, state);
  // The kept move file serves again only while both the path and the library's state match.
  if (known && m_moves && m_loadedPath == request.m_library && state == m_loadedState) return true;
  m_moves.reset();
  m_loadedPath.clear();
  if (const int error = LibraryFileError(request.m_library)) {
    reason = QString::fromStdString(CannotOpenReason(error));
    return false;
  }
  auto moves = std::make_unique<CMoveFile>();
  CPostedProgress progress(this, request.m_number);
  switch (CMoveFileStore::Load(request.m_library, nullptr, *moves, m_cancelLoad, &progress)) {
    case CMoveFileStore::kOk:
      break;
    case CMoveFileStore::kNoGames:
      reason = QString::fromLatin1(kMsgNoGamesRecognized);
      return false;
    case CMoveFileStore::kCancelled:
      return false;
    default:
      reason = QString::fromStdString(CannotOpenReason(LibraryFileError(request.m_library)));
      return false;
  }
  m_moves = std::move(moves);
  m_loadedPath = request.m_library;
  // This state was read before the load, so a library changed meanwhile will not match next time
  // and is loaded again.
  m_loadedState = state;
  return true;
}

void COpeningTreeWorker::Answer(const SRequest& request) {
  QPointer<COpeningTreeWorker> self(this);
  const int number = request.m_number;
  QString reason;
  if (!LoadLibrary(request, reason)) {
    // A cancelled load is no failure to report; the request that cancelled it gets its own answer.
    if (m_cancel.load() || m_cancelLoad.load()) return;
    QMetaObject::invokeMethod(
        this, [self, number, reason] { if (self) emit self->treeFailed(number, reason); }, Qt::QueuedConnection);
    return;
  }
  const CMoveTally tally = CPositionSearch::Tally(*m_moves, CPositionKey::FromPosition(request.m_position), m_cancel);
  // A cancelled tally may be incomplete and must not be shown.
  if (m_cancel.load()) return;
  std::vector<CTreeMove> moves = COpeningTree::Build(tally, request.m_position, request.m_notation, false);
  const int games = tally.Games();
  QMetaObject::invokeMethod(
      this, [self, number, moves = std::move(moves), games] { if (self) emit self->treeReady(number, moves, games); },
      Qt::QueuedConnection);
}

}  // namespace tarvolen

/*
 * Reads one game on a worker thread while the caller waits. Load first sleeps on a condition
 * variable, then opens the modal dialog if the worker is still busy or the delay is zero. The
 * worker raises done, which the dialog polls; Load raises cancel when the dialog is rejected.
 */
#include "shell/gamereadingdlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "gameio/pgnreader.h"
#include "ground/displaytext.h"
#include "library/librarystrings.h"

namespace tarvolen {
namespace {

int g_showDelayMs = CGameReadingDlg::kShowDelayMs;

}  // namespace

void CGameReadingDlg::SetShowDelay(int milliseconds) { g_showDelayMs = milliseconds; }

CGameReadingDlg::CGameReadingDlg(const std::string& path, const std::atomic<bool>& done, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Reading..."));
  setModal(true);
  auto* status = new QLabel(TableText(kStrReadingGames) + QLatin1Char('\n') + DisplayText(path), this);
  status->setObjectName(QStringLiteral("Status"));
  status->setTextFormat(Qt::PlainText);
  status->setMinimumWidth(360);
  auto* bar = new QProgressBar(this);
  bar->setRange(0, 0);  // the length of one game is not known ahead
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("Cancel"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(status);
  layout->addWidget(bar);
  layout->addWidget(cancel, 0, Qt::AlignHCenter);
  connect(cancel, &QPushButton::clicked, this, &CGameReadingDlg::reject);
  auto* poll = new QTimer(this);
  // The flag is captured by reference, so it must outlive the dialog; polling it here keeps the
  // worker away from widgets.
  connect(poll, &QTimer::timeout, this, [this, &done] {
    if (done.load()) accept();
  });
  poll->start(kPollMs);
}

CGameLoadResult CGameReadingDlg::Load(CPgnReader& reader, const std::string& path, QWidget* parent) {
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  std::mutex mutex;
  std::condition_variable finished;
  CGameLoadResult result;
  std::thread worker([&] {
    result = reader.LoadGameFromFile(path, &cancel);
    std::lock_guard<std::mutex> lock(mutex);
    // Set under the mutex, so that the notification cannot fall between the waiter's test and its
    // sleep.
    done = true;
    finished.notify_all();
  });
  bool cancelled = false;
  {
    std::unique_lock<std::mutex> lock(mutex);
    finished.wait_for(lock, std::chrono::milliseconds(g_showDelayMs), [&done] { return done.load(); });
  }
  // With a delay of 0 the dialog opens even when the worker has already finished; the first poll
  // then accepts it.
  if (!done.load() || g_showDelayMs == 0) {
    CGameReadingDlg dialog(path, done, parent);
    cancelled = dialog.exec() != QDialog::Accepted;
    if (cancelled) cancel = true;
  }
  // The worker holds references to these locals and to the reader, so it must end before any
  // return, and result is read only after that.
  worker.join();
  // Cancel is the user's word even when the worker had just finished.
  if (cancelled) return {EGameLoad::kCancelled, 0};
  return result;
}

}  // namespace tarvolen

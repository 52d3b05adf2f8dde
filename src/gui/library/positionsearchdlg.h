#pragma once

#include <QDialog>

#include <atomic>
#include <thread>

#include "library/sharedprogress.h"
#include "positions/positionfindjob.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace tarvolen {

// "Find Positions": runs a position search of one library on a worker
// thread with a progress bar and Cancel. Ends with OK when the search ran
// to its end (the job then holds the games found), with Cancel otherwise.
class CPositionSearchDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kPollMs = 50;

  CPositionSearchDlg(CPositionFindJob& job, const QString& libraryText, QWidget* parent = nullptr);
  ~CPositionSearchDlg() override;

  CPositionFindJob::EResult Result() const { return m_result; }
  int Progress() const;

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Poll();

  CPositionFindJob& m_job;
  CSharedProgress m_progress;
  std::atomic<bool> m_cancel{false};
  std::atomic<bool> m_finished{false};
  CPositionFindJob::EResult m_result = CPositionFindJob::kCancelled;
  std::thread m_worker;
  QProgressBar* m_bar;
  QTimer* m_poll;
};

}  // namespace tarvolen

#pragma once

#include <QDialog>

#include <atomic>
#include <thread>

#include "library/sharedprogress.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace tarvolen {

class CLibrarySaveJob;
class CNamedMessageEvent;

// "Saving...": runs a save into a library on a worker thread with a
// progress bar and Cancel, so that a large library is rewritten without
// freezing the window. The job belongs to the caller, who reads its result
// once the dialog has ended (Accepted when the job ran to its end, whatever
// it came to; Rejected when it was cancelled).
class CLibrarySaveDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kProgressPollMs = 50;

  CLibrarySaveDlg(CLibrarySaveJob& job, const QString& libraryPath, QWidget* parent = nullptr);
  ~CLibrarySaveDlg() override;

  int Result() const { return m_result; }

 public slots:
  void reject() override;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  qintptr OnThreadDone(const CNamedMessageEvent& message);

  CLibrarySaveJob& m_job;
  CSharedProgress m_progress;
  std::atomic<bool> m_cancel{false};
  std::thread m_worker;
  bool m_started = false;
  bool m_running = false;
  int m_result = -1;
  QLabel* m_status;
  QProgressBar* m_bar;
  QPushButton* m_cancelButton;
  QTimer* m_poll;
};

}  // namespace tarvolen

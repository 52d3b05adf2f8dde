#pragma once

#include <QDialog>

#include <memory>
#include <thread>

#include "library/readingjob.h"
#include "library/sharedprogress.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace tarvolen {

class CGameList;
class CLibScanner;
class CNamedMessageEvent;

// "Reading...": scans a library, writes its index or reads an index on a
// worker thread, with a progress bar and Cancel. The window thread leaves
// the list alone until the worker reports.
class CReadingDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kProgressPollMs = 50;

  CReadingDlg(CLibScanner& scanner, CGameList& list, int mode, QWidget* parent = nullptr);
  ~CReadingDlg() override;

  void SetWritingAllowed(bool allowed) { m_job.SetWritingAllowed(allowed); }
  void SetLibrarySize(int64_t size) { m_job.SetLibrarySize(size); }
  const CReadingJob& Job() const { return m_job; }
  bool Running() const { return m_running; }
  QString StatusText() const;
  int Progress() const;

 public slots:
  void reject() override;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  qintptr OnThreadStart(const CNamedMessageEvent& message);
  qintptr OnThreadDone(const CNamedMessageEvent& message);
  void StartWorker();
  void JoinWorker();

  CReadingJob m_job;
  CSharedProgress m_progress;
  std::thread m_worker;
  bool m_running = false;
  bool m_started = false;
  bool m_cancelRequested = false;
  QLabel* m_status;
  QProgressBar* m_bar;
  QPushButton* m_cancel;
  QTimer* m_poll;
};

}  // namespace tarvolen

/*
 * Runs a save job on its own thread, started when the dialog is first shown, while a timer copies
 * the shared progress into the bar. The worker touches no widgets: it stores its result and posts
 * a message, and OnThreadDone() then joins it and closes the dialog on the window's thread.
 */
#include "library/librarysavedlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "libraryedit/librarysavejob.h"

namespace tarvolen {

CLibrarySaveDlg::CLibrarySaveDlg(CLibrarySaveJob& job, const QString& libraryPath, QWidget* parent)
    : QDialog(parent),
      m_job(job),
      m_status(new QLabel(libraryPath, this)),
      m_bar(new QProgressBar(this)),
      m_cancelButton(new QPushButton(QStringLiteral("Cancel"), this)),
      m_poll(new QTimer(this)) {
  setWindowTitle(QStringLiteral("Saving..."));
  setModal(true);
  m_status->setObjectName(QStringLiteral("Status"));
  m_status->setMinimumWidth(360);
  m_status->setTextFormat(Qt::PlainText);
  m_bar->setRange(0, 100);
  m_bar->setValue(0);
  m_cancelButton->setObjectName(QStringLiteral("Cancel"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_status);
  layout->addWidget(m_bar);
  layout->addWidget(m_cancelButton, 0, Qt::AlignHCenter);
  connect(m_cancelButton, &QPushButton::clicked, this, &CLibrarySaveDlg::reject);
  connect(m_poll, &QTimer::timeout, this, [this] { m_bar->setValue(m_progress.Position()); });
}

// The worker uses members of this object, so it must have ended before they go; destroying a
// joinable std::thread would also terminate the program.
CLibrarySaveDlg::~CLibrarySaveDlg() {
  m_cancel.store(true);
  if (m_worker.joinable()) m_worker.join();
}

void CLibrarySaveDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog can be shown more than once, but the job must run once.
  if (m_started) return;
  m_started = true;
  m_running = true;
  m_poll->start(kProgressPollMs);
  m_worker = std::thread([this] {
    m_result = m_job.Run(m_cancel, &m_progress);
    PostNamedMessage(this, kMsgThreadDone);
  });
}

bool CLibrarySaveDlg::event(QEvent* event) {
  static const CMessageTable<CLibrarySaveDlg> table{{kMsgThreadDone, &CLibrarySaveDlg::OnThreadDone}};
  if (table.Dispatch(this, event)) return true;
  return QDialog::event(event);
}

qintptr CLibrarySaveDlg::OnThreadDone(const CNamedMessageEvent&) {
  // Joining first makes the worker's write to m_result visible before it is read below.
  if (m_worker.joinable()) m_worker.join();
  m_running = false;
  m_poll->stop();
  if (m_result == CLibrarySaveJob::kCancelled) {
    QDialog::reject();
  } else {
    accept();
  }
  return 0;
}

void CLibrarySaveDlg::reject() {
  // While the worker runs, Cancel only asks it to stop; its report ends the
  // dialog. Past the rename there is nothing left to cancel.
  if (m_running) {
    // The button is disabled as one request is enough; the dialog stays open until the worker
    // reports.
    m_cancel.store(true);
    m_cancelButton->setEnabled(false);
    return;
  }
  QDialog::reject();
}

}  // namespace tarvolen

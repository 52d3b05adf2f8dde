/*
 * Carries out a reading job in one or more passes on a worker thread and shows how far it is. The
 * first show posts kMsgThreadStart, whose handler starts the worker; the worker posts
 * kMsgThreadDone at its end, and OnThreadDone joins it and then closes the dialog or starts the
 * writing pass. The worker leaves m_running, m_started and m_cancelRequested alone, and a timer
 * copies m_progress to the bar.
 */
#include "library/readingdlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ground/displaytext.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "library/librarystrings.h"

namespace tarvolen {

CReadingDlg::CReadingDlg(CLibScanner& scanner, CGameList& list, int mode, QWidget* parent)
    : QDialog(parent),
      m_job(scanner, list, mode),
      m_status(new QLabel(this)),
      m_bar(new QProgressBar(this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      m_poll(new QTimer(this)) {
  setWindowTitle(QStringLiteral("Reading..."));
  setModal(true);
  m_status->setObjectName(QStringLiteral("Status"));
  m_status->setMinimumWidth(360);
  m_status->setTextFormat(Qt::PlainText);
  m_status->setText(DisplayText(m_job.StatusText()));
  m_bar->setRange(0, 100);
  m_bar->setValue(0);
  m_cancel->setObjectName(QStringLiteral("Cancel"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_status);
  layout->addWidget(m_bar);
  layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
  connect(m_cancel, &QPushButton::clicked, this, &CReadingDlg::reject);
  connect(m_poll, &QTimer::timeout, this, [this] { m_bar->setValue(m_progress.Position()); });
}

CReadingDlg::~CReadingDlg() {
  // A dialog that goes while its worker runs stops the worker first: the
  // list must not be written after it is gone.
  m_job.RequestCancel();
  JoinWorker();
}

QString CReadingDlg::StatusText() const { return m_status->text(); }
int CReadingDlg::Progress() const { return m_bar->value(); }

void CReadingDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!m_started) {
    m_started = true;
    PostNamedMessage(this, kMsgThreadStart);
  }
}

bool CReadingDlg::event(QEvent* event) {
  static const CMessageTable<CReadingDlg> table{{kMsgThreadStart, &CReadingDlg::OnThreadStart},
                                               {kMsgThreadDone, &CReadingDlg::OnThreadDone}};
  if (table.Dispatch(this, event)) return true;
  return QDialog::event(event);
}

qintptr CReadingDlg::OnThreadStart(const CNamedMessageEvent&) {
  // Cancel pressed before this message arrived has already closed the dialog, so no worker may
  // start for it.
  if (m_cancelRequested) return 0;
  StartWorker();
  return 0;
}

void CReadingDlg::StartWorker() {
  // Assigning to a std::thread that is still joinable ends the program, so an earlier worker is
  // joined first.
  JoinWorker();
  m_running = true;
  m_progress.SetPosition(0);
  m_poll->start(kProgressPollMs);
  m_worker = std::thread([this] {
    m_job.RunStep(&m_progress);
    // The worker must not touch widgets itself, so the closing is left to OnThreadDone.
    PostNamedMessage(this, kMsgThreadDone);
  });
}

void CReadingDlg::JoinWorker() {
  if (m_worker.joinable()) m_worker.join();
}

qintptr CReadingDlg::OnThreadDone(const CNamedMessageEvent&) {
  JoinWorker();
  m_running = false;
  m_poll->stop();
  m_bar->setValue(0);
  if (m_job.Cancelled()) {
    QDialog::reject();
    return 0;
  }
  // A job that switches to writing goes round again: new texts, the bar back at zero, a new worker
  // and another kMsgThreadDone at its end.
  if (m_job.SwitchToWriting()) {
    m_status->setText(DisplayText(m_job.StatusText()));
    setWindowTitle(TableText(kStrWriting));
    StartWorker();
    return 0;
  }
  accept();
  return 0;
}

void CReadingDlg::reject() {
  // While the worker runs, Cancel only asks it to stop; its report ends the
  // dialog.
  m_cancelRequested = true;
  if (m_running) {
    m_job.RequestCancel();
    // Escape can still come here and merely repeats the request.
    m_cancel->setEnabled(false);
    return;
  }
  QDialog::reject();
}

}  // namespace tarvolen

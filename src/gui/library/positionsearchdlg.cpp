/*
 * Runs a search job on a second thread and keeps a modal window alive meanwhile. showEvent starts
 * the worker and a timer; the worker leaves its result in m_result and raises m_finished, and
 * Poll, on the window thread, copies the progress to the bar, joins the worker and closes the
 * dialog. m_cancel carries the request to stop the other way.
 */
#include "library/positionsearchdlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tarvolen {

CPositionSearchDlg::CPositionSearchDlg(CPositionFindJob& job, const QString& libraryText, QWidget* parent)
    : QDialog(parent), m_job(job), m_bar(new QProgressBar(this)), m_poll(new QTimer(this)) {
  setWindowTitle(QStringLiteral("Find Positions"));
  setModal(true);
  auto* status = new QLabel(QStringLiteral("Searching %1").arg(libraryText), this);
  status->setObjectName(QStringLiteral("Status"));
  status->setTextFormat(Qt::PlainText);
  status->setMinimumWidth(360);
  m_bar->setRange(0, 100);
  m_bar->setValue(0);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("Cancel"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(status);
  layout->addWidget(m_bar);
  layout->addWidget(cancel, 0, Qt::AlignHCenter);
  connect(cancel, &QPushButton::clicked, this, &CPositionSearchDlg::reject);
  connect(m_poll, &QTimer::timeout, this, &CPositionSearchDlg::Poll);
}

CPositionSearchDlg::~CPositionSearchDlg() {
  m_cancel.store(true);
  // A std::thread destroyed while joinable ends the program, and the worker uses members of this
  // object.
  if (m_worker.joinable()) m_worker.join();
}

int CPositionSearchDlg::Progress() const { return m_bar->value(); }

void CPositionSearchDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog shown again neither starts a second worker nor repeats a finished search.
  if (m_worker.joinable() || m_finished.load()) return;
  m_poll->start(kPollMs);
  m_worker = std::thread([this] {
    m_result = m_job.Run(m_cancel, &m_progress);
    // Stored after m_result, so that Poll reads the result only when it is complete.
    m_finished.store(true);
  });
}

void CPositionSearchDlg::Poll() {
  m_bar->setValue(m_progress.Position());
  if (!m_finished.load()) return;
  m_poll->stop();
  m_worker.join();
  if (m_result == CPositionFindJob::kFound) {
    accept();
  } else {
    QDialog::reject();
  }
}

// Cancel only asks the worker to stop; the dialog ends when it has.
void CPositionSearchDlg::reject() {
  m_cancel.store(true);
  if (!m_worker.joinable() && !m_finished.load()) QDialog::reject();
}

}  // namespace tarvolen

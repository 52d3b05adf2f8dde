/*
 * Lets a chess engine judge the positions of the current game's main line and turns its verdicts
 * into annotations. The user first picks the engine and the rules; a copy of the positions then
 * goes to a worker thread, while a local event loop waits and a progress dialog shows how far it
 * has come. The end of the thread ends the loop, and only then are the verdicts read, planned
 * against the game and handed to the document.
 */
#include <QEventLoop>
#include <QProgressDialog>

#include "annotate/gameannotator.h"
#include "app/libdoc.h"
#include "engine/annotatedialog.h"
#include "engine/annotationworker.h"
#include "engine/enginelist.h"
#include "game/gamerecord.h"
#include "gamewindow/libview.h"
#include "ground/messagebox.h"
#include "settings/engineliststore.h"

namespace tarvolen {

// --- Annotate Game... ---

// The engine runs on a thread of its own while a progress dialog with
// Cancel keeps the window alive; the game cannot be edited meanwhile. What
// the engine found, also after Cancel or a failure, becomes one undoable
// change.
void CLibView::AnnotateGame() {
  CEngineList engines;
  CEngineListStore::Load(m_settings, engines);
  if (engines.Count() == 0) {
    CMessageBox::Information(this, tr("No engine is set up. Add one with Tools > Engines."));
    return;
  }
  CAnnotateDialog dialog(engines, m_settings, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const CEngineSettings engine = dialog.Engine();
  const CAnnotationRules rules = dialog.Rules();
  const std::vector<CPosition> positions = MainLinePositions(m_document.Game());
  const int total = static_cast<int>(positions.size());

  CAnnotationWorker worker(engine, positions, rules.m_moveTimeMs);
  QProgressDialog progress(tr("Annotating with %1...").arg(QString::fromStdString(engine.m_name)), tr("Cancel"), 0,
                           total, this);
  progress.setWindowTitle(tr("Annotate Game"));
  progress.setWindowModality(Qt::ApplicationModal);
  // The dialog would otherwise reset and hide itself when the count reaches its maximum, though
  // the thread may still be running.
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  progress.setMinimumDuration(0);
  progress.setValue(0);
  connect(&worker, &CAnnotationWorker::progress, &progress, [&progress, total](int done, int) {
    progress.setValue(done);
    progress.setLabelText(tr("Position %1 of %2 analysed").arg(done).arg(total));
  });
  // Cancel only asks the worker to stop; the loop below still waits for the thread to end.
  connect(&progress, &QProgressDialog::canceled, &progress, [&worker] { worker.Cancel(); });
  QEventLoop loop;
  // The signal comes from the worker's thread and is queued to this one, so a worker that ends
  // before exec() still ends the loop.
  connect(&worker, &QThread::finished, &loop, &QEventLoop::quit);
  worker.start();
  loop.exec();
  progress.hide();

  const int changed = m_document.ApplyAnnotation(PlanAnnotation(m_document.Game(), worker.Verdicts(), rules));
  if (changed > 0) RedrawAfterEdit();
  const QString done = changed == 1 ? tr("1 move annotated.") : tr("%1 moves annotated.").arg(changed);
  // A failure is told before a cancellation, and both also say how many moves were annotated.
  if (!worker.Failure().isEmpty()) {
    CMessageBox::Information(this, worker.Failure() + QLatin1Char('\n') + done);
  } else if (worker.Cancelled()) {
    SetPane(kStatusPaneMessage, tr("Annotation cancelled.") + QLatin1Char(' ') + done);
  } else if (changed == 0) {
    SetPane(kStatusPaneMessage, tr("Every move has an evaluation already; nothing was added."));
  } else {
    SetPane(kStatusPaneMessage, done);
  }
}

}  // namespace tarvolen

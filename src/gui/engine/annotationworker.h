#pragma once

#include <QString>
#include <QThread>

#include <atomic>
#include <vector>

#include "annotate/positionverdict.h"
#include "chess/position.h"
#include "engine/enginesettings.h"

namespace tarvolen {

// Runs one engine over a game's main-line positions on a thread of its
// own, a fixed time each: the engine is started once and ended (with
// whatever it started) when the work ends, is cancelled or fails. progress
// is sent after each position; the verdicts gathered so far are kept
// whatever the end.
class CAnnotationWorker : public QThread {
  Q_OBJECT

 public:
  // An engine silent this long past a position's time has hung.
  static constexpr int kHangMs = 10000;

  CAnnotationWorker(const CEngineSettings& engine, std::vector<CPosition> positions, int moveTimeMs,
                    QObject* parent = nullptr);
  ~CAnnotationWorker() override;

  // How long an engine may stay silent past a position's time (before start).
  void SetHangMs(int hangMs) { m_hangMs = hangMs; }
  // Asks the work to end soon; safe from any thread.
  void Cancel() { m_cancel = true; }

  // Read once finished() came.
  const std::vector<CPositionVerdict>& Verdicts() const { return m_verdicts; }
  // Why the work ended early (the engine could not start, ended or hung);
  // empty when it ran to the end or was cancelled.
  const QString& Failure() const { return m_failure; }
  bool Cancelled() const { return m_cancel; }
  // Positions the engine was given and answered.
  int Done() const { return m_done; }

 signals:
  void progress(int done, int total);

 protected:
  void run() override;

 private:
  CEngineSettings m_engine;
  std::vector<CPosition> m_positions;
  int m_moveTimeMs;
  int m_hangMs = kHangMs;
  std::atomic<bool> m_cancel{false};
  std::vector<CPositionVerdict> m_verdicts;
  QString m_failure;
  int m_done = 0;
};

}  // namespace tarvolen

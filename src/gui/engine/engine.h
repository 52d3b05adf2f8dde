#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

#include "chess/position.h"
#include "engine/enginesettings.h"

namespace tarvolen {

class CEngineProcess;
class CEngineExchange;
class CEngineReader;
struct CAnalysisUpdate;

// One running chess engine: the child process, what is written to it, and
// its output turned into analysis lines, reported through signals so that
// a pane, a test or any other window can follow it. It holds no widget and
// shows nothing itself. Everything runs on the window's thread; output is
// read when the process signals it, so the window never waits for the
// engine.
class CEngine : public QObject {
  Q_OBJECT

 public:
  // Start results besides 0.
  static constexpr int kAlreadyStarted = 1;
  static constexpr int kBadParameters = 2;
  static constexpr int kCannotStart = 3;
  // After Stop the engine has this long to end by itself before it and its
  // process group are terminated, and twice as long again before they are
  // killed.
  static constexpr int kQuitWaitMs = 200;
  // An xboard engine silent this long after a position is pinged.
  static constexpr int kKeepAliveMs = 1000;

  explicit CEngine(QObject* parent = nullptr);
  ~CEngine() override;

  // Starts the engine of an entry; startText() comes at once. Returns 0,
  // kAlreadyStarted when started or stopping before, kBadParameters for
  // parameters with an unclosed quote, kCannotStart when the program cannot
  // be run.
  int Start(const CEngineSettings& entry);
  // Sends a position for analysis. After the engine stopped reading its
  // input, the first position sent reports writeFailed() once.
  void Analyze(const CPosition& position);
  // Ends the search without giving a new position (the position has no
  // moves); output is dropped until the next position.
  void Idle();
  void SetPaused(bool paused);
  bool Paused() const;
  // Scores from White's side; may change while the engine runs.
  void SetWhiteScores(bool white);
  // Asks the engine to end; it is terminated, then killed, when it does not.
  void Stop();

  bool Started() const;
  bool Stopping() const;
  // The process id while the process runs, else 0. The process leads a
  // process group of the same id.
  qint64 ProcessId() const;
  const CEngineSettings& Entry() const { return m_entry; }

 signals:
  // The text to show until the first analysis arrives.
  void startText(const QString& text);
  // New lines and statistics of the analysis.
  void analysisUpdated(const tarvolen::CAnalysisUpdate& update);
  // A write to the engine failed; once per engine.
  void writeFailed();
  // The engine process ended while analysing (not after Stop), after its
  // last output was reported.
  void engineEnded();

 private:
  void Write(const std::string& text);
  void ReadOutput();
  void OnFinished();
  void Report(const CAnalysisUpdate& update);
  // Hands the process over to end on its own time: its group is terminated,
  // then killed, then the object deleted; the application object owns it
  // meanwhile so that the group is ended at exit too.
  static void Retire(CEngineProcess* process);

  CEngineSettings m_entry;
  CEngineProcess* m_process = nullptr;
  std::unique_ptr<CEngineExchange> m_exchange;
  std::unique_ptr<CEngineReader> m_reader;
  QTimer m_keepAlive;
  bool m_writeFailed = false;
  bool m_failureReported = false;
  bool m_whiteScores = false;
  CPosition m_lastPosition;
};

}  // namespace tarvolen

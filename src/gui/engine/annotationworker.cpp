/*
 * Feeds a game's positions one after another to an engine process and collects a verdict for each.
 * run() does all the process work on the worker thread with short blocking waits, while
 * CAnnotationJob supplies the text to send and takes in the output. Cancel() only sets an atomic
 * flag that the loops check; the other results are plain members, to be read after the thread has
 * finished.
 */
#include "engine/annotationworker.h"

#include <QElapsedTimer>

#include <signal.h>

#include <algorithm>
#include <string>
#include <utility>

#include "annotate/annotationjob.h"
#include "engine/commandline.h"
#include "engine/engineprocess.h"
#include "engine/ucioption.h"
#include "ground/displaytext.h"

namespace tarvolen {
namespace {

constexpr int kStartWaitMs = 5000;
constexpr int kKeepAliveMs = 1000;
// The longest wait for output, so that Cancel is felt at once.
constexpr int kSliceMs = 50;

// The engine's start commands with one line only: the job reads the best.
std::vector<std::string> SingleLineCommands(CEngineSettings engine) {
  // The engine is a copy, so the caller's settings stay as they are. A stored MultiPV option is
  // removed so that it cannot contradict the single line set here.
  engine.m_lines = 1;
  std::erase_if(engine.m_options, [](const auto& option) { return option.first == "MultiPV"; });
  return StartCommands(engine);
}

// Ends the engine in steps: closed input and 200 ms, then SIGTERM and 300 ms, then SIGKILL. The
// last group kill runs even after a willing exit, to catch processes the engine left behind.
void EndProcess(CEngineProcess& process) {
  process.closeWriteChannel();
  if (!process.waitForFinished(200)) {
    process.SignalGroup(SIGTERM);
    if (!process.waitForFinished(300)) process.SignalGroup(SIGKILL);
  }
  process.SignalGroup(SIGKILL);
  process.waitForFinished(1000);
}

}  // namespace

CAnnotationWorker::CAnnotationWorker(const CEngineSettings& engine, std::vector<CPosition> positions, int moveTimeMs,
                                     QObject* parent)
    : QThread(parent), m_engine(engine), m_positions(std::move(positions)), m_moveTimeMs(moveTimeMs) {}

CAnnotationWorker::~CAnnotationWorker() {
  // A QThread must not be destroyed while it runs, so the destructor blocks until run() has
  // returned.
  Cancel();
  wait();
}

void CAnnotationWorker::run() {
  CAnnotationJob job(m_engine.m_protocol, m_positions);
  // Gives every position an empty verdict, so an early return still leaves one entry per position.
  m_verdicts.assign(m_positions.size(), CPositionVerdict());
  std::vector<std::string> arguments;
  if (!SplitCommandLine(m_engine.m_initString, arguments)) {
    m_failure = tr("The engine's parameters have an unclosed quote.");
    return;
  }
  QStringList argumentList;
  for (const std::string& argument : arguments) argumentList << PathText(argument);
  // Created inside run() so that it belongs to the worker thread.
  CEngineProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  if (m_engine.m_changeDir) {
    const std::string directory = EngineDirectory(m_engine.m_path);
    if (!directory.empty()) process.setWorkingDirectory(PathText(directory));
  }
  process.start(PathText(m_engine.m_path), argumentList);
  if (!process.waitForStarted(kStartWaitMs)) {
    m_failure = tr("The engine %1 could not be started.").arg(PathText(m_engine.m_path));
    return;
  }
  const auto write = [&process](const std::string& text) {
    // Having nothing to send counts as success; a partly accepted text counts as failure.
    return text.empty() || process.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
  };
  // The whole game gets the time of its moves: positions share it.
  const qint64 count = static_cast<qint64>(job.Count());
  // With 41 positions, 40 moves and 1000 ms each position gets 1000 * 40 / 41 = 975 ms. A single
  // position gets 0 and ends as soon as it is answered.
  const qint64 perPosition = count > 0 ? m_moveTimeMs * (count - 1) / count : 0;
  bool ok = write(job.Start(SingleLineCommands(m_engine)));
  std::string text;
  while (ok && !m_cancel && job.NextPosition(text)) {
    ok = write(text);
    QElapsedTimer clock;
    clock.start();
    qint64 lastPing = 0;
    while (ok && !m_cancel) {
      const qint64 now = clock.elapsed();
      const bool timeUp = now >= perPosition;
      // Both are needed: an early answer does not shorten the time, and a late one is waited for
      // up to m_hangMs.
      if (timeUp && job.Answered()) break;
      if (timeUp && now >= perPosition + m_hangMs) {
        m_failure = tr("The engine gave no analysis of position %1 of %2 in %3 seconds and was stopped.")
                        .arg(job.Current() + 1)
                        .arg(count)
                        .arg(QString::number((perPosition + m_hangMs) / 1000.0, 'f', 1));
        ok = false;
        break;
      }
      if (now - lastPing >= kKeepAliveMs) {
        lastPing = now;
        ok = write(job.KeepAlive());
      }
      // Near the end the wait shrinks: at 950 of 975 ms it is 25 ms, not 50.
      const qint64 left = timeUp ? kSliceMs : std::min<qint64>(perPosition - now, kSliceMs);
      // Buffered output is checked first, since waitForReadyRead() waits for new data. Reading
      // before the state check also saves an ended engine's last words.
      if (process.bytesAvailable() > 0 || process.waitForReadyRead(static_cast<int>(std::max<qint64>(left, 1)))) {
        const QByteArray output = process.readAll();
        job.Feed(std::string_view(output.constData(), static_cast<std::size_t>(output.size())));
      } else if (process.state() == QProcess::NotRunning) {
        m_failure = tr("The engine ended while it analysed position %1 of %2.").arg(job.Current() + 1).arg(count);
        ok = false;
      }
    }
    // Reached without a message only when a write failed.
    if (!ok && m_failure.isEmpty()) m_failure = tr("The engine stopped reading its input.");
    // A position cut short by Cancel() is neither closed nor counted.
    if (ok && !m_cancel) {
      job.EndPosition();
      ++m_done;
      emit progress(job.Current() + 1, static_cast<int>(count));
    }
  }
  // Also sent after a cancel, but not after a failure.
  if (ok) write(job.Stop());
  EndProcess(process);
  m_verdicts = job.Verdicts();
}

}  // namespace tarvolen

/*
 * Runs one chess engine as a child process: Start creates an exchange that composes the commands
 * and a reader that turns output into updates. Commands go from the exchange through Write to the
 * process; output comes back through ReadOutput, the reader and Report, which also tells the
 * exchange when the engine is thinking. Stop detaches the process and passes it to Retire, which
 * ends it by timers instead of waiting. Once a start has succeeded, the same object refuses
 * another, so a new run needs a new CEngine.
 */
#include "engine/engine.h"

#include <QCoreApplication>
#include <QStringList>

#include <signal.h>

#include <vector>

#include "engine/commandline.h"
#include "engine/engineexchange.h"
#include "engine/engineprocess.h"
#include "engine/enginereader.h"
#include "engine/ucioption.h"
#include "ground/displaytext.h"

namespace tarvolen {
namespace {

// Enough for any sane start; a program that cannot be run fails at once.
constexpr int kStartWaitMs = 5000;

}  // namespace

CEngine::CEngine(QObject* parent) : QObject(parent) {
  m_keepAlive.setInterval(kKeepAliveMs);
  // The timer repeats until stopped, and a restart by Analyze puts the next ping a full interval
  // later. An empty KeepAlive() text is dropped in Write.
  connect(&m_keepAlive, &QTimer::timeout, this, [this] {
    if (m_exchange) Write(m_exchange->KeepAlive());
  });
}

CEngine::~CEngine() {
  Stop();
  if (m_process != nullptr) Retire(m_process);
}

int CEngine::Start(const CEngineSettings& entry) {
  // The process pointer stays set after an engine ends by itself, and the exchange still answers
  // after Stop has cleared the pointer, so both are checked. A failed start clears both and may be
  // tried again.
  if (m_process != nullptr || (m_exchange && (m_exchange->Started() || m_exchange->Stopping()))) {
    return kAlreadyStarted;
  }
  std::vector<std::string> arguments;
  // Checked before a member changes, so bad parameters leave the object as it was.
  if (!SplitCommandLine(entry.m_initString, arguments)) return kBadParameters;
  m_entry = entry;
  m_exchange = std::make_unique<CEngineExchange>(entry.m_protocol);
  m_reader = std::make_unique<CEngineReader>(entry.m_protocol, entry.m_formatOutput);
  m_reader->SetExchange(m_exchange.get());
  // Only UCI entries use the configured number of lines: an entry with 3 lines gives 3 for UCI and
  // 1 for xboard.
  m_reader->SetLines(entry.m_protocol == EEngineProtocol::Uci ? entry.m_lines : 1);
  m_reader->SetWhiteScores(m_whiteScores);

  QStringList argumentList;
  for (const std::string& argument : arguments) argumentList << PathText(argument);
  auto* process = new CEngineProcess(this);
  // Error output arrives in the same stream, so ReadOutput needs to read only one channel.
  process->setProcessChannelMode(QProcess::MergedChannels);
  if (entry.m_changeDir) {
    const std::string directory = EngineDirectory(entry.m_path);
    if (!directory.empty()) process->setWorkingDirectory(PathText(directory));
  }
  process->start(PathText(entry.m_path), argumentList, QIODevice::ReadWrite | QIODevice::Unbuffered);
  if (!process->waitForStarted(kStartWaitMs)) {
    delete process;
    m_exchange.reset();
    m_reader.reset();
    return kCannotStart;
  }
  m_process = process;
  // Connected only after a successful start, so a failed attempt reaches neither handler.
  connect(process, &QProcess::readyReadStandardOutput, this, &CEngine::ReadOutput);
  connect(process, &QProcess::finished, this, &CEngine::OnFinished);
  emit startText(DisplayText(m_reader->StartText()));
  std::string text;
  m_exchange->Start(StartCommands(entry), text);
  Write(text);
  if (entry.m_protocol == EEngineProtocol::Xboard) m_keepAlive.start();
  return 0;
}

void CEngine::Analyze(const CPosition& position) {
  if (!m_exchange || !m_reader || m_exchange->Stopping()) return;
  // The order matters: the reader is off while the exchange composes the commands and the reader
  // learns of the new position, and it is on again only after the write. Otherwise lines for the
  // old position could be credited to the new one.
  m_reader->SetEnabled(false);
  bool searchWasRunning = false;
  const std::string text = m_exchange->Position(position, &searchWasRunning);
  m_reader->NewPosition(position, searchWasRunning);
  Write(text);
  m_reader->SetEnabled(true);
  m_lastPosition = position;
  // Measured from the position, so that an engine that is busy thinking
  // never sees the ping.
  if (m_entry.m_protocol == EEngineProtocol::Xboard && !text.empty()) m_keepAlive.start();
  // Write only sets a flag, so a ping that fails between moves stays silent until the next
  // Analyze, which emits the signal; later calls do not repeat it.
  if (m_writeFailed && !m_failureReported) {
    m_failureReported = true;
    emit writeFailed();
  }
}

void CEngine::Idle() {
  if (!m_exchange || !m_reader || m_exchange->Stopping()) return;
  m_keepAlive.stop();
  m_reader->SetEnabled(false);
  bool searchWasRunning = false;
  const std::string text = m_exchange->Idle(&searchWasRunning);
  m_reader->NoPosition(searchWasRunning);
  Write(text);
  m_reader->SetEnabled(true);
}

void CEngine::SetPaused(bool paused) {
  if (m_reader) m_reader->SetPaused(paused);
}

void CEngine::SetWhiteScores(bool white) {
  // Remembered here as well, because Start creates the reader and passes this value on; a choice
  // made before Start would otherwise be lost.
  m_whiteScores = white;
  if (m_reader) m_reader->SetWhiteScores(white);
}

bool CEngine::Paused() const { return m_reader && m_reader->Paused(); }

void CEngine::Stop() {
  m_keepAlive.stop();
  if (!m_exchange) return;
  if (m_exchange->Stopping()) return;
  // The parting text must be written before the channel is closed; QProcess closes it only after
  // pending data has gone out.
  Write(m_exchange->Stop());
  if (m_process == nullptr) return;
  m_process->closeWriteChannel();
  // With the handlers cut off, the coming end of the process does not emit engineEnded. This must
  // precede Retire, which attaches its own handler to drain output.
  disconnect(m_process, nullptr, this, nullptr);
  CEngineProcess* process = m_process;
  m_process = nullptr;
  Retire(process);
}

bool CEngine::Started() const { return m_exchange && m_exchange->Started(); }

bool CEngine::Stopping() const { return m_exchange && m_exchange->Stopping(); }

qint64 CEngine::ProcessId() const {
  return m_process != nullptr && m_process->state() == QProcess::Running ? m_process->processId() : 0;
}

void CEngine::Write(const std::string& text) {
  // After Stop the exchange gives nothing more to write.
  if (text.empty() || m_process == nullptr) return;
  if (m_process->state() != QProcess::Running) {
    m_writeFailed = true;
    return;
  }
  const qint64 written = m_process->write(text.data(), static_cast<qint64>(text.size()));
  // A short write counts as a failure just as an error result of -1 does, since a command cut in
  // the middle is of no use to the engine.
  if (written != static_cast<qint64>(text.size())) m_writeFailed = true;
}

void CEngine::ReadOutput() {
  if (m_process == nullptr || !m_reader) return;
  const QByteArray data = m_process->readAllStandardOutput();
  Report(m_reader->Feed(std::string_view(data.constData(), static_cast<std::size_t>(data.size()))));
}

void CEngine::OnFinished() {
  if (m_process == nullptr) return;
  // Remaining output is fed first and Flush comes after it, so the last analysisUpdated precedes
  // engineEnded.
  ReadOutput();
  if (m_reader) Report(m_reader->Flush());
  m_keepAlive.stop();
  emit engineEnded();
}

void CEngine::Report(const CAnalysisUpdate& update) {
  // Noted even when the update is empty and nothing is emitted, because the exchange depends on it
  // separately from the listeners.
  if (update.m_thinking && m_exchange) m_exchange->NoteThinking();
  if (!update.Empty()) emit analysisUpdated(update);
}

void CEngine::Retire(CEngineProcess* process) {
  if (process->state() == QProcess::NotRunning && !process->GroupAlive()) {
    process->deleteLater();
    return;
  }
  // Output is still read and dropped, so an engine blocked on a full pipe
  // can see "quit".
  QObject::connect(process, &QProcess::readyReadStandardOutput, process, [process] { process->readAll(); });
  // Without a new parent the process would be destroyed together with its CEngine, cutting short
  // the time it has to quit.
  process->setParent(QCoreApplication::instance());
  // The group's other processes (a wrapper's children) are ended even when
  // the engine itself quit as asked.
  QTimer::singleShot(kQuitWaitMs, process, [process] { process->SignalGroup(SIGTERM); });
  // Counted from the same moment as the first timer: SIGTERM at 200 ms, SIGKILL at 600 ms. The
  // process is the context of both timers, so neither fires after it is deleted. Deletion waits
  // for finished when the process is still running.
  QTimer::singleShot(3 * kQuitWaitMs, process, [process] {
    process->SignalGroup(SIGKILL);
    if (process->state() == QProcess::NotRunning) {
      process->deleteLater();
    } else {
      QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    }
  });
}

}  // namespace tarvolen

#pragma once

#include <QProcess>

namespace tarvolen {

// An engine's child process, started as the leader of a process group of
// its own, so that the programs it starts itself (a wrapper script's
// children, helper processes) are ended with it: signals go to the whole
// group, and destroying the object kills whatever of the group is left.
class CEngineProcess : public QProcess {
  Q_OBJECT

 public:
  explicit CEngineProcess(QObject* parent = nullptr);
  ~CEngineProcess() override;

  // Sends a signal to every process of the group; nothing before the start.
  void SignalGroup(int signalNumber);
  // Whether any process of the group is still there.
  bool GroupAlive() const;
  qint64 GroupId() const { return m_group; }

 private:
  qint64 m_group = 0;
};

}  // namespace tarvolen

#include "engine/engineprocess.h"

#include <signal.h>
#include <unistd.h>

namespace tarvolen {

CEngineProcess::CEngineProcess(QObject* parent) : QProcess(parent) {
  // Runs in the child between fork and exec; setpgid is safe there.
  setChildProcessModifier([] { ::setpgid(0, 0); });
  connect(this, &QProcess::started, this, [this] { m_group = processId(); });
}

CEngineProcess::~CEngineProcess() {
  if (GroupAlive()) SignalGroup(SIGKILL);
}

void CEngineProcess::SignalGroup(int signalNumber) {
  if (m_group > 0) ::kill(-static_cast<pid_t>(m_group), signalNumber);
}

bool CEngineProcess::GroupAlive() const { return m_group > 0 && ::kill(-static_cast<pid_t>(m_group), 0) == 0; }

}  // namespace tarvolen

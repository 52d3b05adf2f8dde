#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A chess engine run as a child process for the command line: its input
// and output (standard error included) through pipes, in a process group
// of its own so that ending it ends whatever it started too.
class CEngineChild {
 public:
  enum class ERead { kData, kTimeout, kEnded };

  CEngineChild() = default;
  ~CEngineChild();
  CEngineChild(const CEngineChild&) = delete;
  CEngineChild& operator=(const CEngineChild&) = delete;

  // Runs the program with the arguments; false with errno's text in error.
  bool Start(const std::string& program, const std::vector<std::string>& arguments, std::string& error);
  // False when the engine no longer reads its input.
  bool Write(const std::string& text);
  // Waits at most timeoutMs for output and appends what came.
  ERead Read(int timeoutMs, std::string& output);
  // Closes its input, gives it kQuitWaitMs to end, then terminates and
  // kills its whole group, and reaps it.
  void End();

  static constexpr int kQuitWaitMs = 200;

 private:
  bool WaitForExit(int timeoutMs);

  pid_t m_pid = -1;
  int m_input = -1;
  int m_output = -1;
  bool m_reaped = false;
};

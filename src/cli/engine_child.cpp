/*
 * Runs a program with its standard streams on pipes, passes text both ways and sees to its end.
 * Start fills in the process id and the two descriptors; Write and Read then work on these, and
 * while a descriptor is -1 they report failure or the end at once. Read may find that the process
 * has ended and collect it, which it records so that End does not wait for it again. End resets
 * what it closes, so the destructor may follow an explicit call.
 */
#include "engine_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

CEngineChild::~CEngineChild() { End(); }

bool CEngineChild::Start(const std::string& program, const std::vector<std::string>& arguments, std::string& error) {
  int toChild[2];
  int fromChild[2];
  // Tells whether the exec worked: a successful one closes the child's end without a word, a
  // failed one sends its errno.
  int execReport[2];
  if (::pipe(toChild) != 0) {
    error = std::strerror(errno);
    return false;
  }
  if (::pipe(fromChild) != 0 || ::pipe2(execReport, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return false;
  }
  // Arguments are prepared before the fork: the child only calls what is
  // safe there.
  std::vector<char*> argv;
  // These pointers refer to the caller's strings, which must stay alive until the exec; by
  // convention the first is the program itself and a null ends the list.
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    error = std::strerror(errno);
    return false;
  }
  if (pid == 0) {
    ::setpgid(0, 0);
    ::dup2(toChild[0], 0);
    ::dup2(fromChild[1], 1);
    ::dup2(fromChild[1], 2);
    ::close(toChild[0]);
    ::close(toChild[1]);
    ::close(fromChild[0]);
    ::close(fromChild[1]);
    ::close(execReport[0]);
    ::execv(program.c_str(), argv.data());
    const int code = errno;
    (void)!::write(execReport[1], &code, sizeof code);
    ::_exit(127);
  }
  ::setpgid(pid, pid);  // also from here, so the group exists before any signal
  ::close(toChild[0]);
  ::close(fromChild[1]);
  ::close(execReport[1]);
  // Stored before the outcome of the exec is known, so that End can clean up after a failed start
  // too.
  m_pid = pid;
  m_input = toChild[1];
  m_output = fromChild[0];
  m_reaped = false;
  int code = 0;
  // Blocks until the child has either run the program, giving 0 bytes, or sent its error. The
  // parent's own writing end had to be closed first, or the end of the pipe would never be seen.
  const ssize_t got = ::read(execReport[0], &code, sizeof code);
  ::close(execReport[0]);
  if (got == static_cast<ssize_t>(sizeof code)) {
    error = std::strerror(code);
    End();
    return false;
  }
  ::fcntl(m_output, F_SETFL, ::fcntl(m_output, F_GETFL) | O_NONBLOCK);
  ::signal(SIGPIPE, SIG_IGN);
  return true;
}

bool CEngineChild::Write(const std::string& text) {
  if (m_input < 0) return false;
  std::size_t done = 0;
  while (done < text.size()) {
    // A pipe may take only part of the text, so the loop goes on from what was accepted. SIGPIPE
    // is ignored since Start, so an engine that has gone shows up here as an error, not as a
    // signal that ends this process.
    const ssize_t wrote = ::write(m_input, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

CEngineChild::ERead CEngineChild::Read(int timeoutMs, std::string& output) {
  if (m_output < 0) return ERead::kEnded;
  pollfd entry{m_output, POLLIN, 0};
  // A negative timeout becomes 0, because poll would take it as waiting without limit.
  const int ready = ::poll(&entry, 1, timeoutMs < 0 ? 0 : timeoutMs);
  if (ready == 0 || (ready < 0 && errno == EINTR)) {
    // A program the engine started may hold the pipe open after the engine
    // itself has ended.
    int status = 0;
    if (m_pid > 0 && !m_reaped && ::waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_reaped = true;
      return ERead::kEnded;
    }
    return ERead::kTimeout;
  }
  char buffer[16384];
  // One call takes at most one buffer; anything beyond that stays in the pipe for the next call.
  const ssize_t got = ::read(m_output, buffer, sizeof buffer);
  if (got > 0) {
    output.append(buffer, static_cast<std::size_t>(got));
    return ERead::kData;
  }
  if (got < 0 && (errno == EAGAIN || errno == EINTR)) return ERead::kTimeout;
  return ERead::kEnded;
}

// Checks at least once, even with a timeout of 0, then every 10 ms. ECHILD counts as ended, since
// there is no child left to wait for.
bool CEngineChild::WaitForExit(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (true) {
    int status = 0;
    const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
    if (done == m_pid || (done < 0 && errno == ECHILD)) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Closing the input comes first, as the end of input is the gentlest request to quit. The engine
// then has 200 ms, another 400 ms after SIGTERM, and up to 5000 ms to be collected after SIGKILL.
// A negative process id sends a signal to the whole group.
void CEngineChild::End() {
  if (m_input >= 0) ::close(m_input);
  m_input = -1;
  if (m_pid > 0) {
    if (!m_reaped && !WaitForExit(kQuitWaitMs)) {
      ::kill(-m_pid, SIGTERM);
      if (!WaitForExit(2 * kQuitWaitMs)) {
        ::kill(-m_pid, SIGKILL);
        WaitForExit(5000);
      }
    }
    m_reaped = true;
    // What the engine started itself goes with it.
    if (::kill(-m_pid, SIGTERM) == 0) {
      // The signal above succeeds only while the group still has a member; such leftovers get 50
      // ms before they are killed.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ::kill(-m_pid, SIGKILL);
    }
    m_pid = -1;
  }
  if (m_output >= 0) ::close(m_output);
  m_output = -1;
}

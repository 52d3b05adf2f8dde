/*
 * Checks what saving a game does to the file and the folder around it: the target is replaced
 * whole, and a failed or abandoned save leaves the old file and no extra entries. The fixture
 * gives each test a temporary folder, and WriteTwoLines performs a complete save and returns its
 * codes in an Outcome, after which the tests look at the disk itself. Cases that depend on
 * permission checks run the save in a child process without administrator rights. The test that
 * lowers the process's file size limit restores it before checking its results.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "gameio/pgnwriter.h"
#include "testfiles.h"

namespace tarvolen {
namespace {

class PgnWriterFile : public ::testing::Test {
 protected:
  // Mode 0755 lets the other user that WriteWithoutPrivileges switches to enter the folder and
  // reach the files in it.
  void SetUp() override {
    ASSERT_FALSE(m_folder.empty());
    ::chmod(m_folder.c_str(), 0755);
  }

  std::string PathOf(const std::string& name) const { return m_folder + "/" + name; }

  // Names with a leading dot are included, so a temporary file left by a save shows up here.
  // readdir promises no order, so callers that expect several names must sort both sides before
  // comparing.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    DIR* dir = ::opendir(m_folder.c_str());
    while (dirent* entry = ::readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
  }

  // Members are initialised in the order of their declaration, so m_temp has to stay above
  // m_folder, which asks it for the path.
  test::CTempFolder m_temp;
  std::string m_folder = m_temp.Path();
};

// Writes two lines to path and closes; returns (open code, close code, errno).
struct Outcome {
  // -1 means that the step was not reached: after a failed open, closeCode keeps it. An Outcome
  // left at its defaults therefore cannot pass for a success.
  int openCode = -1;
  int closeCode = -1;
  int error = 0;
};

// The second line gets no EndLine, so the tests also show that Close ends an unfinished last line:
// "new" gives "new\n1-0\n".
Outcome WriteTwoLines(const std::string& path, const std::string& text) {
  Outcome outcome;
  CPgnWriter writer;
  outcome.openCode = writer.OpenFile(path);
  if (outcome.openCode == 0) {
    writer.Write(text);
    writer.EndLine();
    writer.Write("1-0");
    outcome.closeCode = writer.Close();
  }
  outcome.error = writer.LastError();
  return outcome;
}

// Runs the write as an ordinary user: as root the permission checks would
// not apply, so a child process gives up its rights first.
Outcome WriteWithoutPrivileges(const std::function<Outcome()>& write) {
  // An ordinary user is already bound by the permissions, so no child process is needed.
  if (::geteuid() != 0) return write();
  int fds[2];
  if (::pipe(fds) != 0) return {};
  pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    Outcome outcome;
    // The group has to go first: once the user id is given up, the process no longer has the right
    // to change its group.
    if (::setgid(65534) == 0 && ::setuid(65534) == 0) outcome = write();
    // Outcome consists of plain ints, so its bytes can go through the pipe as they are. The child
    // then leaves with _exit, which skips the exit handlers and buffered output inherited from the
    // test program.
    ssize_t written = ::write(fds[1], &outcome, sizeof outcome);
    ::_exit(written == sizeof outcome ? 0 : 1);
  }
  ::close(fds[1]);
  Outcome outcome;
  // The parent has closed its own writing end, so if the child dies without an answer this read
  // returns 0 instead of waiting forever.
  ssize_t got = ::read(fds[0], &outcome, sizeof outcome);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Without a complete answer the default Outcome is returned, and its -1 codes make the caller's
  // checks fail.
  if (got != sizeof outcome) return {};
  return outcome;
}

TEST_F(PgnWriterFile, WritesANewFile) {
  Outcome outcome = WriteTwoLines(PathOf("game.pgn"), "[Event \"?\"]");
  EXPECT_EQ(outcome.openCode, 0);
  EXPECT_EQ(outcome.closeCode, 0);
  EXPECT_EQ(test::ReadFile(PathOf("game.pgn")), "[Event \"?\"]\n1-0\n");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"game.pgn"});
}

TEST_F(PgnWriterFile, ReplacesAnExistingFileAndKeepsItsPermissions) {
  const std::string path = PathOf("game.pgn");
  // The old text is longer than the new one, so a file overwritten in place without being cut
  // would show a remainder.
  test::WriteFile(path, "old text that is longer than the new one\n");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  Outcome outcome = WriteTwoLines(path, "new");
  EXPECT_EQ(outcome.closeCode, 0);
  EXPECT_EQ(test::ReadFile(path), "new\n1-0\n");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask removes the file type bits from st_mode and leaves the permission bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"game.pgn"});
}

TEST_F(PgnWriterFile, ReplacingKeepsTheOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only an administrator can give a file to another user";
  const std::string path = PathOf("game.pgn");
  test::WriteFile(path, "old\n");
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  EXPECT_EQ(WriteTwoLines(path, "new").closeCode, 0);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(test::ReadFile(path), "new\n1-0\n");
}

TEST_F(PgnWriterFile, WritingThroughALinkKeepsTheLink) {
  const std::string real = PathOf("real.pgn");
  const std::string link = PathOf("link.pgn");
  test::WriteFile(real, "old\n");
  ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
  EXPECT_EQ(WriteTwoLines(link, "new").closeCode, 0);
  struct stat info {};
  // lstat describes the link itself where stat would follow it. A save that put a new file at the
  // link's own path would fail here.
  ASSERT_EQ(::lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(test::ReadFile(real), "new\n1-0\n");
}

TEST_F(PgnWriterFile, FailedOpenLeavesEverythingAsItWas) {
  struct Case {
    const char* name;
    std::function<void()> prepare;  // makes the target unwritable
    std::string path;
    bool unprivileged;
    int expectedError;
  };
  const std::string existing = PathOf("game.pgn");
  // In the first case the file itself could be written but the folder takes no new entries. In the
  // second the folder would allow a replacement, yet the file's own read-only mode must be
  // respected.
  const std::vector<Case> cases = {
      {"folder not writable, file writable",
       [&] {
         ::chmod(existing.c_str(), 0666);
         ::chmod(m_folder.c_str(), 0555);
       },
       existing, true, EACCES},
      {"file read-only in a writable folder",
       [&] {
         ::chmod(existing.c_str(), 0444);
         ::chmod(m_folder.c_str(), 0777);
       },
       existing, true, EACCES},
      {"folder missing", [] {}, PathOf("missing/game.pgn"), false, ENOENT},
      {"target is a folder", [&] { ::mkdir(PathOf("folder.pgn").c_str(), 0755); },
       PathOf("folder.pgn"), false, EISDIR},
  };
  for (const Case& c : cases) {
    ::chmod(m_folder.c_str(), 0755);
    // Written anew for each case, after the folder is writable again, so that no case depends on
    // what the one before it did.
    test::WriteFile(existing, "[Event \"kept\"]\n");
    ::chmod(existing.c_str(), 0644);
    c.prepare();
    // Taken after prepare, since that step may add an entry of its own, such as folder.pgn.
    std::vector<std::string> before = FolderEntries();
    auto write = [&] { return WriteTwoLines(c.path, "new"); };
    Outcome outcome = c.unprivileged ? WriteWithoutPrivileges(write) : write();
    ::chmod(m_folder.c_str(), 0755);
    EXPECT_EQ(outcome.openCode, kPgnWriteOpenFailed) << c.name;
    EXPECT_EQ(outcome.error, c.expectedError) << c.name;
    EXPECT_EQ(test::ReadFile(existing), "[Event \"kept\"]\n") << c.name;
    std::vector<std::string> after = FolderEntries();
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before) << c.name;
  }
}

TEST_F(PgnWriterFile, FailedWriteLeavesTheOldFileAndReportsTheError) {
  const std::string path = PathOf("game.pgn");
  test::WriteFile(path, "[Event \"kept\"]\n");
  // A file size limit makes the writes fail after the file was opened.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Exceeding the limit raises SIGXFSZ, which ends the process by default; when it is ignored, the
  // write fails with EFBIG instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered, because an ordinary process could not raise the hard limit
  // again afterwards.
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  CPgnWriter writer;
  int openCode = writer.OpenFile(path);
  // 400 pieces of 20 characters make 8000 bytes, well past the limit of 1000. The failure is
  // looked for in the result of Close.
  for (int i = 0; i < 400; ++i) writer.Write("1. e4 e5 2. Nf3 Nc6 ");
  int closeCode = writer.Close();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(openCode, 0);
  EXPECT_EQ(closeCode, kPgnWriteFailed);
  EXPECT_EQ(writer.LastError(), EFBIG);
  EXPECT_FALSE(writer.LastErrorText().empty());
  EXPECT_EQ(test::ReadFile(path), "[Event \"kept\"]\n");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"game.pgn"});
}

TEST_F(PgnWriterFile, AbandonedWriteLeavesNoTrace) {
  const std::string path = PathOf("game.pgn");
  test::WriteFile(path, "old\n");
  {
    // The inner block makes the writer's destructor run before the folder is checked.
    CPgnWriter writer;
    ASSERT_EQ(writer.OpenFile(path), 0);
    writer.Write("new text");
    writer.EndLine();
  }  // destroyed without Close
  EXPECT_EQ(test::ReadFile(path), "old\n");
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"game.pgn"});
}

// A save removes what earlier saves of the same file left behind when they
// were killed (".NAME.tmpPID-N" of a process that is gone), and nothing else:
// not a save in progress of a live process, not another file's leftovers.
TEST_F(PgnWriterFile, SaveRemovesLeftoversOfDeadSaves) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  // Waiting removes the finished child from the process table. Until then its number would still
  // count as an existing process.
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string dead = std::to_string(child);
  // The parent of the test program serves as a process that is still running.
  const std::string live = std::to_string(::getppid());
  // Each name misses one condition: a live process, another file's name, a letter before the
  // process number, no number after the dash, and no leading dot.
  const std::vector<std::string> kept = {
      ".game.pgn.tmp" + live + "-1", ".other.pgn.tmp" + dead + "-0", ".game.pgn.tmpx" + dead + "-0",
      ".game.pgn.tmp" + dead + "-", "game.pgn.tmp" + dead + "-0",
  };
  const std::vector<std::string> removed = {".game.pgn.tmp" + dead + "-0", ".game.pgn.tmp" + dead + "-17"};
  for (const auto* names : {&kept, &removed}) {
    for (const std::string& name : *names) test::WriteFile(PathOf(name), "[Event \"half\"]\n");
  }
  const std::string path = PathOf("game.pgn");
  const Outcome outcome = WriteTwoLines(path, "[Event \"whole\"]");
  ASSERT_EQ(outcome.closeCode, 0);
  std::vector<std::string> expected = kept;
  expected.push_back("game.pgn");
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> entries = FolderEntries();
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, expected);
}

}  // namespace
}  // namespace tarvolen

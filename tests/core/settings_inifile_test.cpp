/*
 * Checks an INI reader and writer against real files in temporary folders, comparing the values
 * read or the exact bytes left on disk. Reading has to cope with malformed text, and writing has
 * to change one key while the lines around it stay as they were. Objects opened on the same path
 * share one reading of the file and see each other's changes, and writes can be held so that
 * several reach the disk as one replacement. Failures are provoked with a file size limit, missing
 * permissions and paths that are no ordinary files. The tests need Linux, for inotify and
 * /dev/zero.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "settings/inifile.h"
#include "settings/settings.h"
#include "testfiles.h"

using tarvolen::CIniFile;

namespace {

// An empty optional means that the key was not found, which a plain string could not tell from a
// key stored with an empty value.
std::optional<std::string> ReadKey(const CIniFile& file, const std::string& section, const std::string& key) {
  std::string value;
  if (!file.Read(section, key, value)) return std::nullopt;
  return value;
}

TEST(SettingsIniFile, ReadsAwkwardFilesWithoutHarm) {
  struct Row {
    const char* name;
    // A std::string rather than a char pointer, because some rows contain NUL bytes. Those rows
    // pass their length explicitly, and it must be recounted when the bytes change.
    std::string bytes;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
  };
  // Long enough to show that a line is neither cut at a fixed buffer size nor split so that its
  // rest is taken for another line.
  const std::string longValue(300000, 'v');
  // For repeated names the first one wins, and that goes for sections too: in
  // "[A]\n[B]\n[A]\nKey=two" the lookup stops at the first, empty [A] and finds nothing. Blanks
  // around a value are trimmed, and quotes are removed only as a pair, which is how a value can
  // keep its outer blanks.
  const std::vector<Row> rows = {
      {"names match without regard to case", "[general]\nmru files=3\n", "General", "MRU FILES", "3"},
      {"blanks around names and value", "  [ General ]  \n  Key  =  value  \n", "General", "Key", "value"},
      {"missing final newline", "[A]\nKey=last", "A", "Key", "last"},
      {"CR LF line ends", "[A]\r\nKey=crlf\r\nOther=1\r\n", "A", "Key", "crlf"},
      {"CR only file is one junk line", "[A]\rKey=x\r", "A", "Key", std::nullopt},
      {"junk and lines without equals", "[A]\nnonsense\n===\n=novalue\nKey=found\n", "A", "Key", "found"},
      {"comment line", "[A]\n;Key=commented\nKey=real\n", "A", "Key", "real"},
      {"key before any section", "Key=orphan\n[A]\n", "A", "Key", std::nullopt},
      {"unclosed section header is junk", "[A\nKey=x\n", "A", "Key", std::nullopt},
      {"first of duplicate sections", "[A]\nKey=one\n[B]\n[a]\nKey=two\n", "A", "Key", "one"},
      {"key only in a duplicate section", "[A]\n[B]\n[A]\nKey=two\n", "A", "Key", std::nullopt},
      {"first of duplicate keys", "[A]\nkey=one\nKEY=two\n", "A", "Key", "one"},
      {"enclosing quotes are removed", "[A]\nKey=\"  spaced  \"\n", "A", "Key", "  spaced  "},
      {"a lone quote stays", "[A]\nKey=1.00\"\n", "A", "Key", "1.00\""},
      {"equals inside the value", "[A]\nKey=a=b\n", "A", "Key", "a=b"},
      {"NUL and 8-bit bytes", std::string("[A]\nKey=a\0b\xff\n", 12), "A", "Key", std::string("a\0b\xff", 4)},
      {"binary junk around", std::string("\x01\x02\xfe\0\n[A]\n\0\0\nKey=ok\n\x7f", 20), "A", "Key", "ok"},
      {"very long line", "[A]\nKey=" + longValue + "\nNext=1\n", "A", "Next", "1"},
      {"very long value kept by the file", "[A]\nKey=" + longValue + "\n", "A", "Key", longValue},
      {"empty file", "", "A", "Key", std::nullopt},
      {"missing section", "[B]\nKey=1\n", "A", "Key", std::nullopt},
  };
  for (const Row& row : rows) {
    // A new folder for each row gives each file its own path, so no reading is shared between
    // rows.
    tarvolen::test::CTempFolder folder;
    tarvolen::test::WriteFile(folder.Path("t.ini"), row.bytes);
    CIniFile file(folder.Path("t.ini"));
    EXPECT_EQ(ReadKey(file, row.section, row.key), row.expected) << row.name;
  }
}

TEST(SettingsIniFile, MissingFileReadsNothingAndFirstWriteCreatesFolders) {
  tarvolen::test::CTempFolder folder;
  // Neither of the two folders exists yet; the write has to make both before it can make the file.
  const std::string path = folder.Path() + "/config/tarvolen/TARVOLEN.INI";
  CIniFile file(path);
  EXPECT_EQ(ReadKey(file, "A", "Key"), std::nullopt);
  EXPECT_EQ(file.Write("A", "Key", "v"), CIniFile::kOk);
  EXPECT_EQ(tarvolen::test::ReadFile(path), "[A]\nKey=v\n");
}

TEST(SettingsIniFile, WriteKeepsEverythingElseInPlace) {
  struct Row {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  };
  // Comments, junk, an unknown key, odd spacing and unsorted sections are mixed here because a
  // writer that rebuilt the file from parsed values would lose them.
  const std::string original =
      "; comment at the top\n"
      "junk line\n"
      "[Zeta]\n"
      "Unknown=keep me\n"
      "\n"
      "[General]\n"
      "Custom = spaced value \n"
      "MRU FILES=4\n"
      "; trailing comment\n"
      "[Alpha]\n"
      "X=1\n";
  // A new key goes after the last key of its section and not at the section's end, so New=n lands
  // before the trailing comment. A new section is set off by a blank line. A value is cut at its
  // first line end, as the rest would otherwise be read back as lines of its own, here a whole
  // [Injected] section. " pad " gets quotes because reading would trim it.
  const std::vector<Row> rows = {
      {"replace a value, keeping the key's spelling", original, "GENERAL", "mru files", "9",
       "; comment at the top\njunk line\n[Zeta]\nUnknown=keep me\n\n[General]\nCustom = spaced value \n"
       "MRU FILES=9\n; trailing comment\n[Alpha]\nX=1\n"},
      {"new key goes after the section's last key", original, "General", "New", "n",
       "; comment at the top\njunk line\n[Zeta]\nUnknown=keep me\n\n[General]\nCustom = spaced value \n"
       "MRU FILES=4\nNew=n\n; trailing comment\n[Alpha]\nX=1\n"},
      {"new section goes at the end", original, "Omega", "K", "v", original + "\n[Omega]\nK=v\n"},
      {"CR LF file keeps its line ends", "[A]\r\nK=1\r\n", "A", "L", "2", "[A]\r\nK=1\r\nL=2\r\n"},
      {"missing final newline is completed", "[A]\nK=1", "A", "K", "2", "[A]\nK=2\n"},
      {"value with line ends is cut", "[A]\n", "A", "K", "one\r\n[Injected]\nX=1", "[A]\nK=one\n"},
      {"values changed by reading are quoted", "[A]\n", "A", "K", " pad ", "[A]\nK=\" pad \"\n"},
  };
  for (const Row& row : rows) {
    tarvolen::test::CTempFolder folder;
    tarvolen::test::WriteFile(folder.Path("t.ini"), row.before);
    CIniFile file(folder.Path("t.ini"));
    EXPECT_EQ(file.Write(row.section, row.key, row.value), CIniFile::kOk) << row.name;
    EXPECT_EQ(tarvolen::test::ReadFile(folder.Path("t.ini")), row.after) << row.name;
  }
}

TEST(SettingsIniFile, NamesThatCannotBeStoredAreRefused) {
  tarvolen::test::CTempFolder folder;
  CIniFile file(folder.Path("t.ini"));
  // Each of these names would be read back as something else: a bracket ends the section name
  // early, an equals sign ends the key, a leading bracket or semicolon turns the line into a
  // header or comment, a line end splits it, and a leading blank is trimmed away.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"Sec]tion", "Key"}, {"", "Key"}, {"Section", ""}, {"Section", "K=ey"},
      {"Section", "[Key"}, {"Section", ";Key"}, {"Sec\ntion", "Key"}, {"Section", " Key"},
  };
  for (const auto& [section, key] : rows) {
    EXPECT_EQ(file.Write(section, key, "v"), CIniFile::kBadName) << section << "/" << key;
  }
  // The names are checked before anything touches the disk.
  EXPECT_FALSE(std::filesystem::exists(folder.Path("t.ini")));
}

TEST(SettingsIniFile, EmptySectionRemovesItsKeysAndDuplicatesOnly) {
  tarvolen::test::CTempFolder folder;
  tarvolen::test::WriteFile(folder.Path("t.ini"),
                          "[A]\nK=1\n[CustomTags]\nTagCount=2\n; note\nTag0=x\n[B]\nK=2\n[customtags]\nTag1=y\n");
  CIniFile file(folder.Path("t.ini"));
  EXPECT_EQ(file.EmptySection("CUSTOMTAGS"), CIniFile::kOk);
  // The first section keeps its header and so its place in the file, but loses its keys and the
  // note among them. The later duplicate goes entirely, header included; Tag1 would otherwise stay
  // in the file.
  EXPECT_EQ(tarvolen::test::ReadFile(folder.Path("t.ini")), "[A]\nK=1\n[CustomTags]\n[B]\nK=2\n");
  EXPECT_EQ(file.Write("CustomTags", "TagCount", "0"), CIniFile::kOk);
  // The new key goes under the header that was kept, not into a new section at the end.
  EXPECT_EQ(tarvolen::test::ReadFile(folder.Path("t.ini")), "[A]\nK=1\n[CustomTags]\nTagCount=0\n[B]\nK=2\n");
  EXPECT_EQ(file.Sections(), (std::vector<std::string>{"A", "CustomTags", "B"}));
}

TEST(SettingsIniFile, RemoveKey) {
  tarvolen::test::CTempFolder folder;
  tarvolen::test::WriteFile(folder.Path("t.ini"), "[A]\nK=1\nL=2\n[B]\nK=3\n");
  CIniFile file(folder.Path("t.ini"));
  EXPECT_EQ(file.Remove("a", "k"), CIniFile::kOk);
  // Removing a key that is not there counts as success and changes nothing.
  EXPECT_EQ(file.Remove("a", "absent"), CIniFile::kOk);
  EXPECT_EQ(tarvolen::test::ReadFile(folder.Path("t.ini")), "[A]\nL=2\n[B]\nK=3\n");
}

TEST(SettingsIniFile, EveryReaderSeesTheLastWrite) {
  tarvolen::test::CTempFolder folder;
  const std::string path = folder.Path("t.ini");
  CIniFile first(path);
  CIniFile second(path);
  // This read makes the second object take in the missing file, so the next one proves that it
  // does not cling to that state.
  EXPECT_EQ(ReadKey(second, "A", "K"), std::nullopt);
  ASSERT_EQ(first.Write("A", "K", "1"), CIniFile::kOk);
  EXPECT_EQ(ReadKey(second, "A", "K"), "1");
  ASSERT_EQ(second.Write("A", "K", "2"), CIniFile::kOk);
  EXPECT_EQ(ReadKey(first, "A", "K"), "2");
  // Another program rewrites the file in place with the same size.
  tarvolen::test::WriteFile(path, "[A]\nK=3\n");
  // Old and new text are both 8 bytes long, so comparing sizes alone would miss the change.
  EXPECT_EQ(ReadKey(first, "A", "K"), "3");
  std::filesystem::remove(path);
  // Once the file is gone, the values read earlier must go as well.
  EXPECT_EQ(ReadKey(first, "A", "K"), std::nullopt);
}

TEST(SettingsIniFile, LeftoverTemporaryFileIsIgnored) {
  tarvolen::test::CTempFolder folder;
  const std::string path = folder.Path("TARVOLEN.INI");
  tarvolen::test::WriteFile(path, "[A]\nK=good\n");
  // Looks like the remains of an interrupted write, with the value broken off in the middle. It
  // must be neither read nor tidied away.
  tarvolen::test::WriteFile(path + ".Xq91zT", "[A]\nK=half wri");
  CIniFile file(path);
  EXPECT_EQ(ReadKey(file, "A", "K"), "good");
  EXPECT_EQ(file.Write("A", "L", "1"), CIniFile::kOk);
  EXPECT_EQ(tarvolen::test::ReadFile(path), "[A]\nK=good\nL=1\n");
  // Our own write leaves nothing behind but the file and the stray one.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator gives its entries in no fixed order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"TARVOLEN.INI", "TARVOLEN.INI.Xq91zT"}));
}

TEST(SettingsIniFile, FailedWriteLeavesTheOldFileIntact) {
  tarvolen::test::CTempFolder folder;
  const std::string path = folder.Path("TARVOLEN.INI");
  const std::string original = "[A]\nK=old\n[B]\nKeep=1\n";
  tarvolen::test::WriteFile(path, original);
  CIniFile file(path);

  // A file size limit stands in for a full disk: the temporary file cannot
  // be written completely.
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process. With the signal ignored, a write past the limit fails
  // with an error that the code under test can handle.
  void (*savedHandler)(int) = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = saved;
  // Only the soft limit is lowered, so the saved value can be put back without special rights. The
  // limit holds for the whole process, which is why nothing else is written until then.
  limited.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  // The value of 100000 bytes far exceeds the 4096 allowed. The result is kept in a variable so
  // that limit and handler are restored before the checks run.
  const int result = file.Write("A", "K", std::string(100000, 'n'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, savedHandler);

  EXPECT_EQ(result, CIniFile::kWriteFailed);
  EXPECT_EQ(tarvolen::test::ReadFile(path), original);
  // The value that failed to reach the disk must not linger in memory either.
  EXPECT_EQ(ReadKey(file, "A", "K"), "old");
  // One entry means that the partly written temporary file was removed.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()),
            1);

  // A folder that cannot be made: its parent is a file.
  CIniFile nowhere(path + "/sub/TARVOLEN.INI");
  EXPECT_EQ(nowhere.Write("A", "K", "v"), CIniFile::kWriteFailed);
  EXPECT_EQ(ReadKey(nowhere, "A", "K"), std::nullopt);

  // The settings layer does not report it and goes on reading the old value.
  tarvolen::CSettings settings(path);
  EXPECT_EQ(settings.GetText("B", "Keep"), "1");
}

TEST(SettingsIniFile, WriteThroughSymbolicLinkUpdatesTheTarget) {
  tarvolen::test::CTempFolder folder;
  const std::string target = folder.Path("real.ini");
  const std::string link = folder.Path("TARVOLEN.INI");
  tarvolen::test::WriteFile(target, "[A]\nK=1\n");
  std::filesystem::create_symlink(target, link);
  CIniFile file(link);
  EXPECT_EQ(file.Write("A", "K", "2"), CIniFile::kOk);
  // A finished write is a file moved into place. Moving it onto the link's own name would turn the
  // link into a plain file and leave the target at its old value, so the link has to be followed
  // first.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(tarvolen::test::ReadFile(target), "[A]\nK=2\n");
}

TEST(SettingsIniFile, WriteKeepsTheFilePermissions) {
  tarvolen::test::CTempFolder folder;
  const std::string path = folder.Path("t.ini");
  tarvolen::test::WriteFile(path, "[A]\n");
  // The write puts a new file in place of the old one, so the mode survives only if it is carried
  // over. 0640 is chosen as a mode that new files do not usually get.
  std::filesystem::permissions(path, std::filesystem::perms(0640));
  CIniFile file(path);
  ASSERT_EQ(file.Write("A", "K", "1"), CIniFile::kOk);
  EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all, std::filesystem::perms(0640));
}

// Files pieced together at random from INI fragments and stray bytes: a
// write of one key must read back, and every other key must keep its value.
TEST(SettingsIniFile, RandomFilesKeepTheirOtherKeysAcrossAWrite) {
  // The line feed is listed three times so that it is drawn more often; with fewer line ends most
  // pieces would run together into junk lines.
  const std::vector<std::string> pieces = {
      "[A]", "[a]", "[B]", " [ b ] ", "[", "]", "K=1", "k = 2", "L=3", "K", "=", "=x", ";K=9", "\"q\"",
      " ", "\t", "\n", "\n", "\n", "\r\n", "\r", std::string(1, '\0'), "\xff", "\x80", "K=\" sp \"",
  };
  const std::vector<std::pair<std::string, std::string>> probes = {
      {"A", "K"}, {"A", "L"}, {"B", "K"}, {"B", "L"}, {"C", "K"},
  };
  // A fixed seed makes a failing round come up again on the next run with the same standard
  // library.
  std::mt19937 random(20261215);
  tarvolen::test::CTempFolder folder;
  const std::string path = folder.Path("t.ini");
  for (int round = 0; round < 120; ++round) {
    std::string text;
    const int count = std::uniform_int_distribution<int>(0, 40)(random);
    for (int i = 0; i < count; ++i) {
      text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
    }
    tarvolen::test::WriteFile(path, text);
    CIniFile file(path);
    std::vector<std::optional<std::string>> before;
    // The expected values come from the reader itself. The test therefore does not judge how odd
    // text is parsed, only that a write leaves that reading unchanged for the other keys.
    for (const auto& [section, key] : probes) before.push_back(ReadKey(file, section, key));

    const auto& target = probes[std::uniform_int_distribution<std::size_t>(0, probes.size() - 1)(random)];
    const std::string value = "v" + std::to_string(round);
    ASSERT_EQ(file.Write(target.first, target.second, value), CIniFile::kOk) << round;
    for (std::size_t i = 0; i < probes.size(); ++i) {
      // Pairs are compared by exact spelling, which suffices because the probes differ in more
      // than case.
      const bool written = probes[i] == target;
      EXPECT_EQ(ReadKey(file, probes[i].first, probes[i].second), written ? value : before[i])
          << "round " << round << " probe " << probes[i].first << "/" << probes[i].second;
    }
  }
}

// A settings file or folder without write permission is never written,
// even by the superuser (who could), and says why; the file keeps its bytes
// and its mode.
TEST(SettingsIniFile, ReadOnlyFileOrFolderIsNeverWritten) {
  tarvolen::test::CTempFolder folder;
  const std::string path = folder.Path("TARVOLEN.INI");
  tarvolen::test::WriteFile(path, "[A]\nK=old\n");
  ::chmod(path.c_str(), 0444);
  CIniFile file(path);
  // The reason is an errno value and can be asked for before any write is tried. Replacing a file
  // needs rights on its folder only, so a read-only file has to be checked for explicitly.
  EXPECT_EQ(file.WriteError(), EACCES);
  EXPECT_EQ(file.Write("A", "K", "new"), CIniFile::kWriteFailed);
  EXPECT_EQ(file.Write("B", "L", "1"), CIniFile::kWriteFailed);
  EXPECT_EQ(tarvolen::test::ReadFile(path), "[A]\nK=old\n");
  EXPECT_EQ(ReadKey(file, "A", "K"), "old");
  struct stat info;
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask removes the file type bits and leaves the permission bits.
  EXPECT_EQ(info.st_mode & 07777, 0444u);

  // A folder that may not be written: nothing is made in it.
  const std::string shut = folder.Path("shut");
  std::filesystem::create_directory(shut);
  ::chmod(shut.c_str(), 0555);
  // The second path needs a folder that does not exist, so here it is making the folder that is
  // refused.
  for (const std::string& name : {shut + "/TARVOLEN.INI", shut + "/sub/TARVOLEN.INI"}) {
    SCOPED_TRACE(name);
    CIniFile inside(name);
    EXPECT_EQ(inside.WriteError(), EACCES);
    EXPECT_EQ(inside.Write("A", "K", "v"), CIniFile::kWriteFailed);
  }
  EXPECT_TRUE(std::filesystem::is_empty(shut));

  // A writable file says nothing.
  const std::string open = folder.Path("open.ini");
  // The file does not exist yet; a folder that allows creating it is enough.
  EXPECT_EQ(CIniFile(open).WriteError(), 0);
  tarvolen::test::WriteFile(open, "[A]\n");
  EXPECT_EQ(CIniFile(open).WriteError(), 0);
}

// Counts the events of one kind on a file while the action runs.
int CountFileEvents(const std::string& path, std::uint32_t mask, const std::function<void()>& action) {
  // Without IN_NONBLOCK the read loop below would wait forever once the queued events are used up;
  // with it, read returns -1 and the loop ends.
  const int watcher = ::inotify_init1(IN_NONBLOCK);
  // No caller expects -1, so a failed setup shows up as a failed test.
  if (watcher < 0) return -1;
  ::inotify_add_watch(watcher, path.c_str(), mask);
  action();
  int count = 0;
  // The bytes are read as inotify_event records, so the buffer needs the alignment of that type.
  alignas(inotify_event) char buffer[4096];
  for (ssize_t got; (got = ::read(watcher, buffer, sizeof buffer)) > 0;) {
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->mask & mask) ++count;
      // Records vary in length: when a folder is watched, the name of the file follows the fixed
      // part and len counts its bytes. Stepping by the fixed size alone would land inside a name.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  ::close(watcher);
  return count;
}

// Every reader of one path shares one reading of the file; writes held
// together reach the disk once, when the last hold ends, and are seen by
// every reader before that.
TEST(SettingsIniFile, ReadOnceAndHeldWritesWriteOnce) {
  tarvolen::test::CTempFolder folder;
  const std::string path = folder.Path("TARVOLEN.INI");
  tarvolen::test::WriteFile(path, "[A]\nK=1\n[B]\nK=2\n");
  const int opens = CountFileEvents(path, IN_OPEN, [&] {
    // The objects are made inside the action so that an open by a constructor would be counted
    // too. They live side by side, and the settings object shares the same reading.
    CIniFile first(path);
    CIniFile second(path);
    tarvolen::CSettings third(path);
    EXPECT_EQ(ReadKey(first, "A", "K"), "1");
    EXPECT_EQ(ReadKey(second, "B", "K"), "2");
    EXPECT_EQ(third.GetInt("A", "K", 0), 1);
    EXPECT_EQ(ReadKey(first, "B", "K"), "2");
  });
  EXPECT_EQ(opens, 1);

  CIniFile writer(path);
  CIniFile reader(path);
  // The folder is watched rather than the file, because a finished write arrives as a new file
  // moved into it. One such event stands for one write to the disk.
  const int writes = CountFileEvents(folder.Path(), IN_MOVED_TO, [&] {
    writer.HoldWrites();
    // Holds add up over the objects of one path, so each needs its own release.
    reader.HoldWrites();
    EXPECT_EQ(writer.Write("A", "K", "10"), CIniFile::kOk);
    EXPECT_EQ(writer.Write("C", "K", "30"), CIniFile::kOk);
    EXPECT_EQ(reader.Remove("B", "K"), CIniFile::kOk);
    EXPECT_EQ(ReadKey(reader, "A", "K"), "10");
    EXPECT_EQ(ReadKey(reader, "B", "K"), std::nullopt);
    EXPECT_EQ(writer.ReleaseWrites(), CIniFile::kOk);
    // The first release writes nothing, since the other object still holds. ReadFile looks at the
    // disk, where the old text must still be.
    EXPECT_EQ(tarvolen::test::ReadFile(path), "[A]\nK=1\n[B]\nK=2\n");
    EXPECT_EQ(reader.ReleaseWrites(), CIniFile::kOk);
  });
  EXPECT_EQ(writes, 1);
  // Removing the last key leaves the [B] header in place, and the new section follows after a
  // blank line.
  EXPECT_EQ(tarvolen::test::ReadFile(path), "[A]\nK=10\n[B]\n\n[C]\nK=30\n");
  // Without a hold each write goes straight to the disk.
  EXPECT_EQ(CountFileEvents(folder.Path(), IN_MOVED_TO, [&] { writer.Write("A", "K", "11"); }), 1);
  EXPECT_EQ(ReadKey(CIniFile(path), "A", "K"), "11");
}

}  // namespace

namespace tarvolen {
namespace {

// A device or a folder named as the settings file is read as no settings
// and never written over; reading it ends at once.
TEST(SettingsIniFile, AFileThatIsNoSettingsFileIsRefused) {
  // /dev/zero never reports an end, so code that reads until the end of the file would hang here
  // or run out of memory.
  for (const std::string path : {"/dev/zero", "/tmp"}) {
    SCOPED_TRACE(path);
    CIniFile file(path);
    std::string value;
    EXPECT_FALSE(file.Read("Section", "Key", value));
    EXPECT_NE(file.Write("Section", "Key", "value"), 0);
  }
  // For a user with the rights to do so, a write that moves a new file into place would have
  // replaced the device with a plain file.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/zero"));
}

}  // namespace
}  // namespace tarvolen

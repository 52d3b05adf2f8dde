#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarvolen {

// An INI file of sections ("[Name]") holding "key=value" lines, read and
// written one key at a time. Section and key names match without regard to
// case (ASCII letters only, so 8-bit names stay stable). Lines the reader
// does not understand, unknown sections and keys, comments and their order
// all survive a write unchanged.
//
// Every call sees the file as it is on disk: the parsed text is kept only
// while the file's identity, size and modification time stay the same, and
// it is shared by every CIniFile of the same path, so a large file is read
// once however many windows read their settings from it.
// A write goes to a temporary file in the same folder which then replaces
// the old file, so a crash or a full disk never leaves a half-written file.
// A file or folder that may not be written (no write permission, or no
// write bit at all, which even the superuser respects here) is never
// written.
class CIniFile {
 public:
  enum Result {
    kOk = 0,
    kBadName = 1,     // a section or key name that cannot be stored
    kWriteFailed = 2  // folder, temporary file or rename failed; file untouched
  };

  explicit CIniFile(std::string path);

  const std::string& Path() const { return m_path; }

  // The system error number when the file is there but was refused or could
  // not be read whole (it is then read as empty and never written over); 0
  // when it was read or is absent.
  int ReadError() const;

  // The system error number why a write would be refused (EACCES, EROFS
  // ...): the file, or the folder that would hold it, may not be written.
  // 0 when a write may go ahead.
  int WriteError() const;

  // While held, writes change what Read sees but reach the disk only when
  // the last hold of the file (by any CIniFile of its path) is released,
  // in one write: several settings stored together cost one rewrite.
  void HoldWrites();
  // The result of the one write, kOk when nothing was pending.
  int ReleaseWrites();

  // Finds the value of the first matching key in the first matching
  // section. False (value untouched) when the file, section or key is
  // missing.
  bool Read(const std::string& section, const std::string& key, std::string& value) const;

  // Sets one key, adding the section and key at the end when missing.
  // Carriage returns and line feeds cannot be stored: the value is cut at
  // the first one.
  int Write(const std::string& section, const std::string& key, const std::string& value);

  // Removes one key; kOk also when it was not there.
  int Remove(const std::string& section, const std::string& key);

  // Removes every key of the section (and every other section of the same
  // name); the first header line stays, so rewritten keys land where the
  // section was.
  int EmptySection(const std::string& section);

  // Empties the section, then writes the keys in order, as one change of
  // the file (a list is never left half written).
  int WriteSection(const std::string& section,
                   const std::vector<std::pair<std::string, std::string>>& keys);

  // Sets several keys of one section as one change of the file.
  int WriteKeys(const std::string& section,
                const std::vector<std::pair<std::string, std::string>>& keys);

  // The names of the sections, in file order (first spelling of each).
  std::vector<std::string> Sections() const;

 private:
  struct Line {
    std::string raw;      // as in the file, without the line feed
    int kind = 0;         // kOther, kSection or kKey
    std::string name;     // section or key name, trimmed
    std::string value;    // key lines: the value as stored
  };
  struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t mtimeSec = 0;
    std::int64_t mtimeNsec = 0;
    bool operator==(const FileStamp&) const = default;
  };
  struct Parsed {
    std::vector<Line> lines;
    bool crlf = false;               // new lines follow the file's style
    bool missingFinalNewline = false;
  };

  struct Shared;
  class CLock;

  static FileStamp Stamp(const std::string& path);
  static Parsed Parse(const std::string& text);
  static std::string Serialize(const Parsed& parsed);

  // Reads the file when it changed since the last look. Caller holds the
  // shared state's lock.
  const Parsed& Current() const;
  // The value of the first matching key of the first matching section.
  const std::string* Find(const std::string& section, const std::string& key) const;
  static bool EmptyIn(Parsed& parsed, const std::string& section);
  static void SetIn(Parsed& parsed, const std::string& section, const std::string& key,
                    const std::string& value);
  int Commit(Parsed parsed);
  int WriteToDisk();

  std::string m_path;
  // The parsed file, shared by every CIniFile of this path.
  std::shared_ptr<Shared> m_shared;
};

}  // namespace tarvolen

#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tarvolen {

// What a game is written with.
constexpr int kPgnModeOwn = 0;       // everything this program keeps about a game
constexpr int kPgnModeStandard = 1;  // plain PGN: comments, glyphs, variations
constexpr int kPgnModeReduced = 2;   // the seven-tag roster and the main line

// Result codes of the writer; 0 is success. The system error number of the
// failure is kept in LastError().
constexpr int kPgnWriteOpenFailed = 1;
constexpr int kPgnWriteFailed = 2;

// The line writer: breaks text into lines of at most 79 characters (a single
// longer word excepted) and hands each finished line to a file or to a text
// in memory.
//
// A file is never written in place: the lines go to a temporary file in the
// target's folder, which Close() renames over the target, so that a failed
// write leaves an existing file as it was.
class CPgnWriter {
 public:
  static constexpr int kLineWidth = 80;

  CPgnWriter();
  ~CPgnWriter();
  CPgnWriter(const CPgnWriter&) = delete;
  CPgnWriter& operator=(const CPgnWriter&) = delete;

  // Starts writing to the file at path. Returns 0, or kPgnWriteOpenFailed
  // with LastError() set when the file cannot be written.
  int OpenFile(const std::string& path);
  // Starts writing into an empty memory text.
  void OpenMemory();
  // Set (the default): lines end with LF; clear: with CR LF.
  void SetLfOnly(bool lfOnly) { m_lfOnly = lfOnly; }

  // Places text into lines, breaking at spaces.
  void Write(std::string_view text);
  // Finishes the current line, even an empty one.
  void EndLine();
  // Ends a non-empty line, then writes one empty line.
  void StartMovetext();
  // Finishes the current line and hands it over unbroken, then ends it: for
  // lines whose meaning depends on staying whole (tag pairs, "%" lines,
  // diagram lines).
  void WriteWholeLine(std::string_view text);
  // Finishes a non-empty line. For a file, moves the written text into place.
  // Returns 0, or kPgnWriteFailed with LastError() set when anything failed
  // since the file was opened; the target is then left untouched.
  int Close();
  // Drops a file being written without touching the target.
  void Abandon();

  int LineLength() const { return m_lineLength; }
  // The memory text written so far.
  const std::string& Text() const { return m_text; }
  std::string TakeText();
  // System error number of the last failed open or write; 0 when none.
  int LastError() const { return m_lastError; }
  // The system's text for LastError().
  std::string LastErrorText() const;

 private:
  void PutLine(std::string_view line);
  void PlaceWord(std::string_view word);
  void RecordError(int error);

  char m_line[kLineWidth];
  int m_lineLength = 0;
  bool m_lfOnly = true;
  bool m_toFile = false;
  std::FILE* m_file = nullptr;
  std::string m_targetPath;
  std::string m_tempPath;
  std::string m_text;
  int m_lastError = 0;
  bool m_writeFailed = false;
};

// A tag pair line's text: [Name "value"], with each double quote and
// backslash of the value escaped unless it already stands escaped.
std::string TagPairText(std::string_view name, std::string_view value);

}  // namespace tarvolen

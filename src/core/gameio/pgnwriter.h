#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/diagramtext.h"

namespace tarvolen {

class CGameHeader;
class CGameRecord;
class CNagTable;
class CNotation;
class CPosition;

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

  // --- Games ---

  // Letters and marks of move text; the PGN form always uses the English
  // piece letters. Without one, the default letters are used.
  void SetNotation(const CNotation* notation) { m_notation = notation; }
  // Texts of numeric glyphs in the text form; without a table they are left
  // out.
  void SetNagTable(const CNagTable* table) { m_nagTable = table; }
  // The characters of text diagrams; the default mapping until set.
  void SetDiagramText(const CDiagramText& diagram) { m_diagram = diagram; }
  // Recorded as the own side tag: the board is shown reversed.
  void SetBoardReversed(bool reversed) { m_boardReversed = reversed; }

  // Writes the game as PGN in the given mode to the file at path, or into
  // memory (Text()) when path is empty. Completes the header as it goes:
  // the seven-tag roster's empty values become "?" ("????.??.??" for the
  // date) and, unless the mode is reduced, the own tags, the ply count and
  // Setup and FEN are brought up to date. Returns 0, kPgnWriteOpenFailed
  // (nothing written) or kPgnWriteFailed (an existing file kept as it was).
  int WriteGame(CGameHeader& header, const CGameRecord& record, const std::string& path, int mode);

  // The game as readable text in memory, lines ending with CR LF: the
  // heading lines as given (already expanded against the header), then the
  // moves with the configured piece letters, glyph texts, comments, stamps
  // and text diagrams, and the result.
  std::string WriteGameAsText(const CGameHeader& header, const CGameRecord& record,
                              const std::vector<std::string>& heading);

  int LineLength() const { return m_lineLength; }
  // The memory text written so far.
  const std::string& Text() const { return m_text; }
  std::string TakeText();
  // System error number of the last failed open or write; 0 when none.
  int LastError() const { return m_lastError; }
  // The system's text for LastError().
  std::string LastErrorText() const;

 private:
  void ClearLine();
  void PutLine(std::string_view line);
  void PlaceWord(std::string_view word);
  void RecordError(int error);

  void WriteTags(CGameHeader& header, const CGameRecord& record, int mode);
  void WriteMovetext(const CGameHeader& header, const CGameRecord& record, int mode, bool textForm);
  void WriteMove(const CPosition& position, int mode, bool textForm, bool* needNumber);
  std::string MovePiece(const CPosition& position, int mode, bool textForm) const;
  void WriteEscapeLines(const CPosition& position);
  void WriteTextDiagram(const CPosition& position);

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
  const CNotation* m_notation = nullptr;
  const CNagTable* m_nagTable = nullptr;
  CDiagramText m_diagram;
  bool m_boardReversed = false;
};

// A tag pair line's text: [Name "value"], with a backslash before each
// double quote and backslash of the value.
std::string TagPairText(std::string_view name, std::string_view value);

}  // namespace tarvolen

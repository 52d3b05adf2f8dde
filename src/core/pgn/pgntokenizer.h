#pragma once

#include <cstdint>
#include <memory>
#include <cstdio>
#include <string>
#include <string_view>

namespace tarvolen {

// Token kinds of PGN text. The move kinds have the numbers of the SAN
// reader's move token kinds, which resolve them.
enum class PgnTokenKind : int {
  kEnd = 0,
  kPawnMove = 1,
  kPawnCapture = 2,
  kPawnPromotion = 3,
  kPawnCapturePromotion = 4,
  kPieceMove = 5,
  kPieceCapture = 6,
  kPieceMoveDisambiguated = 7,
  kPieceCaptureDisambiguated = 8,
  kCastleLong = 9,
  kCastleShort = 10,
  kTagPair = 11,
  kGlyphNumber = 12,
  kVariationStart = 13,
  kVariationEnd = 14,
  kSuffixGlyph = 15,
  kBraceComment = 16,
  kUnknownWord = 17,
  kMoveNumber = 18,
  kLineComment = 19,
  kEscapeLine = 20,
  kDot = 21,
  kCheckMark = 22,
  kEvaluation = 23,
  kResult = 98,
  kMalformedMove = 99,
};

// True for the ten move kinds, pawn move to short castling.
inline bool IsMoveToken(PgnTokenKind kind) {
  return kind >= PgnTokenKind::kPawnMove && kind <= PgnTokenKind::kCastleShort;
}

// Splits PGN text, read from a file at any byte offset or from a text in
// memory, into tokens, keeping the byte offset of each. Files are read in
// pieces and never whole: 16,384 bytes after an open or a seek, growing to
// 262,144 while the reading goes on straight through. Every token is read whole however
// long it is; only the text kept of it is capped.
class CPgnTokenizer {
 public:
  static constexpr size_t kBufferSize = 16384;
  // Reading a library from end to end, fewer and larger reads cost the
  // system less; one game read after a seek costs no more than before.
  static constexpr size_t kLargestRead = 262144;
  // Longest token text kept; brace comments may be one character longer.
  static constexpr size_t kMaxToken = 16383;
  static constexpr size_t kMaxComment = 16384;

  CPgnTokenizer() = default;
  ~CPgnTokenizer();
  CPgnTokenizer(const CPgnTokenizer&) = delete;
  CPgnTokenizer& operator=(const CPgnTokenizer&) = delete;

  // Opens a file for reading from offset 0. False when it cannot be opened
  // or measured; LastError() then holds the system error number.
  bool Open(const std::string& path);
  // Reads from a text instead; only its first 16,384 characters are used.
  void SetText(std::string_view text);
  // Continues reading a file at an absolute offset. False for a text source
  // or when the seek fails. An offset within the bytes already read is
  // reached without reading them again.
  bool Seek(std::uint64_t offset);

  // Reads the next token and returns its kind (PgnTokenKind::kEnd when none is left).
  PgnTokenKind Next();
  // As Next(), passing over the move numbers and dots before the token,
  // which say nothing but that a token came: skipped grows by their count.
  PgnTokenKind NextPastMoveNumbers(int& skipped);
  // Makes the next call of Next() return the current token again, so that
  // the tag that ends one game can start the next one.
  void PushBack() { m_pushedBack = true; }

  const std::string& Text() const {
    if (m_textInBuffer) {
      m_text.assign(m_bufferText);
      m_textInBuffer = false;
    }
    return m_text;
  }
  // The same text, without copying one read straight from the buffer; good
  // until the next call of Next().
  std::string_view TextView() const { return m_textInBuffer ? m_bufferText : std::string_view(m_text); }
  std::uint64_t Start() const { return m_tokenStart; }
  std::uint32_t Length() const { return static_cast<std::uint32_t>(TextView().size()); }
  PgnTokenKind Kind() const { return m_kind; }

  const std::string& Path() const { return m_path; }
  bool IsTextSource() const { return m_textSource; }
  std::uint64_t FileSize() const { return m_fileSize; }
  // Absolute offset of the next unread character.
  std::uint64_t Offset() const { return m_offset; }
  int LastError() const { return m_lastError; }
  // Share of the file consumed so far, 0 to 100 (0 when the size is unknown).
  int Percent() const;

  // The source between two offsets with each LF turned into a space and
  // each CR dropped, as the game record keeps text it could not read.
  std::string ReadSpan(std::uint64_t from, std::uint64_t to) const;

  // Name and value of a tag pair token: the name runs from after "[" and
  // any spaces to the next space; the value lies between the first double
  // quote and the next one that is not escaped. The escapes \" and \\ are
  // undone (other backslashes stay), so that values written back with
  // escapes read in unchanged. A value cut off without its closing quote
  // runs to the end of the token, less a final "]".
  static void SplitTagPair(std::string_view token, std::string* name, std::string* value);
  // The same without copies: name and value are views into the token, but
  // for a value that needed its escapes undone or lost its closing quote,
  // which is built in unescaped and viewed there. A null value is not read.
  static void ViewTagPair(std::string_view token, std::string_view& name, std::string_view* value,
                          std::string& unescaped);

 private:
  int Peek();
  void Take();
  bool Refill();
  void CloseFile();
  void Append(int c, size_t limit);

  struct CStreamCursor;
  // Reads the token at start, before being the character before it, when
  // it lies whole in the buffer; kEnd, having read nothing, otherwise.
  PgnTokenKind ReadWithinBuffer(const unsigned char* start, int before);
  void TakeCommentText(const unsigned char* begin, const unsigned char* end);
  // Next() for any token: across refills, and those that depend on the line.
  PgnTokenKind NextTheCarefulWay();
  PgnTokenKind ReadPieceMove();
  PgnTokenKind ReadPawnMove();
  PgnTokenKind ReadCastling(char letter);
  PgnTokenKind ReadUnknownWord();
  PgnTokenKind ReadBraceComment();
  PgnTokenKind ReadToLineEnd();
  PgnTokenKind ReadEvaluation();

  std::string m_path;
  std::FILE* m_file = nullptr;
  std::uint64_t m_fileSize = 0;
  std::uint64_t m_offset = 0;
  std::unique_ptr<unsigned char[]> m_buffer;  // kLargestRead bytes once a file is opened
  // How much the next refill asks for.
  size_t m_readSize = kBufferSize;
  // Where reading last started, by an open or a seek.
  std::uint64_t m_refillBase = 0;
  // The bytes being read: m_buffer for a file, the text itself for a text.
  const unsigned char* m_data = nullptr;
  size_t m_bufferPos = 0;
  size_t m_bufferCount = 0;
  bool m_textSource = false;
  std::string m_sourceText;  // the text source as given, for ReadSpan
  // The token's text, or, while m_textInBuffer, m_bufferText: most tokens
  // lie whole in the buffer and are copied only when asked for.
  mutable std::string m_text;
  mutable bool m_textInBuffer = false;
  std::string_view m_bufferText;
  std::uint64_t m_tokenStart = 0;
  PgnTokenKind m_kind = PgnTokenKind::kEnd;
  int m_lastError = 0;
  int m_prevChar = -1;  // last character consumed, -1 at the start of a source
  bool m_pushedBack = false;
};

}  // namespace tarvolen

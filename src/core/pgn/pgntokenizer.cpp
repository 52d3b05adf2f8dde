#include "pgn/pgntokenizer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/regularfile.h"

namespace tarvolen {
namespace {

bool IsWhite(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsFile(int c) { return c >= 'a' && c <= 'h'; }
bool IsRank(int c) { return c >= '1' && c <= '8'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsPieceLetter(int c) { return c == 'B' || c == 'K' || c == 'N' || c == 'Q' || c == 'R'; }
bool IsPromotionLetter(int c) { return c == 'B' || c == 'N' || c == 'Q' || c == 'R'; }
bool IsBracket(int c) { return c == '(' || c == ')' || c == '{' || c == '}'; }
bool EndsWord(int c) { return c < 0 || IsWhite(c) || IsBracket(c); }

// A UTF-8 byte-order mark at the very start of a source is not PGN text;
// left in place it would glue itself to the first tag and hide it.
bool StartsWithByteOrderMark(const unsigned char* bytes, size_t count) {
  return count >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
}

// Reads a token straight from the bytes of the buffer while it lasts; a
// token that runs into the buffer's end is read again the slow way, across
// the refill.
struct CBufferCursor {
  const unsigned char* at;
  const unsigned char* end;
  bool ranOut = false;

  int Peek() {
    if (at < end) return *at;
    ranOut = true;
    return -1;
  }
  void Take(int) { ++at; }
};

// Whether an LF or a CR is among count bytes.
bool HasLineEnd(const unsigned char* bytes, size_t count) {
#if defined(__SSE2__)
  if (count >= 16) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const auto lineEndIn = [&](const unsigned char* at) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      return _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, lf), _mm_cmpeq_epi8(chunk, cr))) != 0;
    };
    // Sixteen bytes at a time, the last sixteen overlapping the ones before.
    for (size_t at = 0; at + 16 < count; at += 16) {
      if (lineEndIn(bytes + at)) return true;
    }
    return lineEndIn(bytes + count - 16);
  }
#endif
  for (size_t i = 0; i < count; ++i) {
    if (bytes[i] == '\n' || bytes[i] == '\r') return true;
  }
  return false;
}

// The rest of a piece move after its letter.
template <typename Cursor>
PgnTokenKind ScanPieceMove(Cursor& in) {
  int files = 0, ranks = 0;
  bool capture = false;
  for (int c = in.Peek();; c = in.Peek()) {
    if (c == 'x') {
      capture = true;
    } else if (IsFile(c)) {
      ++files;
    } else if (IsRank(c)) {
      ++ranks;
    } else {
      break;
    }
    in.Take(c);
  }
  const bool disambiguated = files > 1 || ranks > 1;
  if (disambiguated) return capture ? PgnTokenKind::kPieceCaptureDisambiguated : PgnTokenKind::kPieceMoveDisambiguated;
  return capture ? PgnTokenKind::kPieceCapture : PgnTokenKind::kPieceMove;
}

#if defined(__SSE2__)
// The squares' letters and digits and the capture marks among the sixteen
// bytes at `at`, a bit for each byte, and the run of them from the first.
struct CMoveBytes {
  unsigned files;
  unsigned ranks;
  unsigned takes;
  unsigned run;  // 0xFFFF when all sixteen are
  int length;

  explicit CMoveBytes(const unsigned char* at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i seven = _mm_set1_epi8(7);
    const __m128i fromA = _mm_sub_epi8(bytes, _mm_set1_epi8('a'));
    const __m128i fromOne = _mm_sub_epi8(bytes, _mm_set1_epi8('1'));
    const __m128i file = _mm_cmpeq_epi8(_mm_min_epu8(fromA, seven), fromA);
    const __m128i rank = _mm_cmpeq_epi8(_mm_min_epu8(fromOne, seven), fromOne);
    const __m128i take = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('x'));
    const unsigned all = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(file, rank), take)));
    length = __builtin_ctz(~all);
    run = (1u << length) - 1;
    files = static_cast<unsigned>(_mm_movemask_epi8(file)) & run;
    ranks = static_cast<unsigned>(_mm_movemask_epi8(rank)) & run;
    takes = static_cast<unsigned>(_mm_movemask_epi8(take)) & run;
  }
};

inline bool MoreThanOne(unsigned bits) { return (bits & (bits - 1)) != 0; }

// ScanPieceMove without a branch for each byte, when sixteen bytes can be
// read at `at` and the move is shorter: false, having read nothing, otherwise.
inline bool ScanPieceMoveAtOnce(const unsigned char*& at, PgnTokenKind& kind) {
  const CMoveBytes move(at);
  if (move.length >= 16) return false;
  at += move.length;
  const bool capture = move.takes != 0;
  if (MoreThanOne(move.files) || MoreThanOne(move.ranks)) {
    kind = capture ? PgnTokenKind::kPieceCaptureDisambiguated : PgnTokenKind::kPieceMoveDisambiguated;
  } else {
    kind = capture ? PgnTokenKind::kPieceCapture : PgnTokenKind::kPieceMove;
  }
  return true;
}

// ScanPawnMove the same way, for a move without promotion: false, having
// read nothing, when "=" or a promotion letter follows the squares.
inline bool ScanPawnMoveAtOnce(const unsigned char*& at, PgnTokenKind& kind) {
  const CMoveBytes move(at);
  if (move.length >= 16 || at[move.length] == '=' || IsPromotionLetter(at[move.length])) return false;
  at += move.length;
  // More than two files, or a rank after the second file, is malformed.
  const unsigned second = move.files & (move.files - 1);
  if (MoreThanOne(second) || (second != 0 && (move.ranks >> __builtin_ctz(second)) != 0)) {
    kind = PgnTokenKind::kMalformedMove;
  } else {
    kind = move.takes != 0 ? PgnTokenKind::kPawnCapture : PgnTokenKind::kPawnMove;
  }
  return true;
}
#else
inline bool ScanPieceMoveAtOnce(const unsigned char*&, PgnTokenKind&) { return false; }
inline bool ScanPawnMoveAtOnce(const unsigned char*&, PgnTokenKind&) { return false; }
#endif

// The rest of a pawn move after its file letter.
template <typename Cursor>
PgnTokenKind ScanPawnMove(Cursor& in) {
  // Counted after the first character.
  int files = 0, equals = 0, promotions = 0;
  bool capture = false, malformed = false, afterEquals = false;
  for (int c = in.Peek();; c = in.Peek()) {
    if (afterEquals) {
      if (!IsPromotionLetter(c)) break;
      afterEquals = false;
      if (++promotions > 1) malformed = true;
    } else if (c == 'x') {
      capture = true;
    } else if (c == '=') {
      if (++equals > 1) malformed = true;
      afterEquals = true;
    } else if (IsFile(c)) {
      if (++files > 2) malformed = true;
    } else if (IsRank(c)) {
      if (files >= 2) malformed = true;
    } else if (IsPromotionLetter(c)) {
      if (++promotions > 1) malformed = true;
    } else {
      break;
    }
    in.Take(c);
  }
  if (malformed) return PgnTokenKind::kMalformedMove;
  if (capture) return equals ? PgnTokenKind::kPawnCapturePromotion : PgnTokenKind::kPawnCapture;
  return equals ? PgnTokenKind::kPawnPromotion : PgnTokenKind::kPawnMove;
}

// The rest of a move number or of a result such as 1-0 or 1/2-1/2 after its
// first digit.
template <typename Cursor>
PgnTokenKind ScanNumber(Cursor& in) {
  int c = in.Peek();
  const bool result = c == '-' || c == '/';
  for (; IsDigit(c) || (result && (c == '-' || c == '/')); c = in.Peek()) in.Take(c);
  return result ? PgnTokenKind::kResult : PgnTokenKind::kMoveNumber;
}

}  // namespace

// Reads through the tokenizer, refilling its buffer, keeping what it takes.
struct CPgnTokenizer::CStreamCursor {
  CPgnTokenizer& tokenizer;

  int Peek() { return tokenizer.Peek(); }
  void Take(int c) {
    tokenizer.Take();
    tokenizer.Append(c, kMaxToken);
  }
};

CPgnTokenizer::~CPgnTokenizer() { CloseFile(); }

void CPgnTokenizer::CloseFile() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
}

bool CPgnTokenizer::Open(const std::string& path) {
  CloseFile();
  m_path = path;
  m_textSource = false;
  m_sourceText.clear();
  m_fileSize = 0;
  m_offset = 0;
  m_bufferPos = m_bufferCount = 0;
  m_prevChar = -1;
  m_text.clear();
  m_textInBuffer = false;
  m_tokenStart = 0;
  m_kind = PgnTokenKind::kEnd;
  m_lastError = 0;
  m_pushedBack = false;
  if (!m_buffer) m_buffer = std::make_unique_for_overwrite<unsigned char[]>(kLargestRead);
  m_data = m_buffer.get();
  m_readSize = kBufferSize;
  m_refillBase = 0;
  m_file = OpenRegularFile(path, m_lastError);
  if (!m_file) return false;
  struct stat status {};
  if (::fstat(fileno(m_file), &status) != 0) {
    m_lastError = errno ? errno : EIO;
    CloseFile();
    return false;
  }
  m_fileSize = static_cast<std::uint64_t>(status.st_size);
  return true;
}

void CPgnTokenizer::SetText(std::string_view text) {
  CloseFile();
  m_path.clear();
  m_textSource = true;
  m_sourceText.assign(text.substr(0, kBufferSize));
  m_fileSize = 0;
  m_offset = 0;
  m_refillBase = 0;
  m_prevChar = -1;
  m_text.clear();
  m_textInBuffer = false;
  m_tokenStart = 0;
  m_kind = PgnTokenKind::kEnd;
  m_lastError = 0;
  m_pushedBack = false;
  m_bufferCount = m_sourceText.size();
  m_data = reinterpret_cast<const unsigned char*>(m_sourceText.data());
  m_bufferPos = 0;
  if (StartsWithByteOrderMark(m_data, m_bufferCount)) {
    m_bufferPos = 3;
    m_offset = 3;
  }
}

bool CPgnTokenizer::Seek(std::uint64_t offset) {
  if (m_textSource || m_path.empty()) return false;
  // Offset 0 goes through the file, where a byte order mark is passed over.
  const std::uint64_t bufferStart = m_offset - m_bufferPos;
  if (offset > 0 && m_data == m_buffer.get() && offset >= bufferStart && offset - bufferStart < m_bufferCount) {
    m_bufferPos = static_cast<size_t>(offset - bufferStart);
    m_offset = offset;
    m_refillBase = offset;
    m_prevChar = -1;
    m_pushedBack = false;
    return true;
  }
  if (!m_file) {
    m_file = OpenRegularFile(m_path, m_lastError);
    if (!m_file) return false;
  }
  m_data = m_buffer.get();
  m_readSize = kBufferSize;
  if (offset > static_cast<std::uint64_t>(INT64_MAX) || ::fseeko(m_file, static_cast<off_t>(offset), SEEK_SET) != 0) {
    m_lastError = errno ? errno : EIO;
    return false;
  }
  m_offset = offset;
  m_refillBase = offset;
  m_bufferPos = m_bufferCount = 0;
  m_prevChar = -1;
  m_pushedBack = false;
  return true;
}

bool CPgnTokenizer::Refill() {
  if (m_textSource || !m_file) return false;
  const size_t count = std::fread(m_buffer.get(), 1, m_readSize, m_file);
  m_bufferPos = 0;
  m_bufferCount = count;
  if (count < m_readSize) CloseFile();
  m_readSize = std::min(m_readSize * 2, kLargestRead);
  if (m_offset == 0 && StartsWithByteOrderMark(m_buffer.get(), count)) {
    m_bufferPos = 3;
    m_offset = 3;
  }
  return m_bufferPos < m_bufferCount;
}

int CPgnTokenizer::Peek() {
  if (m_bufferPos >= m_bufferCount && !Refill()) return -1;
  return m_data[m_bufferPos];
}

void CPgnTokenizer::Take() {
  m_prevChar = m_data[m_bufferPos++];
  ++m_offset;
}

void CPgnTokenizer::Append(int c, size_t limit) {
  if (m_text.size() < limit) m_text.push_back(static_cast<char>(c));
}

int CPgnTokenizer::Percent() const {
  if (m_fileSize == 0) return 0;
  return static_cast<int>(m_offset >= m_fileSize ? 100 : m_offset * 100 / m_fileSize);
}

// The token that starts at start, when it ends inside the buffer and needs
// no look at the line it is on; kEnd, having changed nothing, otherwise.
// before is the character before start.
#if defined(__GNUC__)
// Inside Next(): a call for each token costs as much as reading a move.
__attribute__((always_inline))
#endif
inline PgnTokenKind CPgnTokenizer::ReadWithinBuffer(const unsigned char* start, int before) {
  const unsigned char* const end = m_data + m_bufferCount;
  CBufferCursor in{start + 1, end};
  PgnTokenKind kind;
  const int first = *start;
  const bool sixteenMore = end - in.at >= 16;
  if (IsPieceLetter(first)) {
    if (!sixteenMore || !ScanPieceMoveAtOnce(in.at, kind)) kind = ScanPieceMove(in);
  } else if (IsFile(first)) {
    if (!sixteenMore || !ScanPawnMoveAtOnce(in.at, kind)) kind = ScanPawnMove(in);
  } else if (first >= '1' && first <= '9') {
    kind = ScanNumber(in);
  } else if (first == '.') {
    kind = PgnTokenKind::kDot;
  } else if (first == '[' || first == '{') {
    const unsigned char close = first == '[' ? ']' : '}';
    const void* found = std::memchr(start + 1, close, static_cast<size_t>(end - start - 1));
    if (!found) return PgnTokenKind::kEnd;
    in.at = static_cast<const unsigned char*>(found) + 1;
    kind = first == '[' ? PgnTokenKind::kTagPair : PgnTokenKind::kBraceComment;
  } else if (first == '#' || (first == '+' && before >= 0 && !IsWhite(before))) {
    for (int c = in.Peek(); c == '+' || c == '#'; c = in.Peek()) in.Take(c);
    kind = PgnTokenKind::kCheckMark;
  } else if (first == '*') {
    kind = PgnTokenKind::kResult;
  } else if (first == '(' || first == ')') {
    kind = first == '(' ? PgnTokenKind::kVariationStart : PgnTokenKind::kVariationEnd;
  } else if (first == 'O') {
    // As ReadCastling reads letters: a repeated character or too many of
    // either make a malformed move.
    int letters = 1, dashes = 0, last = first;
    bool broken = false;
    for (int c = in.Peek(); c == 'O' || c == '-'; c = in.Peek()) {
      if (c == last) broken = true;
      if (c == 'O') {
        ++letters;
      } else {
        ++dashes;
      }
      if (letters > 3 || dashes > 2) broken = true;
      in.Take(c);
      last = c;
    }
    kind = broken ? PgnTokenKind::kMalformedMove
                  : letters == 3 ? PgnTokenKind::kCastleLong : PgnTokenKind::kCastleShort;
  } else if (first == '!' || first == '?') {
    for (int c = in.Peek(); c == '!' || c == '?'; c = in.Peek()) in.Take(c);
    kind = PgnTokenKind::kSuffixGlyph;
  } else if (first == '$') {
    for (int c = in.Peek(); IsDigit(c); c = in.Peek()) in.Take(c);
    kind = PgnTokenKind::kGlyphNumber;
  } else {
    return PgnTokenKind::kEnd;
  }
  if (in.ranOut) return PgnTokenKind::kEnd;
  const size_t length = static_cast<size_t>(in.at - start);
  // What is kept of a token too long to keep whole is cut the careful way.
  if (length > kMaxToken) return PgnTokenKind::kEnd;
  if (kind == PgnTokenKind::kBraceComment) {
    TakeCommentText(start + 1, in.at - 1);
  } else {
    m_bufferText = std::string_view(reinterpret_cast<const char*>(start), length);
    m_textInBuffer = true;
  }
  const size_t taken = static_cast<size_t>(in.at - (m_data + m_bufferPos));
  m_tokenStart = m_offset + static_cast<size_t>(start - (m_data + m_bufferPos));
  m_bufferPos += taken;
  m_offset += taken;
  m_prevChar = in.at[-1];
  return m_kind = kind;
}

// A comment's text without its braces; each line end is one space, a CR
// LF pair too. A comment on one line is left where it lies in the buffer.
void CPgnTokenizer::TakeCommentText(const unsigned char* begin, const unsigned char* end) {
  const size_t count = static_cast<size_t>(end - begin);
  if (!HasLineEnd(begin, count)) {
    m_bufferText = std::string_view(reinterpret_cast<const char*>(begin), count);
    m_textInBuffer = true;
    return;
  }
  m_textInBuffer = false;
  m_text.assign(reinterpret_cast<const char*>(begin), count);
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = m_text[i];
    if (c == '\r' && i + 1 < count && m_text[i + 1] == '\n') continue;
    m_text[kept++] = c == '\r' || c == '\n' ? ' ' : c;
  }
  m_text.resize(kept);
}

PgnTokenKind CPgnTokenizer::Next() {
  if (m_pushedBack) {
    m_pushedBack = false;
    return m_kind;
  }
  // Most tokens lie whole in the buffer after a blank or two: they are read
  // here without a call; anything else goes the careful way from the start.
  const unsigned char* const end = m_data + m_bufferCount;
  const unsigned char* const from = m_data + m_bufferPos;
  const unsigned char* start = from;
  while (start < end && IsWhite(*start)) ++start;
  if (start < end) {
    const int before = start != from ? start[-1] : m_prevChar;
    const PgnTokenKind kind = ReadWithinBuffer(start, before);
    if (kind != PgnTokenKind::kEnd) return kind;
  }
  return NextTheCarefulWay();
}

PgnTokenKind CPgnTokenizer::NextPastMoveNumbers(int& skipped) {
  if (m_pushedBack) return Next();
  // Only what lies whole in the buffer; the careful way reads anything
  // else, from the first byte not passed over here.
  const unsigned char* const from = m_data + m_bufferPos;
  const unsigned char* const end = m_data + m_bufferCount;
  const unsigned char* at = from;
  for (;;) {
    while (at < end && IsWhite(*at)) ++at;
    if (at >= end) break;
    const unsigned char* after = at + 1;
    if (*at == '.') {
      ++skipped;
      at = after;
      continue;
    }
    if (*at >= '1' && *at <= '9') {
      // A digit followed by "-" or "/" begins a result.
      if (after < end && *after != '-' && *after != '/') {
        while (after < end && IsDigit(*after)) ++after;
        if (after < end) {
          ++skipped;
          at = after;
          continue;
        }
      }
    }
    const PgnTokenKind kind = ReadWithinBuffer(at, at != from ? at[-1] : m_prevChar);
    if (kind != PgnTokenKind::kEnd) return kind;
    break;
  }
  if (at != from) {
    m_offset += static_cast<size_t>(at - from);
    m_bufferPos += static_cast<size_t>(at - from);
    m_prevChar = at[-1];
  }
  return NextTheCarefulWay();
}

PgnTokenKind CPgnTokenizer::NextTheCarefulWay() {
  m_text.clear();
  m_textInBuffer = false;
  int c = -1;
  for (;;) {
    // The blanks before the token, a buffer at a time.
    const unsigned char* at = m_data + m_bufferPos;
    const unsigned char* end = m_data + m_bufferCount;
    const unsigned char* blank = at;
    while (blank < end && IsWhite(*blank)) ++blank;
    if (blank != at) {
      m_prevChar = blank[-1];
      m_offset += static_cast<size_t>(blank - at);
      m_bufferPos += static_cast<size_t>(blank - at);
    }
    if (blank < end) {
      c = *blank;
      break;
    }
    if (!Refill()) break;
  }
  m_tokenStart = m_offset;
  if (c < 0) return m_kind = PgnTokenKind::kEnd;

  if (const PgnTokenKind kind = ReadWithinBuffer(m_data + m_bufferPos, m_prevChar); kind != PgnTokenKind::kEnd) {
    return kind;
  }
  // A "%" where a refill of kBufferSize bytes would begin counts as at a
  // line start, as it always has: the game list's scan agrees, and so do
  // the index files it made.
  const bool atBufferEdge = (m_offset - m_refillBase) % kBufferSize == 0;
  const bool atLineStart = m_prevChar < 0 || m_prevChar == '\n' || m_prevChar == '\r' || atBufferEdge;
  const int before = m_prevChar;
  Take();
  Append(c, kMaxToken);

  if (c == '.') return m_kind = PgnTokenKind::kDot;
  if (IsPieceLetter(c)) return m_kind = ReadPieceMove();
  if (IsFile(c)) return m_kind = ReadPawnMove();
  if (c >= '1' && c <= '9') {
    CStreamCursor in{*this};
    return m_kind = ScanNumber(in);
  }
  if (c == '*') return m_kind = PgnTokenKind::kResult;
  if (c == '[') {
    while ((c = Peek()) >= 0) {
      Take();
      Append(c, kMaxToken);
      if (c == ']') break;
    }
    return m_kind = PgnTokenKind::kTagPair;
  }
  if (c == 'O') return m_kind = ReadCastling('O');
  if (c == '{') return m_kind = ReadBraceComment();
  if (c == '!' || c == '?') {
    for (c = Peek(); c == '!' || c == '?'; c = Peek()) {
      Take();
      Append(c, kMaxToken);
    }
    return m_kind = PgnTokenKind::kSuffixGlyph;
  }
  if (c == '(') return m_kind = PgnTokenKind::kVariationStart;
  if (c == ')') return m_kind = PgnTokenKind::kVariationEnd;
  if (c == '0') return m_kind = ReadCastling('0');
  if (c == '$') {
    for (c = Peek(); IsDigit(c); c = Peek()) {
      Take();
      Append(c, kMaxToken);
    }
    return m_kind = PgnTokenKind::kGlyphNumber;
  }
  if (c == '%' && atLineStart) {
    ReadToLineEnd();
    return m_kind = PgnTokenKind::kEscapeLine;
  }
  if (c == ';') {
    ReadToLineEnd();
    return m_kind = PgnTokenKind::kLineComment;
  }
  if (c == '#' || (c == '+' && before >= 0 && !IsWhite(before))) {
    for (c = Peek(); c == '+' || c == '#'; c = Peek()) {
      Take();
      Append(c, kMaxToken);
    }
    return m_kind = PgnTokenKind::kCheckMark;
  }
  if (c == '+' || c == '-' || c == '=') return m_kind = ReadEvaluation();
  return m_kind = ReadUnknownWord();
}

PgnTokenKind CPgnTokenizer::ReadPieceMove() {
  CStreamCursor in{*this};
  return ScanPieceMove(in);
}

PgnTokenKind CPgnTokenizer::ReadPawnMove() {
  CStreamCursor in{*this};
  return ScanPawnMove(in);
}

// "O-O", "O-O-O", and the same written with zeros. A zero form that breaks
// the pattern or runs into any other character is an unknown word as a
// whole, which makes the result "0-1" one.
PgnTokenKind CPgnTokenizer::ReadCastling(char letter) {
  const bool zeros = letter == '0';
  int letters = 1, dashes = 0;
  int last = letter;
  bool broken = false;
  for (int c = Peek();; c = Peek()) {
    if (c == letter) {
      if (last == letter) broken = true;
      ++letters;
    } else if (c == '-') {
      if (last == '-') broken = true;
      ++dashes;
    } else {
      break;
    }
    if (letters > 3 || dashes > 2) broken = true;
    if (zeros && broken) return ReadUnknownWord();
    Take();
    Append(c, kMaxToken);
    last = c;
  }
  if (zeros) {
    const int c = Peek();
    if (IsBracket(c)) return PgnTokenKind::kUnknownWord;
    if (!EndsWord(c)) return ReadUnknownWord();
  }
  if (broken) return PgnTokenKind::kMalformedMove;
  return letters == 3 ? PgnTokenKind::kCastleLong : PgnTokenKind::kCastleShort;
}

PgnTokenKind CPgnTokenizer::ReadUnknownWord() {
  for (int c = Peek(); !EndsWord(c); c = Peek()) {
    Take();
    Append(c, kMaxToken);
  }
  return PgnTokenKind::kUnknownWord;
}

PgnTokenKind CPgnTokenizer::ReadEvaluation() {
  int c = Peek();
  for (; c == '+' || c == '-' || c == '=' || c == '/' || c == '\\'; c = Peek()) {
    Take();
    Append(c, kMaxToken);
  }
  if (c < 0 || IsWhite(c) || IsBracket(c)) return PgnTokenKind::kEvaluation;
  return ReadUnknownWord();
}

PgnTokenKind CPgnTokenizer::ReadBraceComment() {
  m_text.clear();
  m_textInBuffer = false;
  // The comment is read to its "}" however long it is; only what is kept
  // of it is capped, so that its tail is never taken for moves.
  for (int c = Peek(); c >= 0; c = Peek()) {
    Take();
    if (c == '}') break;
    if (c == '\r') {
      // A CR of a CR LF pair is dropped; a CR alone still ends a line.
      if (Peek() != '\n') Append(' ', kMaxComment);
    } else if (c == '\n') {
      Append(' ', kMaxComment);
    } else {
      Append(c, kMaxComment);
    }
  }
  return PgnTokenKind::kBraceComment;
}

// Escape lines and line comments end at LF or at CR, so that files with
// CR-only line ends do not run one line into the rest of the file. What
// lies beyond the longest token on the same line is dropped with it.
PgnTokenKind CPgnTokenizer::ReadToLineEnd() {
  for (int c = Peek(); c >= 0 && c != '\n' && c != '\r'; c = Peek()) {
    Take();
    Append(c, kMaxToken);
  }
  return PgnTokenKind::kEnd;
}

std::string CPgnTokenizer::ReadSpan(std::uint64_t from, std::uint64_t to) const {
  std::string span;
  if (to <= from) return span;
  auto keep = [&span](char c) {
    if (c == '\n') {
      span.push_back(' ');
    } else if (c != '\r') {
      span.push_back(c);
    }
  };
  if (m_textSource) {
    for (std::uint64_t i = from; i < to && i < m_sourceText.size(); ++i) keep(m_sourceText[i]);
    return span;
  }
  std::FILE* file = std::fopen(m_path.c_str(), "rb");
  if (!file) return span;
  if (from <= static_cast<std::uint64_t>(INT64_MAX) && ::fseeko(file, static_cast<off_t>(from), SEEK_SET) == 0) {
    char chunk[4096];
    std::uint64_t left = to - from;
    while (left > 0) {
      const size_t want = left < sizeof chunk ? left : sizeof chunk;
      const size_t got = std::fread(chunk, 1, want, file);
      for (size_t i = 0; i < got; ++i) keep(chunk[i]);
      left -= got;
      if (got < want) break;
    }
  }
  std::fclose(file);
  return span;
}

void CPgnTokenizer::SplitTagPair(std::string_view token, std::string* name, std::string* value) {
  std::string_view nameView, valueView;
  std::string unescaped;
  ViewTagPair(token, nameView, value ? &valueView : nullptr, unescaped);
  if (name) name->assign(nameView);
  if (value) value->assign(valueView);
}

void CPgnTokenizer::ViewTagPair(std::string_view token, std::string_view& name, std::string_view* value,
                                std::string& unescaped) {
  size_t i = !token.empty() && token[0] == '[' ? 1 : 0;
  while (i < token.size() && token[i] == ' ') ++i;
  size_t nameEnd = token.find(' ', i);
  if (nameEnd == std::string_view::npos) {
    nameEnd = token.size();
    if (nameEnd > i && token[nameEnd - 1] == ']') --nameEnd;
  }
  // Views made directly: the offsets lie within the token, and substr's
  // range check kept it from being inlined.
  name = std::string_view(token.data() + i, nameEnd - i);
  if (!value) return;
  *value = {};
  const size_t quote = token.find('"');
  if (quote == std::string_view::npos) return;
  // Most values hold no escape and have their closing quote: seen in place.
  const size_t close = token.find('"', quote + 1);
  if (close != std::string_view::npos) {
    const std::string_view whole(token.data() + quote + 1, close - quote - 1);
    if (whole.find('\\') == std::string_view::npos) {
      *value = whole;
      return;
    }
  }
  unescaped.clear();
  bool closed = false;
  // Plain runs are taken whole; only a quote or a backslash stops them.
  for (size_t j = quote + 1; j < token.size();) {
    size_t stop = j;
    while (stop < token.size() && token[stop] != '"' && token[stop] != '\\') ++stop;
    unescaped.append(token.substr(j, stop - j));
    if (stop == token.size()) break;
    if (token[stop] == '"') {
      closed = true;
      break;
    }
    if (stop + 1 < token.size() && (token[stop + 1] == '"' || token[stop + 1] == '\\')) {
      unescaped.push_back(token[stop + 1]);
      j = stop + 2;
    } else {
      unescaped.push_back('\\');
      j = stop + 1;
    }
  }
  if (!closed && !unescaped.empty() && unescaped.back() == ']' && token.back() == ']') unescaped.pop_back();
  *value = unescaped;
}

}  // namespace tarvolen

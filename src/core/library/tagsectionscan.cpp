#include "library/tagsectionscan.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "library/gamelist.h"
#include "library/progressbar.h"
#include "library/taglexer.h"

namespace tarvolen {
namespace {

// Comments up to this long are passed over without a call.
constexpr size_t kShortComment = 64;

// Bytes kept ahead of any token the scan classifies, so that a token never
// runs past the end of the buffer.
constexpr size_t kLook = CTagLexer::kLookAhead + 64;

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;
inline uint64_t HasByte(uint64_t word, unsigned char value) {
  const uint64_t x = word ^ (kOnes * value);
  return (x - kOnes) & ~x & kHighs;
}
inline bool IsSpecial(unsigned char c) { return c == '[' || c == '{' || c == ';' || c == '%'; }

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ && defined(__GNUC__)
constexpr bool kWordAtATime = true;
inline size_t FirstByte(uint64_t hits) { return static_cast<size_t>(__builtin_ctzll(hits)) >> 3; }
#else
constexpr bool kWordAtATime = false;
inline size_t FirstByte(uint64_t) { return 0; }
#endif

// The first byte equal to c in [p, end), or end. Tag names and values are
// short: a word at a time beats a call.
inline const unsigned char* FindByte(const unsigned char* p, const unsigned char* end, unsigned char c) {
  if (kWordAtATime) {
    for (; p + 8 <= end; p += 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      // The lowest flagged byte is always a true match.
      if (const uint64_t hits = HasByte(word, c)) return p + FirstByte(hits);
    }
  }
  while (p < end && *p != c) ++p;
  return p;
}

// A tag name of up to eight bytes as one word, each byte's case bit set:
// exact for comparing with names made of letters only.
constexpr uint64_t NameKey(const char* name, size_t length) {
  uint64_t key = 0;
  for (size_t i = 0; i < length; ++i) key |= uint64_t(static_cast<unsigned char>(name[i]) | 0x20) << (8 * i);
  return key;
}
constexpr uint64_t Key(std::string_view name) { return NameKey(name.data(), name.size()); }

// The ten tags of a game list, matched without regard to case, from the
// name's first eight bytes as a little-endian word (bytes beyond the name
// are masked off).
inline int TagFieldOf(uint64_t word, size_t length) {
  if (length < 3 || length > 8) return -1;
  const uint64_t mask = length == 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * length)) - 1;
  const uint64_t key = (word | 0x2020202020202020ull) & mask;
  switch (length) {
    case 3:
      return key == Key("eco") ? kFieldEco : -1;
    case 4:
      return key == Key("site") ? kFieldSite : key == Key("date") ? kFieldDate : -1;
    case 5:
      return key == Key("event")   ? kFieldEvent
             : key == Key("round") ? kFieldRound
             : key == Key("white") ? kFieldWhite
             : key == Key("black") ? kFieldBlack
                                   : -1;
    case 6:
      return key == Key("result") ? kFieldResult : -1;
    case 7:
      return key == Key("opening") ? kFieldOpening : -1;
    default:
      return key == Key("plycount") ? kFieldPlyCount : -1;
  }
}

int TagField(const unsigned char* name, size_t length) {
  if (length < 3 || length > 8) return -1;
  uint64_t word = 0;
  for (size_t i = 0; i < length; ++i) word |= uint64_t(name[i]) << (8 * i);
  return TagFieldOf(word, length);
}

#if defined(__SSE2__) && defined(__GNUC__)
constexpr size_t kShortTag = 32;
// Bit i set where p[i] == c, for the 32 bytes loaded as low and high.
inline uint32_t Matches(__m128i low, __m128i high, char c) {
  const __m128i needle = _mm_set1_epi8(c);
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, needle))) |
         static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, needle))) << 16;
}
// Bits from `from` up; none for 32.
inline uint32_t Above(unsigned from) { return from >= 32 ? 0 : ~uint32_t(0) << from; }
#endif

}  // namespace

CTagSectionScan::CTagSectionScan(CGameList& list, std::FILE* file, const unsigned char* text, size_t textSize,
                                 uint64_t totalSize, uint32_t fileIndex, uint64_t start, int before, size_t readBlock)
    : m_list(list),
      m_file(file),
      m_data(text),
      m_base(start),
      m_before(before),
      m_totalSize(totalSize),
      m_fileIndex(fileIndex) {
  if (m_file) {
    m_buffer.resize(readBlock == 0 ? kDefaultReadBlock : std::max(readBlock, kMinReadBlock));
    m_data = m_buffer.data();
    std::setvbuf(m_file, nullptr, _IONBF, 0);
    Refill(0);
  } else {
    m_end = textSize;
    m_eof = true;
  }
  // A UTF-8 byte-order mark is not PGN text; the first token follows it as
  // if it began the input.
  if (start > 0) {
    m_firstToken = UINT64_MAX;
  } else if (m_end >= 3 && m_data[0] == 0xEF && m_data[1] == 0xBB && m_data[2] == 0xBF) {
    m_pos = m_firstToken = 3;
  }
}

size_t CTagSectionScan::Refill(size_t keep) {
  if (!m_file) return 0;
  StoreValues(m_valueEnd);
  if (keep > 0) {
    m_before = m_buffer[keep - 1];
    std::memmove(m_buffer.data(), m_buffer.data() + keep, m_end - keep);
    m_end -= keep;
    m_base += keep;
    m_pos -= keep < m_pos ? keep : m_pos;
  }
  if (!m_eof) {
    const size_t want = m_buffer.size() - m_end;
    const size_t got = std::fread(m_buffer.data() + m_end, 1, want, m_file);
    m_end += got;
    if (got < want) m_eof = true;
  }
  m_data = m_buffer.data();
  return keep;
}

bool CTagSectionScan::NeedMore() const { return !m_eof && m_end - m_pos < kLook; }

int CTagSectionScan::Run(const std::atomic<bool>& cancel, CProgressBar* bar, int limit, uint64_t stopAt) {
  m_bar = bar;
  m_limit = limit;
  if (m_bar && !m_started) m_bar->SetPosition(0);
  m_started = true;
  m_stoppedAt = kNoStop;
  while (!m_stop && !cancel.load(std::memory_order_relaxed) &&
         !(m_abandon && m_abandon->load(std::memory_order_relaxed))) {
    if (!SkipWhite()) break;
    if (Offset(m_pos) >= stopAt) {
      m_stoppedAt = Offset(m_pos);
      break;
    }
    if (m_pending && !SkipToTag()) break;
    if (Offset(m_pos) >= stopAt) {
      m_stoppedAt = Offset(m_pos);
      break;
    }
    // A "[" is always a tag to the lexer: the first tag of a game is taken
    // apart at once, as the ones after it are.
    if (m_data[m_pos] == '[' && TakeShortTag(0)) {
      TakeFollowingTags();
      continue;
    }
    size_t length = 0;
    const CTagLexer::EClass kind =
        CTagLexer::Lex(m_data + m_pos, m_data + m_end, Before(m_pos), Offset(m_pos), length);
    switch (kind) {
      case CTagLexer::kTag:
        if (!TakeShortTag(length)) TakeTag(length);
        TakeFollowingTags();
        break;
      case CTagLexer::kNeutral:
        m_pos += length;
        break;
      case CTagLexer::kOther:
        EndSection();
        m_pos += length;
        break;
      case CTagLexer::kBraceComment:
        EndSection();
        SkipBraceComment();
        break;
      case CTagLexer::kLineToEnd:
        EndSection();
        SkipLine();
        break;
    }
  }
  StoreValues(m_valueEnd);
  if (m_bar && m_stoppedAt == kNoStop) m_bar->SetPosition(0);
  return m_count;
}

// The tags of a section follow one another with only white space between;
// they are taken here without a trip through the lexer, to which a "["
// is always a tag running to the first "]".
void CTagSectionScan::TakeFollowingTags() {
  while (!m_stop) {
    size_t p = m_pos;
    if (p + 1 < m_end && m_data[p] == '\n' && m_data[p + 1] == '[') {  // the common case: one tag a line
      ++p;
    } else {
      while (p < m_end && CTagLexer::IsWhite(m_data[p])) ++p;
    }
    if (p >= m_end || m_data[p] != '[' || (!m_eof && m_end - p < kLook)) return;
    m_pos = p;
    if (TakeShortTag(0)) continue;
    const size_t span = std::min(m_end - p, CTagLexer::kLookAhead);
    const void* close = std::memchr(m_data + p + 1, ']', span - 1);
    TakeTag(close ? static_cast<const unsigned char*>(close) - (m_data + p) + 1 : span);
  }
}

// Moves to the next token; false at the end of the input.
bool CTagSectionScan::SkipWhite() {
  for (;;) {
    while (m_pos < m_end && CTagLexer::IsWhite(m_data[m_pos])) ++m_pos;
    if (m_pos < m_end && !NeedMore()) return true;
    if (m_eof) return m_pos < m_end;
    Refill(m_pos);
  }
}

size_t CTagSectionScan::FindSpecial(size_t from, size_t limit) const {
  size_t i = from;
#if defined(__SSE2__)
  // Sixteen bytes at a time: movetext is most of a library.
  const __m128i open = _mm_set1_epi8('['), brace = _mm_set1_epi8('{'), semicolon = _mm_set1_epi8(';'),
                percent = _mm_set1_epi8('%');
  for (; i + 16 <= limit; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_data + i));
    const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, open), _mm_cmpeq_epi8(bytes, brace)),
                                      _mm_or_si128(_mm_cmpeq_epi8(bytes, semicolon), _mm_cmpeq_epi8(bytes, percent)));
    if (const int mask = _mm_movemask_epi8(hits)) return i + static_cast<size_t>(__builtin_ctz(mask));
  }
#endif
  while (i + 8 <= limit) {
    uint64_t word;
    std::memcpy(&word, m_data + i, 8);
    if (HasByte(word, '[') | HasByte(word, '{') | HasByte(word, ';') | HasByte(word, '%')) break;
    i += 8;
  }
  while (i < limit && !IsSpecial(m_data[i])) ++i;
  return i;
}

// Whether the byte at `at` begins a token, given a token start `boundary`
// before it with no comment or line between; moves boundary up to the start
// of the token that holds `at`.
bool CTagSectionScan::IsTokenStart(size_t at, size_t& boundary) {
  if (at == boundary || CTagLexer::IsWhite(static_cast<unsigned char>(Before(at)))) {
    boundary = at;
    return true;
  }
  if (m_data[at] == '{') {  // every token but a tag or a comment ends at "{"
    boundary = at;
    return true;
  }
  size_t t = at;
  while (t > boundary && !CTagLexer::IsWhite(m_data[t - 1])) --t;
  for (;;) {
    size_t length = 1;
    CTagLexer::Lex(m_data + t, m_data + m_end, Before(t), Offset(t), length);
    if (t + length > at || length == 0) break;
    t += length;
    while (t < at && CTagLexer::IsWhite(m_data[t])) ++t;
    if (t >= at) break;
  }
  boundary = t;
  return t == at;
}

// A token start at or before limit, at or after boundary.
size_t CTagSectionScan::BoundaryBefore(size_t limit, size_t boundary) {
  size_t w = limit;
  const size_t floor = limit - boundary > 2 * CTagLexer::kMaxToken ? limit - 2 * CTagLexer::kMaxToken : boundary;
  while (w > floor && !CTagLexer::IsWhite(m_data[w - 1])) --w;
  if (w > floor || w == boundary || CTagLexer::IsWhite(m_data[w - 1])) return w;
  size_t t = boundary;
  for (;;) {
    while (t < limit && CTagLexer::IsWhite(m_data[t])) ++t;
    if (t >= limit) return limit;
    size_t length = 1;
    CTagLexer::Lex(m_data + t, m_data + m_end, Before(t), Offset(t), length);
    if (t + length > limit) return t;
    t += length;
  }
}

// Between games: jumps to the next tag token, skipping comments and lines.
// False at the end of the input.
bool CTagSectionScan::SkipToTag() {
  size_t boundary = m_pos;
  size_t i = m_pos;
  for (;;) {
    if (!m_eof && m_end - i <= kLook) {
      // keep is a token start at or after boundary: it becomes the boundary.
      const size_t keep = BoundaryBefore(i, boundary);
      m_pos = i;
      Refill(keep);
      boundary = 0;
      i -= keep;
      continue;
    }
    const size_t limit = m_eof ? m_end : m_end - kLook;
    const size_t at = FindSpecial(i, limit);
    if (at >= limit) {
      if (m_eof) {
        m_pos = m_end;
        return false;
      }
      i = limit;
      continue;
    }
    // After white space a byte always starts a token (as IsTokenStart finds,
    // without the call).
    if (at == boundary || (at > 0 && CTagLexer::IsWhite(m_data[at - 1]) && Offset(at) != m_firstToken)) {
      boundary = at;
    } else if (!IsTokenStart(at, boundary)) {
      i = at + 1;
      continue;
    }
    m_pos = at;
    switch (m_data[at]) {
      case '[':
        return true;
      case '{':
        // Annotated games hold a short comment every few moves: its end and
        // the white space after it are found here when both lie before
        // limit, as SkipBraceComment and SkipWhite would find them.
        if (const size_t close = ShortCommentEnd(at, limit); close < limit) {
          size_t next = close + 1;
          while (next < limit && CTagLexer::IsWhite(m_data[next])) ++next;
          if (next < limit) {
            m_pos = boundary = i = next;
            continue;
          }
          m_pos = close + 1;
          break;
        }
        SkipBraceComment();
        break;
      case ';':
        SkipLine();
        break;
      default:  // "%": an escape line at the start of a line, else a word
        if (!CTagLexer::AtLineStart(Before(at), Offset(at))) {
          i = at + 1;
          continue;
        }
        SkipLine();
        break;
    }
    if (!SkipWhite()) return false;
    boundary = i = m_pos;
  }
}

size_t CTagSectionScan::ShortCommentEnd(size_t open, size_t limit) const {
#if defined(__SSE2__)
  const __m128i brace = _mm_set1_epi8('}');
  for (size_t i = open + 1; i + 16 <= limit && i <= open + kShortComment - 16; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_data + i));
    if (const int close = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, brace))) return i + static_cast<size_t>(__builtin_ctz(close));
  }
#else
  (void)open;
#endif
  return limit;
}

// A comment runs to its "}" however long it is, as the reader reads it.
void CTagSectionScan::SkipBraceComment() {
  ++m_pos;
  for (;;) {
    if (const void* close = std::memchr(m_data + m_pos, '}', m_end - m_pos)) {
      m_pos = static_cast<const unsigned char*>(close) - m_data + 1;
      return;
    }
    m_pos = m_end;
    if (m_eof) return;
    Refill(m_pos);
  }
}

// Line comments and escape lines end at a line feed or a carriage return.
void CTagSectionScan::SkipLine() {
  ++m_pos;
  for (;;) {
    while (m_pos < m_end && m_data[m_pos] != '\n' && m_data[m_pos] != '\r') ++m_pos;
    if (m_pos < m_end || m_eof) return;
    Refill(m_pos);
  }
}

// A tag opens a new entry when a game is pending; the scan moves past it.
inline void CTagSectionScan::StartTag(size_t length) {
  if (m_pending) StartEntry(length);
  m_pos += length;
}

void CTagSectionScan::StartEntry(size_t length) {
  m_pending = false;
  ++m_count;
  if (m_limit > 0 && m_count > m_limit) {
    m_stop = true;
    m_limitReached = true;
  }
  if (m_offsets) {
    m_offsets->push_back(Offset(m_pos));
  } else {
    m_entry = m_list.AddEntry();
    CGameListEntry entry = m_list.Entry(m_entry);
    entry.SetOffset(static_cast<int64_t>(Offset(m_pos)));
    entry.SetTextIndex(kFieldFile, m_fileIndex);
  }
  if (m_bar && m_totalSize > 0) {
    uint64_t percent = (Offset(m_pos) + length) * 100 / m_totalSize;
    if (percent > 100) percent = 100;
    if (static_cast<int>(percent) > m_lastPercent) {
      m_lastPercent = static_cast<int>(percent);
      m_bar->SetPosition(m_lastPercent);
    }
  }
}

// A tag that closes within kShortTag bytes (most do), taken apart from two
// 16-byte compares per byte sought instead of a search for each part; the
// parts are the ones TakeTag finds. length: the token's length when known
// (0: to the first "]"). False, with nothing done, for any other tag.
inline bool CTagSectionScan::TakeShortTag(size_t length) {
#if defined(__SSE2__) && defined(__GNUC__)
  const unsigned char* const t = m_data + m_pos;
  if (m_end - m_pos < kShortTag || t[1] == ' ') return false;
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 16));
  const uint32_t close = Matches(low, high, ']');
  if (close == 0) return false;
  const unsigned size = static_cast<unsigned>(__builtin_ctz(close)) + 1;
  if (length != 0 && length != size) return false;
  const uint32_t token = size == 32 ? ~uint32_t(0) : (uint32_t(1) << size) - 1;
  const uint32_t spaces = Matches(low, high, ' ') & token;
  const unsigned nameEnd = spaces ? static_cast<unsigned>(__builtin_ctz(spaces)) : size;
  StartTag(size);
  if (m_offsets) return true;
  uint64_t word;
  std::memcpy(&word, t + 1, 8);
  const int field = TagFieldOf(word, nameEnd - 1);
  if (field < 0 || m_entry < 0) return true;
  const uint32_t quotes = Matches(low, high, '"') & token & Above(nameEnd);
  unsigned begin = 0, end = 0;
  if (quotes != 0) {
    begin = static_cast<unsigned>(__builtin_ctz(quotes)) + 1;
    const uint32_t closing = quotes & ~(Matches(low, high, '\\') << 1) & Above(begin);
    // Without a closing quote the value runs to the bracket.
    end = closing ? static_cast<unsigned>(__builtin_ctz(closing)) : size - 1;
  }
  KeepValue(field, std::string_view(reinterpret_cast<const char*>(t + begin), end - begin));
  return true;
#else
  (void)length;
  return false;
#endif
}

void CTagSectionScan::TakeTag(size_t length) {
  const unsigned char* t = m_data + m_pos;
  StartTag(length);
  if (m_offsets) return;
  const unsigned char* const end = t + length;
  const unsigned char* name = t + 1;
  while (name < end && *name == ' ') ++name;
  const unsigned char* const nameEnd = FindByte(name, end, ' ');
  const int field = TagField(name, nameEnd - name);
  if (field < 0 || m_entry < 0) return;
  std::string_view value;
  // A field's name holds no quote: the value's opening quote follows it.
  const unsigned char* const quote = FindByte(nameEnd, end, '"');
  if (quote < end) {
    const unsigned char* const begin = quote + 1;
    const unsigned char* e = begin;
    for (;;) {
      e = FindByte(e, end, '"');
      if (e == end || e[-1] != '\\') break;
      ++e;
    }
    // Without a closing quote the value runs to the end of the token, less
    // the bracket that closed it.
    if (e == end && e > begin && e[-1] == ']') --e;
    value = std::string_view(reinterpret_cast<const char*>(begin), e - begin);
  }
  KeepValue(field, value);
}

inline void CTagSectionScan::KeepValue(int field, std::string_view value) {
  const CTextKey key(value, m_data + m_end);
  // Values a library repeats find their slot already in the processor's
  // cache; the others would each wait for memory, so every lookup is asked
  // for a game ahead.
  m_list.Pool().Prefetch(key.Hash());
  if (m_valueEnd - m_valueBegin == kHeld) StoreValues(m_valueEnd);
  m_values[m_valueEnd++ % kHeld] = CValue{m_entry, field, key};
}

// Tag values are interned a game late, in tag order, so that their lookups
// overlap with reading the next game. They point into the buffer: all are
// stored before a refill. Stores those numbered below `end`.
void CTagSectionScan::StoreValues(uint64_t end) {
  for (uint64_t i = m_valueBegin; i < end; ++i) {
    const CValue& v = m_values[i % kHeld];
    m_list.Entry(v.entry).SetTextIndex(v.field, m_list.Pool().Intern(v.key));
  }
  m_valueBegin = end;
  m_sectionStart = m_valueEnd;
}

void CTagSectionScan::EndSection() {
  if (!m_pending) StoreValues(m_sectionStart);
  m_sectionStart = m_valueEnd;
  m_pending = true;
}

}  // namespace tarvolen

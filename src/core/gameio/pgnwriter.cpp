/*
 * Writes a game as PGN, into memory or into a file, and also as plain reading text with diagrams.
 * WriteGame puts out the tags and then walks the record in text order; both go through a line
 * buffer that breaks at spaces, or past it as whole lines, and end in m_text or in a temporary
 * file. Each output starts with OpenFile or OpenMemory and ends with Close, which flushes the last
 * line and renames the finished file over its target. A write error is remembered, the lines after
 * it are dropped, and Close reports it. The mode sets how much is kept: reduced leaves out
 * variations and glyphs, and only the program's own mode adds stamps and "%" lines.
 */
#include "gameio/pgnwriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "base/asciicase.h"
#include "chess/chessdefs.h"
#include "chess/notation.h"
#include "chess/position.h"
#include "game/gamerecord.h"
#include "pgn/gameheader.h"
#include "pgn/nagtable.h"
#include "pgn/tagpair.h"

namespace tarvolen {

namespace {

// CPgnReader acts on "%" lines only when this tag's value begins with "TARVOLEN " (with the
// space). Change that beginning and the stamps, highlights, arrows and diagram marks written here
// are ignored when the game is read back.
constexpr const char* kOwnTagValue = "TARVOLEN 1.0";
// Arrows per "%A" line: twelve of the longest items still fit in a line.
constexpr size_t kArrowsPerLine = 12;

// Indexed by glyph number, in the order of the reader's SuffixGlyph: 1 is "!" and 6 is "?!". Entry
// 0 only fills the place of "no glyph".
const char* const kSuffixGlyphs[] = {"", "!", "?", "!!", "??", "!?", "?!"};

// The FEN of the position every new game starts from.
const std::string& StandardStartFen() {
  // Built on first use and then shared, since WriteTags compares against it for each game it
  // writes in full.
  static const std::string fen = [] {
    CPosition start;
    start.SetStandardStart();
    start.SetSideToMove(EColour::kWhite);
    return start.WriteFen();
  }();
  return fen;
}

// A comment in braces. PGN has no escape for a closing brace inside a
// comment: written as it is, it would end the comment early and the rest
// would be read as moves, so it becomes a closing parenthesis.
std::string BraceComment(std::string_view comment) {
  // The result has one character for each one of the comment, plus the two braces: "a}b" becomes
  // "{a)b}". The replacement is not undone on reading.
  std::string text = "{";
  for (char c : comment) text += c == '}' ? ')' : c;
  text += '}';
  return text;
}

// A "%" line ends at the line end: a line break inside the stamp would turn
// the rest of it into movetext.
std::string StampLine(std::string_view stamp) {
  std::string text = "%S";
  for (char c : stamp) text += (c == '\n' || c == '\r') ? ' ' : c;
  return text;
}

// Used when no notation was set on the writer.
const CNotation& DefaultNotation() {
  static const CNotation notation;
  return notation;
}

// The rating of one side as tags: "WhiteElo" or "WhiteUSCF" for those
// systems, otherwise "WhiteRating" and "WhiteRatingSystem". Nothing unless
// both the rating and its system are known.
void AddRatingTags(std::vector<CTagPair>& tags, const std::string& side, const std::string& rating,
                   const std::string& system) {
  if (rating.empty() || system.empty()) return;
  // The system's name is compared without regard to case and then lives on only in the tag name:
  // "elo" with 2100 gives WhiteElo "2100". Any other system needs the second tag to keep its name.
  if (EqualNoCase(system, "Elo")) {
    tags.emplace_back(side + "Elo", rating);
  } else if (EqualNoCase(system, "USCF")) {
    tags.emplace_back(side + "USCF", rating);
  } else {
    tags.emplace_back(side + "Rating", rating);
    tags.emplace_back(side + "RatingSystem", system);
  }
}

// Part of the temporary name, so that two writers in one process get different files even for the
// same target. It is atomic because the writers may run on different threads.
std::atomic<unsigned> g_tempCounter{0};

// Keeps the closing slash, so that folder + name is a path again: "/a/b.pgn" gives "/a/", and a
// bare "b.pgn" gives "", the current folder.
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporary file a save of target writes first: ".NAME.tmpPID-N" beside it.
std::string TemporaryPrefix(const std::string& target) { return FolderOf(target) + "." + NameOf(target) + ".tmp"; }

// The process id of a temporary file name of ours for target ("PID-N" after
// the prefix, digits only), or 0 when the name is not one.
pid_t TemporaryOwner(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return 0;
  name.remove_prefix(prefix.size());
  const std::size_t dash = name.find('-');
  // Both numbers must be there, and the process id may have at most nine digits, which keeps
  // std::stol and the cast to pid_t in range. With the prefix ".a.pgn.tmp", the name
  // ".a.pgn.tmp123-4" gives 123, while ".a.pgn.tmp-4" and ".a.pgn.tmp123-" give 0.
  if (dash == 0 || dash == std::string_view::npos || dash > 9 || dash + 1 == name.size()) return 0;
  const auto digits = [](std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(name.substr(0, dash)) || !digits(name.substr(dash + 1))) return 0;
  return static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
}

// Temporary files of earlier saves of target whose writer died before it
// could rename or remove them (killed, or the machine went down). A file of
// a process still running is its save in progress and stays.
void RemoveDeadTemporaries(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string prefix = "." + NameOf(target) + ".tmp";
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t owner = TemporaryOwner(entry->d_name, prefix);
    // Files with our own process id may belong to another writer in this process, so they stay.
    if (owner <= 0 || owner == ::getpid()) continue;
    // Signal 0 sends nothing and only tests whether the process exists. Failing with EPERM means
    // that it exists under another user, so only ESRCH marks the file as left behind.
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
    const std::string path = folder + entry->d_name;
    struct stat info {};
    // lstat does not follow links, so only a plain file is removed; a link or folder that happens
    // to have such a name stays.
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(path.c_str());
  }
  ::closedir(dir);
}

}  // namespace

CPgnWriter::CPgnWriter() { ClearLine(); }

// The buffer holds spaces wherever nothing was placed: Write relies on them.
void CPgnWriter::ClearLine() {
  std::memset(m_line, ' ', sizeof m_line);
  m_lineLength = 0;
}

// A save that was never closed is dropped here: its temporary file goes and the target keeps its
// old content.
CPgnWriter::~CPgnWriter() { Abandon(); }

// The calls in PutLine and Close are made only while m_writeFailed is false, so m_lastError keeps
// the first failure, not one that followed from it.
void CPgnWriter::RecordError(int error) {
  m_lastError = error;
  m_writeFailed = true;
}

// Prepares a save without touching the target: the text goes to a new file in the target's folder,
// because a rename replaces a file in one step only within one file system. Returns 0, or
// kPgnWriteOpenFailed with the system's error in m_lastError.
int CPgnWriter::OpenFile(const std::string& path) {
  Abandon();
  m_text.clear();
  ClearLine();
  m_lastError = 0;
  m_writeFailed = false;
  m_toFile = true;

  // Write where a symbolic link points, so that the link survives the rename.
  std::string target = path;
  struct stat targetStat {};
  bool exists = ::stat(path.c_str(), &targetStat) == 0;
  if (exists) {
    if (S_ISDIR(targetStat.st_mode)) {
      m_lastError = EISDIR;
      return kPgnWriteOpenFailed;
    }
    // Opening for writing would fail on a read-only file; renaming over it
    // would not, so ask first.
    if (::access(path.c_str(), W_OK) != 0) {
      m_lastError = errno;
      return kPgnWriteOpenFailed;
    }
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
    }
  }

  int fd = -1;
  std::string tempPath;
  // O_EXCL refuses a name that is already there, perhaps left by a dead process that had the same
  // id; the next attempt takes the next counter value. Any other error would come back on each
  // try, so it ends the loop at once.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tempPath = TemporaryPrefix(target) + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter.fetch_add(1));
    fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    m_lastError = errno;
    return kPgnWriteOpenFailed;
  }
  // The owner is set before the mode because a change of owner can clear the set-id bits, which
  // the mode then restores.
  if (exists) {
    // The replacement keeps the old file's owner (where allowed) and mode.
    if (::fchown(fd, targetStat.st_uid, targetStat.st_gid) != 0) {
      // Only an administrator may give a file away; the mode still follows.
    }
    ::fchmod(fd, targetStat.st_mode & 07777);
  }
  m_file = ::fdopen(fd, "wb");
  if (m_file == nullptr) {
    m_lastError = errno;
    ::close(fd);
    ::unlink(tempPath.c_str());
    return kPgnWriteOpenFailed;
  }
  m_targetPath = target;
  m_tempPath = tempPath;
  return 0;
}

void CPgnWriter::OpenMemory() {
  Abandon();
  m_text.clear();
  ClearLine();
  m_lastError = 0;
  m_writeFailed = false;
  m_toFile = false;
}

// An open m_file means that the temporary file still exists. After Close it is null, so a later
// Abandon, from the destructor or the next open, removes nothing.
void CPgnWriter::Abandon() {
  if (m_file != nullptr) {
    std::fclose(m_file);
    m_file = nullptr;
    ::unlink(m_tempPath.c_str());
  }
  m_tempPath.clear();
  m_targetPath.clear();
}

void CPgnWriter::PutLine(std::string_view line) {
  std::string_view ending = m_lfOnly ? std::string_view("\n") : std::string_view("\r\n");
  if (!m_toFile) {
    m_text.append(line);
    m_text.append(ending);
    return;
  }
  // After a failure nothing more is written, and the caller learns of it from Close.
  if (m_file == nullptr || m_writeFailed) return;
  if (std::fwrite(line.data(), 1, line.size(), m_file) != line.size() ||
      std::fwrite(ending.data(), 1, ending.size(), m_file) != ending.size()) {
    // A short write need not set errno; EIO then stands in, so that the error is not taken for 0,
    // "no error".
    RecordError(errno != 0 ? errno : EIO);
  }
}

// On an empty buffer this puts out a blank line. StartMovetext and the diagram use that on
// purpose; callers that don't want one test m_lineLength first.
void CPgnWriter::EndLine() {
  int length = m_lineLength;
  while (length > 1 && m_line[length - 1] == ' ') --length;
  PutLine(std::string_view(m_line, length));
  ClearLine();
}

void CPgnWriter::PlaceWord(std::string_view word) {
  while (!word.empty()) {
    // The test is >=, so a word that would exactly fill the line also moves to the next one. A
    // word longer than a line is cut into pieces of kLineWidth characters, one for each round of
    // the loop.
    if (static_cast<int>(word.size()) + m_lineLength >= kLineWidth) EndLine();
    size_t room = static_cast<size_t>(kLineWidth - m_lineLength);
    size_t count = word.size() < room ? word.size() : room;
    std::memcpy(m_line + m_lineLength, word.data(), count);
    m_lineLength += static_cast<int>(count);
    word.remove_prefix(count);
  }
}

// Breaks lines at spaces only; a tab or line break counts as part of a word. Spaces at the start
// of a line are dropped, so callers may put one before or after each item without checking where
// the line stands.
void CPgnWriter::Write(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      if (m_lineLength >= kLineWidth) {
        EndLine();
      } else if (m_lineLength > 0) {
        ++m_lineLength;  // the buffer already holds a space there
      }
      ++i;
      continue;
    }
    size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    PlaceWord(text.substr(i, end - i));
    i = end;
  }
}

// Ends a started line, then adds the blank line that PGN has between the tags and the moves.
void CPgnWriter::StartMovetext() {
  if (m_lineLength > 0) EndLine();
  EndLine();
}

// Goes past the buffer, so the text is not broken at kLineWidth. Tags, "%" lines and diagram rows
// need this.
void CPgnWriter::WriteWholeLine(std::string_view text) {
  if (m_lineLength > 0) EndLine();
  PutLine(text);
}

int CPgnWriter::Close() {
  if (m_lineLength > 0) EndLine();
  if (!m_toFile) return 0;
  // A second Close finds no file and gives the first one's result again.
  if (m_file == nullptr) return m_writeFailed ? kPgnWriteFailed : 0;

  // The data must reach the disk before the rename; otherwise a crash could leave the target's
  // name on an incomplete file. fclose runs even after an error, to release the file, but its own
  // error counts only if it is the first.
  if (!m_writeFailed && std::fflush(m_file) != 0) RecordError(errno);
  if (!m_writeFailed && ::fsync(::fileno(m_file)) != 0) RecordError(errno);
  if (std::fclose(m_file) != 0 && !m_writeFailed) RecordError(errno);
  m_file = nullptr;
  // The only step that changes the target: after an earlier failure it is skipped and the old file
  // stays as it was.
  if (!m_writeFailed && std::rename(m_tempPath.c_str(), m_targetPath.c_str()) != 0)
    RecordError(errno);
  if (m_writeFailed) {
    ::unlink(m_tempPath.c_str());
  } else {
    RemoveDeadTemporaries(m_targetPath);
  }
  m_tempPath.clear();
  m_targetPath.clear();
  return m_writeFailed ? kPgnWriteFailed : 0;
}

std::string CPgnWriter::TakeText() {
  // A moved-from string may hold anything, so it is cleared for the next output.
  std::string text = std::move(m_text);
  m_text.clear();
  return text;
}

std::string CPgnWriter::LastErrorText() const {
  if (m_lastError == 0) return "";
  return std::system_category().message(m_lastError);
}

// Changes the header as well as writing it: empty roster fields get their "unknown" values and,
// except in reduced mode, the fields that follow from the record are set anew. It must run before
// the movetext, as the reader needs the own tag before the first "%" line.
void CPgnWriter::WriteTags(CGameHeader& header, const CGameRecord& record, int mode) {
  static const EHeaderField kRoster[] = {
      EHeaderField::Event, EHeaderField::Site,  EHeaderField::Date,  EHeaderField::Round,
      EHeaderField::White, EHeaderField::Black, EHeaderField::Result};
  for (EHeaderField field : kRoster) {
    if (field != EHeaderField::Result && header.Field(field).empty()) {
      header.SetField(field, field == EHeaderField::Date ? "????.??.??" : "?");
    }
    WriteWholeLine(TagPairText(CGameHeader::FieldTagName(field), header.Field(field)));
  }
  if (mode == kPgnModeReduced) return;

  header.SetField(EHeaderField::OwnTag, kOwnTagValue);
  const int plies = record.MainLinePlyCount();
  header.SetPlyCountNumber(plies);
  header.SetField(EHeaderField::PlyCount, std::to_string(plies));
  const std::string startFen = record.StartPosition().WriteFen();
  // The FEN texts are compared whole, so a start that differs only in side to move or castling
  // rights also gets its tags. For the standard start both fields are emptied, which drops old
  // values from the list below.
  if (startFen == StandardStartFen()) {
    header.SetField(EHeaderField::Setup, "");
    header.SetField(EHeaderField::Fen, "");
  } else {
    header.SetField(EHeaderField::Setup, "1");
    header.SetField(EHeaderField::Fen, startFen);
  }
  header.SetField(EHeaderField::OwnSide, m_boardReversed ? "1" : "");

  // This is the header's own list, so it is rebuilt from nothing on each write and stays with the
  // header afterwards.
  std::vector<CTagPair>& tags = header.SortedOtherTags();
  tags.clear();
  tags.emplace_back("PlyCount", std::to_string(plies));
  if (!header.Field(EHeaderField::BlackTitle).empty())
    tags.emplace_back("BlackTitle", header.Field(EHeaderField::BlackTitle));
  AddRatingTags(tags, "Black", header.Field(EHeaderField::BlackRating),
                header.Field(EHeaderField::BlackRatingSystem));
  if (!header.Field(EHeaderField::WhiteTitle).empty())
    tags.emplace_back("WhiteTitle", header.Field(EHeaderField::WhiteTitle));
  AddRatingTags(tags, "White", header.Field(EHeaderField::WhiteRating),
                header.Field(EHeaderField::WhiteRatingSystem));
  static const EHeaderField kOthers[] = {
      EHeaderField::Annotator, EHeaderField::Board,   EHeaderField::Eco,   EHeaderField::Fen,
      EHeaderField::Opening,   EHeaderField::Section, EHeaderField::Setup, EHeaderField::Stage,
      EHeaderField::OwnTag,    EHeaderField::OwnSide};
  for (EHeaderField field : kOthers) {
    if (!header.Field(field).empty())
      tags.emplace_back(CGameHeader::FieldTagName(field), header.Field(field));
  }
  for (const CTagPair& tag : header.CustomTags()) tags.push_back(tag);
  // Names are compared without case. The sort is stable, so a custom tag named like one of the
  // fields comes after it.
  std::stable_sort(tags.begin(), tags.end(), [](const CTagPair& a, const CTagPair& b) {
    return CompareNoCase(a.Name(), b.Name()) < 0;
  });

  for (const CTagPair& tag : tags) {
    // These two tags are left out of the output only; the header keeps them.
    if (mode == kPgnModeStandard &&
        (EqualNoCase(tag.Name(), CGameHeader::FieldTagName(EHeaderField::OwnTag)) ||
         EqualNoCase(tag.Name(), CGameHeader::FieldTagName(EHeaderField::OwnSide)))) {
      continue;
    }
    WriteWholeLine(TagPairText(tag.Name(), tag.Value()));
  }
}

namespace {

// Guards the index into kSuffixGlyphs.
bool IsSuffixGlyph(int glyph) { return glyph >= 1 && glyph <= 6; }

// Every glyph of a move in the order read, the shown one last.
std::vector<int> GlyphsOf(const CPosition& position) {
  std::vector<int> glyphs;
  for (const std::uint16_t glyph : position.m_earlierGlyphs) {
    if (glyph != 0) glyphs.push_back(glyph);
  }
  if (position.m_glyph != 0) glyphs.push_back(position.m_glyph);
  return glyphs;
}

}  // namespace

std::string CPgnWriter::MovePiece(const CPosition& position, int mode, bool textForm) const {
  const CNotation& notation = m_notation ? *m_notation : DefaultNotation();
  std::string piece = position.MoveText(notation, !textForm) + position.StatusSuffix(notation);
  if (mode == kPgnModeReduced) return piece;
  // Only the first glyph can be written as a suffix of the move.
  const std::vector<int> glyphs = GlyphsOf(position);
  // WriteMove skips the first glyph under the same condition; if the two tests differed, it would
  // be written twice or lost. Glyphs 1, 14 and 2 come out in PGN as "! $14 $2", which the reader
  // takes back in the same order.
  if (!glyphs.empty() && IsSuffixGlyph(glyphs.front())) piece += kSuffixGlyphs[glyphs.front()];
  return piece;
}

void CPgnWriter::WriteEscapeLines(const CPosition& position) {
  const bool any = position.m_diagramMark || position.m_highlightSet1 != 0 ||
                   position.m_highlightSet2 != 0 || !position.m_arrows.empty();
  if (!any) return;
  // A "%" line counts only from the first column, so the move's line ends first.
  EndLine();
  if (position.m_diagramMark) WriteWholeLine("%D");
  if (position.m_highlightSet1 != 0) {
    // Written as a signed number because the reader's SquareSet reads one: a set holding only bit
    // 63 becomes -9223372036854775808 and comes back with the same bits.
    WriteWholeLine("%C" + std::to_string(static_cast<int64_t>(position.m_highlightSet1)));
  }
  if (position.m_highlightSet2 != 0) {
    WriteWholeLine("%B" + std::to_string(static_cast<int64_t>(position.m_highlightSet2)));
  }
  // Thirty arrows make three lines of 12, 12 and 6; the reader appends each line's arrows to those
  // before it.
  for (size_t first = 0; first < position.m_arrows.size(); first += kArrowsPerLine) {
    std::string line = "%A";
    for (size_t i = first; i < position.m_arrows.size() && i < first + kArrowsPerLine; ++i) {
      line += std::to_string(position.m_arrows[i].m_from) + "," +
              std::to_string(position.m_arrows[i].m_to) + ";";
    }
    WriteWholeLine(line);
  }
}

// The move with its glyph, comment, stamp and "%" lines.
void CPgnWriter::WriteMove(const CPosition& position, int mode, bool textForm, bool* needNumber) {
  *needNumber = false;
  Write(MovePiece(position, mode, textForm));
  const std::vector<int> glyphs = mode != kPgnModeReduced ? GlyphsOf(position) : std::vector<int>();
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const int glyph = glyphs[i];
    if (i == 0 && IsSuffixGlyph(glyph)) continue;  // written with the move
    if (!textForm) {
      Write(" $" + std::to_string(glyph));
    } else if (IsSuffixGlyph(glyph)) {
      Write(std::string(" ") + kSuffixGlyphs[glyph]);
    } else {
      EndLine();
      if (m_nagTable) Write(m_nagTable->Text(glyph));
    }
  }
  if (mode != kPgnModeReduced && !position.m_comment.empty()) {
    if (textForm) {
      EndLine();
      Write(position.m_comment);
    } else {
      Write(" " + BraceComment(position.m_comment));
    }
    *needNumber = true;
  }
  if (mode == kPgnModeOwn && !position.m_stamp.empty()) {
    if (textForm) {
      Write(" " + position.m_stamp);
    } else {
      EndLine();
      // Kept whole: a broken "%" line would turn the rest of it into moves.
      WriteWholeLine(StampLine(position.m_stamp));
    }
  }
  if (mode == kPgnModeOwn && !textForm) WriteEscapeLines(position);
}

void CPgnWriter::WriteMovetext(const CGameHeader& header, const CGameRecord& record, int mode,
                               bool textForm) {
  // White's moves carry their number in any case. A black move gets one only where the text before
  // it was interrupted: at the start, after a comment, after a closed variation, or as the first
  // move of a variation.
  bool needNumber = true;
  bool firstInVariation = false;
  int openVariations = 0;
  const bool reduced = mode == kPgnModeReduced;
  if (!textForm) StartMovetext();

  for (const CGameNode& node : record.TextOrder()) {
    const CPosition& position = node.m_position;
    const bool whiteMoved = position.m_lastMover == EColour::kWhite;
    switch (node.m_type) {
      case GameNodeType::kRoot:
        if (position.m_comment.empty()) break;
        if (textForm) {
          Write(position.m_comment);
          EndLine();
          EndLine();
        } else {
          Write(BraceComment(position.m_comment));
          EndLine();
        }
        break;
      case GameNodeType::kMainMove:
        if (needNumber || whiteMoved) {
          if (textForm) EndLine();
          Write(position.MoveNumberLabel() + " ");
        }
        WriteMove(position, mode, textForm, &needNumber);
        if (!textForm || whiteMoved) Write(" ");
        if (textForm && position.m_diagramMark) WriteTextDiagram(position);
        break;
      case GameNodeType::kVariationStart:
        if (reduced) break;
        // Only an outermost variation starts a new line in the reading text; nested ones run on
        // inside it.
        if (textForm && openVariations == 0) EndLine();
        ++openVariations;
        Write("( ");
        firstInVariation = true;
        if (!position.m_comment.empty()) {
          Write((textForm ? position.m_comment : BraceComment(position.m_comment)) + " ");
        }
        break;
      case GameNodeType::kVariationMove:
        if (reduced) break;
        if (needNumber || firstInVariation || whiteMoved) {
          Write(position.MoveNumberLabel() + " ");
          firstInVariation = false;
        }
        WriteMove(position, mode, textForm, &needNumber);
        Write(" ");
        if (textForm && position.m_diagramMark) WriteTextDiagram(position);
        break;
      case GameNodeType::kVariationEnd:
        if (reduced) break;
        if (openVariations > 0) --openVariations;
        Write(") ");
        needNumber = true;
        // The reader stores a comment that directly follows ")" at the variation's end node, so it
        // is written after the bracket and not before it.
        if (!position.m_comment.empty()) {
          Write((textForm ? position.m_comment : BraceComment(position.m_comment)) + " ");
        }
        break;
      default:
        // Error nodes hold text that could not be read as moves; it is not
        // written back.
        break;
    }
  }
  if (textForm) EndLine();
  Write(header.Field(EHeaderField::Result));
  EndLine();
}

// An empty path writes to memory, where TakeText fetches the result. The file is opened before the
// tags are written, so a failed open leaves the header unchanged.
int CPgnWriter::WriteGame(CGameHeader& header, const CGameRecord& record, const std::string& path,
                          int mode) {
  SetLfOnly(true);
  if (path.empty()) {
    OpenMemory();
  } else if (int code = OpenFile(path); code != 0) {
    return code;
  }
  WriteTags(header, record, mode);
  WriteMovetext(header, record, mode, false);
  return Close();
}

void CPgnWriter::WriteTextDiagram(const CPosition& position) {
  EndLine();
  // Whole lines: a diagram character may be a space, which breaking would
  // drop at the start of a line or at its end.
  m_diagram.Build(position.m_board);
  WriteWholeLine(m_diagram.TopLine());
  for (int rank = 0; rank < 8; ++rank) WriteWholeLine(m_diagram.RankLine(rank));
  WriteWholeLine(m_diagram.BottomLine());
  std::string caption = "[" + position.MoveNumberLabel();
  if (position.m_lastMover == EColour::kWhite) caption += " ";
  caption += MovePiece(position, kPgnModeOwn, true) + "]";
  Write(caption);
  // The first call ends the caption's line, the second leaves a blank line below the diagram.
  EndLine();
  EndLine();
}

std::string CPgnWriter::WriteGameAsText(const CGameHeader& header, const CGameRecord& record,
                                        const std::vector<std::string>& heading) {
  OpenMemory();
  SetLfOnly(false);
  for (const std::string& line : heading) {
    // An empty heading string becomes a blank line; a long one is broken like movetext.
    if (!line.empty()) Write(line);
    EndLine();
  }
  WriteMovetext(header, record, kPgnModeOwn, true);
  Close();
  return m_text;
}

std::string TagPairText(std::string_view name, std::string_view value) {
  std::string text = "[";
  text.append(name);
  text.append(" \"");
  for (char c : value) {
    // A quote would end the value early and a backslash would be read as an escape, so both get a
    // backslash in front: a"b is written as a\"b.
    if (c == '"' || c == '\\') text += '\\';
    text += c;
  }
  text.append("\"]");
  return text;
}

}  // namespace tarvolen

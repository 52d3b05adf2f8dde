/*
 * Writes library indexes from game lists, reads them back into fresh lists and compares entries,
 * text pool and raw bytes. The tests rely on one file layout: texts each ended by the byte 0x10,
 * one more 0x10, fixed-size records, then a 32-byte trailer with the counts, the record area's
 * offset and the record size. Some tests patch or cut those bytes to see a read refuse them;
 * others cancel a write through its progress bar and look at what is left in the folder.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "library/gamelist.h"
#include "library/indexfile.h"
#include "library/libscanner.h"
#include "library/progressbar.h"
#include "library_testutil.h"

namespace tarvolen {
namespace {

using test::CTempFolder;
using testing::DescribeAll;
using test::ReadFile;
using test::WriteFile;

const std::atomic<bool> kGo(false);

// Reads into a fresh list, so what it returns comes from the index and not from entries already in
// memory. The read's status goes to result if the caller passes one.
std::vector<std::string> ReadBack(const std::string& indexPath, const std::string& listPath, int* result = nullptr) {
  CGameList list;
  list.SetPath(listPath);
  list.SetIndexPath(indexPath);
  const int read = CIndexFile::ReadIndex(list, kGo);
  if (result) *result = read;
  return DescribeAll(list, true);
}

// Overwrites four bytes in the machine's own byte order. The string does not grow, so at + 4 must
// not pass its end.
void PutInt(std::string& bytes, size_t at, int32_t value) { std::memcpy(&bytes[at], &value, 4); }

TEST(LibraryIndex, ScannedLibraryReadsBackToTheSameEntries) {
  CTempFolder folder;
  const std::string pgn = folder.Path("lib.pgn");
  WriteFile(pgn,
            "[Event \"Open\"][Site \"Here\"][Date \"2001.01.01\"][Round \"1\"][White \"A\"][Black \"B\"]"
            "[Result \"1-0\"][ECO \"C20\"][PlyCount \"3\"][Opening \"King's pawn\"] 1. e4 e5 2. Qh5 1-0\n"
            "[Event \"Open\"][White \"B\"][Black \"A\"][Result \"0-1\"] 1. d4 0-1\n"
            "[Event \"Open\"][White \"C\"] *\n");
  CGameList list;
  list.SetPath(pgn);
  list.SetIndexPath(folder.Path("lib.pxh"));
  CLibScanner scanner;
  scanner.SetPath(pgn);
  scanner.Scan(list, kGo);
  // Flagged before the write, so that the 1 travels through the file to the check on entry 1
  // below.
  list.MarkAsLibrary(1);
  ASSERT_EQ(CIndexFile::WriteIndex(list, kGo), 0);
  EXPECT_TRUE(CIndexFile::IsIndexFile(list.IndexPath()));
  int result = -1;
  EXPECT_EQ(ReadBack(list.IndexPath(), pgn, &result), DescribeAll(list, true));
  EXPECT_EQ(result, CIndexFile::kReadOk);

  CGameList again;
  again.SetPath(pgn);
  again.SetIndexPath(list.IndexPath());
  CIndexFile::ReadIndex(again, kGo);
  EXPECT_EQ(again.NextPoolIndex(), list.NextPoolIndex());
  EXPECT_EQ(again.Entry(1).LibraryFlag(), 1);
  // Index 0 stands for no text: scanner and list had the same path, so the entry names no file of
  // its own.
  EXPECT_EQ(again.Entry(1).TextIndex(kFieldFile), 0u);
  // Texts read from an index are not in the lookup: interning adds a copy.
  EXPECT_EQ(again.Intern("Open"), list.NextPoolIndex());
}

// The 32-byte record is expected at 65,534 texts and the 52-byte one at 65,535; the two cases
// stand on either side of that step.
TEST(LibraryIndex, RecordFormDependsOnThePoolSize) {
  struct Case {
    int texts;
    int recordSize;
  };
  CTempFolder folder;
  for (const Case& c : {Case{65534, 32}, Case{65535, 52}}) {
    SCOPED_TRACE(c.texts);
    CGameList list;
    list.SetPath("lib.pgn");
    list.SetIndexPath(folder.Path("big.pxh"));
    size_t textBytes = 0;
    for (int i = 0; i < c.texts; ++i) {
      const std::string text = "p" + std::to_string(i);
      textBytes += text.size() + 1;
      list.Intern(text);
    }
    for (int i = 0; i < 3; ++i) {
      const int added = list.AddEntry();
      list.Entry(added).SetOffset(100 * i);
      // The entry just added is i, as the list began empty. With 65,534 texts the three entries
      // use 65,534, 65,533 and 65,532, so the pool's highest index passes through the file.
      list.Entry(i).SetTextIndex(kFieldWhite, static_cast<uint32_t>(c.texts - i));
      list.Entry(i).SetTextIndex(kFieldOpening, 1);
    }
    ASSERT_EQ(CIndexFile::WriteIndex(list, kGo), 0);
    const std::string bytes = ReadFile(list.IndexPath());
    // Each text costs its length plus an end byte, so "p0" counts 3. The single 1 is the byte that
    // closes the text area, and 32 is the trailer.
    EXPECT_EQ(bytes.size(), textBytes + 1 + 3 * c.recordSize + 32);
    int32_t recordSize;
    std::memcpy(&recordSize, bytes.data() + bytes.size() - 4, 4);
    EXPECT_EQ(recordSize, c.recordSize);
    EXPECT_EQ(ReadBack(list.IndexPath(), "lib.pgn"), DescribeAll(list, true));
  }
}

TEST(LibraryIndex, OneEntryWithoutTexts) {
  CTempFolder folder;
  CGameList list;
  list.SetIndexPath(folder.Path("one.pxh"));
  list.AddEntry();
  ASSERT_EQ(CIndexFile::WriteIndex(list, kGo), 0);
  const std::string bytes = ReadFile(list.IndexPath());
  ASSERT_EQ(bytes.size(), 1u + 32u + 32u);
  EXPECT_EQ(bytes[0], 0x10);
  // The literal is in two parts because \01 within one literal would be read as a single octal
  // escape. Together they make 9 + 4 = 13 bytes.
  EXPECT_EQ(std::memcmp(bytes.data() + 33, "TARVOLEN\0" "1.0\0", 13), 0);
  int32_t fields[4];
  std::memcpy(fields, bytes.data() + 33 + 16, 16);
  EXPECT_EQ(fields[0], 0);   // texts
  EXPECT_EQ(fields[1], 1);   // records
  EXPECT_EQ(fields[2], 1);   // record area offset
  EXPECT_EQ(fields[3], 32);  // record size
}

// Read as signed 16-bit words, these values would come back as -1 and -2. They differ, so swapped
// fields would show as well.
TEST(LibraryIndex, WordFieldsReadUnsigned) {
  CTempFolder folder;
  CGameList list;
  list.SetIndexPath(folder.Path("words.pxh"));
  const int added = list.AddEntry();
  list.Entry(added).SetLibraryFlag(0xFFFF);
  list.Entry(added).SetReserved(0xFFFE);
  ASSERT_EQ(CIndexFile::WriteIndex(list, kGo), 0);
  CGameList back;
  back.SetIndexPath(list.IndexPath());
  ASSERT_EQ(CIndexFile::ReadIndex(back, kGo), CIndexFile::kReadOk);
  EXPECT_EQ(back.Entry(0).LibraryFlag(), 65535);
  EXPECT_EQ(back.Entry(0).Reserved(), 65534);
}

TEST(LibraryIndex, ForeignFileIsNotRecognizedAndLeftAlone) {
  CTempFolder folder;
  const std::string path = folder.Path("games.pxh");
  const std::string pgn = "[Event \"A\"]\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *\n";
  WriteFile(path, pgn);
  EXPECT_FALSE(CIndexFile::IsIndexFile(path));
  int result = -1;
  EXPECT_TRUE(ReadBack(path, "games.pgn", &result).empty());
  EXPECT_EQ(result, CIndexFile::kReadNotRecognized);
  EXPECT_EQ(ReadFile(path), pgn);
  EXPECT_EQ(CIndexFile::NotRecognizedMessage(path), "File format not recognized: \n" + path);
  WriteFile(path, "short");
  // The comma operator finishes ReadBack, which sets result, before result is read for the
  // comparison. Five bytes cannot hold a 32-byte trailer.
  EXPECT_EQ((ReadBack(path, "games.pgn", &result), result), CIndexFile::kReadNotRecognized);
}

// Turns a progress report into a cancel request: the first position above 0 sets the flag, so the
// work is under way by then. It keeps a reference, so the flag must outlive the bar.
class CCancelAfter : public CProgressBar {
 public:
  explicit CCancelAfter(std::atomic<bool>& cancel) : m_cancel(cancel) {}
  void SetPosition(int position) override {
    if (position > 0) m_cancel = true;
  }

 private:
  std::atomic<bool>& m_cancel;
};

TEST(LibraryIndex, CancelledWriteLeavesNoFile) {
  CTempFolder folder;
  CGameList list;
  list.SetIndexPath(folder.Path("cancel.pxh"));
  for (int i = 0; i < 1000; ++i) {
    const int added = list.AddEntry();
    list.SetTag(added, kFieldWhite, "W" + std::to_string(i));
  }
  std::atomic<bool> cancel(false);
  CCancelAfter bar(cancel);
  CIndexFile::WriteIndex(list, cancel, &bar);
  // Shows that the write got far enough to report progress; otherwise the missing file below would
  // say nothing about cancelling.
  EXPECT_TRUE(cancel);
  EXPECT_FALSE(std::filesystem::exists(list.IndexPath()));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path("")), {}), 0)
      << "no temporary file is left behind";
}

// An index is written beside its final name and renamed into place, so a
// write cut short leaves the earlier index whole and trusted.
TEST(LibraryIndex, AWriteCutShortLeavesTheEarlierIndex) {
  CTempFolder folder;
  CGameList list;
  list.SetIndexPath(folder.Path("lib.pxh"));
  const int added = list.AddEntry();
  list.SetTag(added, kFieldWhite, "Earlier");
  ASSERT_EQ(CIndexFile::WriteIndex(list, kGo), 0);
  const std::string earlier = ReadFile(list.IndexPath());
  // The second write would hold 1,001 entries against 1, so a replaced file could not equal the
  // bytes kept above.
  for (int i = 0; i < 1000; ++i) {
    const int added = list.AddEntry();
    list.Entry(added).SetOffset(10 * (i + 1));
    list.SetTag(added, kFieldWhite, "W" + std::to_string(i));
  }
  std::atomic<bool> cancel(false);
  CCancelAfter bar(cancel);
  CIndexFile::WriteIndex(list, cancel, &bar);
  ASSERT_TRUE(cancel);
  EXPECT_EQ(ReadFile(list.IndexPath()), earlier);
  EXPECT_TRUE(CIndexFile::IsIndexFile(list.IndexPath()));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path("")), {}), 1);
}

TEST(LibraryIndex, WritesWhateverTheTagsHold) {
  struct Case {
    const char* name;
    int64_t offset;
    std::string text;
    int error;
    std::string readBack;  // the text the index gives back
  };
  // 2^31 - 1 is the largest offset a signed 32-bit field holds, so 2^31 gives EFBIG. The byte 0x10
  // ends texts in the file, so inside a tag it becomes a question mark, as 0xFF does; the Cyrillic
  // bytes pass unchanged. A text of 16,001 bytes comes back as 16,000.
  const std::vector<Case> cases = {
      {"offset beyond 2 GiB", int64_t(1) << 31, "x", EFBIG, ""},
      {"offset just inside", (int64_t(1) << 31) - 1, "x", 0, "x"},
      {"text with 0x10", 0, "a\x10z", 0, "a?z"},
      {"text with 0xFF, a Cyrillic letter", 0, "\xC8\xE3\xEE\xF0\xFC \xFF", 0, "\xC8\xE3\xEE\xF0\xFC ?"},
      {"text longer than the reader keeps", 0, std::string(16001, 'x'), 0, std::string(16000, 'x')},
      {"longest text", 0, std::string(16000, 'x'), 0, std::string(16000, 'x')},
  };
  CTempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGameList list;
    list.SetIndexPath(folder.Path("refuse.pxh"));
    // The cases share one path; an index left by an earlier case could pass for one written here.
    std::filesystem::remove(list.IndexPath());
    const int added = list.AddEntry();
    list.Entry(added).SetOffset(c.offset);
    list.SetTag(added, kFieldEvent, c.text);
    EXPECT_EQ(CIndexFile::WriteIndex(list, kGo), c.error);
    EXPECT_EQ(std::filesystem::exists(list.IndexPath()), c.error == 0);
    if (c.error == 0) {
      CGameList back;
      back.SetIndexPath(list.IndexPath());
      ASSERT_EQ(CIndexFile::ReadIndex(back, kGo), CIndexFile::kReadOk);
      ASSERT_EQ(back.Count(), 1);
      EXPECT_EQ(back.EntryText(0, kFieldEvent), c.readBack);
      EXPECT_EQ(back.Entry(0).Offset(), c.offset);
    }
  }
  CGameList list;
  list.SetIndexPath(folder.Path("no/such/folder/x.pxh"));
  EXPECT_EQ(CIndexFile::WriteIndex(list, kGo), ENOENT);
}

TEST(LibraryIndex, DamagedIndexIsRefusedWithoutChangingTheList) {
  CTempFolder folder;
  CGameList good;
  good.SetIndexPath(folder.Path("good.pxh"));
  for (int i = 0; i < 3; ++i) {
    const int added = good.AddEntry();
    good.Entry(added).SetOffset(10 * i);
    good.SetTag(added, kFieldWhite, "W" + std::to_string(i));
  }
  ASSERT_EQ(CIndexFile::WriteIndex(good, kGo), 0);
  const std::string bytes = ReadFile(good.IndexPath());
  // The texts take 10 bytes and the three records 96, so the trailer starts at 106 of 138 bytes.
  // Within it the text count is at 16, the record count at 20 and the record area's offset at 24.
  const size_t trailer = bytes.size() - 32;
  const size_t records = 10;  // "W0\x10W1\x10W2\x10\x10"
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Patches a copy, so each case has one damage and the rest of the file still fits.
  auto patched = [&](size_t at, int32_t value) {
    std::string b = bytes;
    PutInt(b, at, value);
    return b;
  };
  // The first case keeps 40 of the 96 record bytes, one record and a quarter. Counts too low are
  // refused like counts too high: they have to match what the file holds.
  const std::vector<Case> cases = {
      {"truncated records", bytes.substr(0, records + 40) + bytes.substr(trailer)},
      {"too many texts", patched(trailer + 16, 5)},
      {"negative text count", patched(trailer + 16, -1)},
      {"too many records", patched(trailer + 20, 4)},
      {"huge record count", patched(trailer + 20, 0x7FFFFFFF)},
      {"record area beyond the file", patched(trailer + 24, 1 << 30)},
      {"negative record area", patched(trailer + 24, -5)},
      {"text index beyond the texts", patched(records + 32 + 18, 9)},
      {"negative game offset", patched(records + 32, -1)},
      {"fewer records counted than held", patched(trailer + 20, 2)},
      {"no records counted", patched(trailer + 20, 0)},
      {"fewer texts counted than held", patched(trailer + 16, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.Path("bad.pxh");
    WriteFile(path, c.bytes);
    CGameList list;
    list.SetIndexPath(path);
    // Content from before the read shows that a refusal leaves entries, pool and text lookup
    // alone: "kept" still has index 1 and the next free index is 2.
    list.Intern("kept");
    list.AddEntry();
    EXPECT_EQ(CIndexFile::ReadIndex(list, kGo), CIndexFile::kReadDamaged);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.NextPoolIndex(), 2u);
    EXPECT_EQ(list.Intern("kept"), 1u);
  }
  // Offsets beyond the library the caller names are damage too, and so are
  // offsets of one library that do not rise.
  CGameList list;
  list.SetIndexPath(good.IndexPath());
  // The games start at 0, 10 and 20. A library of 20 bytes ends before offset 20; one of 21 bytes
  // just holds it.
  EXPECT_EQ(CIndexFile::ReadIndex(list, kGo, 20), CIndexFile::kReadDamaged);
  EXPECT_EQ(CIndexFile::ReadIndex(list, kGo, 21), CIndexFile::kReadOk);
  std::string zeroed = bytes;
  // Blanks each record without changing the file's length, so the trailer still fits. The three
  // offsets are then all 0: within 21 bytes, but not rising.
  for (int i = 0; i < 3; ++i) zeroed.replace(records + 32 * i, 32, 32, '\0');
  WriteFile(folder.Path("zeroed.pxh"), zeroed);
  CGameList fromZeroed;
  fromZeroed.SetIndexPath(folder.Path("zeroed.pxh"));
  EXPECT_EQ(CIndexFile::ReadIndex(fromZeroed, kGo, 21), CIndexFile::kReadDamaged);
  EXPECT_EQ(fromZeroed.Count(), 0);
}

}  // namespace
}  // namespace tarvolen

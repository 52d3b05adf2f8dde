/*
 * Builds the index file of one PGN file and prints how many games it holds. The checks run before
 * anything is written: first the library file itself, then whatever already stands under the index
 * name, then the result of the scan. Only a list with at least one game is marked and written.
 * Wrong usage ends in status 2, every failure after that in 1.
 */
#include <atomic>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <string>

#include "base/regularfile.h"
#include "commands.h"
#include "library/entryline.h"
#include "library/gamelist.h"
#include "library/indexfile.h"
#include "library/libraryopen.h"
#include "library/librarystrings.h"
#include "library/libscanner.h"
#include "library/openrefusal.h"
#include "library/saveerrortext.h"

using namespace tarvolen;

int RunIndex(const CliArgs& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: tarvolen-cli index FILE\n");
    return 2;
  }
  const std::string& path = args[0];
  CGameList list;
  list.SetPath(path);
  list.SetIndexPath(CLibraryOpen::IndexPathFor(path));
  // A folder, a pipe or a device is no library: refused before any index
  // name is made for it.
  if (const int error = LibraryFileError(path)) {
    std::fprintf(stderr, "%s\n", CannotOpenText(EscapeControls(path), error).c_str());
    return 1;
  }
  int indexError = 0;
  std::FILE* existing = OpenRegularFile(list.IndexPath(), indexError);
  const bool ours = existing && CIndexFile::IsIndexFile(existing);
  if (existing) std::fclose(existing);
  // ENOENT is the one error that lets the command go on, as the name is then free. An index that
  // exists but cannot be opened, for one through EACCES, is refused just like a file that is not
  // recognized.
  if ((existing && !ours) || (!existing && indexError != ENOENT)) {  // someone else's file: never written over
    std::fprintf(stderr, "%s\n", CIndexFile::NotRecognizedMessage(EscapeControls(list.IndexPath())).c_str());
    return 1;
  }
  CLibScanner scanner;
  scanner.SetPath(path);
  const std::atomic<bool> go(false);
  if (scanner.Scan(list, go) != CLibScanner::kOk) {
    std::fprintf(stderr, "%s' %s'\n%s\n", kMsgCannotOpenFile, EscapeControls(path).c_str(), kMsgFileNotFound);
    return 1;
  }
  if (list.Count() == 0) {  // not PGN, for one a UTF-16 file: no empty index for it
    std::fprintf(stderr, "%s' %s'\n%s\n", kMsgCannotOpenFile, EscapeControls(path).c_str(), kMsgNoGamesRecognized);
    return 1;
  }
  CLibraryOpen::MarkLibrary(list);
  if (const int error = CIndexFile::WriteIndex(list, go)) {
    if (error == EFBIG) {
      std::fprintf(stderr, "%s: %s\n", EscapeControls(path).c_str(), kMsgTooLargeForIndex);
    } else {
      std::fprintf(stderr, "%s\n", SaveErrorText(error).c_str());
    }
    return 1;
  }
  std::printf("%d\n", list.Count());
  return 0;
}

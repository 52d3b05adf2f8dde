#include <atomic>
#include <cstdio>
#include <string>

#include "commands.h"
#include "library/gamelist.h"
#include "library/indexfile.h"
#include "library/libraryopen.h"
#include "library/librarystrings.h"
#include "library/libscanner.h"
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
  if (std::FILE* existing = std::fopen(list.IndexPath().c_str(), "rb")) {
    const bool ours = CIndexFile::IsIndexFile(existing);
    std::fclose(existing);
    if (!ours) {  // someone else's file: never written over
      std::fprintf(stderr, "%s\n", CIndexFile::NotRecognizedMessage(list.IndexPath()).c_str());
      return 1;
    }
  }
  CLibScanner scanner;
  scanner.SetPath(path);
  const std::atomic<bool> go(false);
  if (scanner.Scan(list, go) != CLibScanner::kOk) {
    std::fprintf(stderr, "%s' %s'\n%s\n", kMsgCannotOpenFile, path.c_str(), kMsgFileNotFound);
    return 1;
  }
  CLibraryOpen::MarkLibrary(list);
  if (const int error = CIndexFile::WriteIndex(list, go)) {
    std::fprintf(stderr, "%s\n", SaveErrorText(error).c_str());
    return 1;
  }
  std::printf("%d\n", list.Count());
  return 0;
}

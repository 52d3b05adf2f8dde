/*
 * Prints one line per game of a PGN library or of a saved query. The ending of the path decides
 * whether ReadSavedQuery or OpenLibrary fills the list; both print their own message on failure
 * and return the exit status, or 0. A list that is still empty afterwards counts as a failure too.
 */
#include <atomic>
#include <cstdio>
#include <string>

#include "base/asciicase.h"
#include "commands.h"
#include "library/entryline.h"
#include "library/gamelist.h"
#include "library/indexfile.h"
#include "library/libraryopen.h"
#include "library/librarystrings.h"
#include "library/libscanner.h"
#include "library/openrefusal.h"
#include "library/readingjob.h"

using namespace tarvolen;

namespace {

void CannotOpen(const std::string& path, const char* reason) {
  std::fprintf(stderr, "%s' %s'\n%s\n", kMsgCannotOpenFile, path.c_str(), reason);
}

// Only the name decides, in upper or lower case: "Mine.PXQ" is a query as well.
bool IsSavedQuery(const std::string& path) { return EndsWithNoCase(path, ".pxq"); }

// A saved query is read as an index file whose own path is the query.
int ReadSavedQuery(const std::string& path, CGameList& list) {
  list.SetPath(path);
  list.SetIndexPath(path);
  const std::atomic<bool> go(false);
  switch (CIndexFile::ReadIndex(list, go)) {
    case CIndexFile::kReadCannotOpen:
      CannotOpen(path, kMsgFileNotFound);
      return 1;
    case CIndexFile::kReadNotRecognized:
    case CIndexFile::kReadDamaged:
      std::fprintf(stderr, "%s\n", CIndexFile::NotRecognizedMessage(path).c_str());
      return 1;
    default:
      return 0;
  }
}

int OpenLibrary(const std::string& path, CGameList& list) {
  if (const int error = LibraryFileError(path)) {
    std::fprintf(stderr, "%s\n", CannotOpenText(path, error).c_str());
    return 1;
  }
  CLibScanner scanner;
  CLibraryOpen open;
  const CLibraryOpen::ERoad road = open.Open(path, list, scanner);
  if (road == CLibraryOpen::kRoadFileNotFound) {
    CannotOpen(path, kMsgFileNotFound);
    return 1;
  }
  // An unrecognized index is reported but does not end the command: the games are still listed,
  // and the status can be 0.
  if (open.IndexNotRecognized())
    std::fprintf(stderr, "%s\n", CIndexFile::NotRecognizedMessage(open.IndexPath()).c_str());
  // On these two roads the list still has to be filled by a job. What Open found out, such as the
  // leave to write, is handed to the job before it runs.
  if (road == CLibraryOpen::kRoadIndexReadJob || road == CLibraryOpen::kRoadScanJob) {
    CReadingJob job(scanner, list, open.ReadingMode());
    job.SetWritingAllowed(open.WritingAllowed());
    job.SetLibrarySize(open.LibrarySize());
    job.RunToEnd(nullptr);
  }
  CLibraryOpen::MarkLibrary(list);
  return 0;
}

}  // namespace

int RunList(const CliArgs& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: tarvolen-cli list FILE\n");
    return 2;
  }
  const std::string& path = args[0];
  CGameList list;
  // The message is already out at this point, so a status other than 0 is just passed on.
  if (const int failed = IsSavedQuery(path) ? ReadSavedQuery(path, list) : OpenLibrary(path, list)) return failed;
  if (list.Count() == 0) {
    CannotOpen(path, kMsgNoGamesRecognized);
    return 1;
  }
  for (int i = 0; i < list.Count(); ++i) std::printf("%s\n", EntryLine(list, i).c_str());
  return 0;
}

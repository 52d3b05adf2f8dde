#pragma once

#include <string>

namespace tarvolen {

class CMoveFile;
struct CLibrarySplice;

// The move file of a library after a splice, made from the one of the
// library as it was: the other games' moves are copied, only the new game
// is read, from the new library's text at its offset.
class CMoveFileSplice {
 public:
  // False when the new game cannot be read there or an offset no longer
  // fits the file; the caller then leaves the move file to be rebuilt.
  static bool Apply(const CMoveFile& old, const CLibrarySplice& splice, const std::string& newLibraryPath,
                    CMoveFile& result);
};

}  // namespace tarvolen

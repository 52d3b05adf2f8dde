#pragma once

#include <string>

#include "library/progressbar.h"

namespace tarvolen {

// The live parts of the find dialog, written by the search thread: status
// line, counters, and the caption and bar of the file being read.
class CFindProgress : public CProgressBar {
 public:
  virtual void SetStatus(const std::string& text) = 0;
  virtual void SetCaption(const std::string& text) = 0;
  virtual void SetPgnFilesFound(int count) = 0;
  virtual void SetCounters(long long gamesSearched, int gamesFound) = 0;
};

}  // namespace tarvolen

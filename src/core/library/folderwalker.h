#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace tarvolen {

class CFindProgress;
class CGameSearcher;

// Walks a folder tree depth first and hands every PGN file whose name fits
// the mask to the searcher. Names beginning with "." are hidden and
// skipped; links to folders are never followed, so a link loop cannot trap
// the walk. Runs on the search thread; RequestStop may come from any thread.
class CFolderWalker {
 public:
  // folder: the start folder ("/" is added when missing); mask: empty or
  // beginning with "*" lets every name through.
  CFolderWalker(CGameSearcher& searcher, std::string folder, bool lookInSubfolders, const std::string& mask,
                CFindProgress* progress = nullptr);

  // The whole walk, timed.
  void Walk();
  void RequestStop() { m_stop.store(true); }
  const std::atomic<bool>& StopFlag() const { return m_stop; }
  int64_t ElapsedMilliseconds() const { return m_elapsedMs; }

  // The mask test on a name, both upper-cased: "?" any character, "*" ends
  // with a match, the mask is a prefix; the name's "." or end stops it.
  static bool MaskMatches(const std::string& name, const std::string& upperMask);
  // "%d." + tenths + " s".
  static std::string ElapsedText(int64_t milliseconds);

 private:
  // False when the game limit ended the walk.
  bool WalkFolder(const std::string& folder);

  CGameSearcher& m_searcher;
  std::string m_folder;
  bool m_lookInSubfolders;
  std::string m_mask;
  bool m_everyName = true;
  CFindProgress* m_progress;
  std::atomic<bool> m_stop{false};
  int64_t m_elapsedMs = 0;
};

}  // namespace tarvolen

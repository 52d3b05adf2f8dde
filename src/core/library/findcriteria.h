#pragma once

#include <string>
#include <vector>

namespace tarvolen {

// What the user asks the find to look for, kept between searches.
class CFindCriteria {
 public:
  enum EResult { kResultAny = 0, kResultDrawn = 1, kResultUnfinished = 2, kResultWon = 3, kResultLost = 4 };
  enum EColour { kColourAny = 0, kColourWhite = 1, kColourBlack = 2 };
  enum ETextRule { kRuleOccurs = 0, kRuleMatches = 1, kRuleStarts = 2 };
  enum EPlyRule { kPlyLesser = 1, kPlyGreater = 2 };
  // The field that a failed check puts the focus on.
  enum EField { kFieldPlayer1, kFieldStartFolder, kFieldFileMask };

  struct CProblem {
    std::string message;
    EField field;
  };

  // The checks made before a search starts, in the order their messages
  // are shown; empty when the search may start. A start folder that exists
  // becomes the current directory, and an empty mask becomes "*".
  std::vector<CProblem> CheckBeforeSearch(std::string& fileMask) const;
  // A start folder as the search takes it: a relative one is taken from
  // base (the folder shown before), or from the current folder when base is
  // empty or relative too; the current folder itself is never changed.
  static std::string ResolveStartFolder(const std::string& folder, const std::string& base);
  // "C&lear": the eight texts and the radio choices, not folder or mask.
  void ClearCriteria();

  bool m_lookInSubfolders = true;
  bool m_matchCase = false;
  int m_result = kResultAny;
  int m_colour = kColourAny;
  int m_textRule = kRuleOccurs;
  int m_plyCountRule = 0;
  std::string m_startFolder;
  std::string m_player1, m_player2, m_event, m_eco, m_round, m_site, m_date, m_plyCount;
  std::string m_fileMask = "*";
};

}  // namespace tarvolen

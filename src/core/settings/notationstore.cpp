/*
 * Carries the eight notation letters between a CNotation and the settings file. Load and Save
 * spell the same key names separately, so a key renamed in one must be renamed in the other.
 */
#include "settings/notationstore.h"

#include <string>
#include <utility>
#include <vector>

#include "chess/notation.h"
#include "settings/settings.h"

namespace tarvolen {

void CNotationStore::Load(const CSettings& settings, CNotation& notation) {
  // Each key is paired with a pointer to its field, so the loop writes straight into notation;
  // "Dame" stored under "Q" gives the letter D.
  for (auto [key, letter] : {std::pair<const char*, char*>{"K", &notation.m_king}, {"Q", &notation.m_queen},
                             {"R", &notation.m_rook}, {"B", &notation.m_bishop}, {"N", &notation.m_knight},
                             {"P", &notation.m_pawn}, {"White", &notation.m_white}, {"Black", &notation.m_black}}) {
    *letter = settings.GetChar(kSection, key, *letter);
  }
}

void CNotationStore::Save(CSettings& settings, const CNotation& notation) {
  const std::vector<std::pair<std::string, std::string>> keys = {
      {"K", std::string(1, notation.m_king)},     {"Q", std::string(1, notation.m_queen)},
      {"R", std::string(1, notation.m_rook)},     {"B", std::string(1, notation.m_bishop)},
      {"N", std::string(1, notation.m_knight)},   {"P", std::string(1, notation.m_pawn)},
      {"White", std::string(1, notation.m_white)}, {"Black", std::string(1, notation.m_black)},
  };
  settings.WriteTexts(kSection, keys);
}

}  // namespace tarvolen

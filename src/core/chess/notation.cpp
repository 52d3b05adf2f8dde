#include "chess/notation.h"

#include <string>
#include <utility>
#include <vector>

#include "chess/chessdefs.h"
#include "settings/settings.h"

namespace tarvolen {
namespace {

constexpr const char* kSection = "Notation";

}  // namespace

void CNotation::Load(const CSettings& settings) {
  for (auto [key, letter] : {std::pair<const char*, char*>{"K", &m_king}, {"Q", &m_queen}, {"R", &m_rook},
                             {"B", &m_bishop}, {"N", &m_knight}, {"P", &m_pawn}, {"White", &m_white},
                             {"Black", &m_black}}) {
    *letter = settings.GetChar(kSection, key, *letter);
  }
}

void CNotation::Save(CSettings& settings) const {
  const std::vector<std::pair<std::string, std::string>> keys = {
      {"K", std::string(1, m_king)},     {"Q", std::string(1, m_queen)}, {"R", std::string(1, m_rook)},
      {"B", std::string(1, m_bishop)},   {"N", std::string(1, m_knight)}, {"P", std::string(1, m_pawn)},
      {"White", std::string(1, m_white)}, {"Black", std::string(1, m_black)},
  };
  settings.WriteTexts(kSection, keys);
}

char CNotation::LetterOfPiece(EPiece piece, bool standardLetters) const {
  switch (KindOf(piece)) {
    case EPieceKind::kKing: return standardLetters ? 'K' : m_king;
    case EPieceKind::kQueen: return standardLetters ? 'Q' : m_queen;
    case EPieceKind::kRook: return standardLetters ? 'R' : m_rook;
    case EPieceKind::kBishop: return standardLetters ? 'B' : m_bishop;
    case EPieceKind::kKnight: return standardLetters ? 'N' : m_knight;
    default: return 0;
  }
}

char CNotation::StandardLetter(char typed) const {
  if (typed == m_king) return 'K';
  if (typed == m_queen) return 'Q';
  if (typed == m_rook) return 'R';
  if (typed == m_bishop) return 'B';
  if (typed == m_knight) return 'N';
  return typed;
}

std::string CNotation::StatusSuffix(int status) const {
  switch (status) {
    case kStatusCheck: return std::string(1, m_check);
    case kStatusCheckmate: return m_checkmate;
    case kStatusStalemate: return m_stalemate;
    default: return {};
  }
}

}  // namespace tarvolen

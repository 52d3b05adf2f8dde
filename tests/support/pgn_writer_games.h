#pragma once

// Games for the writer's tests, built straight into a game record so that
// the writer is tested apart from the reader.

#include <cstdint>
#include <climits>
#include <string>
#include <string_view>

#include "base/integertext.h"
#include "chess/chessdefs.h"
#include "game/gamerecord.h"

namespace tarvolen {
namespace writertest {

inline int SquareOfText(std::string_view text) { return SquareAt(text[0] - 'a', text[1] - '1'); }

// Builds moves from a compact list separated by spaces:
//   e2e4, e7e8q        a move (with its promotion letter)
//   ( )                open and close a variation
//   {any text}         a comment; after ")" it belongs to that variation's end
//   $n                 a glyph
//   %D %Sstamp %Cn %Bn %A1,2;3,4;   the annotations of the program's "%" lines
inline void BuildGame(CGameRecord& record, std::string_view moves) {
  CPosition* closed = nullptr;
  size_t i = 0;
  while (i < moves.size()) {
    if (moves[i] == ' ') {
      ++i;
      continue;
    }
    CPosition* closedBefore = closed;
    closed = nullptr;
    if (moves[i] == '{') {
      size_t end = moves.find('}', i);
      std::string_view text = moves.substr(i + 1, end - i - 1);
      CGameRecord::AppendComment(closedBefore ? *closedBefore : *record.CurrentPosition(), text);
      i = end + 1;
      continue;
    }
    size_t end = moves.find(' ', i);
    if (end == std::string_view::npos) end = moves.size();
    std::string_view token = moves.substr(i, end - i);
    i = end;
    if (token == "(") {
      record.OpenVariation();
    } else if (token == ")") {
      closed = record.CloseVariation();
    } else if (token[0] == '$') {
      record.SetGlyph(static_cast<int>(ReadLeadingInteger(token.substr(1), INT_MIN, INT_MAX)));
    } else if (token == "%D") {
      record.SetDiagramMark();
    } else if (token.substr(0, 2) == "%S") {
      record.SetStamp(token.substr(2));
    } else if (token.substr(0, 2) == "%C") {
      record.SetHighlightSet1(static_cast<uint64_t>(ReadLeadingInteger(token.substr(2), LLONG_MIN, LLONG_MAX)));
    } else if (token.substr(0, 2) == "%B") {
      record.SetHighlightSet2(static_cast<uint64_t>(ReadLeadingInteger(token.substr(2), LLONG_MIN, LLONG_MAX)));
    } else if (token.substr(0, 2) == "%A") {
      record.SetArrows(token.substr(2));
    } else {
      const CPosition& before = *record.CurrentPosition();
      EPiece promotion = EPiece::kEmpty;
      if (token.size() == 5) {
        constexpr EPieceKind kKinds[] = {EPieceKind::kKnight, EPieceKind::kBishop, EPieceKind::kRook,
                                         EPieceKind::kQueen};
        const std::string_view letters = "nbrq";
        const EColour side = before.m_sideToMove == EColour::kBlack ? EColour::kBlack : EColour::kWhite;
        promotion = PieceOf(kKinds[letters.find(token[4])], side);
      }
      record.AddMove(SquareOfText(token.substr(0, 2)), SquareOfText(token.substr(2, 2)),
                     before.m_ply + 1, promotion);
    }
  }
}

}  // namespace writertest
}  // namespace tarvolen

#pragma once

#include <string>
#include <vector>

#include "chess/notation.h"
#include "chess/san.h"
#include "game/gamerecord.h"
#include "testfiles.h"

namespace tarvolen {

// A game record as one line, walked in text order: moves in standard SAN
// with "$n" for a glyph, "{...}" for comments, "(" and ")" for variation
// start and end nodes, and "<code:text>" for an error node with its text.
inline std::string Describe(const CGameRecord& record) {
  static const CNotation notation;
  std::string out;
  const auto add = [&out](const std::string& item) {
    if (!out.empty()) out += ' ';
    out += item;
  };
  for (const CGameNode& node : record.TextOrder()) {
    const CPosition& position = node.m_position;
    if (node.IsMove()) {
      std::string move = SanMoveText(position, notation, true);
      if (position.m_glyph) move += "$" + std::to_string(position.m_glyph);
      add(move);
    } else if (node.m_type == GameNodeType::kVariationStart) {
      add("(");
    } else if (node.m_type == GameNodeType::kVariationEnd) {
      add(")");
    } else if (node.IsError()) {
      add("<" + std::to_string(node.m_error ? node.m_error->m_code : -1) + ":" + position.m_comment + ">");
      continue;
    }
    if (!position.m_comment.empty()) add("{" + position.m_comment + "}");
  }
  return out;
}

inline std::vector<int> ErrorCodes(const CGameRecord& record) {
  std::vector<int> codes;
  for (const CPgnError* error : record.Errors()) codes.push_back(error->m_code);
  return codes;
}

}  // namespace tarvolen

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "score/scorelayout.h"
#include "score/textmeasurer.h"

namespace tarvolen::testing {

// Every character of a font is equally wide, so expected positions can be
// worked out by hand: Move 7, Comment 6, Header 8, Variation 6, Stamp 5 and
// Diagram 20 pixels.
class CFixedMeasurer : public CTextMeasurer {
 public:
  bool m_hasDiagramFont = true;

  bool HasFont(ScoreFont font) const override {
    return font != ScoreFont::kDiagram || m_hasDiagramFont;
  }
  int LineHeight(ScoreFont font) const override { return Pick(font, 16, 15, 18, 14, 12, 22); }
  int Ascent(ScoreFont font) const override { return Pick(font, 13, 12, 14, 11, 9, 18); }
  int AverageCharWidth(ScoreFont font) const override { return Pick(font, 7, 6, 8, 6, 5, 20); }
  int TextWidth(ScoreFont font, std::string_view text) const override {
    return AverageCharWidth(font) * static_cast<int>(text.size());
  }

 private:
  static int Pick(ScoreFont font, int move, int comment, int header, int variation, int stamp,
                  int diagram) {
    switch (font) {
      case ScoreFont::kMove: return move;
      case ScoreFont::kComment: return comment;
      case ScoreFont::kHeader: return header;
      case ScoreFont::kVariation: return variation;
      case ScoreFont::kStamp: return stamp;
      case ScoreFont::kDiagram: return diagram;
    }
    return 0;
  }
};

// One item as "kind@x'text'#node", with "+offset" for a column offset and
// "|8" or "|9" for the White or Black column.
inline std::string Describe(const CScoreItem& item) {
  std::string text = std::to_string(item.m_kind) + "@" + std::to_string(item.m_x);
  if (item.m_columnOffset != 0) text += "+" + std::to_string(item.m_columnOffset);
  text += "'" + item.m_text + "'#" + std::to_string(item.m_node);
  if (item.m_column != 0) text += "|" + std::to_string(item.m_column);
  return text;
}

// Each line's items, separated by single spaces.
inline std::vector<std::string> DescribeLines(const CScoreLayout& layout) {
  std::vector<std::string> lines;
  for (const CScoreLine& line : layout.Lines()) {
    std::string text;
    for (const CScoreItem& item : line.m_items) {
      if (!text.empty()) text += ' ';
      text += Describe(item);
    }
    lines.push_back(text);
  }
  return lines;
}

}  // namespace tarvolen::testing

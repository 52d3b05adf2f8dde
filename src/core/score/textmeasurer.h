#pragma once

#include <cstdint>
#include <string_view>

namespace tarvolen {

// The fonts the score sheet is set in. The values are the numbers of the
// display fonts in the settings, so a window can map a role to its font.
enum class ScoreFont : int {
  kMove = 0,
  kComment = 1,
  kHeader = 3,
  kVariation = 4,
  kStamp = 5,
  kDiagram = 6,
};

// What the layout learns about one font.
struct ScoreFontMetrics {
  bool present = false;
  // Character height plus external leading.
  int lineHeight = 0;
  int ascent = 0;
  int averageCharWidth = 0;
  // 0x00BBGGRR, as the settings store colours.
  uint32_t colour = 0;
};

// Measures text in the fonts of the score sheet, in device pixels of the
// surface the sheet is drawn on. The windows implement it with their real
// fonts; the layout itself needs nothing else from the surface.
class CTextMeasurer {
 public:
  virtual ~CTextMeasurer() = default;

  // Every role has a font except, possibly, the diagram font.
  virtual bool HasFont(ScoreFont font) const = 0;
  virtual int LineHeight(ScoreFont font) const = 0;
  virtual int Ascent(ScoreFont font) const = 0;
  virtual int AverageCharWidth(ScoreFont font) const = 0;
  // Width of the text set on one line.
  virtual int TextWidth(ScoreFont font, std::string_view text) const = 0;
  virtual uint32_t TextColour(ScoreFont /*font*/) const { return 0; }
};

}  // namespace tarvolen

/*
 * Recognises an engine's thinking line and splits it into the texts the analysis pane shows.
 * IsThinkingLine only checks the shape and is the gate for FormatThinkingLine, which then cuts the
 * fields in the fixed order depth, score, time, nodes and takes the rest as the variation.
 * StatisticsLine later turns the depth, time and nodes texts into a labelled summary.
 */
#include "engine/thinkingline.h"

#include <climits>
#include <cstdio>

#include "base/integertext.h"
#include "resources/stringtable.h"

namespace tarvolen {
namespace {

constexpr std::string_view kFieldChars = "1234567890-.+&";
constexpr std::string_view kFieldStartChars = "1234567890-.+";
constexpr std::size_t kMaxField = 128;

constexpr int kStrPly = 750;
constexpr int kStrTime = 751;
constexpr int kStrNodes = 752;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsFieldChar(char c) { return kFieldChars.find(c) != std::string_view::npos; }

std::size_t SkipBlanks(std::string_view line, std::size_t i) {
  while (i < line.size() && IsBlank(line[i])) ++i;
  return i;
}

// Reads a field of field characters at i; false when it is empty or runs
// into another character that is not a blank or the line's end.
bool ReadField(std::string_view line, std::size_t& i) {
  const std::size_t start = i;
  while (i < line.size() && IsFieldChar(line[i])) ++i;
  if (i == start) return false;
  return i == line.size() || IsBlank(line[i]) || line[i] == '\n' || line[i] == '\r';
}

// The space-separated field at i, at most 128 characters; i moves past it.
std::string NextSpaceField(std::string_view line, std::size_t& i) {
  while (i < line.size() && line[i] == ' ') ++i;
  const std::size_t start = i;
  while (i < line.size() && line[i] != ' ' && line[i] != '\n' && line[i] != '\r') ++i;
  // The index has already passed the whole field, so a longer one loses its tail here without
  // shifting the fields after it.
  return std::string(line.substr(start, std::min(i - start, kMaxField)));
}

long LeadingNumber(const std::string& text) {
  return static_cast<long>(ReadLeadingInteger(text, LONG_MIN, LONG_MAX, kCSpaces));
}

std::string StripLineEnd(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

bool IsThinkingLine(std::string_view line) {
  std::size_t i = SkipBlanks(line, 0);
  for (int field = 0; field < 4; ++field) {
    if (field > 0) {
      const std::size_t before = i;
      i = SkipBlanks(line, i);
      // ReadField also succeeds at the end of the line, so a line with fewer than four fields is
      // turned down here, where no blank follows the last one.
      if (i == before) return false;
    }
    if (!ReadField(line, i)) return false;
  }
  if (i >= line.size() || !IsBlank(line[i])) return false;
  i = SkipBlanks(line, i);
  while (i < line.size() && IsFieldChar(line[i])) ++i;
  // With "9 19 1234 567 e4" the scan stops at "e" and the line passes; with "9 19 1234 567 12" it
  // reaches the end and the line fails.
  return i < line.size() && line[i] != '\n' && line[i] != '\r';
}

CThinkingLine FormatThinkingLine(std::string_view line) {
  CThinkingLine result;
  std::size_t i = line.find_first_of(kFieldStartChars);
  // With no field at all, every later read starts at the end and yields an empty text.
  if (i == std::string_view::npos) i = line.size();
  result.m_depth = NextSpaceField(line, i);
  const std::string score = NextSpaceField(line, i);
  result.m_time = NextSpaceField(line, i);
  result.m_nodes = NextSpaceField(line, i);
  // The blank after the nodes field stays in front, and it is what separates score and moves in
  // m_text: "9 19 1234 567 e4 e5" gives "(+0.19) e4 e5".
  result.m_variation = StripLineEnd(line.substr(i));
  result.m_score = LeadingNumber(score);
  result.m_text = FormatScore(result.m_score) + result.m_variation;
  return result;
}

std::string FormatScore(long centipawns) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "(%+0.2f)", static_cast<double>(centipawns) * 0.01);
  return buffer;
}

std::string StatisticsLine(const std::string& depth, const std::string& time, const std::string& nodes) {
  const std::string format = "%s=%s, %s=%0.02fs, %s=%s";
  const std::string& ply = StringText(kStrPly);
  const std::string& timeLabel = StringText(kStrTime);
  const std::string& nodesLabel = StringText(kStrNodes);
  const double seconds = static_cast<double>(LeadingNumber(time)) * 0.01;
  // The first call only measures. The buffer gets one more character for the terminating zero,
  // which pop_back removes again; a failed measurement ends as an empty text.
  const int size = std::snprintf(nullptr, 0, format.c_str(), ply.c_str(), depth.c_str(), timeLabel.c_str(), seconds,
                                 nodesLabel.c_str(), nodes.c_str());
  std::string text(static_cast<std::size_t>(size > 0 ? size : 0) + 1, '\0');
  std::snprintf(text.data(), text.size(), format.c_str(), ply.c_str(), depth.c_str(), timeLabel.c_str(), seconds,
                nodesLabel.c_str(), nodes.c_str());
  text.pop_back();
  return text;
}

}  // namespace tarvolen

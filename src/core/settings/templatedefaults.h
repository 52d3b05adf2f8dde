#pragma once

#include <string>
#include <vector>

namespace tarvolen {

// The window caption template used for library games until the user
// stores another one in [Caption] Line.
const std::string& DefaultCaptionTemplate();

// The heading lines printed above the score sheet while [ScoreSheet]
// LineCount is 0.
const std::vector<std::string>& DefaultHeadingLines();

}  // namespace tarvolen

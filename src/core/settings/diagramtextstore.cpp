/*
 * Moves the diagram texts between the settings and a list in which the position of a text is the
 * index of its key. Reading fills gaps with defaults, and writing stores either all keys or none,
 * so an emptied section reads back as the default mapping.
 */
#include "settings/diagramtextstore.h"

#include <string>
#include <utility>
#include <vector>

#include "diagram/diagramtext.h"
#include "settings/settings.h"

namespace tarvolen {

std::vector<std::string> CDiagramTextStore::ReadValues(const CSettings& settings) {
  std::vector<std::string> values;
  values.reserve(CDiagramText::kKeyCount);
  for (int i = 0; i < CDiagramText::kKeyCount; ++i) {
    values.push_back(settings.GetText(kSection, CDiagramText::Key(i), CDiagramText::DefaultValue(i)));
  }
  return values;
}

// A list shorter than kKeyCount is filled up with defaults and surplus entries are ignored, so an
// empty list counts as all default.
void CDiagramTextStore::WriteValues(CSettings& settings, const std::vector<std::string>& values) {
  bool allDefault = true;
  for (int i = 0; i < CDiagramText::kKeyCount; ++i) {
    const std::string value = i < static_cast<int>(values.size()) ? values[i] : CDiagramText::DefaultValue(i);
    allDefault = allDefault && value == CDiagramText::DefaultValue(i);
  }
  if (allDefault) {
    settings.EmptySection(kSection);
    return;
  }
  std::vector<std::pair<std::string, std::string>> keys;
  for (int i = 0; i < CDiagramText::kKeyCount; ++i) {
    keys.emplace_back(CDiagramText::Key(i),
                      i < static_cast<int>(values.size()) ? values[i] : CDiagramText::DefaultValue(i));
  }
  settings.WriteTexts(kSection, keys);
}

CDiagramText CDiagramTextStore::Load(const CSettings& settings) { return CDiagramText(ReadValues(settings)); }

}  // namespace tarvolen

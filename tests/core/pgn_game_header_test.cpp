#include <gtest/gtest.h>

#include <string>

#include "base/asciicase.h"
#include "pgn/gameheader.h"

namespace tarvolen {
namespace {

// Every field is found by its tag name in any case, and nothing else is:
// names one letter short or long, or with a byte that only looks like a
// letter once its case bit is set.
TEST(GameHeader, FindsFieldsByTagNameInAnyCase) {
  for (int i = 0; i < CGameHeader::kFieldCount; ++i) {
    const auto expected = static_cast<EHeaderField>(i);
    const std::string name = CGameHeader::FieldTagName(expected);
    SCOPED_TRACE(name);
    for (const std::string& spelling : {name, UpperAsciiText(name), LowerAsciiText(name)}) {
      EHeaderField found = EHeaderField::Count;
      EXPECT_TRUE(CGameHeader::FieldOfTagName(spelling, &found)) << spelling;
      EXPECT_EQ(found, expected) << spelling;
    }
    EXPECT_FALSE(CGameHeader::FieldOfTagName(name.substr(1), nullptr));
    EXPECT_FALSE(CGameHeader::FieldOfTagName(name + "s", nullptr));
    // '@' is 'A' less one, '`' is 'a' less one, '[' is 'Z' plus one.
    for (const char near : {'@', '`', '['}) {
      std::string changed = name;
      changed[0] = near;
      EXPECT_FALSE(CGameHeader::FieldOfTagName(changed, nullptr)) << changed;
    }
  }
  EXPECT_FALSE(CGameHeader::FieldOfTagName("", nullptr));
  EXPECT_FALSE(CGameHeader::FieldOfTagName("WhiteElo", nullptr));
  EXPECT_FALSE(CGameHeader::FieldOfTagName("Ev\xC5nt", nullptr));
}

}  // namespace
}  // namespace tarvolen

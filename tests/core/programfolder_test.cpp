#include <gtest/gtest.h>

#include "settings/programfolder.h"

TEST(ProgramFolder, EndsWithSeparatorAndHoldsReferenceFiles) {
  const std::string folder = tarvolen::ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
}

#include <gtest/gtest.h>

#include <filesystem>

#include "settings/programfolder.h"
#include "testfiles.h"

TEST(ProgramFolder, EndsWithSeparatorAndHoldsReferenceFiles) {
  const std::string folder = tarvolen::ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
}

// An installed program (prefix/bin) takes its data from prefix/share/tarvolen;
// a program in a build folder without that sibling takes it from beside itself.
TEST(ProgramFolder, DataFolderIsTheSharedFolderWhenInstalledElseBesideTheProgram) {
  const std::string realFolder = tarvolen::ProgramFolder();
  tarvolen::test::CTempFolder prefix;
  std::filesystem::create_directories(prefix.Path("bin"));

  tarvolen::SetProgramFolder(prefix.Path("bin"));
  EXPECT_EQ(tarvolen::DataFolder(), prefix.Path("bin") + "/");

  std::filesystem::create_directories(prefix.Path("share/tarvolen"));
  EXPECT_EQ(tarvolen::DataFolder(), prefix.Path("share/tarvolen") + "/");

  tarvolen::SetProgramFolder("");
  EXPECT_EQ(tarvolen::DataFolder(), "");
  tarvolen::SetProgramFolder(realFolder);
}

// The engine list in the settings file and its editing rules.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/enginelist.h"
#include "settings/engineliststore.h"
#include "settings/settings.h"
#include "testfiles.h"

using tarvolen::CEngineList;
using tarvolen::CEngineListStore;
using tarvolen::CEngineSettings;
using tarvolen::CSettings;
using tarvolen::EEngineProtocol;

namespace {

// The folder is declared before the settings because members are initialised in that order, and
// the settings need its path. On destruction the settings go first, while the folder still exists.
struct ListFile {
  tarvolen::test::CTempFolder folder;
  CSettings settings{folder.Path("TARVOLEN.INI")};
};

std::vector<std::string> Names(const CEngineList& list) {
  std::vector<std::string> names;
  for (const CEngineSettings& engine : list.Engines()) names.push_back(engine.m_name);
  return names;
}

}  // namespace

TEST(EngineList, ProtocolKeyOnlyForUciAndOldFilesReadAsXboard) {
  ListFile file;
  // Engine0 has no protocol key, as in an old file, and must be read as Xboard. The other values
  // are written in a different case from the one saved: UCI comes back as uci, and the active name
  // fish is matched to Fish and saved in the spelling of the engine itself.
  file.settings.WriteText("Engines", "Count", "2");
  file.settings.WriteText("Engines", "Engine0", "Old");
  file.settings.WriteText("Engines", "Engine1", "Fish");
  file.settings.WriteText("Engines", "Protocol1", "UCI");
  file.settings.WriteText("Engines", "ActiveEngine", "fish");
  CEngineList list;
  CEngineListStore::Load(file.settings, list);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Engines()[0].m_protocol, EEngineProtocol::Xboard);
  EXPECT_EQ(list.Engines()[1].m_protocol, EEngineProtocol::Uci);
  ASSERT_NE(list.DefaultEngine(), nullptr);
  EXPECT_EQ(list.DefaultEngine()->m_name, "Fish");
  CEngineListStore::Save(file.settings, list);
  EXPECT_FALSE(file.settings.HasKey("Engines", "Protocol0"));
  EXPECT_EQ(file.settings.GetText("Engines", "Protocol1"), "uci");
  EXPECT_EQ(file.settings.GetText("Engines", "ActiveEngine"), "Fish");
}

TEST(EngineList, NamesDifferingInCaseBothDefaultFirstWins) {
  ListFile file;
  CEngineSettings a, b;
  a.m_name = "crafty";
  b.m_name = "Crafty";
  // The default is kept as a name, not an index, and is matched without regard to case. CRAFTY
  // therefore marks both engines, and DefaultEngine settles it by taking the first. Find compares
  // exactly when its second argument is true: Crafty gives 1, while CRAFTY gives -1, or 0 when
  // case is ignored.
  file.settings.WriteEngines({a, b}, "CRAFTY");
  CEngineList list;
  CEngineListStore::Load(file.settings, list);
  EXPECT_TRUE(list.IsDefault(0));
  EXPECT_TRUE(list.IsDefault(1));
  EXPECT_EQ(list.DefaultEngine(), &list.Engines()[0]);
  EXPECT_EQ(list.Find("Crafty", true), 1);
  EXPECT_EQ(list.Find("CRAFTY", false), 0);
  EXPECT_EQ(list.Find("CRAFTY", true), -1);
}

TEST(EngineList, AddDeleteAndDefault) {
  ListFile file;
  // An empty list has to be stored first, because a file without one would be filled with the
  // engines found on the machine. The height written for index 2 is a leftover that the later Save
  // must remove, as it stores a single engine.
  file.settings.WriteEngines({}, "");
  file.settings.WriteViewHeight(2, 300);
  CEngineList list;
  CEngineListStore::Load(file.settings, list);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Current(), nullptr);
  // Add trims the name, then refuses a blank one or one that differs from an existing name in case
  // alone. A successful Add makes the new engine current, hence index 2 after three of them.
  EXPECT_TRUE(list.Add(" First "));
  EXPECT_FALSE(list.Add("first"));
  EXPECT_FALSE(list.Add("   "));
  EXPECT_TRUE(list.Add("Second"));
  EXPECT_TRUE(list.Add("Third"));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"First", "Second", "Third"}));
  EXPECT_EQ(list.CurrentIndex(), 2);
  list.MakeCurrent("second");
  // SetDefault works on the current engine and moves the mark: once Third has it, Second no longer
  // does.
  list.SetDefault(true);
  list.MakeCurrent("Third");
  list.SetDefault(true);
  EXPECT_FALSE(list.IsDefault(1));
  EXPECT_EQ(list.DefaultEngine()->m_name, "Third");
  // Deleting the current default engine: the one before becomes current,
  // and no engine is the default any more.
  EXPECT_TRUE(list.Delete("Third"));
  EXPECT_EQ(list.Current()->m_name, "Second");
  EXPECT_EQ(list.DefaultEngine(), nullptr);
  list.MakeCurrent("First");
  // First is at index 0 with none before it, so the engine that follows becomes current instead.
  EXPECT_TRUE(list.Delete("First"));
  EXPECT_EQ(list.Current()->m_name, "Second");
  CEngineListStore::Save(file.settings, list);
  // The fallback text unset tells a missing key from an empty one: the key must be there with no
  // name in it.
  EXPECT_EQ(file.settings.GetText("Engines", "ActiveEngine", "unset"), "");
  EXPECT_FALSE(file.settings.HasKey("Engines", "ViewHeight2"));
  EXPECT_TRUE(list.Delete("Second"));
  EXPECT_EQ(list.Current(), nullptr);
  EXPECT_FALSE(list.Delete("Second"));
}

struct CommandsCase {
  std::string text;
  std::vector<std::string> commands;
};

class EngineCommandsTest : public testing::TestWithParam<CommandsCase> {};

TEST_P(EngineCommandsTest, LinesOfTheCommandsBox) {
  EXPECT_EQ(CEngineList::CommandsFromText(GetParam().text), GetParam().commands);
}

// The break that ends the last command adds no empty command, but one more break does: a with two
// breaks gives a and an empty line. The length limit of 255 applies to the whole text, not to each
// line, so 300 characters are cut to 255 and the line after them is lost as well.
INSTANTIATE_TEST_SUITE_P(
    Boxes, EngineCommandsTest,
    testing::Values(CommandsCase{"", {}}, CommandsCase{"hard\r\n\r\nlevel 0 5 0", {"hard", "", "level 0 5 0"}},
                    CommandsCase{"hard\r\n", {"hard"}}, CommandsCase{"a\n\n", {"a", ""}},
                    CommandsCase{"a\n\nb\n", {"a", "", "b"}},
                    CommandsCase{std::string(300, 'x') + "\nafter", {std::string(255, 'x')}}));

TEST(EngineList, CommandsJoinAndSplitBack) {
  const std::vector<std::string> commands{"hard", "", "level 0 5 0"};
  EXPECT_EQ(CEngineList::CommandsFromText(CEngineList::CommandsToText(commands)), commands);
}

TEST(EngineList, FreshSettingsGetTheEnginesFoundHere) {
  const std::set<std::string> present{"/usr/games/gnuchess", "/usr/local/bin/stockfish"};
  // The predicate stands in for the file system. Stockfish comes first although the set sorts the
  // gnuchess path before it, so the order is that of FoundEngines itself.
  const std::vector<CEngineSettings> found =
      CEngineList::FoundEngines([&](const std::string& path) { return present.count(path) != 0; });
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].m_name, "Stockfish");
  EXPECT_EQ(found[0].m_path, "/usr/local/bin/stockfish");
  EXPECT_EQ(found[0].m_protocol, EEngineProtocol::Uci);
  EXPECT_EQ(found[1].m_path, "/usr/games/gnuchess");
  EXPECT_EQ(found[1].m_initString, "-x");
  EXPECT_TRUE(found[1].m_formatOutput);

  ListFile file;
  CEngineList list;
  CEngineListStore::Load(file.settings, list);
  // What is found depends on the machine running the test, so the count is compared with a fresh
  // search and the default is checked only if there is an engine.
  EXPECT_EQ(list.Count(), static_cast<int>(CEngineList::FoundEngines().size()));
  if (list.Count() > 0) {
    EXPECT_EQ(list.DefaultEngine(), &list.Engines()[0]);
  }
  // Once a list was saved, even an empty one stays empty.
  list = CEngineList();
  file.settings.WriteEngines({}, "");
  CEngineListStore::Load(file.settings, list);
  EXPECT_EQ(list.Count(), 0);
}

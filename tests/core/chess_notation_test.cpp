/*
 * Checks that piece and colour letters pass correctly between a settings file and a CNotation. The
 * fixture gives each test a temporary folder and a path for an INI file in it. A test writes the
 * text itself or lets CNotationStore::Save produce it, and CNotationStore::Load then fills the
 * letters through a CSettings. A letter changes only where a value is present and not empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "chess/notation.h"
#include "settings/notationstore.h"
#include "settings/settings.h"
#include "testfiles.h"

namespace tarvolen {
namespace {

class ChessNotationSettings : public testing::Test {
 protected:
  void WriteFile(const std::string& text) { test::WriteFile(m_path, text); }

  // Stays ahead of m_path, whose initializer calls m_folder.Path, since members are built in the
  // order they are declared.
  test::CTempFolder m_folder;
  std::string m_path = m_folder.Path("TARVOLEN.INI");
};

TEST_F(ChessNotationSettings, LoadsStoredLettersAndKeepsTheRest) {
  WriteFile("[Notation]\nK=K\nQ=Dame\nR=T\nB=L\nN=\nWhite=w\n");
  CSettings settings(m_path);
  CNotation notation;
  CNotationStore::Load(settings, notation);
  EXPECT_EQ(notation.m_king, 'K');
  EXPECT_EQ(notation.m_queen, 'D');  // the first character
  EXPECT_EQ(notation.m_rook, 'T');
  EXPECT_EQ(notation.m_bishop, 'L');
  EXPECT_EQ(notation.m_knight, 'N');  // empty value keeps the letter
  EXPECT_EQ(notation.m_pawn, 'P');    // missing key keeps the letter
  EXPECT_EQ(notation.m_white, 'w');
  EXPECT_EQ(notation.m_black, 'B');
}

TEST_F(ChessNotationSettings, EmptyKingValueLeavesTheLetterUnchanged) {
  WriteFile("[Notation]\nK=\n");
  CSettings settings(m_path);
  CNotation notation;
  // Differs from the default K, so a fall back to the default would not pass for keeping the
  // letter.
  notation.m_king = 'R';
  CNotationStore::Load(settings, notation);
  EXPECT_EQ(notation.m_king, 'R');
}

TEST_F(ChessNotationSettings, SavedLettersLoadBack) {
  CSettings settings(m_path);
  CNotation saved;
  saved.m_king = 'K';
  saved.m_queen = 'D';
  saved.m_rook = 'T';
  saved.m_bishop = 'L';
  saved.m_knight = 'S';
  saved.m_pawn = 'B';
  saved.m_white = 'W';
  saved.m_black = 'S';
  CNotationStore::Save(settings, saved);
  EXPECT_EQ(settings.GetText("Notation", "Q"), "D");
  CNotation loaded;
  // A second CSettings on the same path shows that the saved letters reached the file.
  CNotationStore::Load(CSettings(m_path), loaded);
  EXPECT_EQ(loaded.m_king, 'K');
  EXPECT_EQ(loaded.m_queen, 'D');
  EXPECT_EQ(loaded.m_rook, 'T');
  EXPECT_EQ(loaded.m_bishop, 'L');
  EXPECT_EQ(loaded.m_knight, 'S');
  EXPECT_EQ(loaded.m_pawn, 'B');
  EXPECT_EQ(loaded.m_white, 'W');
  EXPECT_EQ(loaded.m_black, 'S');
}

}  // namespace
}  // namespace tarvolen

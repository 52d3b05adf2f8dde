/*
 * Lets the user edit a private copy of the preferences and a board style, which reach the settings
 * only through Store. Parallel tables tie each row of the check list to its text and to a bool
 * member of the copy. OnItemChanged compares the list with the copy, which still holds the old
 * values, to find what was just ticked. Clicks on a piece set or size go to the style first, and
 * ShowSize then sets the size buttons from what the style reports.
 */
#include "prefs/proppageonopen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ground/displaytext.h"
#include "ground/messagebox.h"
#include "settings/settings.h"

namespace tarvolen {
namespace {

// The check list's items: their text and the preference each one switches.
constexpr std::array<int, CPropPageOnOpen::kItemCount> kItemStrings = {757, 341, 343, 344, 741, 346,
                                                                       345, 689, 719, 726, 763, 769};
// Runs parallel to kItemStrings, and kSolitaireItem (3) and kLastMoveItem (6) are positions in it:
// m_solitaire and m_showLastMove. Moving or inserting an entry means changing both arrays and
// those constants together.
constexpr std::array<bool CPreferences::*, CPropPageOnOpen::kItemCount> kItemFields = {
    &CPreferences::m_adornments,        &CPreferences::m_showLabels,      &CPreferences::m_showMoves,
    &CPreferences::m_solitaire,         &CPreferences::m_solitaireAutoPlay, &CPreferences::m_openWithNewGame,
    &CPreferences::m_showLastMove,      &CPreferences::m_showGameMaximized, &CPreferences::m_clearOnSetup,
    &CPreferences::m_colorsReversed,    &CPreferences::m_showBoardOnly,   &CPreferences::m_saveWindowPosition};

struct SizeChoice {
  int id;
  int sizeIndex;
  const char* text;
};
// The sizeIndex becomes the button's id in m_sizes, the number that OnSize receives and ShowSize
// looks up. The id field only goes into the object name, as in "size1120". Index 1 has no button.
constexpr SizeChoice kSizeButtons[] = {
    {1119, 0, "Board &1 - 21 X 21"}, {1120, 2, "Board &2 - 34 X 34"}, {1121, 3, "Board &3 - 40 X 40"},
    {1122, 4, "Board &4 - 50 X 50"}, {1123, 5, "Board &5 - 64 X 64"}, {1124, 6, "Board &6 - 80 X 80"},
    {1125, CBoardStyle::kFitToWindow, "&Fit to Window"},
};

// The label beside the edit spells out the same range as fixed text, so a new limit has to be
// changed there too.
constexpr int kMaxRecentFiles = 16;

}  // namespace

CPropPageOnOpen::CPropPageOnOpen(CSettings& settings, const CPreferences& preferences, QWidget* parent)
    : CPropPage(parent),
      m_settings(settings),
      m_preferences(preferences),
      m_elements(new QListWidget(this)),
      m_recentFiles(new QLineEdit(this)),
      m_pieceSets(new QButtonGroup(this)),
      m_sizes(new QButtonGroup(this)),
      m_applyNow(new QCheckBox(QStringLiteral("Apply to current games"), this)) {
  m_elements->setObjectName(QStringLiteral("elements"));
  for (int i = 0; i < kItemCount; ++i) {
    auto* item = new QListWidgetItem(TableText(kItemStrings[static_cast<std::size_t>(i)]),
                                     m_elements);
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(m_preferences.*kItemFields[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
  }
  // Connected only when all rows exist. setCheckState emits itemChanged, and OnItemChanged reads
  // every row, so an earlier connection would reach for items not yet made.
  connect(m_elements, &QListWidget::itemChanged, this, &CPropPageOnOpen::OnItemChanged);

  // The style's own rules: a stored size without a button leaves size 2.
  m_style.SetSize(m_preferences.m_defaultBoard);
  m_style.SetPieceSet(m_preferences.m_defaultPieceSet);

  auto* pieceBox = new QGroupBox(QStringLiteral("Piece Set"), this);
  auto* pieceLayout = new QVBoxLayout(pieceBox);
  // The numbers are the style's piece set values and become the button ids; the order here is only
  // the order on the page.
  const std::pair<int, const char*> sets[] = {{1, "Linares"}, {0, "Hastings"}, {2, "Zurich"}};
  for (const auto& [set, text] : sets) {
    auto* button = new QRadioButton(QString::fromLatin1(text), pieceBox);
    m_pieceSets->addButton(button, set);
    pieceLayout->addWidget(button);
  }
  const int storedSet = m_preferences.m_defaultPieceSet;
  // A stored value other than 0 or 1 checks the button of set 2, so the lookup does not return
  // null.
  m_pieceSets->button(storedSet == 0 || storedSet == 1 ? storedSet : 2)->setChecked(true);
  // idClicked comes from clicks and not from setChecked, so the initial choice above does not mark
  // the page modified.
  connect(m_pieceSets, &QButtonGroup::idClicked, this, &CPropPageOnOpen::OnPieceSet);

  auto* sizeBox = new QGroupBox(QStringLiteral("Board Size"), this);
  auto* sizeLayout = new QVBoxLayout(sizeBox);
  m_sizes->setExclusive(false);  // ShowSize unchecks all before checking one
  for (const SizeChoice& size : kSizeButtons) {
    auto* button = new QRadioButton(QString::fromLatin1(size.text), sizeBox);
    button->setObjectName(QStringLiteral("size%1").arg(size.id));
    m_sizes->addButton(button, size.sizeIndex);
    sizeLayout->addWidget(button);
  }
  connect(m_sizes, &QButtonGroup::idClicked, this, &CPropPageOnOpen::OnSize);
  ShowSize();

  m_recentFiles->setText(QString::number(m_preferences.m_recentFileCount));
  connect(m_recentFiles, &QLineEdit::textEdited, this, [this] { SetModified(); });
  m_applyNow->setChecked(m_preferences.m_applyNow);
  // Connected after setChecked, because toggled also fires for changes made by code. The edit
  // above uses textEdited, which leaves out setText.
  connect(m_applyNow, &QCheckBox::toggled, this, [this] { SetModified(); });

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Element"), this), 0, 0);
  layout->addWidget(m_elements, 1, 0, 3, 1);
  layout->addWidget(new QLabel(QStringLiteral("Recently Used File List Entries (0-16)"), this), 4, 0);
  layout->addWidget(m_recentFiles, 5, 0);
  layout->addWidget(pieceBox, 1, 1);
  layout->addWidget(sizeBox, 2, 1);
  layout->addWidget(m_applyNow, 5, 1);
}

QRadioButton* CPropPageOnOpen::PieceSetButton(int pieceSet) const {
  return qobject_cast<QRadioButton*>(m_pieceSets->button(pieceSet));
}

QRadioButton* CPropPageOnOpen::SizeButton(int sizeIndex) const {
  return qobject_cast<QRadioButton*>(m_sizes->button(sizeIndex));
}

bool CPropPageOnOpen::ApplyToCurrentGames() const { return m_applyNow->isChecked(); }

bool CPropPageOnOpen::ItemChecked(int item) const { return m_elements->item(item)->checkState() == Qt::Checked; }

void CPropPageOnOpen::SetItemChecked(int item, bool checked) {
  m_elements->item(item)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Returns a reference into the page's copy, so OnItemChanged can both compare with the old value
// and write the new one through it.
bool& CPropPageOnOpen::Switch(int item) { return m_preferences.*kItemFields[static_cast<std::size_t>(item)]; }

void CPropPageOnOpen::OnItemChanged(QListWidgetItem* changed) {
  // SetItemChecked below emits itemChanged again before it returns. The flag drops that nested
  // call, so the outer one handles both rows together.
  if (m_updating) return;
  m_updating = true;
  // Solitaire and opening at the last move exclude each other.
  const int row = m_elements->row(changed);
  // A row that is checked while its switch is still off has just been ticked. With last move on
  // and solitaire off, ticking row 3 finds Switch(3) false and unticks row 6; the loop below then
  // copies both changes.
  if (row == kSolitaireItem && ItemChecked(kSolitaireItem) && !Switch(kSolitaireItem)) {
    SetItemChecked(kLastMoveItem, false);
  }
  if (row == kLastMoveItem && ItemChecked(kLastMoveItem) && !Switch(kLastMoveItem)) {
    SetItemChecked(kSolitaireItem, false);
  }
  // Goes through all rows because the exclusion may have changed a second one. An itemChanged that
  // leaves the check states alone finds no difference and does not mark the page modified.
  for (int i = 0; i < kItemCount; ++i) {
    if (ItemChecked(i) != Switch(i)) SetModified();
    Switch(i) = ItemChecked(i);
  }
  m_updating = false;
}

void CPropPageOnOpen::OnPieceSet(int pieceSet) {
  m_style.SetPieceSet(pieceSet);
  // The size is read back from the style, so the buttons show whatever size it holds under the new
  // piece set.
  ShowSize();
  SetModified();
}

void CPropPageOnOpen::OnSize(int sizeIndex) {
  m_style.SetSize(sizeIndex);
  // The group is not exclusive, so a click leaves the old button checked as well, and a click on
  // the checked button unchecks it. ShowSize brings back exactly one checked button.
  ShowSize();
  SetModified();
}

void CPropPageOnOpen::ShowSize() {
  for (QAbstractButton* button : m_sizes->buttons()) {
    button->setEnabled(true);
    button->setChecked(false);
  }
  const int size = m_style.Size();
  // Sizes without a button, such as 1, are shown as 2, which keeps the pointer from being null.
  // Only the display falls back; the style keeps its own size, and Store writes that one.
  QAbstractButton* shown = m_sizes->button(size == 0 || (size >= 3 && size <= 6) || size == CBoardStyle::kFitToWindow ? size : 2);
  shown->setChecked(true);
}

bool CPropPageOnOpen::Validate() {
  bool ok = false;
  // Blanks around the number are accepted. The ok flag tells a typed 0 from text that is no
  // number, for which toInt also returns 0; an empty field and "17" are both refused.
  const int count = m_recentFiles->text().trimmed().toInt(&ok);
  if (ok && count >= 0 && count <= kMaxRecentFiles) return true;
  CMessageBox::Information(this, QStringLiteral("Please enter an integer between 0 and %1.").arg(kMaxRecentFiles));
  m_recentFiles->setFocus();
  m_recentFiles->selectAll();
  return false;
}

void CPropPageOnOpen::Store() {
  // The conversion is not checked again, so Validate has to have passed before; unreadable text
  // would be stored as 0.
  m_preferences.m_recentFileCount = m_recentFiles->text().trimmed().toInt();
  m_preferences.m_applyNow = m_applyNow->isChecked();
  m_preferences.m_defaultBoard = m_style.Size();
  m_preferences.m_defaultPieceSet = m_style.PieceSet();
  m_preferences.SaveOnOpen(m_settings);
}

}  // namespace tarvolen

/*
 * Edits the tags of a game on a copy of its header. AddField makes a line edit for a header field
 * and records, under the same field key, the stored value and the text shown for it; accept later
 * walks these maps to read everything back. Rating sources have combo boxes and the result has
 * radio buttons, so accept handles them separately. Custom tags are edited in m_customTags, whose
 * order matches the rows of the list widget, and they reach the header together with the rest when
 * OK succeeds.
 */
#include "dialogs/gametagsdlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/asciicase.h"
#include "dialogs/customtagsdlg.h"
#include "dialogs/ecolistdlg.h"
#include "gameio/pgnwriter.h"
#include "ground/displaytext.h"
#include "pgn/ratingsources.h"
#include "pgn/tagpair.h"
#include "score/templateexpander.h"

namespace tarvolen {
namespace {

// Indexed by the id of the result button, so the order must agree with the dialog's result
// constants.
constexpr const char* kResultTexts[] = {"*", "1-0", "0-1", "1/2-1/2"};

// Fields whose empty value is written as the roster's unknown value.
struct RosterDefault {
  EHeaderField field;
  const char* unknown;
};
// Used in both directions: AddField shows these fields through the template expander, and accept
// replaces an empty one with the text given here. Result is absent because its buttons supply the
// value.
constexpr RosterDefault kRosterDefaults[] = {{EHeaderField::Event, "?"}, {EHeaderField::Site, "?"},
                                             {EHeaderField::Date, "????.??.??"}, {EHeaderField::Round, "?"},
                                             {EHeaderField::White, "?"}, {EHeaderField::Black, "?"}};

bool IsRoster(EHeaderField field) {
  for (const RosterDefault& roster : kRosterDefaults) {
    if (roster.field == field) return true;
  }
  return false;
}

// "1/2-1/2" gives 3. A text that is not in the table selects Unfinished, and OK then writes that
// button's text in its place.
int ResultButtonOf(const std::string& result) {
  for (int i = 1; i < 4; ++i) {
    if (result == kResultTexts[i]) return i;
  }
  return CGameTagsDlg::kUnfinished;
}

}  // namespace

CGameTagsDlg::CGameTagsDlg(const CGameHeader& header, const CRatingSources& sources, const CEcoTable* ecoTable,
                           CSettings* settings, bool suppressQ, QWidget* parent)
    : QDialog(parent),
      m_header(header),
      m_ecoTable(ecoTable),
      m_settings(settings),
      m_results(new QButtonGroup(this)),
      m_customList(new QListWidget(this)),
      m_tagValue(new QLineEdit(this)),
      m_set(new QPushButton(QStringLiteral("&Set"), this)),
      m_addTag(new QPushButton(QStringLiteral("&Add Tag"), this)),
      m_removeTag(new QPushButton(QStringLiteral("&Remove Tag"), this)),
      m_ecoButton(new QPushButton(QStringLiteral("..."), this)) {
  setWindowTitle(QStringLiteral("Game Tags"));

  auto* game = new QFormLayout;
  game->addRow(QStringLiteral("Event"), AddField(EHeaderField::Event, "1015", suppressQ));
  game->addRow(QStringLiteral("Site"), AddField(EHeaderField::Site, "1020", suppressQ));
  game->addRow(QStringLiteral("Date"), AddField(EHeaderField::Date, "1019", suppressQ));
  game->addRow(QStringLiteral("Round"), AddField(EHeaderField::Round, "1022", suppressQ));
  game->addRow(QStringLiteral("Board"), AddField(EHeaderField::Board, "1024", suppressQ));
  game->addRow(QStringLiteral("Section"), AddField(EHeaderField::Section, "1063", suppressQ));
  game->addRow(QStringLiteral("Stage"), AddField(EHeaderField::Stage, "1065", suppressQ));

  auto* players = new QGridLayout;
  players->addWidget(new QLabel(QStringLiteral("Title"), this), 0, 2);
  players->addWidget(new QLabel(QStringLiteral("Rating"), this), 0, 3);
  players->addWidget(new QLabel(QStringLiteral("Rating Source"), this), 0, 4);
  players->addWidget(new QLabel(QStringLiteral("White"), this), 1, 0);
  players->addWidget(AddField(EHeaderField::White, "1003", suppressQ), 1, 1);
  players->addWidget(AddField(EHeaderField::WhiteTitle, "1008", suppressQ), 1, 2);
  players->addWidget(AddField(EHeaderField::WhiteRating, "1006", suppressQ), 1, 3);
  // The rating systems are not in m_fields, since a combo box is not a line edit; accept reads
  // both combo boxes in a loop of their own.
  m_whiteSource = NewSourceCombo(sources, header.Field(EHeaderField::WhiteRatingSystem), "1126");
  players->addWidget(m_whiteSource, 1, 4);
  players->addWidget(new QLabel(QStringLiteral("Black"), this), 2, 0);
  players->addWidget(AddField(EHeaderField::Black, "1011", suppressQ), 2, 1);
  players->addWidget(AddField(EHeaderField::BlackTitle, "1010", suppressQ), 2, 2);
  players->addWidget(AddField(EHeaderField::BlackRating, "1013", suppressQ), 2, 3);
  m_blackSource = NewSourceCombo(sources, header.Field(EHeaderField::BlackRatingSystem), "1127");
  players->addWidget(m_blackSource, 2, 4);

  auto* opening = new QFormLayout;
  auto* ecoRow = new QHBoxLayout;
  ecoRow->addWidget(AddField(EHeaderField::Eco, "1161", suppressQ));
  m_ecoButton->setObjectName(QStringLiteral("1238"));
  ecoRow->addWidget(m_ecoButton);
  opening->addRow(QStringLiteral("ECO"), ecoRow);
  opening->addRow(QStringLiteral("Opening"), AddField(EHeaderField::Opening, "1032", suppressQ));
  opening->addRow(QStringLiteral("Annotator"), AddField(EHeaderField::Annotator, "1139", suppressQ));

  auto* resultBox = new QGroupBox(QStringLiteral("Result"), this);
  auto* resultRow = new QHBoxLayout(resultBox);
  const std::pair<int, const char*> resultButtons[] = {
      {kUnfinished, "Unfinished"}, {kWhiteWon, "White won"}, {kBlackWon, "Black won"}, {kDrawn, "Drawn"}};
  const char* resultNames[] = {"1058", "1026", "1030", "1028"};
  for (const auto& [id, text] : resultButtons) {
    auto* radio = new QRadioButton(QString::fromLatin1(text), resultBox);
    // The names are looked up by button id, not by the position of the entry in resultButtons.
    radio->setObjectName(QString::fromLatin1(resultNames[id]));
    m_results->addButton(radio, id);
    resultRow->addWidget(radio);
  }
  m_results->button(ResultButtonOf(header.Field(EHeaderField::Result)))->setChecked(true);

  auto* customBox = new QGroupBox(QStringLiteral("Custom Tags"), this);
  auto* custom = new QGridLayout(customBox);
  m_customList->setObjectName(QStringLiteral("1166"));
  m_tagValue->setObjectName(QStringLiteral("1251"));
  m_set->setObjectName(QStringLiteral("1209"));
  m_addTag->setObjectName(QStringLiteral("1250"));
  m_removeTag->setObjectName(QStringLiteral("1249"));
  custom->addWidget(m_customList, 0, 0, 1, 4);
  custom->addWidget(new QLabel(QStringLiteral("Tag Value"), customBox), 1, 0);
  custom->addWidget(m_tagValue, 1, 1, 1, 3);
  custom->addWidget(m_set, 2, 1);
  custom->addWidget(m_addTag, 2, 2);
  custom->addWidget(m_removeTag, 2, 3);
  m_customTags = header.CustomTags();
  // Nothing is selected at first, which is why the value field, Set and Remove Tag start disabled.
  // The signals are connected further down, so this fill does not reach OnCustomSelected.
  RefreshCustomList(-1);
  m_tagValue->setEnabled(false);
  m_set->setEnabled(false);
  m_removeTag->setEnabled(false);

  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(game);
  layout->addLayout(players);
  layout->addLayout(opening);
  layout->addWidget(resultBox);
  layout->addWidget(customBox);
  layout->addWidget(box);

  connect(m_customList, &QListWidget::itemSelectionChanged, this, &CGameTagsDlg::OnCustomSelected);
  // textEdited reports typing but not setText, so loading a tag's value does not enable Set.
  connect(m_tagValue, &QLineEdit::textEdited, this, [this] { m_set->setEnabled(true); });
  connect(m_set, &QPushButton::clicked, this, &CGameTagsDlg::OnSet);
  connect(m_addTag, &QPushButton::clicked, this, &CGameTagsDlg::OnAddTag);
  connect(m_removeTag, &QPushButton::clicked, this, &CGameTagsDlg::OnRemoveTag);
  connect(m_ecoButton, &QPushButton::clicked, this, &CGameTagsDlg::OnEco);
  connect(box, &QDialogButtonBox::accepted, this, &CGameTagsDlg::accept);
  connect(box, &QDialogButtonBox::rejected, this, &CGameTagsDlg::reject);
}

QLineEdit* CGameTagsDlg::AddField(EHeaderField field, const char* controlNumber, bool suppressQ) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(QString::fromLatin1(controlNumber));
  const std::string& value = m_header.Field(field);
  // Roster fields show what the expander makes of the header, where suppressQ has its effect;
  // other fields show the stored value as it is.
  const std::string shown =
      IsRoster(field) ? CTemplateExpander::TagValue(m_header, CGameHeader::FieldTagName(field), suppressQ) : value;
  // Both forms are kept because the shown text can differ from the stored value; accept needs the
  // pair to turn the field's text back into a value.
  m_kept[field] = CKeptText(value, shown);
  edit->setText(m_kept[field].Shown());
  m_fields[field] = edit;
  return edit;
}

// Null for a field without a line edit, such as Result or the two rating systems.
QLineEdit* CGameTagsDlg::Field(EHeaderField field) const {
  const auto found = m_fields.find(field);
  return found == m_fields.end() ? nullptr : found->second;
}

QComboBox* CGameTagsDlg::NewSourceCombo(const CRatingSources& sources, const std::string& system, const char* name) {
  auto* combo = new QComboBox(this);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::InsertAtBottom);
  for (const std::string& source : sources.Names()) combo->addItem(DisplayText(source));
  const QString current = DisplayText(system);
  // A system that the sources do not name is appended, so that the game's own value can be shown
  // and selected.
  if (!current.isEmpty() && combo->findText(current) < 0) combo->addItem(current);
  // An empty combo box selects its first item when that is added. Without the -1, a game with no
  // rating system would show the first source and store it on OK.
  combo->setCurrentIndex(current.isEmpty() ? -1 : combo->findText(current));
  if (current.isEmpty()) combo->setEditText(QString());
  // A name typed and left is added, as a name typed and entered is.
  connect(combo->lineEdit(), &QLineEdit::editingFinished, combo, [combo] {
    // editingFinished comes on Return and on loss of focus, so the search keeps one name from
    // being added twice.
    const QString typed = combo->currentText();
    if (!typed.isEmpty() && combo->findText(typed) < 0) combo->addItem(typed);
  });
  return combo;
}

// Rebuilds the rows from m_customTags in the same order, so that a row number is also an index
// into the vector. A select value outside the rows, such as -1, selects nothing.
void CGameTagsDlg::RefreshCustomList(int select) {
  m_customList->clear();
  for (const CTagPair& tag : m_customTags) m_customList->addItem(DisplayText(TagPairText(tag.Name(), tag.Value())));
  if (select >= 0 && select < m_customList->count()) m_customList->setCurrentRow(select);
}

void CGameTagsDlg::OnCustomSelected() {
  const int row = m_customList->currentRow();
  // The current row can be unselected, so both are tested before the tag counts as chosen.
  const bool selected = row >= 0 && m_customList->currentItem()->isSelected();
  m_removeTag->setEnabled(selected);
  m_tagValue->setEnabled(selected);
  // Set waits until the value of the newly chosen tag has been typed in.
  m_set->setEnabled(false);
  if (!selected) {
    m_tagValue->clear();
    return;
  }
  // One kept text serves whichever row is selected, so it is replaced at each selection.
  m_keptTagValue = CKeptText(m_customTags[static_cast<size_t>(row)].Value());
  m_tagValue->setText(m_keptTagValue.Shown());
  m_tagValue->selectAll();
  m_tagValue->setFocus();
}

void CGameTagsDlg::OnSet() {
  const int row = m_customList->currentRow();
  if (row < 0) return;
  std::string value;
  // A refused value leaves the tag and its row unchanged.
  if (!m_keptTagValue.Take(m_tagValue->text(), CStorableText::EKind::TagValue, m_tagValue, &value)) return;
  m_customTags[static_cast<size_t>(row)].SetValue(value);
  // The kept text now stands for the new value, so a second Set on the same row starts from what
  // the tag holds and not from the old value.
  m_keptTagValue = CKeptText(value);
  m_customList->item(row)->setText(DisplayText(TagPairText(m_customTags[static_cast<size_t>(row)].Name(), value)));
  m_customList->setCurrentRow(row);
  m_set->setEnabled(false);
}

// Opens the custom tag list and adds the names selected there with empty values. Without settings
// the button does nothing.
void CGameTagsDlg::OnAddTag() {
  if (!m_settings) return;
  CCustomTagsDlg chooser(*m_settings, this);
  if (chooser.exec() != QDialog::Accepted) return;
  int firstAdded = -1;
  for (const std::string& name : chooser.SelectedNames()) {
    bool present = false;
    // Names are compared without regard to case: "source" is skipped when "Source" exists. The
    // vector grows during the loop, so names added a moment ago are compared too.
    for (const CTagPair& tag : m_customTags) present = present || EqualNoCase(tag.Name(), name);
    if (present) continue;
    // Taken before the append, so it is the row of the first new tag: with three tags present it
    // is 3. It stays -1 when every name was already there.
    if (firstAdded < 0) firstAdded = static_cast<int>(m_customTags.size());
    m_customTags.emplace_back(name, std::string());
  }
  RefreshCustomList(firstAdded);
  // The new tag's value is empty, so the cursor goes where it is to be typed.
  if (firstAdded >= 0) m_tagValue->setFocus();
}

void CGameTagsDlg::OnRemoveTag() {
  const int row = m_customList->currentRow();
  if (row < 0) return;
  m_customTags.erase(m_customTags.begin() + row);
  // Selects the tag that moved into the gap, or the last one if the end was removed: from four
  // tags, removing row 1 selects 1 and removing row 3 selects 2. Removing the sole tag gives -1,
  // no selection.
  RefreshCustomList(row < static_cast<int>(m_customTags.size()) ? row : static_cast<int>(m_customTags.size()) - 1);
  // Called directly so that the value field and buttons also match the list when no row is left to
  // select.
  OnCustomSelected();
}

// Lets the user pick an ECO code, starting at the one in the field. Just the code is copied back;
// the Opening field is left alone. Cancel, or OK with no line selected, keeps the old code.
void CGameTagsDlg::OnEco() {
  if (!m_ecoTable) return;
  CEcoListDlg list(*m_ecoTable, this);
  list.SelectCode(m_fields[EHeaderField::Eco]->text());
  if (list.exec() != QDialog::Accepted || list.SelectedLine().isEmpty()) return;
  m_fields[EHeaderField::Eco]->setText(list.SelectedCode());
}

void CGameTagsDlg::accept() {
  // Values are collected in a second copy. When one is refused, the method returns with the dialog
  // open and m_header untouched, even if earlier fields were already taken.
  CGameHeader edited = m_header;
  for (const auto& [field, edit] : m_fields) {
    std::string value;
    if (!m_kept[field].Take(edit->text(), CStorableText::EKind::TagValue, edit, &value)) return;
    for (const RosterDefault& roster : kRosterDefaults) {
      if (roster.field == field && value.empty()) value = roster.unknown;
    }
    edited.SetField(field, value);
  }
  const std::pair<QComboBox*, EHeaderField> sources[] = {{m_whiteSource, EHeaderField::WhiteRatingSystem},
                                                         {m_blackSource, EHeaderField::BlackRatingSystem}};
  for (const auto& [combo, field] : sources) {
    // The combo boxes have no entry in m_kept, so the stored value is read again from m_header,
    // which has not changed since they were filled.
    const CKeptText kept(m_header.Field(field));
    std::string value;
    if (!kept.Take(combo->currentText(), CStorableText::EKind::TagValue, combo, &value)) return;
    edited.SetField(field, value);
  }
  // checkedId is -1 when no button is checked; index 0, "*", is used then.
  edited.SetField(EHeaderField::Result, kResultTexts[m_results->checkedId() < 0 ? 0 : m_results->checkedId()]);
  // The edited list replaces the header's custom tags as a whole, which is how removed tags
  // disappear.
  edited.CustomTags() = m_customTags;
  // Done after the last check that can refuse, so the header changes completely or not at all.
  m_header = std::move(edited);
  QDialog::accept();
}

}  // namespace tarvolen

/*
 * Edits the piece letters and the diagram font with its character mapping, on copies read from the
 * settings. Letter edits live in the line edits until Store; mapping values go into m_values only
 * through Set or Defaults, and a chosen font into m_font. Each of these paths marks the page
 * modified. Validate must pass before Store, which takes the first character of each letter field
 * without a check of its own.
 */
#include "prefs/proppagediagrams.h"

#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "diagram/diagramtext.h"
#include "ground/diagramfont.h"
#include "ground/messagebox.h"
#include "settings/diagramtextstore.h"
#include "settings/notationstore.h"
#include "settings/settings.h"

namespace tarvolen {
namespace {

constexpr const char* kLetterLabels[] = {"King", "Queen", "Rook", "Bishop", "Knight", "Pawn"};
// Same order as kLetterLabels, LetterField and m_letters; one index serves all four.
constexpr char kDefaultLetters[] = {'K', 'Q', 'R', 'B', 'N', 'P'};
// Tenths of a point, so ShowFont shows 16 pt.
constexpr int kDefaultDiagramSize = 160;

// Gives a pointer into the caller's notation, so it serves for reading and writing and stays valid
// as long as that object does. The index must be 0 to 5.
char* LetterField(CNotation& notation, int index) {
  char* fields[] = {&notation.m_king, &notation.m_queen, &notation.m_rook,
                    &notation.m_bishop, &notation.m_knight, &notation.m_pawn};
  return fields[index];
}

}  // namespace

CPropPageDiagrams::CPropPageDiagrams(CSettings& settings, QWidget* parent)
    : CPropPage(parent),
      m_settings(settings),
      m_font(settings.ReadFont(kDiagramFont)),
      m_values(CDiagramTextStore::ReadValues(settings)),
      m_fontName(new QLabel(this)),
      m_mapping(new QListWidget(this)),
      m_keyEdit(new QLineEdit(this)),
      m_set(new QPushButton(QStringLiteral("&Set"), this)) {
  CNotationStore::Load(settings, m_notation);

  auto* notationBox = new QGroupBox(QStringLiteral("Notation"), this);
  auto* notationLayout = new QGridLayout(notationBox);
  for (int i = 0; i < kLetterCount; ++i) {
    auto* edit = new QLineEdit(QString(QChar::fromLatin1(*LetterField(m_notation, i))), notationBox);
    edit->setMaxLength(1);
    edit->setObjectName(QStringLiteral("letter%1").arg(i));
    // textEdited reports typing only, so OnLetterDefaults, which sets the text from code, has to
    // mark the page itself.
    connect(edit, &QLineEdit::textEdited, this, [this] { SetModified(); });
    notationLayout->addWidget(new QLabel(QString::fromLatin1(kLetterLabels[i]), notationBox), i, 0);
    notationLayout->addWidget(edit, i, 1);
    m_letters[static_cast<std::size_t>(i)] = edit;
  }
  auto* letterDefaults = new QPushButton(QStringLiteral("&Defaults"), notationBox);
  letterDefaults->setObjectName(QStringLiteral("letterDefaults"));
  connect(letterDefaults, &QPushButton::clicked, this, &CPropPageDiagrams::OnLetterDefaults);
  notationLayout->addWidget(letterDefaults, kLetterCount, 0, 1, 2);

  auto* fontBox = new QGroupBox(QStringLiteral("Diagram Font"), this);
  auto* fontLayout = new QGridLayout(fontBox);
  auto* chooseFont = new QPushButton(QStringLiteral("..."), fontBox);
  connect(chooseFont, &QPushButton::clicked, this, &CPropPageDiagrams::ChooseFont);
  fontLayout->addWidget(m_fontName, 0, 0);
  fontLayout->addWidget(chooseFont, 0, 1);
  m_mapping->setObjectName(QStringLiteral("mapping"));
  for (int i = 0; i < CDiagramText::kKeyCount; ++i) {
    m_mapping->addItem(QString());
    // ShowValue writes into an existing item, so the empty one is added first. It also relies on
    // m_values holding at least kKeyCount entries.
    ShowValue(i);
  }
  connect(m_mapping, &QListWidget::currentRowChanged, this, &CPropPageDiagrams::OnSelection);
  fontLayout->addWidget(m_mapping, 1, 0, 1, 2);
  fontLayout->addWidget(new QLabel(QStringLiteral("Key"), fontBox), 2, 0);
  fontLayout->addWidget(m_keyEdit, 3, 0);
  fontLayout->addWidget(m_set, 3, 1);
  auto* mappingDefaults = new QPushButton(QStringLiteral("&Defaults"), fontBox);
  mappingDefaults->setObjectName(QStringLiteral("mappingDefaults"));
  fontLayout->addWidget(mappingDefaults, 4, 0, 1, 2);
  // No row is selected yet; OnSelection enables both once there is one to change.
  m_keyEdit->setEnabled(false);
  m_set->setEnabled(false);
  connect(m_set, &QPushButton::clicked, this, &CPropPageDiagrams::OnSet);
  connect(mappingDefaults, &QPushButton::clicked, this, &CPropPageDiagrams::OnMappingDefaults);
  ShowFont();

  auto* layout = new QGridLayout(this);
  layout->addWidget(notationBox, 0, 0);
  layout->addWidget(fontBox, 0, 1);
  layout->setColumnStretch(1, 1);
}

void CPropPageDiagrams::ShowValue(int index) {
  m_mapping->item(index)->setText(QString::fromStdString(m_values[static_cast<std::size_t>(index)]) +
                                  QLatin1Char('\t') + QString::fromStdString(CDiagramText::KeyDescription(index)));
}

void CPropPageDiagrams::ShowFont() {
  m_fontName->setText(QStringLiteral("%1, %2 pt%3")
                          .arg(QString::fromStdString(m_font.m_faceName))
                          .arg(m_font.m_size / 10)
                          .arg(m_font.m_bold ? QStringLiteral(", Bold") : QString()));
}

void CPropPageDiagrams::OnSelection() {
  const int row = m_mapping->currentRow();
  const bool selected = row >= 0;
  m_keyEdit->setEnabled(selected);
  m_set->setEnabled(selected);
  // Replaces whatever was typed, so a key not confirmed with Set is lost when the row changes.
  if (selected) m_keyEdit->setText(QString::fromStdString(m_values[static_cast<std::size_t>(row)]));
}

void CPropPageDiagrams::OnSet() {
  const int row = m_mapping->currentRow();
  if (row < 0) return;
  // ValueFromEdit turns the typed text into the stored form, and the list then shows that result,
  // not the raw entry.
  m_values[static_cast<std::size_t>(row)] = CDiagramText::ValueFromEdit(m_keyEdit->text().toStdString());
  ShowValue(row);
  SetModified();
}

void CPropPageDiagrams::OnLetterDefaults() {
  for (int i = 0; i < kLetterCount; ++i) {
    m_letters[static_cast<std::size_t>(i)]->setText(QString(QChar::fromLatin1(kDefaultLetters[i])));
  }
  SetModified();
}

void CPropPageDiagrams::OnMappingDefaults() {
  for (int i = 0; i < CDiagramText::kKeyCount; ++i) {
    m_values[static_cast<std::size_t>(i)] = CDiagramText::DefaultValue(i);
    ShowValue(i);
  }
  // Copied from the present font so that only name, size and weight go back to defaults.
  CFontSettings font = m_font;
  font.m_faceName = CDiagramFont::kFamily;
  font.m_size = kDefaultDiagramSize;
  font.m_bold = false;
  // Also marks the page modified, which covers the mapping values reset above.
  SetDiagramFont(font);
}

void CPropPageDiagrams::SetDiagramFont(const CFontSettings& font) {
  m_font = font;
  ShowFont();
  SetModified();
}

void CPropPageDiagrams::ChooseFont() {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, CDiagramFont::Make(m_font), this);
  if (!ok) return;
  CFontSettings font = m_font;
  font.m_faceName = chosen.family().toStdString();
  font.m_size = qRound(chosen.pointSizeF() * 10);
  font.m_bold = chosen.weight() >= QFont::Bold;
  SetDiagramFont(font);
}

bool CPropPageDiagrams::Validate() {
  for (QLineEdit* edit : m_letters) {
    // isEmpty comes first because [0] needs a character. Limiting the letter to 0x7F ensures that
    // toLatin1 in Store keeps it unchanged.
    if (edit->text().isEmpty() || edit->text()[0].isSpace() || edit->text()[0].unicode() > 0x7F) {
      CMessageBox::Information(this, QStringLiteral("Each piece needs a letter."));
      edit->setFocus();
      return false;
    }
  }
  return true;
}

void CPropPageDiagrams::Store() {
  // The diagram font keeps its other fields; name, size and weight are the
  // page's.
  CFontSettings font = m_settings.ReadFont(kDiagramFont);
  font.m_faceName = m_font.m_faceName;
  font.m_size = m_font.m_size;
  font.m_bold = m_font.m_bold;
  m_settings.WriteFont(kDiagramFont, font);
  CDiagramTextStore::WriteValues(m_settings, m_values);
  // at(0) needs text in each field. The sheet validates a modified page before it applies it, and
  // Apply skips an unmodified one, so the fields are filled here.
  for (int i = 0; i < kLetterCount; ++i) {
    *LetterField(m_notation, i) = m_letters[static_cast<std::size_t>(i)]->text().toLatin1().at(0);
  }
  // Saves the whole object loaded in the constructor, with only the six letters replaced.
  CNotationStore::Save(m_settings, m_notation);
}

}  // namespace tarvolen

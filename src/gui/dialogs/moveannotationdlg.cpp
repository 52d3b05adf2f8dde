/*
 * Keeps two pickers, the radio buttons and the combo, in step over one number, m_glyph: a choice
 * in either goes there and then moves the other. SetValues() copies the position into m_result and
 * fills the controls from it. accept() writes the controls back into that copy, but only once both
 * texts have passed CKeptText::Take(). The caller's own position is not written here, so it has to
 * fetch the result after OK.
 */
#include "dialogs/moveannotationdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ground/displaytext.h"
#include "pgn/nagtable.h"

namespace tarvolen {
namespace {

const QString kTitle = QStringLiteral("Move Annotation");

// The glyph number doubles as the button's id in m_buttons, which is how a glyph finds its button
// and a click its glyph.
struct GlyphButtonText {
  int glyph;
  const char* text;
  const char* name;
};

// The quick-pick buttons in the order they are laid out, named by their
// control numbers.
constexpr GlyphButtonText kButtons[] = {
    {1, "Good move  ( ! )", "1004"},          {2, "Poor move  ( ? )", "1012"},
    {3, "Very good move  ( !! )", "1007"},    {4, "Very poor move  ( ?? )", "1014"},
    {5, "Speculative move  ( !? )", "1018"},  {6, "Questionable move  ( ?! )", "1021"},
    {0, "(none)", "1033"},                    {CMoveAnnotationDlg::kExtended, "(extended - see below)", "1159"},
};

}  // namespace

// Without glyphTexts the combo stays empty, and the radio buttons alone can change the glyph.
CMoveAnnotationDlg::CMoveAnnotationDlg(const CNagTable* glyphTexts, QWidget* parent)
    : QDialog(parent),
      m_buttons(new QButtonGroup(this)),
      m_combo(new QComboBox(this)),
      m_commentary(new QPlainTextEdit(this)),
      m_stamp(new QLineEdit(this)),
      m_diagram(new QCheckBox(QStringLiteral("Diagram"), this)) {
  setWindowTitle(kTitle);
  auto* quickPick = new QGroupBox(QStringLiteral("Quick Pick"), this);
  auto* grid = new QGridLayout(quickPick);
  int place = 0;
  for (const GlyphButtonText& button : kButtons) {
    auto* radio = new QRadioButton(QString::fromLatin1(button.text), quickPick);
    radio->setObjectName(QString::fromLatin1(button.name));
    m_buttons->addButton(radio, button.glyph);
    // Fills column by column, four to a column: place 5 lands in row 1 of column 1.
    grid->addWidget(radio, place % 4, place / 4);
    ++place;
  }
  m_combo->setObjectName(QStringLiteral("1160"));
  if (glyphTexts) {
    for (const auto& [number, text] : glyphTexts->Entries()) {
      // The glyph number travels as item data, so lookups do not depend on the line's position or
      // its text.
      m_combo->addItem(QString::number(number) + QStringLiteral("  ") + DisplayText(text), number);
    }
  }
  m_commentary->setObjectName(QStringLiteral("1040"));
  m_stamp->setObjectName(QStringLiteral("1171"));
  m_diagram->setObjectName(QStringLiteral("1172"));

  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(quickPick);
  layout->addWidget(m_combo);
  layout->addWidget(new QLabel(QStringLiteral("Commentary"), this));
  layout->addWidget(m_commentary);
  auto* stampRow = new QHBoxLayout;
  stampRow->addWidget(new QLabel(QStringLiteral("Stamp"), this));
  stampRow->addWidget(m_stamp);
  stampRow->addWidget(m_diagram);
  layout->addLayout(stampRow);
  layout->addWidget(box);

  // idClicked and activated come from the user's actions only. Setting the other picker from code
  // does not raise them, so the two handlers cannot call each other in a loop.
  connect(m_buttons, &QButtonGroup::idClicked, this, &CMoveAnnotationDlg::OnGlyphButton);
  connect(m_combo, &QComboBox::activated, this, &CMoveAnnotationDlg::OnComboChosen);
  connect(box, &QDialogButtonBox::accepted, this, &CMoveAnnotationDlg::accept);
  connect(box, &QDialogButtonBox::rejected, this, &CMoveAnnotationDlg::reject);
}

QRadioButton* CMoveAnnotationDlg::GlyphButton(int id) const {
  return qobject_cast<QRadioButton*>(m_buttons->button(id));
}

void CMoveAnnotationDlg::SetValues(const QString& moveText, const CPosition& annotated, int focus) {
  setWindowTitle(kTitle + QStringLiteral("  ") + moveText);
  m_result = annotated;
  m_glyph = annotated.m_glyph;
  // The kept texts remember what the controls are about to show; accept() compares against that to
  // tell whether the user typed anything.
  m_keptComment = CKeptText(annotated.m_comment);
  m_keptStamp = CKeptText(annotated.m_stamp);
  m_commentary->setPlainText(m_keptComment.Shown());
  m_stamp->setText(m_keptStamp.Shown());
  m_diagram->setChecked(annotated.m_diagramMark != 0);
  CheckButtonOf(m_glyph);
  SelectComboLine(m_glyph);
  switch (focus) {
    case kFocusComment:
      m_commentary->setFocus();
      m_commentary->selectAll();
      break;
    case kFocusStamp:
      m_stamp->setFocus();
      m_stamp->selectAll();
      break;
    case kFocusDiagram: m_diagram->setFocus(); break;
    default: m_combo->setFocus(); break;
  }
}

void CMoveAnnotationDlg::CheckButtonOf(int glyph) {
  // Glyphs 0 to 6 have a button each and everything else shares the extended one: 3 checks button
  // 3, while 14 checks button 7.
  if (QAbstractButton* button = m_buttons->button(glyph >= 0 && glyph <= 6 ? glyph : kExtended)) {
    button->setChecked(true);
  }
}

void CMoveAnnotationDlg::SelectComboLine(int glyph) {
  // findData() gives -1 for a glyph without an entry, which leaves the combo with no line
  // selected.
  m_combo->setCurrentIndex(m_combo->findData(glyph));
}

void CMoveAnnotationDlg::OnGlyphButton(int id) {
  // The extended button stands for no glyph of its own, so the current one stays until the combo
  // is used. With 3 chosen, clicking it leaves m_glyph at 3 and the combo on that line.
  if (id != kExtended) m_glyph = id;
  SelectComboLine(m_glyph);
}

void CMoveAnnotationDlg::OnComboChosen(int index) {
  if (index < 0) return;
  m_glyph = m_combo->itemData(index).toInt();
  CheckButtonOf(m_glyph);
}

void CMoveAnnotationDlg::accept() {
  std::string comment;
  std::string stamp;
  // Both texts go into locals first. If the stamp is refused after the comment was accepted,
  // m_result is still unchanged and the dialog stays open.
  if (!m_keptComment.Take(m_commentary->toPlainText(), CStorableText::EKind::Comment, m_commentary, &comment)) return;
  if (!m_keptStamp.Take(m_stamp->text(), CStorableText::EKind::Stamp, m_stamp, &stamp)) return;
  m_result.m_glyph = static_cast<std::uint16_t>(m_glyph);
  m_result.m_comment = comment;
  m_result.m_stamp = stamp;
  m_result.m_diagramMark = m_diagram->isChecked() ? 1 : 0;
  QDialog::accept();
}

}  // namespace tarvolen

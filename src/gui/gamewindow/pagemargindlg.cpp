/*
 * Lets the user edit the five page margins as text, shows their effect at once and stores them
 * when they are accepted. The boxes hold the working state: the preview, the check and the saving
 * each read their texts afresh. Every change of text goes to UpdatePreview, while the stored
 * settings are touched only in accept(), after Problem() has found nothing to report. Labels,
 * boxes, stored texts and setting keys are matched by index, so their order must stay the same
 * everywhere.
 */
#include "gamewindow/pagemargindlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gamewindow/marginpreview.h"
#include "ground/messagebox.h"
#include "print/pagegeometry.h"
#include "print/pagemargin.h"
#include "settings/pagemarginstore.h"
#include "settings/settings.h"

namespace tarvolen {
namespace {

// The check works in thousandths of an inch.
constexpr int kCheckDpi = 1000;
constexpr char kPageSetupSection[] = "PageSetup";

const char* const kLabels[] = {"Top", "Bottom", "Left", "Right", "Gutter"};

}  // namespace

CPageMarginDlg::CPageMarginDlg(CSettings& settings, const QSizeF& page, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_page(page), m_preview(new CMarginPreview(this)) {
  setWindowTitle(QStringLiteral("Page Margin Setup"));

  auto* group = new QGroupBox(QStringLiteral("Margins"), this);
  auto* form = new QFormLayout(group);
  const std::array<std::string, 5> stored = CPageMarginStore::Load(settings);
  for (std::size_t i = 0; i < m_edits.size(); ++i) {
    auto* edit = new QLineEdit(QString::fromStdString(stored[i]), group);
    edit->setObjectName(QStringLiteral("edit%1").arg(kEditIds[i]));
    // Connected after the box has its first text, so filling the boxes does not call UpdatePreview
    // while later entries of m_edits are still null. The constructor calls it once at the end
    // instead.
    connect(edit, &QLineEdit::textChanged, this, &CPageMarginDlg::UpdatePreview);
    connect(edit, &QLineEdit::editingFinished, this, [edit] {
      // Setting the text fires textChanged if the text differs, which also brings the preview up
      // to date.
      edit->setText(QString::fromStdString(CPageMargin::Canonical(edit->text().toStdString())));
    });
    form->addRow(QString::fromLatin1(kLabels[i]), edit);
    m_edits[i] = edit;
  }

  auto* previewBox = new QVBoxLayout;
  previewBox->addWidget(new QLabel(QStringLiteral("Preview"), this));
  previewBox->addWidget(m_preview, 1);
  m_preview->SetPage(m_page);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("ok"));
  buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cancel"));
  // A button with the reset role neither accepts nor rejects the dialog, so its click is connected
  // separately.
  QPushButton* defaults = buttons->addButton(QStringLiteral("&Defaults"), QDialogButtonBox::ResetRole);
  defaults->setObjectName(QStringLiteral("defaults"));
  connect(buttons, &QDialogButtonBox::accepted, this, &CPageMarginDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CPageMarginDlg::reject);
  connect(defaults, &QPushButton::clicked, this, &CPageMarginDlg::OnDefaults);

  auto* top = new QHBoxLayout;
  top->addWidget(group);
  top->addLayout(previewBox, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);
  UpdatePreview();
}

std::array<std::string, 5> CPageMarginDlg::Texts() const {
  std::array<std::string, 5> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = m_edits[i]->text().toStdString();
  return texts;
}

// Checks the current texts with the geometry class from the print code. The page goes in as whole
// thousandths, so 8.5 by 11 inches becomes 8500 by 11000 at 1000 dpi, and any smaller fraction is
// cut off.
QString CPageMarginDlg::Problem() const {
  const CPageGeometry geometry(static_cast<int>(m_page.width() * kCheckDpi),
                               static_cast<int>(m_page.height() * kCheckDpi), kCheckDpi, kCheckDpi, Texts());
  switch (geometry.Check()) {
    case CPageGeometry::Problem::kNone:
      return {};
    case CPageGeometry::Problem::kNegativeMargin:
      return QStringLiteral("A margin cannot be negative.");
    case CPageGeometry::Problem::kNoColumnWidth:
      return QStringLiteral("The left, right and gutter margins leave no room for the two columns on the page.");
    case CPageGeometry::Problem::kNoColumnHeight:
      return QStringLiteral("The top and bottom margins leave no room for the columns on the page.");
  }
  return {};
}

// Reads all five boxes, so each of them must exist before this runs. It parses the text as typed,
// without waiting for the canonical form.
void CPageMarginDlg::UpdatePreview() {
  std::array<double, 5> inches{};
  for (std::size_t i = 0; i < inches.size(); ++i) {
    inches[i] = CPageMargin::Parse(m_edits[i]->text().toStdString()).Inches();
  }
  m_preview->SetMargins(inches);
}

// Only fills the boxes. Nothing is stored until accept(), so Cancel still drops the defaults, and
// the preview follows through textChanged.
void CPageMarginDlg::OnDefaults() {
  const std::array<std::string, 5> defaults = CPageGeometry::DefaultMargins();
  for (std::size_t i = 0; i < m_edits.size(); ++i) m_edits[i]->setText(QString::fromStdString(defaults[i]));
}

void CPageMarginDlg::accept() {
  for (QLineEdit* edit : m_edits) {
    // Repeated here because accept() can run without editingFinished having fired for a box, for
    // instance when it is called from code. The check and the saved texts then both use the
    // canonical form.
    edit->setText(QString::fromStdString(CPageMargin::Canonical(edit->text().toStdString())));
  }
  const QString problem = Problem();
  if (!problem.isEmpty()) {
    CMessageBox::Information(this, problem);
    // Returning without QDialog::accept() keeps the dialog open with the user's texts and writes
    // nothing.
    return;
  }
  // One write for all five, so the section is never left half changed.
  const std::array<std::string, 5> texts = Texts();
  std::vector<std::pair<std::string, std::string>> keys;
  for (std::size_t i = 0; i < texts.size(); ++i) keys.emplace_back(CPageGeometry::kMarginKeys[i], texts[i]);
  m_settings.WriteTexts(kPageSetupSection, keys);
  QDialog::accept();
}

}  // namespace tarvolen

/*
 * Edits the caption template and tries it out on sample data. Each text change marks the page
 * modified and rebuilds the simulation list from the new template; a preview validates the
 * template, fills a header from the list's tags and expands the template with it. Validate serves
 * both the preview and the sheet's OK, and Store writes the template text to the settings.
 */
#include "prefs/proppagecaption.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "ground/messagebox.h"
#include "pgn/gameheader.h"
#include "prefs/datasimulationlist.h"
#include "prefs/templatepagelayout.h"
#include "score/templateexpander.h"
#include "score/templatepreview.h"
#include "settings/settings.h"
#include "settings/templatedefaults.h"

namespace tarvolen {

CPropPageCaption::CPropPageCaption(CSettings& settings, QWidget* parent)
    : CPropPage(parent),
      m_settings(settings),
      m_workArea(new QLineEdit(this)),
      m_preview(new QLineEdit(this)),
      m_simulation(new CDataSimulationList(this)),
      m_suppress(new QCheckBox(QStringLiteral("Suppress '?' characters in 7-tag roster"), this)) {
  m_workArea->setObjectName(QStringLiteral("workArea"));
  m_workArea->setText(QString::fromStdString(settings.GetText("Caption", "Line", DefaultCaptionTemplate())));
  m_preview->setReadOnly(true);
  m_suppress->setChecked(settings.GetBool("Caption", "SuppressQ", true));

  // textChanged also fires for setText, so OnDefaults marks the page and rebuilds the list through
  // here without doing so itself.
  connect(m_workArea, &QLineEdit::textChanged, this, [this] {
    SetModified();
    m_simulation->Rebuild(m_workArea->text().toStdString());
  });

  auto* note = new QLabel(QStringLiteral(
                              "Note: This caption is displayed for games in PGN libraries only.  For files with only "
                              "one game, the file name is used as the caption."),
                          this);
  note->setWordWrap(true);

  QGridLayout* layout = LayOutTemplatePage(this, m_workArea, m_preview, m_simulation, m_suppress,
                                           [this] { OnPreview(); }, [this] { OnDefaults(); });
  layout->addWidget(note, 7, 0, 1, 2);

  // The stored text was set before the connection existed, so the list is built by hand, ahead of
  // the preview that reads its tags.
  m_simulation->Rebuild(m_workArea->text().toStdString());
  OnPreview();
  SetModified(false);
}

bool CPropPageCaption::Validate() {
  const std::string text = m_workArea->text().toStdString();
  const CTemplateExpander::ValidationError error = CTemplateExpander::Validate(text);
  if (error.code == CTemplateExpander::kValid) return true;
  CMessageBox::Information(
      this, QStringLiteral("Caption Tab\n") + QString::fromStdString(CTemplateExpander::ValidationMessage(error.code)));
  m_workArea->setFocus();
  // Selects the one character at the reported position, so the user sees where the template fails.
  m_workArea->setSelection(static_cast<int>(error.position), 1);
  return false;
}

void CPropPageCaption::OnPreview() {
  // A refused template leaves the previous preview text in place.
  if (!Validate()) return;
  CGameHeader header;
  CTemplatePreview::FillHeader(header, m_simulation->Tags());
  m_preview->setText(QString::fromStdString(
      CTemplateExpander::Expand(header, m_workArea->text().toStdString(), m_suppress->isChecked())));
}

void CPropPageCaption::OnDefaults() {
  m_workArea->setText(QString::fromStdString(DefaultCaptionTemplate()));
  OnPreview();
}

void CPropPageCaption::Store() { m_settings.WriteText("Caption", "Line", m_workArea->text().toStdString()); }

}  // namespace tarvolen

/*
 * Edits the heading templates as plain text and previews what they give for the tags of the
 * simulation list. The stored lines are joined with CR LF and shown with LF only; WorkText puts
 * the CR back, so checking, simulating, previewing and storing all work on the same form. A change
 * of the text marks the page modified and rebuilds the simulation list at once, while the preview
 * waits for OnPreview, which needs a valid text first.
 */
#include "prefs/proppageheader.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include "ground/messagebox.h"
#include "pgn/gameheader.h"
#include "prefs/datasimulationlist.h"
#include "prefs/templatepagelayout.h"
#include "score/templateexpander.h"
#include "score/templatepreview.h"
#include "settings/settings.h"
#include "settings/templatedefaults.h"

namespace tarvolen {

CPropPageHeader::CPropPageHeader(CSettings& settings, QWidget* parent)
    : CPropPage(parent),
      m_settings(settings),
      m_workArea(new QPlainTextEdit(this)),
      m_preview(new QListWidget(this)),
      m_simulation(new CDataSimulationList(this)),
      m_suppress(new QCheckBox(QStringLiteral("Suppress '?' in 7-tag roster"), this)) {
  m_workArea->setObjectName(QStringLiteral("workArea"));
  m_workArea->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The stored lines joined by CR LF; the edit shows each as a line.
  const std::string joined = CTemplatePreview::JoinHeadingLines(settings.ReadHeadingLines());
  m_workArea->setPlainText(QString::fromStdString(joined).remove(QLatin1Char('\r')));
  m_suppress->setChecked(settings.GetBool("ScoreSheet", "SuppressQ", true));

  // Connected after the stored text is in place, so loading it does not mark the page modified.
  // The first Rebuild therefore has to be called by hand below.
  connect(m_workArea, &QPlainTextEdit::textChanged, this, [this] {
    SetModified();
    m_simulation->Rebuild(WorkText());
  });

  LayOutTemplatePage(this, m_workArea, m_preview, m_simulation, m_suppress, [this] { OnPreview(); },
                     [this] { OnDefaults(); });

  m_simulation->Rebuild(WorkText());
  OnPreview();
  SetModified(false);
}

// The work area as the stored format has it: lines ended by CR LF.
std::string CPropPageHeader::WorkText() const {
  return m_workArea->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
}

bool CPropPageHeader::Validate() {
  const std::string text = WorkText();
  const CTemplateExpander::ValidationError error = CTemplateExpander::Validate(text);
  if (error.code == CTemplateExpander::kValid) return true;
  CMessageBox::Information(
      this, QStringLiteral("Heading Tab\n") + QString::fromStdString(CTemplateExpander::ValidationMessage(error.code)));
  // The edit has no CR: each line end before the error is one character
  // fewer there.
  const int position = static_cast<int>(error.position) - error.lineEndsBefore;
  // With "ab\r\ncd" and the error at d, position 5 less one line end gives 4, which is d in the
  // edit's "ab\ncd". The anchor stays there and the cursor moves one on, selecting that character.
  QTextCursor cursor = m_workArea->textCursor();
  cursor.setPosition(position);
  cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
  // textCursor() returned a copy, so the selection shows only once it is set back.
  m_workArea->setTextCursor(cursor);
  m_workArea->ensureCursorVisible();
  m_workArea->setFocus();
  return false;
}

void CPropPageHeader::OnPreview() {
  // An invalid text brings up Validate's message and leaves the previous preview standing.
  if (!Validate()) return;
  CGameHeader header;
  CTemplatePreview::FillHeader(header, m_simulation->Tags());
  const std::vector<std::string> lines = CTemplatePreview::SplitHeadingWorkArea(WorkText());
  m_preview->clear();
  for (const std::string& line : CTemplatePreview::HeadingPreview(header, lines, m_suppress->isChecked())) {
    m_preview->addItem(QString::fromStdString(line));
  }
}

void CPropPageHeader::OnDefaults() {
  const std::string joined = CTemplatePreview::JoinHeadingLines(DefaultHeadingLines());
  // This fires textChanged, so the simulation list is already rebuilt for the default lines when
  // OnPreview reads its tags. The settings stay as they are until Store.
  m_workArea->setPlainText(QString::fromStdString(joined).remove(QLatin1Char('\r')));
  OnPreview();
}

void CPropPageHeader::Store() { m_settings.WriteHeadingLines(CTemplatePreview::SplitHeadingWorkArea(WorkText())); }

}  // namespace tarvolen

/*
 * Builds the Properties dialog and decides what OK does with its pages. The constructor keeps the
 * pages in one list for the common steps and in typed members for Result. OK runs accept, which
 * either stops on a refusing page or applies the list and closes; Cancel goes straight to reject.
 * Result reads flags that only Apply sets, so it has something to tell only after accept has
 * succeeded.
 */
#include "prefs/propertysheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/preferences.h"
#include "prefs/proppagecaption.h"
#include "prefs/proppagecolors.h"
#include "prefs/proppagediagrams.h"
#include "prefs/proppageheader.h"
#include "prefs/proppageonopen.h"

namespace tarvolen {

CPropertySheet::CPropertySheet(CSettings& settings, const CPreferences& preferences, QWidget* parent)
    : QDialog(parent),
      m_tabs(new QTabWidget(this)),
      m_onOpen(new CPropPageOnOpen(settings, preferences, this)),
      m_colors(new CPropPageColors(settings, preferences, this)),
      m_diagrams(new CPropPageDiagrams(settings, this)),
      m_header(new CPropPageHeader(settings, this)),
      m_caption(new CPropPageCaption(settings, this)) {
  setWindowTitle(QStringLiteral("Properties"));
  // This order sets the tabs and also the order in which accept checks and applies the pages.
  m_pages = {m_onOpen, m_colors, m_diagrams, m_header, m_caption};
  for (CPropPage* page : m_pages) m_tabs->addTab(page, page->Title());

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("ok"));
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &CPropertySheet::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CPropertySheet::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  layout->addWidget(buttons);
}

void CPropertySheet::accept() {
  // Every page is checked before any stores, so a refused entry leaves the
  // settings file untouched.
  for (CPropPage* page : m_pages) {
    if (!page->IsModified()) continue;
    // The page comes to the front first, so its message and focused field belong to the visible
    // tab.
    m_tabs->setCurrentWidget(page);
    if (!page->Validate()) return;
  }
  for (CPropPage* page : m_pages) page->Apply();
  QDialog::accept();
}

CPropertySheet::Changes CPropertySheet::Result() const {
  Changes changes;
  // A stored On Open page counts only if ApplyToCurrentGames is also true; a stored Heading page
  // counts by itself.
  changes.preferences = (m_onOpen->IsApplied() && m_onOpen->ApplyToCurrentGames()) || m_header->IsApplied();
  changes.caption = m_caption->IsApplied();
  changes.notation = m_diagrams->IsApplied();
  changes.colorsOrFonts = m_colors->IsApplied();
  return changes;
}

}  // namespace tarvolen

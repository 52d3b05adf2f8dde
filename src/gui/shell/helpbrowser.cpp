/*
 * Lets a page source supply HTML by bare file name before QTextBrowser looks for a file; other
 * resource types, and pages the source leaves empty, take the normal route.
 */
#include "shell/helpbrowser.h"

#include <QFileInfo>
#include <QTextDocument>
#include <QUrl>

namespace tarvolen {

CHelpBrowser::CHelpBrowser(PageSource source, QWidget* parent) : QTextBrowser(parent), m_source(std::move(source)) {}

QVariant CHelpBrowser::loadResource(int type, const QUrl& name) {
  if (type == QTextDocument::HtmlResource && m_source) {
    const QString page = m_source(QFileInfo(name.path()).fileName());
    if (!page.isEmpty()) return page;
  }
  return QTextBrowser::loadResource(type, name);
}

}  // namespace tarvolen

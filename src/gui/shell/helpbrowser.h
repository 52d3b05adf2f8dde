#pragma once

#include <QTextBrowser>

#include <functional>

namespace tarvolen {

// The help window's page view: a page with parts the program makes (the
// key list) is shown as made, also when a link leads to it.
class CHelpBrowser : public QTextBrowser {
  Q_OBJECT

 public:
  // Gives the page's text for a file name, or an empty text to read the file.
  using PageSource = std::function<QString(const QString& fileName)>;

  explicit CHelpBrowser(PageSource source, QWidget* parent = nullptr);

  QVariant loadResource(int type, const QUrl& name) override;

 private:
  PageSource m_source;
};

}  // namespace tarvolen

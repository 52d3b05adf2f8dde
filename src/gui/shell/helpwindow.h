#pragma once

#include <QWidget>

#include <vector>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;

namespace tarvolen {

class CHelpBrowser;

// The help pages (HTML of our own, in the "help" folder beside the program)
// in a window with their contents, an index of keywords and a full-text
// search.
class CHelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit CHelpWindow(QWidget* parent = nullptr);

  void ShowContents();
  void ShowIndex();
  // Runs the search at once (an empty query lists every page).
  void ShowSearch(const QString& query);
  void ShowPage(const QString& fileName);

  // The folder of the pages, ending in "/".
  static QString HelpFolder();
  // Pages whose text holds every word of the query, without regard to case.
  QStringList Search(const QString& query) const;
  QTextBrowser* Browser() const;
  // A page's text as shown: the file, with the parts the program makes.
  QString PageHtml(const QString& fileName) const;

 private:
  struct CPage {
    QString file;
    QString title;
    QString html;  // as shown
    QString text;  // without markup, for the search
    QStringList keywords;
  };
  void LoadPages();
  void FillIndex(const QString& filter);

  std::vector<CPage> m_pages;
  QTabWidget* m_tabs;
  QTreeWidget* m_contents;
  QLineEdit* m_indexFilter;
  QListWidget* m_index;
  QLineEdit* m_searchQuery;
  QListWidget* m_searchResults;
  CHelpBrowser* m_browser;
};

}  // namespace tarvolen

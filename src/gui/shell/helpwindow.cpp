/*
 * Loads the help pages once into memory and offers them through three tabs beside a browser. The
 * contents, index and search lists store a page's file name in their items, and a click on one
 * goes through ShowPage to the browser. The browser then asks back through PageHtml, so it shows
 * the prepared HTML and not the raw file. The index and the search work on the same loaded pages,
 * so LoadPages must run before either is filled.
 */
#include "shell/helpwindow.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

#include "ground/displaytext.h"
#include "settings/programfolder.h"
#include "shell/helpbrowser.h"
#include "shell/keylist.h"

namespace tarvolen {

namespace {

// The pages in the order of the contents.
constexpr const char* kContentPages[] = {"index.html", "opening.html", "gamelist.html", "replay.html", "editing.html",
                                         "find.html",  "analysis.html", "settings.html", "keys.html"};

// A file that cannot be opened gives the same empty text as an empty file; LoadPages skips both.
QString ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

}  // namespace

QString CHelpWindow::HelpFolder() { return PathText(DataFolder()) + QStringLiteral("help/"); }

CHelpWindow::CHelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_tabs(new QTabWidget(this)),
      m_contents(new QTreeWidget(this)),
      m_indexFilter(new QLineEdit(this)),
      m_index(new QListWidget(this)),
      m_searchQuery(new QLineEdit(this)),
      m_searchResults(new QListWidget(this)),
      m_browser(new CHelpBrowser([this](const QString& file) { return PageHtml(file); }, this)) {
  setWindowTitle(QStringLiteral("Tarvolen Help"));
  resize(860, 600);
  // Lets the browser find resources that pages name by a relative path, such as images, in the
  // help folder.
  m_browser->setSearchPaths({HelpFolder()});
  m_browser->setOpenExternalLinks(false);

  m_index->setObjectName(QStringLiteral("Index"));
  m_searchResults->setObjectName(QStringLiteral("SearchResults"));
  m_contents->setHeaderHidden(true);
  m_contents->setRootIsDecorated(false);
  // The order of the addTab calls matters: ShowContents, ShowIndex and ShowSearch select tabs 0, 1
  // and 2 by position.
  m_tabs->addTab(m_contents, QStringLiteral("Contents"));

  auto* indexPage = new QWidget(this);
  auto* indexLayout = new QVBoxLayout(indexPage);
  indexLayout->addWidget(m_indexFilter);
  indexLayout->addWidget(m_index);
  m_tabs->addTab(indexPage, QStringLiteral("Index"));

  auto* searchPage = new QWidget(this);
  auto* searchLayout = new QVBoxLayout(searchPage);
  auto* searchRow = new QHBoxLayout;
  auto* searchButton = new QPushButton(QStringLiteral("&Search"), searchPage);
  searchRow->addWidget(m_searchQuery);
  searchRow->addWidget(searchButton);
  searchLayout->addLayout(searchRow);
  searchLayout->addWidget(m_searchResults);
  m_tabs->addTab(searchPage, QStringLiteral("Search"));

  auto* splitter = new QSplitter(this);
  splitter->addWidget(m_tabs);
  splitter->addWidget(m_browser);
  splitter->setStretchFactor(1, 3);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter);

  // The contents tree and the index are built from m_pages, so the pages are loaded first.
  LoadPages();
  for (const CPage& page : m_pages) {
    auto* item = new QTreeWidgetItem(m_contents, {page.title});
    item->setData(0, Qt::UserRole, page.file);
  }
  FillIndex(QString());

  connect(m_contents, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { ShowPage(item->data(0, Qt::UserRole).toString()); });
  connect(m_contents, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { ShowPage(item->data(0, Qt::UserRole).toString()); });
  connect(m_indexFilter, &QLineEdit::textChanged, this, &CHelpWindow::FillIndex);
  // Both signals are connected so that a mouse click and the keyboard open an entry. Where one
  // action sends both, the same page is simply set twice.
  auto openListItem = [this](QListWidgetItem* item) { ShowPage(item->data(Qt::UserRole).toString()); };
  connect(m_index, &QListWidget::itemClicked, this, openListItem);
  connect(m_index, &QListWidget::itemActivated, this, openListItem);
  connect(m_searchResults, &QListWidget::itemClicked, this, openListItem);
  connect(m_searchResults, &QListWidget::itemActivated, this, openListItem);
  auto runSearch = [this] { ShowSearch(m_searchQuery->text()); };
  connect(searchButton, &QPushButton::clicked, this, runSearch);
  connect(m_searchQuery, &QLineEdit::returnPressed, this, runSearch);
}

// Appends to m_pages without clearing it, so a second call would list each page twice. The
// constructor makes the one call.
void CHelpWindow::LoadPages() {
  // The dot does not match a line break, so a title must stand on one line; otherwise the file
  // name is used as the title.
  static const QRegularExpression titlePattern(QStringLiteral("<title>(.*?)</title>"),
                                               QRegularExpression::CaseInsensitiveOption);
  // The pattern needs name before content, one space between them and double quotes. A page whose
  // tag is written differently gets no index entries.
  static const QRegularExpression keywordPattern(QStringLiteral("<meta name=\"keywords\" content=\"([^\"]*)\""),
                                                 QRegularExpression::CaseInsensitiveOption);
  for (const char* name : kContentPages) {
    const QString file = QString::fromLatin1(name);
    QString html = ReadFile(HelpFolder() + file);
    // A missing page is left out of the contents, index and search; the others still load.
    if (html.isEmpty()) continue;
    // Done before the plain text is taken below, so that a search also finds the keys and commands
    // of the generated list.
    html.replace(QStringLiteral("<!-- key list -->"), KeyListHtml());
    CPage page;
    page.file = file;
    const auto title = titlePattern.match(html);
    page.title = title.hasMatch() ? title.captured(1) : file;
    const auto keywords = keywordPattern.match(html);
    if (keywords.hasMatch()) {
      for (const QString& keyword : keywords.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        page.keywords.append(keyword.trimmed());
    }
    // Qt's own HTML parser drops the markup, so a search does not match tag names or attributes.
    QTextDocument document;
    document.setHtml(html);
    page.text = document.toPlainText();
    page.html = html;
    m_pages.push_back(page);
  }
}

void CHelpWindow::FillIndex(const QString& filter) {
  m_index->clear();
  // Sorts the entries by lower-case keyword and keeps duplicates: a keyword given by two pages
  // makes two rows, told apart by the page title.
  std::multimap<QString, QString> entries;
  for (const CPage& page : m_pages) {
    for (const QString& keyword : page.keywords) {
      // The filter matches the start of a keyword: "sa" keeps "Save as" but not "Unsaved".
      if (filter.isEmpty() || keyword.startsWith(filter, Qt::CaseInsensitive)) entries.emplace(keyword.toLower(), page.file);
    }
  }
  for (const auto& [keyword, file] : entries) {
    QString shown;
    for (const CPage& page : m_pages) {
      if (page.file == file) shown = page.title;
    }
    auto* item = new QListWidgetItem(QStringLiteral("%1 - %2").arg(keyword, shown), m_index);
    item->setData(Qt::UserRole, file);
  }
}

// Words match anywhere in the text, in any order: "save game" also finds a page with "unsaved
// games". Without words the test stays true, so every loaded page is returned, in contents order.
QStringList CHelpWindow::Search(const QString& query) const {
  const QStringList words = query.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  QStringList found;
  for (const CPage& page : m_pages) {
    bool all = true;
    for (const QString& word : words) all = all && page.text.contains(word, Qt::CaseInsensitive);
    if (all) found.append(page.file);
  }
  return found;
}

void CHelpWindow::ShowContents() {
  m_tabs->setCurrentIndex(0);
  // The first page is opened only while the browser has none, so calling up the help again keeps
  // the page the reader was on.
  if (m_browser->source().isEmpty() && !m_pages.empty()) ShowPage(m_pages.front().file);
  show();
  raise();
  activateWindow();
}

void CHelpWindow::ShowIndex() {
  // Goes first because it selects tab 0; the wanted tab is set after it. It also shows and raises
  // the window.
  ShowContents();
  m_tabs->setCurrentIndex(1);
  m_indexFilter->setFocus();
}

void CHelpWindow::ShowSearch(const QString& query) {
  ShowContents();
  m_tabs->setCurrentIndex(2);
  // Puts the query in the field for callers that pass their own text. Only Return and the button
  // start a search, so setting the text does not run another one.
  m_searchQuery->setText(query);
  m_searchResults->clear();
  for (const QString& file : Search(query)) {
    for (const CPage& page : m_pages) {
      if (page.file != file) continue;
      auto* item = new QListWidgetItem(page.title, m_searchResults);
      item->setData(Qt::UserRole, file);
    }
  }
  m_searchQuery->setFocus();
}

QTextBrowser* CHelpWindow::Browser() const { return m_browser; }

// The browser's page source. An unknown name gives an empty text, which makes CHelpBrowser fall
// back to reading the file.
QString CHelpWindow::PageHtml(const QString& fileName) const {
  for (const CPage& page : m_pages) {
    if (page.file == fileName) return page.html;
  }
  return QString();
}

void CHelpWindow::ShowPage(const QString& fileName) {
  // The full file URL lets relative links resolve within the help folder; CHelpBrowser cuts it
  // back to the file name for the lookup in m_pages.
  m_browser->setSource(QUrl::fromLocalFile(HelpFolder() + fileName));
}

}  // namespace tarvolen

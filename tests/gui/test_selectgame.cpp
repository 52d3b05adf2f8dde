// The selection dialog and its list control: selection by click and
// Control-click, sorting by column titles with the sort arrow, shuffle, OK's
// checks, the filter box, and the layout fitted first and then remembered.

#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

#include "ground/appservices.h"
#include "ground/displaytext.h"
#include "guitestsupport.h"
#include "library/findstats.h"
#include "library/gamelist.h"
#include "library/gamelistctrl.h"
#include "library/gamelistmodel.h"
#include "library/libscanner.h"
#include "library/selectgamedlg.h"
#include "settings/settings.h"

using namespace tarvolen;
using namespace tarvolen::test;

namespace {

// A list of games with the given White players and rounds, in that order.
void Fill(CGameList& list, const QStringList& whites, const QStringList& rounds = {},
          const std::string& path = "/library.pgn") {
  list.SetPath(path);
  for (int i = 0; i < whites.size(); ++i) {
    const int added = list.AddEntry();
    list.SetFile(added, path);
    list.SetTag(added, kFieldWhite, whites[i].toStdString());
    list.SetTag(added, kFieldRound, i < rounds.size() ? rounds[i].toStdString() : std::string());
  }
  list.BuildDisplayOrder();
}

QStringList Column(CGameListCtrl& ctrl, int columnId) {
  CGameListModel& model = ctrl.Model();
  int section = -1;
  for (int i = 0; i < model.columnCount(); ++i) {
    if (model.ColumnId(i) == columnId) section = i;
  }
  QStringList texts;
  for (int row = 0; row < model.rowCount(); ++row) texts.append(model.CellText(row, section));
  return texts;
}

int SectionOf(CGameListCtrl& ctrl, int columnId) {
  for (int i = 0; i < ctrl.Model().columnCount(); ++i) {
    if (ctrl.Model().ColumnId(i) == columnId) return i;
  }
  return -1;
}

}  // namespace

class TestSelectGame : public QObject {
  Q_OBJECT

  // The objects the dialog shares with the other windows.
  CAppServices m_services;

 private slots:
  // No test may wait on a message box.
  void initTestCase() {
    CMessageBox::SetAnswerer([](const QString& text) {
      qWarning("unexpected message box: %s", qPrintable(text));
      return static_cast<int>(CMessageBox::kOk);
    });
  }

  // Click, Control-click twice, then a plain click: only the last stays.
  void clicksSelectAndControlClicksAdd() {
    QTemporaryDir dir;
    const QString path = WriteFile(dir.filePath("lib.pgn"), LibraryText(5));
    CGameList list;
    Fill(list, {"A", "B", "C", "D", "E"}, {}, PathBytes(path));
    CFindStats stats;
    CSelectGameDlg dialog(list, QStringLiteral("/library.pgn"), 0, stats, m_services);
    dialog.show();
    QVERIFY(!dialog.OkButton()->isEnabled());
    CGameListCtrl& ctrl = dialog.ListCtrl();
    auto clickRow = [&ctrl](int row, Qt::KeyboardModifiers modifiers) {
      const QRect rect = ctrl.visualRect(ctrl.Model().index(row, 1));
      QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, modifiers, rect.center());
      QCoreApplication::sendPostedEvents();
    };
    clickRow(0, Qt::NoModifier);
    clickRow(2, Qt::ControlModifier);
    clickRow(4, Qt::ControlModifier);
    QCOMPARE(list.SelectedCount(), 3);
    QCOMPARE(dialog.SelectedCountText(), QStringLiteral("3"));
    QVERIFY(dialog.OkButton()->isEnabled());
    clickRow(3, Qt::NoModifier);
    QCOMPARE(list.SelectedCount(), 1);
    QVERIFY(list.Entry(3).Selected());
    // The only selected row Control-clicked again: nothing selected, OK off.
    clickRow(3, Qt::ControlModifier);
    QCOMPARE(list.SelectedCount(), 0);
    QVERIFY(!dialog.OkButton()->isEnabled());
    // Space selects the row with the focus.
    ctrl.setCurrentIndex(ctrl.Model().index(1, 0));
    QTest::keyClick(&ctrl, Qt::Key_Space);
    QCoreApplication::sendPostedEvents();
    QVERIFY(list.Entry(1).Selected());
    QVERIFY(dialog.OkButton()->isEnabled());
    // A double click on a row opens it: the dialog ends with OK.
    const QRect rect = ctrl.visualRect(ctrl.Model().index(4, 1));
    QTest::mouseDClick(ctrl.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
    QCOMPARE(list.SelectedCount(), 1);
    QVERIFY(list.Entry(4).Selected());
  }

  // Title clicks sort one way, then the other; Round sorts as numbers; a
  // sort turns OK off until the next click and keeps the marks.
  void titleClicksSortAndFlip() {
    CGameList list;
    Fill(list, {"bravo", "Alpha", "charlie"}, {"2", "10", "1"});
    CFindStats stats;
    CSelectGameDlg dialog(list, QStringLiteral("/library.pgn"), 0, stats, m_services);
    dialog.show();
    CGameListCtrl& ctrl = dialog.ListCtrl();
    ctrl.ClickRow(0, false);
    QCoreApplication::sendPostedEvents();
    QVERIFY(dialog.OkButton()->isEnabled());
    QHeaderView* header = ctrl.horizontalHeader();
    const int white = SectionOf(ctrl, kColumnWhite);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(white) + 5, header->height() / 2));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(Column(ctrl, kColumnWhite), (QStringList{"Alpha", "bravo", "charlie"}));
    QVERIFY(!dialog.OkButton()->isEnabled());
    QCOMPARE(list.SelectedCount(), 1);
    QCOMPARE(list.DisplayPosition(), -1);
    ctrl.SortBySection(white);
    QCOMPARE(Column(ctrl, kColumnWhite), (QStringList{"charlie", "bravo", "Alpha"}));
    ctrl.SortBySection(SectionOf(ctrl, kColumnRound));
    QCOMPARE(Column(ctrl, kColumnRound), (QStringList{"1", "2", "10"}));
    // Opening does not sort.
    const QStringList before = Column(ctrl, kColumnWhite);
    ctrl.SortBySection(SectionOf(ctrl, kColumnOpening));
    QCOMPARE(Column(ctrl, kColumnWhite), before);
  }

  // Save As is there only for a find result; Shuffle keeps every game once.
  void saveAsOnlyForFindResultsAndShuffleKeepsTheGames() {
    CGameList list;
    QStringList whites;
    for (int i = 0; i < 50; ++i) whites.append(QString::number(i));
    Fill(list, whites);
    CFindStats stats;
    {
      CSelectGameDlg dialog(list, QStringLiteral("/library.pgn"), 0, stats, m_services);
      QVERIFY(!dialog.SaveAsButton()->isVisibleTo(&dialog));
      dialog.findChild<QPushButton*>(QStringLiteral("Shuffle"))->click();
      QStringList shuffled = Column(dialog.ListCtrl(), kColumnWhite);
      QVERIFY(shuffled != whites);
      shuffled.sort();
      QStringList sorted = whites;
      sorted.sort();
      QCOMPARE(shuffled, sorted);
    }
    list.SetFindResult(true);
    CSelectGameDlg dialog(list, QStringLiteral("Find Games Result"), 1, stats, m_services);
    QVERIFY(dialog.SaveAsButton()->isVisibleTo(&dialog));
  }

  // OK refuses a game whose file has gone and stays open.
  void okRefusesVanishedFiles() {
    QTemporaryDir dir;
    const QString path = dir.filePath("lib.pgn");
    WriteFile(path, LibraryText(3));
    CGameList list;
    list.SetPath(PathBytes(path));
    CLibScanner scanner;
    scanner.SetPath(PathBytes(path));
    const std::atomic<bool> go(false);
    scanner.Scan(list, go);
    list.BuildDisplayOrder();
    CFindStats stats;
    CSelectGameDlg dialog(list, path, 0, stats, m_services);
    dialog.ListCtrl().ClickRow(1, false);
    QCoreApplication::sendPostedEvents();
    QFile::remove(path);
    {
      CBoxRecorder boxes;
      dialog.OkButton()->click();
      QCOMPARE(boxes.texts, QStringList{QStringLiteral("File not found.\n") + path});
      QCOMPARE(dialog.result(), 0);
    }
    initTestCase();
  }

  // OK keeps the chosen orientation, solitaire and the dragged widths.
  void okStoresOpenAsAndColumns() {
    QTemporaryDir dir;
    const QString path = WriteFile(dir.filePath("lib.pgn"), LibraryText(2));
    CGameList list;
    Fill(list, {"A", "B"}, {}, PathBytes(path));
    CFindStats stats;
    CSelectGameDlg dialog(list, QStringLiteral("/library.pgn"), 0, stats, m_services);
    dialog.show();
    dialog.findChild<QRadioButton*>()->setChecked(false);
    for (QRadioButton* radio : dialog.findChildren<QRadioButton*>()) {
      if (radio->text() == QStringLiteral("Open As Loser")) radio->setChecked(true);
    }
    dialog.findChild<QCheckBox*>()->setChecked(true);
    dialog.ListCtrl().horizontalHeader()->resizeSection(SectionOf(dialog.ListCtrl(), kColumnWhite), 123);
    dialog.ListCtrl().ClickRow(0, false);
    QCoreApplication::sendPostedEvents();
    dialog.OkButton()->click();
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
    QCOMPARE(list.OpenAsMode(), 4);
    QVERIFY(list.Solitaire());
    bool found = false;
    for (int i = 0; i < list.Columns().Count(); ++i) {
      if (list.Columns().Id(i) == kColumnWhite) found = list.Columns().Width(i) == 123;
    }
    QVERIFY(found);
  }

  // The filter box narrows the rows to those with the text in a column;
  // clicks, sorting and the counts then work on the rows shown, and the
  // column widths stay.
  void filterNarrowsTheRows() {
    CGameList list;
    Fill(list, {"Tal", "Morphy", "Talbot", "Anand"}, {"1", "2", "3", "14"});
    CFindStats stats;
    CSelectGameDlg dialog(list, QStringLiteral("/library.pgn"), 0, stats, m_services);
    dialog.show();
    CGameListCtrl& ctrl = dialog.ListCtrl();
    const int white = SectionOf(ctrl, kColumnWhite);
    ctrl.horizontalHeader()->resizeSection(white, 140);
    QCOMPARE(dialog.ShownCountText(), QStringLiteral("4"));

    QTest::keyClicks(dialog.FilterBox(), QStringLiteral("TAL"));
    QCOMPARE(Column(ctrl, kColumnWhite), (QStringList{"Tal", "Talbot"}));
    QCOMPARE(dialog.ShownCountText(), QStringLiteral("2"));
    ctrl.ClickRow(1, false);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(list.SelectedCount(), 1);
    QVERIFY(list.Entry(2).Selected());
    QCOMPARE(dialog.SelectedCountText(), QStringLiteral("1"));
    ctrl.SortBySection(white);
    ctrl.SortBySection(white);
    QCOMPARE(Column(ctrl, kColumnWhite), (QStringList{"Talbot", "Tal"}));
    QCOMPARE(ctrl.horizontalHeader()->sortIndicatorSection(), white);
    QCOMPARE(ctrl.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

    // A round number matches too; no match shows no row.
    dialog.FilterBox()->setText(QStringLiteral("14"));
    QCOMPARE(Column(ctrl, kColumnWhite), QStringList{"Anand"});
    dialog.FilterBox()->setText(QStringLiteral("Fischer"));
    QCOMPARE(ctrl.Model().rowCount(), 0);
    dialog.FilterBox()->clear();
    QCOMPARE(ctrl.Model().rowCount(), 4);
    QCOMPARE(ctrl.horizontalHeader()->sectionSize(white), 140);
  }

  // Sorting shows an arrow on the sorted column, the way it sorted; a
  // column that does not sort leaves the arrow where it was.
  void sortIndicatorFollowsTheSort() {
    CGameList list;
    Fill(list, {"b", "a"});
    CFindStats stats;
    CSelectGameDlg dialog(list, QStringLiteral("/library.pgn"), 0, stats, m_services);
    dialog.show();
    CGameListCtrl& ctrl = dialog.ListCtrl();
    QHeaderView* header = ctrl.horizontalHeader();
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorSection(), -1);
    const int white = SectionOf(ctrl, kColumnWhite);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(white) + 5, header->height() / 2));
    QCOMPARE(header->sortIndicatorSection(), white);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    const int opening = SectionOf(ctrl, kColumnOpening);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(opening) + 5, header->height() / 2));
    QCOMPARE(header->sortIndicatorSection(), white);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
  }

  // With no widths stored the columns fit their contents, long texts up to
  // a cap; closing stores the dialog's size and the widths, which the next
  // dialog takes as they are.
  void columnsFitFirstThenTheLayoutIsRemembered() {
    QTemporaryDir dir;
    CSettings settings(dir.filePath("TARVOLEN.INI").toStdString());
    CGameList list;
    Fill(list, {"Ng", QString(200, QLatin1Char('W'))}, {"1", "2"});
    CFindStats stats;
    CGameListColumns columns;
    int fittedRound = 0;
    {
      CSelectGameDlg dialog(list, QStringLiteral("/library.pgn"), 0, stats, m_services);
      dialog.RestoreLayout(settings);
      CGameListCtrl& ctrl = dialog.ListCtrl();
      const QFontMetrics metrics(ctrl.font());
      const int round = ctrl.horizontalHeader()->sectionSize(SectionOf(ctrl, kColumnRound));
      // At least as wide as its title; the long name stops at the cap.
      QVERIFY(round >= metrics.horizontalAdvance(QStringLiteral("Round")));
      const int whiteWidth = ctrl.horizontalHeader()->sectionSize(SectionOf(ctrl, kColumnWhite));
      QCOMPARE(whiteWidth, CGameListCtrl::kMaxFittedCharacters * metrics.averageCharWidth());
      fittedRound = round;
      dialog.resize(700, 420);
      ctrl.horizontalHeader()->resizeSection(SectionOf(ctrl, kColumnBlack), 77);
      dialog.StoreLayout(settings, columns);
    }
    QCOMPARE(settings.GetInt("SelectGame", "Width", 0), 700);
    QCOMPARE(settings.GetInt("SelectGame", "Height", 0), 420);
    QVERIFY(!settings.ReadGameListColumns().empty());

    list.SetColumns(columns);
    CSelectGameDlg again(list, QStringLiteral("/library.pgn"), 0, stats, m_services);
    again.RestoreLayout(settings);
    QCOMPARE(again.size(), QSize(700, 420));
    CGameListCtrl& ctrl = again.ListCtrl();
    QCOMPARE(ctrl.horizontalHeader()->sectionSize(SectionOf(ctrl, kColumnBlack)), 77);
    QCOMPARE(ctrl.horizontalHeader()->sectionSize(SectionOf(ctrl, kColumnRound)), fittedRound);
  }
};

QTEST_MAIN(TestSelectGame)
#include "test_selectgame.moc"

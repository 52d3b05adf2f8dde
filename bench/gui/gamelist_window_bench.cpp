// Figures of the game-list windows on a library of a million games, taken
// through the program's own code paths offscreen: opening a library with a
// current index until the list has painted its first rows, sorting by a text
// column, scrolling, how long the event loop is kept waiting while a library
// is scanned or games are found, how soon Cancel takes effect, and what the
// list window adds to the memory of the list.
//   usage: gamelist_window_bench [GAMES] [RUNS] [list]   (defaults 1000000 and 5)
// The library is written once under /tmp/tarvolen-gui-bench.

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "ground/displaytext.h"
#include "ground/messagebox.h"
#include "library/findcriteria.h"
#include "library/findgamesdlg.h"
#include "library/findstats.h"
#include "library/gamelist.h"
#include "library/gamelistcolumns.h"
#include "library/gamelistctrl.h"
#include "library/gamelistmodel.h"
#include "library/indexfile.h"
#include "library/libraryopen.h"
#include "library/libscanner.h"
#include "library/readingdlg.h"
#include "library/readingjob.h"
#include "library/selectgamedlg.h"
#include "settings/settings.h"
#include "shell/libapp.h"
#include "shell/mainframe.h"

using namespace tarvolen;

namespace {

const QString kFolder = QStringLiteral("/tmp/tarvolen-gui-bench");

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

long RssKiB() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A library of short games whose tags vary as real ones do: many players,
// events and sites repeated across the games.
void WriteLibrary(const QString& path, int games) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  std::mt19937 random(7);
  static const char* const kResults[] = {"1-0", "0-1", "1/2-1/2", "*"};
  QByteArray text;
  text.reserve(1 << 22);
  for (int i = 0; i < games; ++i) {
    const unsigned white = random() % 20000, black = random() % 20000, event = random() % 3000;
    const char* result = kResults[random() % 4];
    text += "[Event \"Open " + QByteArray::number(event) + "\"]\n[Site \"City " + QByteArray::number(event % 500) +
            "\"]\n[Date \"" + QByteArray::number(1950 + random() % 70) + ".0" + QByteArray::number(1 + random() % 9) +
            ".1" + QByteArray::number(random() % 10) + "\"]\n[Round \"" + QByteArray::number(1 + random() % 13) +
            "\"]\n[White \"Player " + QByteArray::number(white) + ", " + char('A' + white % 26) +
            "\"]\n[Black \"Player " + QByteArray::number(black) + ", " + char('A' + black % 26) + "\"]\n[Result \"" +
            result + "\"]\n[ECO \"" + char('A' + random() % 5) + QByteArray::number(10 + random() % 90) +
            "\"]\n[PlyCount \"" + QByteArray::number(20 + random() % 100) + "\"]\n\n1. e4 e5 2. Nf3 Nc6 " + result +
            "\n\n";
    if (text.size() > (1 << 22) - 2048) {
      file.write(text);
      text.clear();
    }
  }
  file.write(text);
}

// The longest wait of a 5 ms timer while the action runs, in ms.
double LongestPause(const std::function<void()>& action) {
  QElapsedTimer clock;
  clock.start();
  qint64 last = clock.elapsed();
  qint64 longest = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    longest = std::max(longest, now - last);
    last = now;
  });
  ticker.start(5);
  action();
  ticker.stop();
  return static_cast<double>(longest);
}

// Runs the action on the first modal dialog of type T.
template <class T>
void WhenModal(std::function<void(T*)> action) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      action(dialog);
    }
  });
  timer->start(1);
}

void Paint(QWidget* widget) {
  widget->repaint();
  QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QDir().mkpath(kFolder);
  qputenv("TARVOLEN_INI", (kFolder + QStringLiteral("/TARVOLEN.INI")).toLocal8Bit());
  QApplication application(argc, argv);
  const int games = argc > 1 ? std::atoi(argv[1]) : 1000000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  // "list": only the figures of the list window (no scan, no find).
  const bool listOnly = argc > 3 && std::string(argv[3]) == "list";
  CMessageBox::SetAnswerer([](const QString& text) {
    std::printf("message: %s\n", qPrintable(text));
    return static_cast<int>(CMessageBox::kOk);
  });

  const QString library = kFolder + QStringLiteral("/lib%1.pgn").arg(games);
  const QString index = kFolder + QStringLiteral("/lib%1.pxh").arg(games);
  if (!QFile::exists(library)) {
    std::printf("writing %s\n", qPrintable(library));
    WriteLibrary(library, games);
  }
  std::printf("library: %d games, %.1f MB\n", games, QFile(library).size() / 1048576.0);

  CLibApp app;
  CMainFrame frame;
  app.SetMainFrame(&frame);
  frame.show();

  // Scanning: the longest pause of the window thread, and Cancel's delay.
  if (!listOnly) {
    std::vector<double> pauses, cancels;
    for (int run = 0; run < runs; ++run) {
      CLibScanner scanner;
      scanner.SetPath(PathBytes(library));
      CGameList list;
      list.SetPath(PathBytes(library));
      list.SetIndexPath(PathBytes(index) + ".scan");
      CReadingDlg dialog(scanner, list, CReadingJob::kModeScan);
      dialog.SetWritingAllowed(false);
      QElapsedTimer clock;
      qint64 cancelledAt = -1;
      const bool cancel = run % 2 == 1;
      if (cancel) {
        QTimer::singleShot(400, &dialog, [&] {
          cancelledAt = clock.elapsed();
          dialog.reject();
        });
      }
      clock.start();
      pauses.push_back(LongestPause([&] { dialog.exec(); }));
      if (cancel) cancels.push_back(static_cast<double>(clock.elapsed() - cancelledAt));
      if (!cancel && run == 0) std::printf("scan of %d games: %lld ms\n", list.Count(), clock.elapsed());
    }
    std::printf("scan: longest event-loop pause median of %d runs %.0f ms (max %.0f); cancel takes effect after "
                "median %.0f ms (the %zu runs cancelled at 400 ms)\n",
                runs, Median(pauses), *std::max_element(pauses.begin(), pauses.end()), Median(cancels), cancels.size());
  }

  // A current index, written once and dated after the library.
  if (!QFile::exists(index)) {
    CLibScanner scanner;
    scanner.SetPath(PathBytes(library));
    CGameList list;
    list.SetPath(PathBytes(library));
    list.SetIndexPath(PathBytes(index));
    CReadingJob job(scanner, list, CReadingJob::kModeScan);
    job.RunToEnd(nullptr);
  }
  {
    QFile file(index);
    file.open(QIODevice::ReadWrite);
    file.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime);
  }
  std::printf("index: %.1f MB\n", QFile(index).size() / 1048576.0);

  // The index read alone, on this thread, for comparison.
  {
    std::vector<double> reads;
    for (int run = 0; run < runs; ++run) {
      CGameList list;
      list.SetPath(PathBytes(library));
      list.SetIndexPath(PathBytes(index));
      const std::atomic<bool> go(false);
      QElapsedTimer clock;
      clock.start();
      CIndexFile::ReadIndex(list, go);
      reads.push_back(static_cast<double>(clock.elapsed()));
    }
    std::printf("index read alone: first run %.0f ms, median of %d runs %.0f ms\n", reads.front(), runs, Median(reads));
  }

  // Open with a current index until the list has painted its first rows.
  {
    std::vector<double> times, pauses;
    for (int run = 0; run < runs; ++run) {
      QElapsedTimer clock;
      double shown = -1;
      WhenModal<CSelectGameDlg>([&](CSelectGameDlg* dialog) {
        Paint(dialog->ListCtrl().viewport());
        shown = static_cast<double>(clock.elapsed());
        dialog->reject();
      });
      clock.start();
      pauses.push_back(LongestPause([&] { app.OpenDocumentFile(library); }));
      times.push_back(shown);
    }
    std::printf("open 1M library with current index to first rows: median of %d runs %.0f ms (runs in order:", runs,
                Median(times));
    for (double t : times) std::printf(" %.0f", t);
    std::printf("); longest event-loop pause, median of the runs %.0f ms\n", Median(pauses));
  }

  // Sorting, scrolling and memory on the list as the dialog shows it.
  {
    const long before = RssKiB();
    CGameList& list = *app.CurrentList();
    const double listMiB = (list.EntryMemoryBytes() + list.PoolMemoryBytes()) / 1048576.0;
    CFindStats stats;
    QElapsedTimer made;
    made.start();
    auto* dialog = new CSelectGameDlg(list, library, 0, stats, app, &frame);
    dialog->show();
    CGameListCtrl& ctrl = dialog->ListCtrl();
    Paint(ctrl.viewport());
    std::printf("selection dialog made, shown and painted: %lld ms\n", made.elapsed());
    made.restart();
    list.MarkAsLibrary(1);
    std::printf("marking 1M entries as library games: %lld ms\n", made.elapsed());
    const long withWindow = RssKiB();
    int white = 0;
    for (int i = 0; i < ctrl.Model().columnCount(); ++i) {
      if (ctrl.Model().ColumnId(i) == kColumnWhite) white = i;
    }
    std::vector<double> pages, ends;
    for (int run = 0; run < runs; ++run) {
      ctrl.scrollToTop();
      Paint(ctrl.viewport());
      QElapsedTimer clock;
      clock.start();
      ctrl.verticalScrollBar()->setValue(ctrl.verticalScrollBar()->value() + ctrl.verticalScrollBar()->pageStep());
      Paint(ctrl.viewport());
      pages.push_back(clock.nsecsElapsed() / 1e6);
      clock.restart();
      ctrl.scrollToBottom();
      Paint(ctrl.viewport());
      ends.push_back(clock.nsecsElapsed() / 1e6);
    }
    // Typing into the filter box: a text about one game in twenty shows
    // ("Player 1234" is in about a hundred), then the box is cleared.
    std::vector<double> commonFilters, rareFilters, clears;
    int commonRows = 0, rareRows = 0;
    for (int run = 0; run < runs; ++run) {
      QElapsedTimer clock;
      clock.start();
      dialog->FilterBox()->setText(QStringLiteral("player 12"));
      Paint(ctrl.viewport());
      commonFilters.push_back(static_cast<double>(clock.elapsed()));
      commonRows = ctrl.Model().rowCount();
      clock.restart();
      dialog->FilterBox()->setText(QStringLiteral("Player 1234,"));
      Paint(ctrl.viewport());
      rareFilters.push_back(static_cast<double>(clock.elapsed()));
      rareRows = ctrl.Model().rowCount();
      clock.restart();
      dialog->FilterBox()->clear();
      Paint(ctrl.viewport());
      clears.push_back(static_cast<double>(clock.elapsed()));
    }
    std::printf("filter 1M rows, medians of %d runs: by \"player 12\" (%d shown) %.0f ms; by \"Player 1234,\" (%d "
                "shown) %.0f ms; clearing the filter %.0f ms\n",
                runs, commonRows, Median(commonFilters), rareRows, Median(rareFilters), Median(clears));
    std::printf("scroll one page: median of %d runs %.2f ms; scroll to the end: median of %d runs %.2f ms\n", runs,
                Median(pages), runs, Median(ends));
    std::printf("memory: list %.1f MiB; the list window added %.1f MiB\n", listMiB, (withWindow - before) / 1024.0);
    delete dialog;

    // The first click on the White title, as a user meets it: entries in
    // file order, a window and model of their own each run (a model turns
    // its direction at each click, so a second click on the same model
    // would only reverse data already in order).
    std::vector<double> sorts;
    for (int run = 0; run < runs; ++run) {
      list.BuildDisplayOrder();
      CSelectGameDlg fresh(list, library, 0, stats, app, &frame);
      fresh.show();
      Paint(fresh.ListCtrl().viewport());
      QElapsedTimer clock;
      clock.start();
      fresh.ListCtrl().SortBySection(white);
      Paint(fresh.ListCtrl().viewport());
      sorts.push_back(static_cast<double>(clock.elapsed()));
    }
    std::printf("sort 1M by White from file order (model sort + repaint): first run %.0f ms, median of %d runs "
                "%.0f ms, each on a fresh window\n",
                sorts.front(), runs, Median(sorts));
  }

  // Finding: the walk reads the current index of the million games and
  // tests them all. Longest pause, and Cancel's delay.
  if (!listOnly) {
    std::vector<double> pauses, cancels, whole;
    CFindCriteria criteria;
    for (int run = 0; run < runs; ++run) {
      CGameList result;
      CFindStats stats;
      CFindGamesDlg dialog(result, criteria, stats, app.Settings(), app.EcoTable());
      dialog.show();
      dialog.Field(QStringLiteral("Player1"))->setText(QStringLiteral("Player 1234,"));
      dialog.Field(QStringLiteral("StartFolder"))->setText(kFolder);
      dialog.Field(QStringLiteral("FileMask"))->setText(QStringLiteral("lib%1").arg(games));
      const bool cancel = run % 2 == 1;
      QElapsedTimer clock;
      qint64 cancelledAt = -1;
      clock.start();
      pauses.push_back(LongestPause([&] {
        dialog.Button(QStringLiteral("OK"))->click();
        if (cancel) {
          QTimer::singleShot(150, &dialog, [&] {
            cancelledAt = clock.elapsed();
            dialog.Button(QStringLiteral("Close"))->click();
          });
        }
        while (dialog.Searching()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
      }));
      if (cancel) {
        cancels.push_back(static_cast<double>(clock.elapsed() - cancelledAt));
      } else {
        whole.push_back(static_cast<double>(clock.elapsed()));
        if (run == 0) std::printf("find: %d games found of %lld\n", result.Count(), stats.m_gamesSearched);
      }
    }
    std::printf("find over 1M games: median of the %zu whole runs %.0f ms; longest event-loop pause median of %d runs "
                "%.0f ms (max %.0f); cancel takes effect after median %.0f ms (the runs cancelled at 150 ms)\n",
                whole.size(), Median(whole), runs, Median(pauses), *std::max_element(pauses.begin(), pauses.end()),
                Median(cancels));
  }
  CMessageBox::SetAnswerer(nullptr);
  return 0;
}

// Annotate Game... in the game window: a real engine over a short game as
// one undoable change, Cancel, and an engine that dies or hangs.
#include <QDoubleSpinBox>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <signal.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/libdoc.h"
#include "engine/annotatedialog.h"
#include "engine/annotationworker.h"
#include "engine/enginelist.h"
#include "game/gamenode.h"
#include "gameio/pgnwriter.h"
#include "gamewindow/libview.h"
#include "ground/appservices.h"
#include "ground/commandids.h"
#include "ground/messagebox.h"
#include "settings/settings.h"

using namespace tarvolen;

namespace {

// 1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7#: Black's third move loses at once.
const char kScholarsMate[] = "[Event \"t\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n";

std::string Pgn(CLibDoc& doc) {
  CPgnWriter writer;
  writer.WriteGame(doc.Header(), doc.Game(), "", kPgnModeStandard);
  return writer.TakeText();
}

// The writer breaks lines anywhere.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

const CEngineSettings* FindStockfish(std::vector<CEngineSettings>& found) {
  found = CEngineList::FoundEngines();
  for (const CEngineSettings& engine : found) {
    if (engine.m_protocol == EEngineProtocol::Uci) return &engine;
  }
  return nullptr;
}

CEngineSettings Fake(const char* switches) {
  CEngineSettings entry;
  entry.m_name = "Fake";
  entry.m_path = TARVOLEN_GUI_FIXTURES "/fake_engine.py";
  entry.m_initString = switches;
  entry.m_protocol = EEngineProtocol::Uci;
  return entry;
}

// Whether a process is there (a zombie counts as gone).
bool Alive(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return false;
  const QByteArray text = status.readAll();
  const int close = text.lastIndexOf(')');
  return close > 0 && text.mid(close + 2, 1) != "Z";
}

struct Window {
  CAppServices services;
  std::unique_ptr<CLibDoc> doc = std::make_unique<CLibDoc>();
  std::unique_ptr<CLibView> view;

  explicit Window(const char* pgn) {
    doc->PastePgn(pgn);
    view = std::make_unique<CLibView>(*doc, services);
    view->resize(800, 500);
    view->show();
  }
};

}  // namespace

class TestAnnotate : public QObject {
  Q_OBJECT

  QStringList m_messages;

  // Answers the Annotate Game dialog with a time per move once it shows;
  // while the engine runs, calls during(progress dialog) on each tick.
  void AnswerDialog(double seconds, std::function<void(QProgressDialog*)> during = nullptr) {
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [timer, seconds, during] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* dialog = qobject_cast<CAnnotateDialog*>(modal)) {
        dialog->TimeBox()->setValue(seconds);
        dialog->accept();
        if (!during) timer->deleteLater();
      } else if (auto* progress = qobject_cast<QProgressDialog*>(modal); progress && during) {
        during(progress);
      }
    });
    timer->start(10);
  }

 private slots:
  void init() {
    m_messages.clear();
    CMessageBox::SetAnswerer([this](const QString& text) {
      m_messages << text;
      return static_cast<int>(CMessageBox::kOk);
    });
  }
  void cleanup() { CMessageBox::SetAnswerer(nullptr); }

  // Every move gets an evaluation, the mating blunder "??" and a legal
  // line; undo takes all of it back at once, redo brings it again.
  void realEngineAnnotatesAsOneChange() {
    std::vector<CEngineSettings> found;
    const CEngineSettings* fish = FindStockfish(found);
    if (fish == nullptr) QSKIP("no UCI engine installed");
    CSettings settings;
    settings.WriteEngines({*fish}, fish->m_name);
    Window window(kScholarsMate);
    window.doc->Game().GoToNumber(2);
    const std::string original = Pgn(*window.doc);
    AnswerDialog(0.1);
    QVERIFY(window.view->OnCommand(cmd::kAnnotateGame));
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
    const std::string annotated = Pgn(*window.doc);
    qInfo("%s", annotated.c_str());
    int evaluated = 0;
    for (const CGameNode* node = window.doc->Game().Root()->m_next; node != nullptr; node = node->m_next) {
      if (node->m_type == GameNodeType::kMainMove && node->m_position.m_comment.find("[%eval ") != std::string::npos) {
        ++evaluated;
      }
    }
    QCOMPARE(evaluated, 7);
    QVERIFY(OneLine(annotated).find("Nf6?? {[%eval #1]} (") != std::string::npos);
    QVERIFY(OneLine(annotated).find("4. Qxf7# {[%eval #0]}") != std::string::npos);
    QCOMPARE(window.doc->Game().CurrentNumber(), 2);
    QVERIFY(window.doc->IsModified());

    window.view->OnCommand(cmd::kEditUndo);
    QCOMPARE(Pgn(*window.doc), original);
    QVERIFY(!window.doc->CanUndo());
    window.view->OnCommand(cmd::kEditRedo);
    QCOMPARE(Pgn(*window.doc), annotated);
  }

  // Cancel while the engine runs keeps the moves analysed so far, as one
  // change; the rest stay as they were.
  void cancelKeepsWhatWasDone() {
    std::vector<CEngineSettings> found;
    const CEngineSettings* fish = FindStockfish(found);
    if (fish == nullptr) QSKIP("no UCI engine installed");
    CSettings settings;
    settings.WriteEngines({*fish}, fish->m_name);
    Window window(kScholarsMate);
    const std::string original = Pgn(*window.doc);
    bool cancelled = false;
    AnswerDialog(0.3, [&cancelled](QProgressDialog* progress) {
      if (!cancelled && progress->value() >= 3) {
        cancelled = true;
        QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
      }
    });
    QVERIFY(window.view->OnCommand(cmd::kAnnotateGame));
    QVERIFY(cancelled);
    const std::string annotated = Pgn(*window.doc);
    QVERIFY(OneLine(annotated).find("1. e4 {[%eval ") != std::string::npos);
    QVERIFY2(OneLine(annotated).find("Qxf7# {[%eval") == std::string::npos, annotated.c_str());
    window.view->OnCommand(cmd::kEditUndo);
    QCOMPARE(Pgn(*window.doc), original);
    QVERIFY(!window.doc->CanUndo());
  }

  // An engine that dies at once: a clear message, nothing changed.
  void engineThatDiesIsSaid() {
    CSettings settings;
    settings.WriteEngines({Fake("--uci --die-on-go 2")}, "Fake");
    Window window(kScholarsMate);
    const std::string original = Pgn(*window.doc);
    AnswerDialog(0.05);
    QVERIFY(window.view->OnCommand(cmd::kAnnotateGame));
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().contains(QLatin1String("The engine ended")), qPrintable(m_messages.first()));
    QCOMPARE(Pgn(*window.doc), original);
    QVERIFY(!window.doc->CanUndo());
  }

  // An engine that starts helpers and then says nothing is stopped once
  // it overstays; neither it nor its helpers outlive the job.
  void hungEngineEndsWithItsGroup() {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("sent.log"));
    qputenv("FAKE_ENGINE_LOG", log.toLocal8Bit());
    CPosition start;
    start.ReadFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    const std::vector<CPosition> positions(3, start);
    CAnnotationWorker worker(Fake("--uci --quiet --fork-children"), positions, 30);
    // Long enough for the script to start and note its helpers on a
    // machine busy with other builds: starting Python there took over 3 s.
    worker.SetHangMs(8000);
    worker.start();
    QVERIFY(worker.wait(30000));
    QVERIFY2(worker.Failure().contains(QLatin1String("no analysis")), qPrintable(worker.Failure()));
    QCOMPARE(worker.Done(), 0);
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QList<qint64> children;
    for (const QByteArray& line : file.readAll().split('\n')) {
      if (line.startsWith("child: ")) children << line.mid(7).toLongLong();
    }
    QCOMPARE(children.size(), 2);
    for (qint64 child : children) QTRY_VERIFY(!Alive(child));
    qunsetenv("FAKE_ENGINE_LOG");
  }
};

QTEST_MAIN(TestAnnotate)
#include "test_annotate.moc"

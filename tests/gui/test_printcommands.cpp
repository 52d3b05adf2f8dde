/*
 * Runs the preview, page setup and properties commands of a real main frame and checks when
 * printing is enabled. These commands open a modal dialog and return after it closes, so a test
 * first arms a check with WhenModal and then calls Execute; the check runs inside the dialog's
 * event loop and closes the dialog. Results come back through captured locals, the settings or
 * recorded events. Application and frame are built anew for each test.
 */
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

#include "app/libdoc.h"
#include "gamewindow/pagemargindlg.h"
#include "gamewindow/scoreprinter.h"
#include "ground/commandids.h"
#include "ground/commandregistry.h"
#include "ground/messagebox.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "prefs/propertysheet.h"
#include "prefs/proppagecaption.h"
#include "shell/childframe.h"
#include "shell/libapp.h"
#include "shell/mainframe.h"
#include "shell/printcommands.h"

using namespace tarvolen;

namespace {

const QString kGame = QStringLiteral(TARVOLEN_GUI_FIXTURES "/printed_game.pgn");

// Runs the check on the next modal dialog once it is up; the check closes it.
void WhenModal(const std::function<void(QWidget*)>& check) {
  // The timer is started before the dialog exists and fires from the dialog's own event loop. Its
  // lambda keeps a copy of check, because the caller's function object may be gone by then.
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, check] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      // Stopped before check runs, since check may process events and must not be entered twice.
      // deleteLater, unlike delete, keeps the timer and its lambda alive while check is still
      // running.
      timer->stop();
      timer->deleteLater();
      check(modal);
    }
  });
  timer->start();
}

class CMessageRecorder : public QObject {
 public:
  QStringList m_names;
  bool eventFilter(QObject*, QEvent* event) override {
    for (const char* name : {kMsgUpdatePreferences, kMsgUpdateCaption, kMsgUpdateNotation, kMsgUpdateColors,
                             kMsgUpdateFont}) {
      if (event->type() == NamedMessageType(name)) m_names << QString::fromLatin1(name);
    }
    // False lets the event go on to the watched window; true would swallow it.
    return false;
  }
};

}  // namespace

class TestPrintCommands : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void printingNeedsAGame();
  void previewShowsThePaginatedPages();
  void marginsThatDoNotFitAreMentionedOnce();
  void pageMarginCommandStoresTheMargins();
  void propertiesCommandTellsTheGamesWhatChanged();

 private:
  bool Enabled(int id);

  std::unique_ptr<CLibApp> m_app;
  std::unique_ptr<CMainFrame> m_frame;
};

// The settings file is removed before CLibApp is made, so that nothing stored by an earlier test
// can reach the new application.
void TestPrintCommands::init() {
  QFile::remove(QString::fromLocal8Bit(qgetenv("TARVOLEN_INI")));
  m_app = std::make_unique<CLibApp>();
  m_frame = std::make_unique<CMainFrame>();
  m_app->SetMainFrame(m_frame.get());
}

void TestPrintCommands::cleanup() {
  // A question raised while the frame closes is answered with No, as nobody is there to click. The
  // frame is destroyed before the application, the reverse of the order in init.
  CMessageBox::SetAnswerer([](const QString&) { return static_cast<int>(CMessageBox::kNo); });
  m_frame->close();
  m_frame.reset();
  CMessageBox::SetAnswerer(nullptr);
  m_app.reset();
}

// UpdateAll comes first so that isEnabled gives the state for the documents open now, not that of
// an earlier refresh.
bool TestPrintCommands::Enabled(int id) {
  m_frame->Commands().UpdateAll();
  return m_frame->Commands().Action(id)->isEnabled();
}

void TestPrintCommands::printingNeedsAGame() {
  QVERIFY(!Enabled(cmd::kFilePrint));
  QVERIFY(!Enabled(cmd::kFilePrintPreview));
  QVERIFY(Enabled(cmd::kFilePageSetup));
  QVERIFY(Enabled(cmd::kFilePrintSetup));
  QVERIFY(m_app->OpenPlainDocument(kGame));
  QVERIFY(Enabled(cmd::kFilePrint));
  QVERIFY(Enabled(cmd::kFilePrintPreview));
}

void TestPrintCommands::previewShowsThePaginatedPages() {
  {
    CSettings settings;
    // Two margins of 4.5 inches leave 2 inches of height on an 11-inch page, which spreads the
    // game over several pages. With a single page the comparison of counts would prove little.
    settings.WritePageMargin("Top", "4.5\"");
    settings.WritePageMargin("Bottom", "4.5\"");
  }
  CLibDoc* document = m_app->OpenPlainDocument(kGame);
  QVERIFY(document);
  CScorePrinter expected(m_app->Settings(),
                         document->ScoreSource(m_app->Settings(), m_app->Notation()));
  QVERIFY(expected.Begin(SharedPrinter()));
  QVERIFY(expected.PageCount() > 1);
  // Stays -1 if the dialog holds no preview widget, and then the comparison fails.
  int shown = -1;
  WhenModal([&shown](QWidget* modal) {
    if (auto* preview = modal->findChild<QPrintPreviewWidget*>()) shown = preview->pageCount();
    modal->close();
  });
  QVERIFY(m_frame->Execute(cmd::kFilePrintPreview));
  QCOMPARE(shown, expected.PageCount());
}

// The preview lays the pages out more than once; the user hears once that
// the stored margins gave way to the default ones.
void TestPrintCommands::marginsThatDoNotFitAreMentionedOnce() {
  CSettings().WritePageMargin("Top", "20\"");
  QVERIFY(m_app->OpenPlainDocument(kGame));
  QStringList texts;
  CMessageBox::SetAnswerer([&texts](const QString& text) {
    texts << text;
    return static_cast<int>(CMessageBox::kOk);
  });
  int shown = -1;
  WhenModal([&shown](QWidget* modal) {
    if (auto* preview = modal->findChild<QPrintPreviewWidget*>()) {
      // Asks for one more layout, which would bring a second message if the notice came with each
      // layout.
      preview->updatePreview();
      shown = preview->pageCount();
    }
    modal->close();
  });
  QVERIFY(m_frame->Execute(cmd::kFilePrintPreview));
  // Removed before the checks because it refers to the local list of texts.
  CMessageBox::SetAnswerer(nullptr);
  QVERIFY(shown >= 1);
  QCOMPARE(texts, QStringList{CScorePrinter::MarginsReplacedText()});
}

void TestPrintCommands::pageMarginCommandStoresTheMargins() {
  WhenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<CPageMarginDlg*>(modal);
    if (!dialog) {
      // An unexpected dialog is closed so that Execute can return and the comparison fails,
      // instead of the test hanging.
      modal->close();
      return;
    }
    dialog->Edit(0)->setText(QStringLiteral("2in"));
    // Queued, so that accept runs from the dialog's event loop after this callback has returned.
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
  });
  QVERIFY(m_frame->Execute(cmd::kFilePageSetup));
  QCOMPARE(m_app->Settings().PageMargin("Top"), std::string("2.00\""));
}

// After OK with only the caption changed, the open game gets only "Tarvolen
// UPDATE CAPTION", and the application's preferences hold the new template.
void TestPrintCommands::propertiesCommandTellsTheGamesWhatChanged() {
  QVERIFY(m_app->OpenPlainDocument(kGame));
  CChildFrame* child = m_frame->ChildFrames().at(0);
  CMessageRecorder recorder;
  // Installed once the game is open, so that messages sent during opening are not counted.
  child->installEventFilter(&recorder);
  WhenModal([](QWidget* modal) {
    auto* sheet = qobject_cast<CPropertySheet*>(modal);
    if (!sheet) {
      modal->close();
      return;
    }
    sheet->CaptionPage()->WorkArea()->setText(QStringLiteral("<White> v <Black>"));
    QMetaObject::invokeMethod(sheet, "accept", Qt::QueuedConnection);
  });
  QVERIFY(m_frame->Execute(cmd::kProperties));
  // Delivers messages that were posted and still wait in the queue, before the list is compared.
  QCoreApplication::processEvents();
  QCOMPARE(recorder.m_names, QStringList{kMsgUpdateCaption});
  QCOMPARE(m_app->Preferences().m_captionTemplate, std::string("<White> v <Black>"));
}

QTEST_MAIN(TestPrintCommands)
#include "test_printcommands.moc"

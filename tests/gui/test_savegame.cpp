// File > Save and Save As on the game windows: which games are written back
// silently, which warn first, and what the user sees when a write fails.

#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

#include "app/libdoc.h"
#include "ground/commandids.h"
#include "ground/commandregistry.h"
#include "guitestsupport.h"
#include "library/gamelistctrl.h"
#include "library/selectgamedlg.h"
#include "pgn/gameheader.h"
#include "programwindows.h"
#include "shell/childframe.h"
#include "shell/guiprompter.h"
#include "shell/libapp.h"
#include "shell/mainframe.h"

using namespace tarvolen;
using namespace tarvolen::test;

namespace {

constexpr int kE2 = 52, kE4 = 36, kE7 = 12, kE5 = 28, kD2 = 51, kD4 = 35, kD7 = 11, kD5 = 27;

const QByteArray kOwnGame =
    "[Event \"own\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n[White \"a\"]\n[Black \"b\"]\n"
    "[Result \"*\"]\n[Tarvolen \"TARVOLEN 1.0\"]\n\n*\n";
const QByteArray kForeignGame =
    "[Event \"foreign\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n[White \"a\"]\n[Black \"b\"]\n"
    "[Result \"*\"]\n\n*\n";

// Answers the save dialog with a path and counts the questions.
class CSavePathAnswers {
 public:
  explicit CSavePathAnswers(QString answer) : m_answer(std::move(answer)) {
    CGuiPrompter::SetSavePathAnswerer([this](const QString& suggested) {
      suggestions.append(suggested);
      return m_answer;
    });
  }
  ~CSavePathAnswers() { CGuiPrompter::SetSavePathAnswerer(nullptr); }
  QStringList suggestions;

 private:
  QString m_answer;
};

bool IsReadOnly(const QString& path) {
  struct stat info;
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 && (info.st_mode & 0222) == 0;
}

}  // namespace

class TestSaveGame : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<CLibApp> m_app;
  std::unique_ptr<CMainFrame> m_frame;

  QString Path(const QString& name) const { return m_dir->filePath(name); }
  CCommandRegistry& Commands() { return m_frame->Commands(); }
  CLibDoc& ActiveDocument() { return m_frame->ActiveChildFrame()->Document(); }
  bool SaveEnabled() { return Commands().State(cmd::kFileSave).enabled; }

  void Edit(int from, int to) {
    ActiveDocument().EnterMove(from, to, false);
    QVERIFY(ActiveDocument().IsModified());
  }

 private slots:
  void init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(StartProgram(m_app, m_frame));
  }

  void cleanup() {
    StopProgram(m_app, m_frame);
    for (const QFileInfo& file : QDir(m_dir->path()).entryInfoList(QDir::Files)) {
      QFile::setPermissions(file.filePath(), QFile::ReadOwner | QFile::WriteOwner);
    }
    m_dir.reset();
  }

  // A new game asks for a name; Save is offered again only after a change,
  // Save As always, and a second Save writes without asking.
  void newGameAsksForANameOnceThenSavesBack() {
    m_app->OnFileNew();
    QVERIFY(SaveEnabled());
    QVERIFY(Commands().State(cmd::kFileSaveAs).enabled);
    Edit(kE2, kE4);
    const QString path = Path("new.pgn");
    CSavePathAnswers answers(Path("new"));
    CBoxRecorder boxes;
    QVERIFY(Commands().Execute(cmd::kFileSave));
    QCOMPARE(answers.suggestions.size(), 1);
    QVERIFY(ReadFile(path).contains("1. e4"));
    QVERIFY(!ActiveDocument().IsModified());
    QVERIFY(!SaveEnabled());
    QVERIFY(Commands().State(cmd::kFileSaveAs).enabled);
    QVERIFY(!m_frame->ActiveChildFrame()->windowTitle().endsWith(QLatin1Char('*')));

    Edit(kE7, kE5);
    QVERIFY(SaveEnabled());
    QVERIFY(Commands().Execute(cmd::kFileSave));
    QCOMPARE(answers.suggestions.size(), 1);
    QVERIFY(ReadFile(path).contains("1. e4 e5"));
    QVERIFY(boxes.texts.isEmpty());
  }

  // The modified mark follows the document at once, whoever changed the
  // game, in the game window's title and once in the main window's.
  void titlesMarkAChangeAtOnce() {
    const QString own = WriteFile(Path("own.pgn"), kOwnGame);
    QVERIFY(m_app->OpenDocumentFile(own));
    CChildFrame* child = m_frame->ActiveChildFrame();
    QVERIFY(!child->windowTitle().endsWith(QLatin1Char('*')));
    Edit(kE2, kE4);
    QVERIFY(child->windowTitle().endsWith(QLatin1Char('*')));
    QCOMPARE(m_frame->windowTitle().count(child->windowTitle()), 1);
    QVERIFY(ActiveDocument().Undo());
    QVERIFY(!ActiveDocument().IsModified());
    QVERIFY(!child->windowTitle().endsWith(QLatin1Char('*')));
    QCOMPARE(m_frame->windowTitle().count(child->windowTitle()), 1);
  }

  // Save As writes a copy under a new name, which the window then keeps.
  void saveAsWritesUnderTheNewName() {
    const QString own = WriteFile(Path("own.pgn"), kOwnGame);
    QVERIFY(m_app->OpenDocumentFile(own));
    QVERIFY(!SaveEnabled());
    CSavePathAnswers answers(Path("copy.pgn"));
    QVERIFY(Commands().Execute(cmd::kFileSaveAs));
    QCOMPARE(answers.suggestions, QStringList{own});
    QVERIFY(ReadFile(Path("copy.pgn")).contains("[Event \"own\"]"));
    QCOMPARE(QString::fromStdString(ActiveDocument().PathName()), Path("copy.pgn"));
  }

  // Which games Save writes back at once, and which warn, mark their file
  // read-only and ask for another name.
  void saveWarnsForForeignFilesAndLibraries_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("warning");  // empty: written back silently
    QTest::newRow("written by Tarvolen") << kOwnGame << QString();
    QTest::newRow("another program's file") << kForeignGame << QStringLiteral("This file was not created by Tarvolen.");
    QTest::newRow("game of a library") << LibraryText(3) << QStringLiteral("This file is a PGN library.");
  }
  void saveWarnsForForeignFilesAndLibraries() {
    QFETCH(QByteArray, text);
    QFETCH(QString, warning);
    const QString original = WriteFile(Path("game.pgn"), text);
    WhenModal<CSelectGameDlg>([](CSelectGameDlg* dialog) {
      dialog->ListCtrl().ClickRow(1, false);
      QCoreApplication::sendPostedEvents(dialog);
      dialog->OkButton()->click();
    });
    QVERIFY(m_app->OpenDocumentFile(original));
    Edit(kD2, kD4);
    QVERIFY(SaveEnabled());

    const QString other = Path("other.pgn");
    CSavePathAnswers answers(other);
    CBoxRecorder boxes(CMessageBox::kOk);
    QVERIFY(Commands().Execute(cmd::kFileSave));
    if (warning.isEmpty()) {
      QVERIFY(boxes.texts.isEmpty());
      QVERIFY(answers.suggestions.isEmpty());
      QVERIFY(ReadFile(original).contains("d4"));
      QVERIFY(!IsReadOnly(original));
    } else {
      QCOMPARE(boxes.texts.size(), 1);
      QVERIFY(boxes.texts.front().startsWith(warning));
      QCOMPARE(answers.suggestions.size(), 1);
      QVERIFY(IsReadOnly(original));
      QCOMPARE(ReadFile(original), text);
      QVERIFY(ReadFile(other).contains("d4"));
      // The copy is this program's own: the next Save asks nothing.
      Edit(kD7, kD5);
      QVERIFY(Commands().Execute(cmd::kFileSave));
      QCOMPARE(boxes.texts.size(), 1);
      QCOMPARE(answers.suggestions.size(), 1);
      QVERIFY(ReadFile(other).contains("d4 d5"));
    }
    QVERIFY(!ActiveDocument().IsModified());
  }

  // A write that fails says why exactly once, from the menu and from the
  // question on closing, and the game stays unsaved and open.
  void failedSaveIsShownOnceAndKeepsTheChanges_data() {
    QTest::addColumn<bool>("fromClose");
    QTest::addColumn<bool>("readOnlyFile");
    QTest::newRow("Save, read-only file") << false << true;
    QTest::newRow("Save, folder that cannot be written") << false << false;
    QTest::newRow("close, read-only file") << true << true;
    QTest::newRow("close, folder that cannot be written") << true << false;
  }
  void failedSaveIsShownOnceAndKeepsTheChanges() {
    QFETCH(bool, fromClose);
    QFETCH(bool, readOnlyFile);
    // A foreign file, marked read-only by the warning's OK; the suggested
    // name is kept. Or a new game given a name in a "folder" that is a file.
    QString target;
    if (readOnlyFile) {
      target = WriteFile(Path("foreign.pgn"), kForeignGame);
      QVERIFY(m_app->OpenDocumentFile(target));
    } else {
      WriteFile(Path("plain"), "x");
      target = Path("plain/game.pgn");
      m_app->OnFileNew();
    }
    Edit(kE2, kE4);
    CSavePathAnswers answers(target);
    // Yes to saving the changes, OK to everything else.
    QStringList texts;
    CMessageBox::SetAnswerer([&texts](const QString& text) {
      texts.append(text);
      return static_cast<int>(text.startsWith(QStringLiteral("Save changes")) ? CMessageBox::kYes : CMessageBox::kOk);
    });
    CChildFrame* child = m_frame->ActiveChildFrame();
    if (fromClose) {
      QVERIFY(!child->close());
    } else {
      QVERIFY(Commands().Execute(cmd::kFileSave));
    }
    CMessageBox::SetAnswerer(nullptr);
    const QStringList failures = texts.filter(QStringLiteral("Cannot save"));
    QCOMPARE(failures.size(), 1);
    QVERIFY(failures.front().contains(readOnlyFile ? QStringLiteral("read-only") : target));
    QCOMPARE(m_frame->ChildFrames().size(), size_t{1});
    QVERIFY(ActiveDocument().IsModified());
    QVERIFY(SaveEnabled());
  }

  // Replace In Library writes the edited game back in its place: the other
  // games keep their bytes, the window stays that library game, a second
  // edit goes back in place too, and the list opens the next game where it
  // now is.
  void replaceInLibraryWritesTheGameBackInPlace() {
    const QByteArray text = LibraryText(5);
    const QString library = WriteFile(Path("lib.pgn"), text);
    QFile::remove(Path("lib.pxh"));
    PickRowWhenListed(1);
    QVERIFY(m_app->OpenDocumentFile(library));
    QVERIFY(Commands().State(cmd::kReplaceInLibrary).enabled);
    QVERIFY(Commands().State(cmd::kSaveIntoLibrary).enabled);
    Edit(kD2, kD4);
    CBoxRecorder boxes;
    QVERIFY(Commands().Execute(cmd::kReplaceInLibrary));
    QVERIFY(boxes.texts.isEmpty());
    QVERIFY(!ActiveDocument().IsModified());
    QVERIFY(!m_frame->ActiveChildFrame()->windowTitle().endsWith(QLatin1Char('*')));
    QByteArray after = ReadFile(library);
    const int second = text.indexOf("[Event", 1);
    const int third = text.indexOf("[Event", second + 1);
    QCOMPARE(after.left(second), text.left(second));
    QVERIFY(after.endsWith(text.mid(third)));
    QVERIFY(after.mid(second).startsWith("[Event \"Test Open 1\"]"));
    QVERIFY(after.contains("1. e4 ( 1. d4 )"));

    Edit(kE7, kE5);
    QVERIFY(Commands().Execute(cmd::kReplaceInLibrary));
    QVERIFY(boxes.texts.isEmpty());
    after = ReadFile(library);
    QCOMPARE(after.count("[Event "), 5);
    QVERIFY(after.endsWith(text.mid(third)));

    // Open Next Game In List finds the third game at its new offset.
    QVERIFY(Commands().Execute(cmd::kOpenNextGameInList));
    QCOMPARE(QString::fromStdString(ActiveDocument().Header().Field(EHeaderField::Round)), QStringLiteral("3"));
    QVERIFY(!ActiveDocument().Game().HasErrors());
  }

  // Save Into Library adds the game to a library the user picks; the window
  // then is that game of the library. A library changed by another program
  // since is refused, and left as it is.
  void saveIntoLibraryAppendsAndRefusesAChangedLibrary() {
    const QString own = WriteFile(Path("own.pgn"), kOwnGame);
    const QString library = WriteFile(Path("lib.pgn"), LibraryText(3));
    QVERIFY(m_app->OpenDocumentFile(own));
    Edit(kE2, kE4);
    CSavePathAnswers answers(library);
    CBoxRecorder boxes;
    QVERIFY(Commands().Execute(cmd::kSaveIntoLibrary));
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(answers.suggestions, QStringList{own});
    QByteArray after = ReadFile(library);
    QVERIFY(after.startsWith(LibraryText(3)));
    QVERIFY(after.mid(LibraryText(3).size()).startsWith("[Event \"own\"]"));
    QVERIFY(ReadFile(own) == kOwnGame);
    QVERIFY(!ActiveDocument().IsModified());
    QCOMPARE(QString::fromStdString(ActiveDocument().SourcePath()), library);
    QVERIFY(Commands().State(cmd::kReplaceInLibrary).enabled);

    WriteFile(library, after + "\n");
    Edit(kE7, kE5);
    QVERIFY(Commands().Execute(cmd::kReplaceInLibrary));
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY(boxes.texts.front().contains(QStringLiteral("changed since")));
    QCOMPARE(ReadFile(library), after + "\n");
    QVERIFY(ActiveDocument().IsModified());
  }

  // A new game has no place in a library to go back to.
  void replaceInLibraryNeedsALibraryGame() {
    m_app->OnFileNew();
    QVERIFY(Commands().State(cmd::kSaveIntoLibrary).enabled);
    QVERIFY(!Commands().State(cmd::kReplaceInLibrary).enabled);
  }
};

QTEST_MAIN(TestSaveGame)
#include "test_savegame.moc"

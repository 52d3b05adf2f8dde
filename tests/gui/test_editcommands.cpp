/*
 * Runs the edit commands as a user would, including the modal dialogs they open. A test first
 * schedules an answer, then calls the command; the command's dialog blocks, the scheduled answer
 * fills and closes it, and the command returns whether it changed the document. The tests then
 * check the dialog's class, the undo count and when each command is available.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "app/libdoc.h"
#include "app/openrequest.h"
#include "chess/chessdefs.h"
#include "dialogs/adorndlg.h"
#include "dialogs/commentarydlg.h"
#include "dialogs/editcommands.h"
#include "dialogs/errordetailsdlg.h"
#include "dialogs/gametagsdlg.h"
#include "dialogs/moveannotationdlg.h"
#include "dialogs/setupdlg.h"
#include "ground/messagebox.h"
#include "pgn/ratingsources.h"
#include "squarename.h"

using namespace tarvolen;

namespace {

using tarvolen::test::Sq;

// Answers the next modal dialog: checks its type, lets the test fill it,
// then accepts or cancels it.
void Answer(const std::function<void(QDialog*)>& fill, bool accept, QString* type) {
  // The zero timer fires once the dialog's own event loop runs, so this must be called before the
  // command that opens the dialog. The string behind type must live until then.
  QTimer::singleShot(0, [fill, accept, type] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Without a dialog the type stays as it was, and the caller's comparison of the class name
    // fails.
    if (!dialog) return;
    *type = QString::fromLatin1(dialog->metaObject()->className());
    fill(dialog);
    if (accept) {
      dialog->accept();
    } else {
      dialog->reject();
    }
    // A refused OK leaves the dialog open; close it so the test goes on.
    if (dialog->isVisible()) dialog->reject();
  });
}

}  // namespace

class TestEditCommands : public QObject {
  Q_OBJECT

 private:
  CRatingSources m_sources;
  QStringList m_messages;

  // The rating sources are passed by pointer to a member of the test class, so they outlive the
  // commands that use them.
  CEditCommands::Tables Tables() {
    CEditCommands::Tables tables;
    tables.ratingSources = &m_sources;
    return tables;
  }

 private slots:
  void initTestCase() {
    CMessageBox::SetAnswerer([this](const QString& text) {
      m_messages.append(text);
      return static_cast<int>(CMessageBox::kOk);
    });
  }

  // Each command opens its dialog; OK makes one undoable edit, Cancel none.
  void commandsOpenTheirDialogs_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<QString>("dialogType");
    QTest::newRow("game tags") << "tags" << false << "tarvolen::CGameTagsDlg";
    QTest::newRow("annotation at the start") << "annotation" << true << "tarvolen::CCommentaryDlg";
    QTest::newRow("annotation of a move") << "annotation" << false << "tarvolen::CMoveAnnotationDlg";
    QTest::newRow("adorn") << "adorn" << false << "tarvolen::CAdornDlg";
    QTest::newRow("setup") << "setup" << true << "tarvolen::CSetupDlg";
  }
  void commandsOpenTheirDialogs() {
    QFETCH(QString, command);
    QFETCH(bool, atStart);
    QFETCH(QString, dialogType);
    // Each round has its own document, first for Cancel and then for OK, so an edit from one
    // cannot hide in the other.
    for (const bool accept : {false, true}) {
      CLibDoc doc;
      QVERIFY(doc.OnNewDocument(COpenRequest()));
      if (!atStart) doc.EnterMove(Sq("e2"), Sq("e4"), false);
      // Taken after the move is entered, so the move's own undo step is not counted as the
      // dialog's.
      const size_t undoBefore = doc.Editor().UndoCount();
      CEditCommands commands(doc, nullptr, Tables());
      QString type;
      Answer(
          [](QDialog* dialog) {
            // One function serves all the dialogs: qobject_cast gives null for those of another
            // class, so only the fitting line acts.
            if (auto* tags = qobject_cast<CGameTagsDlg*>(dialog)) tags->Field(EHeaderField::White)->setText("Lasker");
            if (auto* move = qobject_cast<CMoveAnnotationDlg*>(dialog)) move->Commentary()->setPlainText("Best");
            if (auto* start = qobject_cast<CCommentaryDlg*>(dialog)) start->Editor()->setPlainText("Start");
            if (auto* adorn = qobject_cast<CAdornDlg*>(dialog)) {
              adorn->Command()->setText("e4=x");
              adorn->SetButton()->click();
            }
            if (auto* setup = qobject_cast<CSetupDlg*>(dialog)) {
              // A cleared board would be refused for its missing kings, so both are put back.
              // Small letters are White's: e1=k is the white king, e8=K the black one.
              setup->ClearButton()->click();
              for (const char* typed : {"e1=k", "e8=K"}) {
                setup->Command()->setText(QLatin1String(typed));
                setup->SetButton()->click();
              }
            }
          },
          accept, &type);
      bool changed = false;
      if (command == QLatin1String("tags")) changed = commands.GameTags();
      if (command == QLatin1String("annotation")) changed = commands.MoveAnnotationCommand();
      if (command == QLatin1String("adorn")) changed = commands.AdornPosition();
      if (command == QLatin1String("setup")) changed = commands.SetupPosition();
      QCOMPARE(type, dialogType);
      QCOMPARE(changed, accept);
      QCOMPARE(doc.Editor().UndoCount(), undoBefore + (accept ? 1 : 0));
      // Entering a move already marks the document as modified. Cancel therefore leaves it
      // unmodified only in the rows that stay at the start.
      QCOMPARE(doc.IsModified(), accept || !atStart);
      if (accept) {
        QVERIFY(doc.Undo());
        QVERIFY(doc.Redo());
      }
    }
  }

  void setupOnlyWithoutMoves() {
    CLibDoc doc;
    QVERIFY(doc.OnNewDocument(COpenRequest()));
    CEditCommands commands(doc, nullptr, Tables());
    QVERIFY(commands.CanSetupPosition());
    doc.EnterMove(Sq("e2"), Sq("e4"), false);
    QVERIFY(!commands.CanSetupPosition());
    // Standing at the start is not enough: the game still contains a move, so the command stays
    // unavailable and a direct call changes nothing.
    doc.Game().GoToStart();
    QVERIFY(!commands.CanSetupPosition());
    QVERIFY(!commands.SetupPosition());
  }

  void errorDetailsFromTheCommandAndANode() {
    CLibDoc doc;
    const QString path = QFINDTESTDATA("../core/fixtures/document/game_with_error.pgn");
    QVERIFY(!path.isEmpty());
    COpenRequest request;
    request.m_path = path.toStdString();
    QVERIFY(doc.OnOpenDocument(path.toStdString(), request));
    CEditCommands commands(doc, nullptr, Tables());
    QVERIFY(commands.CanShowErrorDetails());
    QString type;
    Answer([](QDialog*) {}, false, &type);
    commands.ErrorDetails();
    QCOMPARE(type, QStringLiteral("tarvolen::CErrorDetailsDlg"));
    type.clear();
    // The node is taken from the document's first error, and the dialog opened for it must show an
    // error of that same node.
    const std::int32_t node = doc.FirstError()->m_nodeKey;
    Answer(
        [node](QDialog* dialog) {
          auto* details = qobject_cast<CErrorDetailsDlg*>(dialog);
          QVERIFY(details && details->Shown().m_nodeKey == node);
        },
        false, &type);
    commands.ErrorDetails(node);
    QCOMPARE(type, QStringLiteral("tarvolen::CErrorDetailsDlg"));

    CLibDoc clean;
    QVERIFY(clean.OnNewDocument(COpenRequest()));
    // A new game has no errors to show, so the command is off.
    QVERIFY(!CEditCommands(clean, nullptr, Tables()).CanShowErrorDetails());
  }
};

QTEST_MAIN(TestEditCommands)
#include "test_editcommands.moc"

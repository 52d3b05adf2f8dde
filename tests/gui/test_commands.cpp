#include <QAction>
#include <QCoreApplication>
#include <QObject>
#include <QtTest>

#include "ground/commandids.h"
#include "ground/commandregistry.h"
#include "ground/commandtable.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"

using namespace tarvolen;

namespace {

// A window class with a handler table, as the game windows have.
class Receiver : public QObject {
 public:
  QList<QPair<qintptr, qintptr>> drawn;
  QString paneText;

  // The answer is 42 so that it cannot be mistaken for the 0 that an unhandled message gives.
  qintptr OnDraw(const CNamedMessageEvent& m) {
    drawn.append({m.wParam(), m.lParam()});
    return 42;
  }
  qintptr OnPane(const CNamedMessageEvent& m) {
    paneText = m.text();
    return 0;
  }

 protected:
  // The table is built once, at the first event, and shared by all receivers; the object itself is
  // handed to Dispatch(). Events that are not in the table must go on to QObject, or its own
  // handling of them would be lost.
  bool event(QEvent* e) override {
    static const CMessageTable<Receiver> table{{kMsgDrawPosition, &Receiver::OnDraw},
                                               {kMsgUpdateStatusBarPane, &Receiver::OnPane}};
    if (table.Dispatch(this, e)) return true;
    return QObject::event(e);
  }
};

// Claims exactly one command, the one in handles, and returns false for any other so that the
// search goes on to the next target.
class Target : public CCommandTarget {
 public:
  int handles = 0;
  bool enabled = true;
  QList<int> ran;
  bool OnCommand(int id) override {
    if (id != handles) return false;
    ran.append(id);
    return true;
  }
  // True says that the command is known here, not that it is available. Whether it may run is told
  // by state.enabled.
  bool OnUpdateCommand(int id, CCommandState& state) override {
    if (id != handles) return false;
    state.enabled = enabled;
    state.checked = true;
    return true;
  }
};

}  // namespace

class TestCommands : public QObject {
  Q_OBJECT

 private slots:
  void namesGiveOneTypeEach() {
    const auto draw = NamedMessageType(kMsgDrawPosition);
    // A type belongs to the text of a name and not to the constant, so the same words written out
    // must give the same type.
    QCOMPARE(NamedMessageType("Tarvolen DRAW POSITION"), draw);
    QVERIFY(NamedMessageType(kMsgMakeMove) != draw);
    // Qt keeps the numbers below QEvent::User for its own events.
    QVERIFY(draw >= QEvent::User);
    QCOMPARE(NamedMessageName(draw), QStringLiteral("Tarvolen DRAW POSITION"));
  }

  void sentMessagesRunTheirHandlerAndAnswer() {
    Receiver receiver;
    // The negative value shows that the sign of lParam survives the way through the event.
    QCOMPARE(SendNamedMessage(&receiver, kMsgDrawPosition, 7, -3), qintptr(42));
    QCOMPARE(receiver.drawn.size(), 1);
    QCOMPARE(receiver.drawn.first(), qMakePair(qintptr(7), qintptr(-3)));
    // A message outside the table is left to the base class and answers 0.
    QCOMPARE(SendNamedMessage(&receiver, kMsgMakeMove, 1, 2), qintptr(0));
    QCOMPARE(receiver.drawn.size(), 1);
  }

  void postedMessagesKeepTheirTextUntilHandled() {
    Receiver receiver;
    {
      // The text is emptied and destroyed before the message is delivered, so the event has to
      // hold a copy of its own.
      QString text = QStringLiteral("End of game.");
      PostNamedMessage(&receiver, kMsgUpdateStatusBarPane, 0, 0, text);
      text.clear();
    }
    // Posting alone must run nothing; the handler is called only when the queue is emptied on the
    // next line.
    QVERIFY(receiver.paneText.isEmpty());
    QCoreApplication::sendPostedEvents(&receiver);
    QCOMPARE(receiver.paneText, QStringLiteral("End of game."));
  }

  // The label is expected without its key, which appears only among the shortcuts. A command can
  // have two keys, as Undo does, or none, which gives an empty list.
  void acceleratorsAreReadFromTheMenuText_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("plain") << cmd::kFileOpen << "&Open..." << QStringList{"Ctrl+O"};
    QTest::newRow("arrow") << cmd::kFirstMove << "&First move" << QStringList{"Ctrl+Left"};
    QTest::newRow("bare arrow") << cmd::kNextMove << "&Next move" << QStringList{"Right"};
    QTest::newRow("extra key") << cmd::kEditUndo << "&Undo" << QStringList{"Ctrl+Z", "Alt+Backspace"};
    QTest::newRow("none") << cmd::kCloseAll << "Close Al&l" << QStringList{};
  }
  void acceleratorsAreReadFromTheMenuText() {
    QFETCH(int, id);
    QFETCH(QString, label);
    QFETCH(QStringList, keys);
    CCommandRegistry registry;
    QAction* action = registry.Action(id);
    QCOMPARE(action->text(), label);
    QStringList actual;
    // Portable text is the same on every platform and in every language, so the expected strings
    // can be fixed.
    for (const QKeySequence& key : action->shortcuts()) actual.append(key.toString(QKeySequence::PortableText));
    QCOMPARE(actual, keys);
  }

  // Commands are found by number alone, so two entries with the same one could not be told apart.
  // On a failure the repeated number is printed.
  void everyCommandHasOneNumber() {
    QSet<int> seen;
    for (const CCommandInfo& info : CommandTable()) {
      QVERIFY2(!seen.contains(info.id), qPrintable(QString::number(info.id)));
      seen.insert(info.id);
    }
  }

  void commandsGoToTheFirstTargetThatHandlesThem() {
    Target view;
    Target frame;
    view.handles = cmd::kNextMove;
    frame.handles = cmd::kFileOpen;
    CCommandRegistry registry;
    // The route is a function that returns the targets in order of precedence, the view before the
    // frame. It holds them by reference, and both are declared before the registry, so they
    // outlive it.
    registry.SetRoute([&] { return std::vector<CCommandTarget*>{&view, &frame}; });

    QVERIFY(registry.Execute(cmd::kFileOpen));
    QCOMPARE(frame.ran, QList<int>{cmd::kFileOpen});
    // Triggering the action must take the same route as Execute().
    registry.Action(cmd::kNextMove)->trigger();
    QCOMPARE(view.ran, QList<int>{cmd::kNextMove});

    view.enabled = false;
    // The actions show a changed state only after this call.
    registry.UpdateAll();
    QVERIFY(!registry.Action(cmd::kNextMove)->isEnabled());
    // Target::OnCommand() does not look at enabled and would run the command, so the refusal has
    // to come from the registry.
    QVERIFY(!registry.Execute(cmd::kNextMove));
    QCOMPARE(view.ran.size(), 1);

    // A command that no target knows is shown disabled.
    QVERIFY(!registry.Action(cmd::kFindPositions)->isEnabled());
    QVERIFY(!registry.Execute(cmd::kFindPositions));
  }
};

QTEST_MAIN(TestCommands)
#include "test_commands.moc"

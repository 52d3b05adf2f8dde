// The Engines dialog and its rules on the engine list.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <utility>

#include "engine/enginelist.h"
#include "engine/engineoptionsdialog.h"
#include "engine/enginesdialog.h"
#include "ground/messagebox.h"
#include "settings/engineliststore.h"
#include "settings/settings.h"

using namespace tarvolen;

namespace {

// Only the name and path are filled in, so Entry("One") gets "/opt/One". The rest keeps its
// defaults, and the tests lean on that: "Old" has to count as an xboard engine with one line and
// no options.
CEngineSettings Entry(const char* name) {
  CEngineSettings entry;
  entry.m_name = name;
  entry.m_path = std::string("/opt/") + name;
  return entry;
}

}  // namespace

// Every test first writes its own engine list to the settings, then drives a dialog through its
// widgets without showing it by hand, and checks the dialog, the stored settings or both. Message
// boxes land in m_messages, so a test can count them.
class TestEngineDialogs : public QObject {
  Q_OBJECT

  QStringList m_messages;

 private slots:
  // Qt Test calls this before each test function and each data row, so message counts start from
  // zero. Answering OK at once keeps a message box from waiting for a user.
  void init() {
    m_messages.clear();
    CMessageBox::SetAnswerer([this](const QString& text) {
      m_messages << text;
      return static_cast<int>(CMessageBox::kOk);
    });
  }
  // The answerer captures this object, so it is taken out again after each test.
  void cleanup() { CMessageBox::SetAnswerer(nullptr); }

  // A UCI engine's options as it declares them, the changed ones stored;
  // its number of lines; the White's-side box. An xboard engine has
  // neither lines nor options.
  void optionsLinesAndWhiteScores() {
    CSettings settings;
    CEngineSettings fake = Entry("Fake");
    fake.m_path = TARVOLEN_GUI_FIXTURES "/fake_engine.py";
    fake.m_initString = "--uci";
    fake.m_protocol = EEngineProtocol::Uci;
    // Stored as "true" so that the box starts ticked; unticking it below must make the entry
    // disappear from the stored options.
    fake.m_options = {{"Ponder", "true"}};
    settings.WriteEngines({fake, Entry("Old")}, "Fake");
    {
      CEnginesDialog dialog(settings);
      QVERIFY(dialog.OptionsButton()->isEnabled());
      QCOMPARE(dialog.LinesBox()->value(), 1);
      dialog.LinesBox()->setValue(3);
      // The dialog comes up once the engine has answered.
      bool seen = false;
      // EditOptions() does not return until the options dialog is closed, so the checks inside
      // that dialog have to run from a timer while the call is in progress.
      QTimer poll;
      connect(&poll, &QTimer::timeout, this, [&] {
        auto* options = qobject_cast<CEngineOptionsDialog*>(QApplication::activeModalWidget());
        // Until the engine has answered there is no options dialog; the next tick, 20 ms later,
        // looks again.
        if (options == nullptr) return;
        poll.stop();
        seen = true;
        auto* hash = qobject_cast<QSpinBox*>(options->ControlOf(QStringLiteral("Hash")));
        QVERIFY(hash != nullptr);
        QCOMPARE(hash->value(), 16);
        QCOMPARE(hash->maximum(), 1024);
        hash->setValue(64);
        QVERIFY(qobject_cast<QCheckBox*>(options->ControlOf(QStringLiteral("Ponder")))->isChecked());
        qobject_cast<QCheckBox*>(options->ControlOf(QStringLiteral("Ponder")))->setChecked(false);
        qobject_cast<QComboBox*>(options->ControlOf(QStringLiteral("Style")))->setCurrentText(QStringLiteral("Risky"));
        QVERIFY(!options->ControlOf(QStringLiteral("Clear Hash"))->isEnabled());
        options->accept();
      });
      poll.start(20);
      QVERIFY(dialog.EditOptions());
      // Shows that the timer handler really met the dialog, since its checks would otherwise be
      // skipped silently.
      QVERIFY(seen);
      dialog.WhiteScoresBox()->setChecked(true);
      // Moving to "Old" must leave the 3 lines with "Fake"; the stored values are compared further
      // down as 3 and 1.
      dialog.EngineListBox()->setCurrentRow(1);
      QVERIFY(!dialog.OptionsButton()->isEnabled());
      QVERIFY(!dialog.LinesBox()->isEnabled());
      dialog.accept();
    }
    const std::vector<CEngineSettings> engines = settings.ReadEngines();
    QCOMPARE(engines[0].m_lines, 3);
    // Hash went from 16 to 64 and Style to Risky, so both are stored. Ponder was switched off and
    // drops out instead of being kept as "false".
    QCOMPARE(engines[0].m_options, (std::vector<std::pair<std::string, std::string>>{{"Hash", "64"}, {"Style", "Risky"}}));
    QCOMPARE(engines[1].m_lines, 1);
    QVERIFY(settings.GetBool("Analysis", "ScoresFromWhite", false));
    QVERIFY(m_messages.isEmpty());

    // A program that declares nothing says so.
    CEnginesDialog dialog(settings);
    dialog.FileEdit()->setText(QStringLiteral("/bin/cat"));
    // The stored "--uci" belongs to the fake engine and would be passed to cat as well.
    dialog.ParametersEdit()->clear();
    QVERIFY(!dialog.EditOptions());
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().startsWith(QLatin1String("The engine declared no options")));
  }

  // The first engine of an empty list becomes the default with both
  // options on; deleting it leaves no default.
  void firstEngineAndDelete() {
    CSettings settings;
    settings.WriteEngines({}, "");
    {
      CEnginesDialog dialog(settings);
      QCOMPARE(dialog.EngineListBox()->count(), 0);
      QVERIFY(!dialog.FileEdit()->isEnabled());
      QVERIFY(dialog.AddEngine(QStringLiteral("Crafty")));
      QVERIFY(dialog.FileEdit()->isEnabled());
      QVERIFY(dialog.DefaultBox()->isChecked());
      QVERIFY(dialog.ChangeDirBox()->isChecked());
      QVERIFY(dialog.FormatOutputBox()->isChecked());
      QCOMPARE(dialog.DefaultNameLabel()->text(), QStringLiteral("Crafty"));
      // Names are compared without regard to case, so "crafty" clashes with "Crafty" and is
      // refused with one message.
      QVERIFY(!dialog.AddEngine(QStringLiteral("crafty")));
      QCOMPARE(m_messages.size(), 1);
      dialog.FileEdit()->setText(QStringLiteral("/usr/games/crafty"));
      // The blank line in the middle is kept as an empty command, while the final newline adds
      // none: three commands are stored.
      dialog.CommandsEdit()->setPlainText(QStringLiteral("hard\n\nlevel 0 5 0\n"));
      // Adding an engine moves the selection, so the path and commands just entered must first be
      // stored with Crafty.
      QVERIFY(dialog.AddEngine(QStringLiteral("Fruit")));
      QVERIFY(!dialog.DefaultBox()->isChecked());
      dialog.accept();
    }
    CEngineList list;
    CEngineListStore::Load(settings, list);
    QCOMPARE(list.Count(), 2);
    QCOMPARE(list.Engines()[0].m_path, std::string("/usr/games/crafty"));
    QCOMPARE(list.Engines()[0].m_commands, (std::vector<std::string>{"hard", "", "level 0 5 0"}));
    QVERIFY(list.Engines()[0].m_changeDir);
    QCOMPARE(list.DefaultEngine()->m_name, std::string("Crafty"));
    {
      CEnginesDialog dialog(settings);
      QCOMPARE(dialog.EngineListBox()->currentRow(), 0);
      // Row 0 is Crafty, the default. The selection passes to Fruit, but the default does not.
      dialog.DeleteSelected();
      QCOMPARE(dialog.EngineListBox()->currentItem()->text(), QStringLiteral("Fruit"));
      QCOMPARE(dialog.DefaultNameLabel()->text(), QString());
      dialog.accept();
    }
    // The fallback "unset" tells a name stored as empty from a missing key; -1 does the same for
    // the count.
    QCOMPARE(settings.GetText("Engines", "ActiveEngine", "unset"), std::string());
    QCOMPARE(settings.GetInt("Engines", "Count", -1), 1);
  }

  // Changes follow the engine they were made on; Cancel saves nothing;
  // a double-click makes the default and closes with OK.
  void selectionStoresAndDoubleClickSets() {
    CSettings settings;
    settings.WriteEngines({Entry("One"), Entry("Two")}, "Two");
    CEnginesDialog dialog(settings);
    QCOMPARE(dialog.EngineListBox()->currentRow(), 1);
    dialog.ParametersEdit()->setText(QStringLiteral("-x 'a b'"));
    // setText() does not emit textEdited, which Qt sends only for a user's typing, so the signal
    // is sent by hand.
    emit dialog.ParametersEdit()->textEdited(dialog.ParametersEdit()->text());
    dialog.ProtocolBox()->setCurrentIndex(1);
    dialog.EngineListBox()->setCurrentRow(0);
    QCOMPARE(dialog.ParametersEdit()->text(), QString());
    QCOMPARE(dialog.List().Engines()[1].m_initString, std::string("-x 'a b'"));
    QCOMPARE(dialog.List().Engines()[1].m_protocol, EEngineProtocol::Uci);
    emit dialog.EngineListBox()->itemDoubleClicked(dialog.EngineListBox()->item(0));
    QCOMPARE(dialog.result(), static_cast<int>(QDialog::Accepted));
    std::string active;
    settings.ReadEngines(&active);
    QCOMPARE(active, std::string("One"));
    // Keys are numbered from zero, so Protocol1 belongs to "Two", the engine changed before the
    // selection moved.
    QCOMPARE(settings.GetText("Engines", "Protocol1"), std::string("uci"));
  }

  // The quote in "'open" never ends, so accept() must report it once and return without setting
  // the Accepted result.
  void unclosedQuoteKeepsTheDialogOpen() {
    CSettings settings;
    settings.WriteEngines({Entry("One")}, "One");
    CEnginesDialog dialog(settings);
    dialog.ParametersEdit()->setText(QStringLiteral("'open"));
    dialog.accept();
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(dialog.result() != QDialog::Accepted);
  }

  // The protocol column doubles as the index in the protocol box: 0 for xboard, 1 for UCI. The
  // last column is the number of message boxes expected.
  void protocolDetection_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("messages");
    const QString fake = QStringLiteral(TARVOLEN_GUI_FIXTURES "/fake_engine.py");
    QTest::newRow("fake uci") << fake << "--uci" << static_cast<int>(EEngineProtocol::Uci) << 0;
    QTest::newRow("fake xboard") << fake << "--quiet" << static_cast<int>(EEngineProtocol::Xboard) << 0;
    // sleep never answers, so the choice falls back to xboard and the user is told once.
    QTest::newRow("silent program") << "/bin/sleep" << "20" << static_cast<int>(EEngineProtocol::Xboard) << 1;
    QTest::newRow("stockfish") << "/usr/games/stockfish" << "" << static_cast<int>(EEngineProtocol::Uci) << 0;
    QTest::newRow("phalanx") << "/usr/games/phalanx" << "-b- -l-" << static_cast<int>(EEngineProtocol::Xboard) << 0;
    QTest::newRow("gnuchess") << "/usr/games/gnuchess" << "-x" << static_cast<int>(EEngineProtocol::Xboard) << 0;
  }

  // Choosing a program asks it which protocol it speaks.
  void protocolDetection() {
    QFETCH(QString, program);
    QFETCH(QString, parameters);
    QFETCH(int, protocol);
    QFETCH(int, messages);
    if (!QFile::exists(program)) QSKIP("engine not installed");
    CSettings settings;
    settings.WriteEngines({Entry("One")}, "One");
    CEnginesDialog dialog(settings);
    // Starts from the opposite protocol, so the row passes only if detection changes the box: when
    // 1 is expected it starts at 0.
    dialog.ProtocolBox()->setCurrentIndex(protocol == 1 ? 0 : 1);
    // Must come before SetEngineFile(), because the program is asked with these parameters; the
    // fake engine speaks UCI only when given "--uci".
    dialog.ParametersEdit()->setText(parameters);
    dialog.SetEngineFile(program);
    QCOMPARE(dialog.ProtocolBox()->currentIndex(), protocol);
    QCOMPARE(m_messages.size(), messages);
  }
};

QTEST_MAIN(TestEngineDialogs)
#include "test_enginedialogs.moc"

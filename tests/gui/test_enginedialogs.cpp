// The Engines dialog and its rules on the engine list.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "app/messagebox.h"
#include "engine/enginelist.h"
#include "engine/enginesdialog.h"
#include "settings/engineliststore.h"
#include "settings/settings.h"

using namespace tarvolen;

namespace {

CEngineSettings Entry(const char* name) {
  CEngineSettings entry;
  entry.m_name = name;
  entry.m_path = std::string("/opt/") + name;
  return entry;
}

}  // namespace

class TestEngineDialogs : public QObject {
  Q_OBJECT

  QStringList m_messages;

 private slots:
  void init() {
    m_messages.clear();
    CMessageBox::SetAnswerer([this](const QString& text) {
      m_messages << text;
      return static_cast<int>(CMessageBox::kOk);
    });
  }
  void cleanup() { CMessageBox::SetAnswerer(nullptr); }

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
      QVERIFY(!dialog.AddEngine(QStringLiteral("crafty")));
      QCOMPARE(m_messages.size(), 1);
      dialog.FileEdit()->setText(QStringLiteral("/usr/games/crafty"));
      dialog.CommandsEdit()->setPlainText(QStringLiteral("hard\n\nlevel 0 5 0\n"));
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
      dialog.DeleteSelected();
      QCOMPARE(dialog.EngineListBox()->currentItem()->text(), QStringLiteral("Fruit"));
      QCOMPARE(dialog.DefaultNameLabel()->text(), QString());
      dialog.accept();
    }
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
    QCOMPARE(settings.GetText("Engines", "Protocol1"), std::string("uci"));
  }

  void unclosedQuoteKeepsTheDialogOpen() {
    CSettings settings;
    settings.WriteEngines({Entry("One")}, "One");
    CEnginesDialog dialog(settings);
    dialog.ParametersEdit()->setText(QStringLiteral("'open"));
    dialog.accept();
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(dialog.result() != QDialog::Accepted);
  }

  void protocolDetection_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("messages");
    const QString fake = QStringLiteral(TARVOLEN_GUI_FIXTURES "/fake_engine.py");
    QTest::newRow("fake uci") << fake << "--uci" << static_cast<int>(EEngineProtocol::Uci) << 0;
    QTest::newRow("fake xboard") << fake << "--quiet" << static_cast<int>(EEngineProtocol::Xboard) << 0;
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
    dialog.ProtocolBox()->setCurrentIndex(protocol == 1 ? 0 : 1);
    dialog.ParametersEdit()->setText(parameters);
    dialog.SetEngineFile(program);
    QCOMPARE(dialog.ProtocolBox()->currentIndex(), protocol);
    QCOMPARE(m_messages.size(), messages);
  }
};

QTEST_MAIN(TestEngineDialogs)
#include "test_enginedialogs.moc"

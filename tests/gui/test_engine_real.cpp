// Analysis with the chess engines Debian installs: GNU Chess and Phalanx
// over xboard, Stockfish over UCI. Each is skipped when absent.
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <vector>

#include "engine/analysispane.h"
#include "engine/engine.h"
#include "engine/enginelist.h"
#include "engine/engineprobe.h"
#include "engine/pvtext.h"
#include "engine/ucioption.h"
#include "ground/messagebox.h"

using namespace tarvolen;

namespace {

// After 1.e4 e5 2.Nf3: out of most books, so every engine thinks.
const char kFirstFen[] = "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2";
// A different position with White to move.
const char kSecondFen[] = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3";

CPosition FromFen(const char* fen) {
  CPosition position;
  position.ReadFen(fen);
  return position;
}

bool ProcessGone(qint64 pid) { return pid > 0 && !QFile::exists(QStringLiteral("/proc/%1").arg(pid)); }

// The moves of a formatted line ("(+0.19) 3... a6 4. Ba5"), without the
// score and move numbers.
std::vector<std::string> MovesOf(const QString& line) {
  std::vector<std::string> moves;
  const QStringList words = line.section(QLatin1Char(')'), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  static const QRegularExpression number(QStringLiteral("^\\d+\\.+$"));
  for (const QString& word : words) {
    if (!number.match(word).hasMatch()) moves.push_back(word.toStdString());
  }
  return moves;
}

// Lines whose whole variation is legal from the position. A line whose
// first move is not legal there is bad: the engine was given another
// position or its line was misread. Past the first move a line is the
// engine's own: Phalanx at times prints a continuation from its hash table
// that repeats a move, which is neither.
int LegalLines(const QString& text, const CPosition& position, QStringList* bad = nullptr) {
  int legal = 0;
  for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    if (!line.startsWith(QLatin1Char('('))) continue;
    const std::vector<std::string> moves = MovesOf(line);
    int played = 0;
    VariationText(position, moves, &played);
    if (!moves.empty() && played == static_cast<int>(moves.size())) {
      ++legal;
    } else if (bad != nullptr && played == 0) {
      *bad << line;
    }
  }
  return legal;
}

}  // namespace

class TestEngineReal : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    CMessageBox::SetAnswerer([](const QString& text) {
      qWarning("message box: %s", qPrintable(text));
      return static_cast<int>(CMessageBox::kOk);
    });
  }

  void analysis_data() {
    QTest::addColumn<QString>("name");
    for (const CEngineSettings& engine : CEngineList::FoundEngines([](const std::string&) { return true; })) {
      QTest::newRow(engine.m_name.c_str()) << QString::fromStdString(engine.m_name);
    }
  }

  // Stockfish's real options are offered, and with three lines the pane
  // shows three legal lines.
  void stockfishOptionsAndLines() {
    const std::vector<CEngineSettings> found = CEngineList::FoundEngines();
    const CEngineSettings* fish = nullptr;
    for (const CEngineSettings& engine : found) {
      if (engine.m_protocol == EEngineProtocol::Uci) fish = &engine;
    }
    if (fish == nullptr) QSKIP("no UCI engine installed");
    QStringList names;
    for (const std::string& line : UciOptionLines(QString::fromStdString(fish->m_path), {}, QString())) {
      CUciOption option;
      if (CUciOption::Parse(line, option)) names << QString::fromStdString(option.m_name);
    }
    for (const char* name : {"Hash", "Threads", "MultiPV"}) QVERIFY2(names.contains(QLatin1String(name)), name);
    CEngineSettings entry = *fish;
    entry.m_lines = 3;
    entry.m_options = {{"Threads", "1"}, {"Hash", "16"}};
    CAnalysisPane pane(nullptr);
    CEngine engine;
    pane.SetEngine(&engine);
    QCOMPARE(engine.Start(entry), 0);
    const CPosition position = FromFen(kFirstFen);
    engine.Analyze(position);
    QTRY_VERIFY_WITH_TIMEOUT(LegalLines(pane.Text(), position) == 3, 30000);
    QCOMPARE(pane.Text().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 3);
    qInfo("three lines:\n%s", qPrintable(pane.Text()));
    engine.Stop();
  }

  // Thinking lines with legal variations for a position, then for the next
  // one, then a stop that leaves no process behind.
  void analysis() {
    QFETCH(QString, name);
    const std::vector<CEngineSettings> found = CEngineList::FoundEngines();
    const CEngineSettings* entry = nullptr;
    for (const CEngineSettings& engine : found) {
      if (QString::fromStdString(engine.m_name) == name) entry = &engine;
    }
    if (entry == nullptr) QSKIP("engine not installed");
    CAnalysisPane pane(nullptr);
    CEngine engine;
    pane.SetEngine(&engine);
    QCOMPARE(engine.Start(*entry), 0);
    const qint64 pid = engine.ProcessId();
    QVERIFY(pid > 0);

    const CPosition first = FromFen(kFirstFen);
    engine.Analyze(first);
    QTRY_VERIFY_WITH_TIMEOUT(LegalLines(pane.Text(), first) >= 2, 30000);
    QStringList bad;
    LegalLines(pane.Text(), first, &bad);
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
    QVERIFY(pane.StatisticsLine().startsWith(QLatin1String("ply=")));
    qInfo("%s, first position:\n%s", qPrintable(name), qPrintable(pane.Text().right(300)));

    const CPosition second = FromFen(kSecondFen);
    engine.Analyze(second);
    QTRY_VERIFY_WITH_TIMEOUT(LegalLines(pane.Text(), second) >= 2, 30000);
    bad.clear();
    LegalLines(pane.Text(), second, &bad);
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
    qInfo("%s, second position:\n%s", qPrintable(name), qPrintable(pane.Text().right(300)));

    engine.Stop();
    QTRY_VERIFY_WITH_TIMEOUT(ProcessGone(pid), 5000);
  }
};

QTEST_MAIN(TestEngineReal)
#include "test_engine_real.moc"

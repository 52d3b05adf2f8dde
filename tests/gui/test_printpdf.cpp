/*
 * Starts the real program with --print-pdf and compares the PDF it writes with the pages the
 * printing code makes of the same game in this process. Margins reach both sides through the
 * settings file, which is deleted before each test row. The PDF is read back with the command-line
 * tools pdfinfo and pdftotext, which must be on the PATH. Other tests look at the order of the
 * printed text, a start without a display, and the messages and exit codes of failed runs.
 */
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "chess/notation.h"
#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "gamewindow/scoreprinter.h"
#include "ground/diagramfont.h"
#include "pgn/gameheader.h"
#include "pgn/pgntokenizer.h"
#include "settings/notationstore.h"
#include "settings/settings.h"

using namespace tarvolen;

namespace {

const QString kGame = QStringLiteral(TARVOLEN_GUI_FIXTURES "/printed_game.pgn");

// exitCode keeps its -1 when a program did not start or did not finish in time.
struct Run {
  int exitCode = -1;
  QString out;
  QString err;
};

Run RunProgram(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  Run run;
  // waitForFinished is also false when the program could not be started. Returning destroys
  // process, which kills a program that is still running after the 60 seconds.
  if (!process.waitForFinished(60000)) return run;
  // QProcess gives a meaningful exit code only after a normal exit, so a crash is reported as -1;
  // what it had printed is still collected.
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

Run PrintPdf(const QStringList& arguments) {
  return RunProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/tarvolen"),
                    QStringList{QStringLiteral("--print-pdf")} + arguments);
}

// A line such as "Pages:   2" gives 2. Without such a line, as when pdfinfo is missing, the result
// is -1, which no page count equals.
int PdfPages(const QString& path) {
  const Run info = RunProgram(QStringLiteral("pdfinfo"), {path});
  const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.out);
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The pages the printing code itself makes of the fixture game on the PDF
// printer's default page.
int PaginatedPages(const QString& pdfPath) {
  CPgnTokenizer tokenizer;
  if (!tokenizer.Open(kGame.toStdString())) return -1;
  CGameHeader header;
  CGameRecord record;
  record.Reset();
  CPgnReader(header, record).ReadGame(tokenizer);
  // Reads the settings a test has just stored, so the margins here are those the started program
  // finds.
  CSettings settings;
  CNotation notation;
  CNotationStore::Load(settings, notation);
  // The source holds plain pointers to the locals above, which must outlive scorePrinter. Being
  // declared earlier, they are destroyed later.
  CScoreSource source;
  source.m_record = &record;
  source.m_header = &header;
  source.m_notation = &notation;
  source.m_headingLines = settings.ReadHeadingLines();
  // Page size and resolution decide where pages break, so a PDF printer is set up here as well.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdfPath);
  CScorePrinter scorePrinter(settings, source);
  return scorePrinter.Begin(printer) ? scorePrinter.PageCount() : -1;
}

}  // namespace

class TestPrintPdf : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void pagesAsPaginated_data();
  void pagesAsPaginated();
  void textHoldsHeadingAndMovesInOrder();
  void runsWithoutADisplay();
  void failuresExitWithAMessage_data();
  void failuresExitWithAMessage();

 private:
  QTemporaryDir m_dir;
};

void TestPrintPdf::initTestCase() {
  QVERIFY(m_dir.isValid());
  QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/tarvolen")));
  // PaginatedPages lays out the game in this process, so the diagram font is loaded here too.
  // Without it the page breaks could differ from those of the started program.
  CDiagramFont::Load();
}

// Runs before each data row as well, so the margins of one row do not carry over to the next.
void TestPrintPdf::init() { QFile::remove(QString::fromStdString(CSettings().Path())); }

void TestPrintPdf::pagesAsPaginated_data() {
  QTest::addColumn<QString>("top");
  QTest::addColumn<QString>("bottom");
  QTest::addColumn<bool>("severalPages");
  QTest::newRow("default margins") << QStringLiteral("1.00\"") << QStringLiteral("1.00\"") << false;
  // 11 cm is about 4.33 inches; with the 4.5 at the top that leaves little more than 2 inches of
  // an 11-inch page. The row also mixes the two units.
  QTest::newRow("short columns") << QStringLiteral("4.5\"") << QStringLiteral("11 cm") << true;
  // Margins that leave no column print with the default ones.
  QTest::newRow("top below the page") << QStringLiteral("20\"") << QStringLiteral("1.00\"") << false;
}

void TestPrintPdf::pagesAsPaginated() {
  QFETCH(QString, top);
  QFETCH(QString, bottom);
  QFETCH(bool, severalPages);
  {
    CSettings settings;
    // The margins must be stored before the program starts, because it is a separate process that
    // learns them from the file.
    settings.WritePageMargin("Top", top.toStdString());
    settings.WritePageMargin("Bottom", bottom.toStdString());
  }
  const QString pdf = m_dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
  const Run run = PrintPdf({pdf, kGame});
  QCOMPARE(run.exitCode, 0);
  const int expected = PaginatedPages(m_dir.filePath(QStringLiteral("unused.pdf")));
  QVERIFY(expected >= 1);
  // Confirms that the margins had the intended effect. Without this, the counts below could agree
  // at 1 even in the row meant to fill several pages.
  QCOMPARE(expected > 1, severalPages);
  QCOMPARE(PdfPages(pdf), expected);
  QVERIFY2(run.out.contains(QStringLiteral("%1 page(s)").arg(expected)), qPrintable(run.out));
  // Margins that had to give way are mentioned, once.
  const bool replaced = QTest::currentDataTag() == QByteArray("top below the page");
  // Counting the notices catches a repeated one as well as a missing one.
  QCOMPARE(run.err.count(QStringLiteral("default margins were used")), replaced ? 1 : 0);
}

// The command needs no display: without one, and without a platform chosen,
// it still writes the PDF.
void TestPrintPdf::runsWithoutADisplay() {
  // RunProgram passes on the test's own environment, so this test sets up its process itself with
  // a reduced copy.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) environment.remove(QString::fromLatin1(name));
  QProcess process;
  process.setProcessEnvironment(environment);
  const QString pdf = m_dir.filePath(QStringLiteral("headless.pdf"));
  process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tarvolen"),
                {QStringLiteral("--print-pdf"), pdf, kGame});
  QVERIFY(process.waitForFinished(60000));
  QCOMPARE(process.exitStatus(), QProcess::NormalExit);
  QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
  QVERIFY(PdfPages(pdf) >= 1);
}

void TestPrintPdf::textHoldsHeadingAndMovesInOrder() {
  const QString pdf = m_dir.filePath(QStringLiteral("text.pdf"));
  QCOMPARE(PrintPdf({pdf, kGame, QStringLiteral("--game"), QStringLiteral("0")}).exitCode, 0);
  // The option -raw keeps the text in the order in which it was drawn, so the two columns of a
  // page are not mixed line by line. The final "-" sends the text to standard output.
  const Run text = RunProgram(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
  QCOMPARE(text.exitCode, 0);
  // The heading (the date's unknown month and day left out), then every
  // main-line move in order, the diagram captions and the result.
  const QStringList expected = {
      "Casual game", "Paris FRA", "1858", "White: Morphy, Paul", "Black: Duke Karl / Count Isouard", "C41",
      "Played in a box", "e4", "e5", "Nf3", "d6", "d4", "Bg4?", "dxe5", "Bxf3", "Qxf3", "dxe5", "Bc4", "Nf6",
      "Qb3", "Qe7", "Qd7", "Qxb7", "Qc6", "Bb5", "Nc3", "c6", "Bg5", "b5", "9...b5", "Nxb5!", "cxb5", "Bxb5+",
      "Nbd7", "O-O-O", "Rd8", "Rxd7", "Rxd7", "Rd1", "Qe6", "14...Qe6", "Bxd7+", "Nxd7", "Qb8+!!", "Nxb8",
      "Rd8#", "17. Rd8#", "1-0"};
  // Each search begins after the previous match, which checks the order and makes repeats count:
  // "dxe5" is listed twice and must be found twice. In the same way "Rd8#" is met as the move
  // first, and "17. Rd8#" must follow it as the caption.
  qsizetype from = 0;
  for (const QString& piece : expected) {
    const qsizetype at = text.out.indexOf(piece, from);
    QVERIFY2(at >= 0, qPrintable(QStringLiteral("\"%1\" not found after %2 in:\n%3").arg(piece).arg(from).arg(text.out)));
    from = at + piece.size();
  }
}

void TestPrintPdf::failuresExitWithAMessage_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("message");
  // This output file must not come into being; the test looks for it after each row.
  const QString out = QDir::tempPath() + QStringLiteral("/tarvolen-test-never.pdf");
  QTest::newRow("missing file") << QStringList{out, QStringLiteral("/no/such/file.pgn")} << "cannot open";
  QTest::newRow("no such game") << QStringList{out, kGame, QStringLiteral("--game"), QStringLiteral("3")}
                                << "there is no game 3";
  QTest::newRow("bad game number") << QStringList{out, kGame, QStringLiteral("--game"), QStringLiteral("x")}
                                   << "bad game number";
  QTest::newRow("unwritable output") << QStringList{QStringLiteral("/no/such/folder/out.pdf"), kGame}
                                     << "out.pdf";
  QTest::newRow("no input") << QStringList{out} << "usage";
}

void TestPrintPdf::failuresExitWithAMessage() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, message);
  const Run run = PrintPdf(arguments);
  // Above 0 means that the program ended by itself with an error; RunProgram gives -1 for a crash
  // or a timeout, which fails here.
  QVERIFY2(run.exitCode > 0, qPrintable(run.err));
  QVERIFY2(run.err.contains(message), qPrintable(run.err));
  QVERIFY(!QFile::exists(QDir::tempPath() + QStringLiteral("/tarvolen-test-never.pdf")));
}

QTEST_MAIN(TestPrintPdf)
#include "test_printpdf.moc"

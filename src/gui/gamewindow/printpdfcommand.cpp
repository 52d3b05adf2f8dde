/*
 * Prints one game of a PGN file to a PDF from the command line. The arguments are parsed first,
 * then the file is read game by game up to the wanted one, and the user's notation, tables and
 * heading settings are loaded. All of that is gathered in a CScoreSource and handed to
 * CScorePrinter. Each failure ends the run with a message on standard error and a non-zero status.
 */
#include "gamewindow/printpdfcommand.h"

#include <QFileInfo>
#include <QPrinter>

#include <cstdio>

#include "chess/notation.h"
#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "gamewindow/scoreprinter.h"
#include "pgn/ecotable.h"
#include "pgn/gameheader.h"
#include "pgn/nagtable.h"
#include "pgn/pgntokenizer.h"
#include "settings/notationstore.h"
#include "settings/settings.h"

namespace tarvolen {
namespace {

constexpr const char kOption[] = "--print-pdf";
constexpr const char kUsage[] = "usage: tarvolen --print-pdf OUT.pdf FILE [--game N]\n";

void Fail(const QString& text) {
  std::fprintf(stderr, "tarvolen --print-pdf: %s\n", text.toLocal8Bit().constData());
}

}  // namespace

// The option counts wherever it stands in the list, not just in first place.
bool IsPrintPdfCommand(const QStringList& arguments) { return arguments.contains(QLatin1String(kOption)); }

// The list must not include the program's own name: parsing starts at index 0 and would take that
// name as FILE.
int RunPrintPdf(const QStringList& arguments) {
  QString output;
  QString input;
  long gameNumber = 0;
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // The value after the option is consumed whatever it looks like. A second --print-pdf, or one
    // with nothing after it, falls through to the usage message.
    if (argument == QLatin1String(kOption) && i + 1 < arguments.size() && output.isEmpty()) {
      output = arguments[++i];
    } else if (argument == QLatin1String("--game") && i + 1 < arguments.size()) {
      bool ok = false;
      gameNumber = arguments[++i].toLong(&ok);
      if (!ok || gameNumber < 0) {
        Fail(QStringLiteral("bad game number \"%1\"").arg(arguments[i]));
        return 2;
      }
    } else if (!argument.startsWith(QLatin1Char('-')) && input.isEmpty()) {
      input = argument;
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (output.isEmpty() || input.isEmpty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  CPgnTokenizer tokenizer;
  if (!tokenizer.Open(input.toStdString())) {
    Fail(QStringLiteral("cannot open %1").arg(input));
    return 1;
  }
  CGameHeader header;
  CGameRecord record;
  // Games are read in turn from the start, each replacing the one before, until the wanted number
  // is reached. With three games and --game 5, the fourth read finds no tokens while game is 3, so
  // the message reports 3 games.
  for (long game = 0;; ++game) {
    header.Clear();
    record.Reset();
    CPgnReader reader(header, record);
    reader.ReadGame(tokenizer);
    if (!reader.SawTokens()) {
      Fail(QStringLiteral("%1 has %2 game(s); there is no game %3").arg(input).arg(game).arg(gameNumber));
      return 1;
    }
    if (game == gameNumber) break;
  }

  CSettings settings;
  CNotation notation;
  CNotationStore::Load(settings, notation);
  CNagTable nags;
  nags.LoadFromFile(settings.NagPath());
  CEcoTable ecoTable;
  ecoTable.LoadFromFile(settings.EcoPath());
  header.SetEcoTable(&ecoTable);
  CScoreSource source;
  // The source refers to these locals by address. They are declared before the score printer and
  // so outlive it.
  source.m_record = &record;
  source.m_header = &header;
  source.m_notation = &notation;
  source.m_nagTable = &nags;
  source.m_headingLines = settings.ReadHeadingLines();
  source.m_suppressQ = settings.GetBool("ScoreSheet", "SuppressQ", true);

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(output);
  printer.setDocName(QFileInfo(input).fileName());
  CScorePrinter scorePrinter(settings, source);
  QString error;
  if (!scorePrinter.Print(printer, &error)) {
    Fail(QStringLiteral("%1: %2").arg(output, error));
    return 1;
  }
  // Success is reported only if a file is really there, even when Print() returned true.
  if (!QFileInfo(output).isFile()) {
    Fail(QStringLiteral("%1 was not written").arg(output));
    return 1;
  }
  // Replaced margins are only reported; the PDF exists, so the status stays 0.
  if (scorePrinter.MarginsReplaced()) Fail(CScorePrinter::MarginsReplacedText());
  std::printf("%s: %d page(s)\n", output.toLocal8Bit().constData(), scorePrinter.PageCount());
  return 0;
}

}  // namespace tarvolen

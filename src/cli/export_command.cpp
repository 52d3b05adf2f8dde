/*
 * Prints one game of a PGN file to standard output, as PGN or as readable text. The arguments are
 * parsed first, then ReadNumberedGame fills a header and a record, and a writer turns the two into
 * one string that goes out in a single write. The text form sets the writer up from the stored
 * settings, while the PGN form needs only the saved board side and the mode. Bad arguments end in
 * status 2 and failures in 1; a game with reading errors is still printed before the command ends
 * in 1.
 */
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/integertext.h"
#include "chess/notation.h"
#include "commands.h"
#include "numberedgame.h"
#include "diagram/diagramtext.h"
#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "gameio/pgnwriter.h"
#include "library/entryline.h"
#include "pgn/ecotable.h"
#include "pgn/gameheader.h"
#include "pgn/nagtable.h"
#include "score/templateexpander.h"
#include "settings/diagramtextstore.h"
#include "settings/notationstore.h"
#include "settings/settings.h"

namespace {

const char kUsage[] =
    "usage: tarvolen-cli export FILE [--game N] [--mode own|standard|reduced] [--text]\n";

struct ExportOptions {
  std::string path;
  // Counted from 0, so without --game the first game of the file is exported.
  long long game = 0;
  int mode = tarvolen::kPgnModeOwn;
  bool modeGiven = false;
  bool text = false;
};

// False (with a message) for arguments that do not fit the usage.
bool ParseOptions(const CliArgs& args, ExportOptions* options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option whose value is missing falls through to the last branch and is reported as
    // unexpected, so args[++i] never runs past the end.
    if (arg == "--game" && i + 1 < args.size()) {
      const std::string& value = args[++i];
      if (!tarvolen::ReadWholeInteger(value, 0, LLONG_MAX, options->game)) {
        std::fprintf(stderr, "tarvolen-cli export: bad game number \"%s\"\n", value.c_str());
        return false;
      }
    } else if (arg == "--mode" && i + 1 < args.size()) {
      const std::string& value = args[++i];
      if (value == "own") {
        options->mode = tarvolen::kPgnModeOwn;
      } else if (value == "standard") {
        options->mode = tarvolen::kPgnModeStandard;
      } else if (value == "reduced") {
        options->mode = tarvolen::kPgnModeReduced;
      } else {
        std::fprintf(stderr, "tarvolen-cli export: unknown mode \"%s\"\n", value.c_str());
        return false;
      }
      options->modeGiven = true;
    } else if (arg == "--text") {
      options->text = true;
    } else if (!arg.empty() && arg[0] != '-' && options->path.empty()) {
      // Only the first name is taken: a second one finds the path set and ends in the error
      // branch.
      options->path = arg;
    } else {
      std::fprintf(stderr, "tarvolen-cli export: unexpected argument \"%s\"\n", arg.c_str());
      return false;
    }
  }
  // No message here, as the caller prints the usage after every false.
  if (options->path.empty()) return false;
  // Checked after the loop, so "--text --mode standard" is refused in either order.
  if (options->text && options->modeGiven && options->mode != tarvolen::kPgnModeOwn) {
    std::fprintf(stderr, "tarvolen-cli export: the text form is always written in own mode\n");
    return false;
  }
  return true;
}

}  // namespace

// Writes one game of a PGN file to standard output as PGN in the chosen
// mode, or as readable text with the heading, letters, glyph texts and
// diagram characters of the settings.
int RunExport(const CliArgs& args) {
  using namespace tarvolen;
  ExportOptions options;
  if (!ParseOptions(args, &options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  CGameHeader header;
  CGameRecord record;
  if (!ReadNumberedGame("export", options.path, options.game, header, record)) return 1;

  CPgnWriter writer;
  std::string text;
  if (options.text) {
    CSettings settings;
    CNotation notation;
    CNotationStore::Load(settings, notation);
    CNagTable nags;
    nags.LoadFromFile(settings.NagPath());
    // The writer is handed addresses of objects that live only in this block, so the text has to
    // be made before the block ends.
    writer.SetNotation(&notation);
    writer.SetNagTable(&nags);
    writer.SetDiagramText(CDiagramTextStore::Load(settings));
    CEcoTable ecoTable;
    ecoTable.LoadFromFile(settings.EcoPath());
    header.SetEcoTable(&ecoTable);
    const std::vector<std::string> heading = CTemplateExpander::ExpandLines(
        header, settings.ReadHeadingLines(), settings.GetBool("ScoreSheet", "SuppressQ", true));
    text = writer.WriteGameAsText(header, record, heading);
  } else {
    // The board side the game was saved with is kept.
    writer.SetBoardReversed(header.Field(EHeaderField::OwnSide) == "1");
    if (writer.WriteGame(header, record, "", options.mode) != 0) {
      std::fprintf(stderr, "tarvolen-cli export: %s\n", writer.LastErrorText().c_str());
      return 1;
    }
    text = writer.TakeText();
  }
  // Output may still sit in the stdio buffer after fwrite, so a full disk can show up only at
  // fflush; both results count.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "tarvolen-cli export: cannot write the output\n");
    return 1;
  }
  if (record.HasErrors()) {
    std::fprintf(stderr,
                 "tarvolen-cli export: game %lld has reading errors; the text that could not be "
                 "read is left out\n",
                 options.game);
    return 1;
  }
  return 0;
}

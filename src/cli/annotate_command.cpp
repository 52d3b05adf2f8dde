/*
 * Carries out the annotate command, from its arguments to an annotated PGN game on standard
 * output. The chosen game's main-line positions become a job; RunEngine passes the job's text to
 * the engine process and the engine's output back to the job, and it alone keeps the time. The
 * job's verdicts are then marked in the record, which is written out even when the engine failed
 * midway. Exit status is 2 for bad usage, 1 for any other failure and 0 for success.
 */
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "annotate/annotationjob.h"
#include "annotate/gameannotator.h"
#include "base/integertext.h"
#include "commands.h"
#include "numberedgame.h"
#include "engine/commandline.h"
#include "engine_child.h"
#include "game/gamerecord.h"
#include "gameio/pgnreader.h"
#include "gameio/pgnwriter.h"
#include "library/entryline.h"
#include "pgn/gameheader.h"

namespace {

const char kUsage[] =
    "usage: tarvolen-cli annotate FILE [--game N] --engine PATH [--protocol uci|xboard] [--params \"...\"]\n"
    "                             [--movetime MS] [--mistake PAWNS] [--blunder PAWNS]\n";

// An engine silent this long past a position's time has hung.
constexpr int kHangMs = 10000;
// Both the spacing of keep-alive messages and the longest single wait for output once a position's
// time is up.
constexpr int kKeepAliveMs = 1000;

// The file and the engine have no default and must be given; the rest keeps these values unless an
// option replaces them.
struct AnnotateOptions {
  std::string path;
  long long game = 0;
  std::string engine;
  tarvolen::EEngineProtocol protocol = tarvolen::EEngineProtocol::Uci;
  std::string params;
  long long moveTimeMs = 1000;
  tarvolen::CAnnotationRules rules;
};

// Accepts more than 0 and up to 100 pawns, with nothing after the number. The negated comparison
// also turns away NaN, and the empty test is needed because strtod then stops at the terminator as
// if all had been read. Rounding matters: 0.29 * 100 falls just under 29 in binary, and truncation
// would give 28.
bool ReadPawns(const std::string& text, long& centipawns) {
  char* end = nullptr;
  errno = 0;
  const double pawns = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || errno != 0 || !(pawns > 0) || pawns > 100) return false;
  centipawns = std::lround(pawns * 100);
  return true;
}

bool ParseOptions(const CliArgs& args, AnnotateOptions* options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option that needs a value but comes last matches none of the value branches and is
    // reported as unexpected.
    const bool hasValue = i + 1 < args.size();
    if (arg == "--game" && hasValue) {
      // The index moves on inside the condition, so args[i] in the message below is already the
      // value, not the option.
      if (!tarvolen::ReadWholeInteger(args[++i], 0, LLONG_MAX, options->game)) {
        std::fprintf(stderr, "tarvolen-cli annotate: bad game number \"%s\"\n", args[i].c_str());
        return false;
      }
    } else if (arg == "--engine" && hasValue) {
      options->engine = args[++i];
    } else if (arg == "--protocol" && hasValue) {
      const std::string& value = args[++i];
      if (value == "uci") {
        options->protocol = tarvolen::EEngineProtocol::Uci;
      } else if (value == "xboard") {
        options->protocol = tarvolen::EEngineProtocol::Xboard;
      } else {
        std::fprintf(stderr, "tarvolen-cli annotate: unknown protocol \"%s\"\n", value.c_str());
        return false;
      }
    } else if (arg == "--params" && hasValue) {
      options->params = args[++i];
    } else if (arg == "--movetime" && hasValue) {
      if (!tarvolen::ReadWholeInteger(args[++i], 1, 3'600'000, options->moveTimeMs)) {
        std::fprintf(stderr, "tarvolen-cli annotate: bad move time \"%s\" (milliseconds, 1 or more)\n",
                     args[i].c_str());
        return false;
      }
    } else if ((arg == "--mistake" || arg == "--blunder") && hasValue) {
      long& target = arg == "--mistake" ? options->rules.m_mistakeCp : options->rules.m_blunderCp;
      if (!ReadPawns(args[++i], target)) {
        std::fprintf(stderr, "tarvolen-cli annotate: bad threshold \"%s\" (pawns)\n", args[i].c_str());
        return false;
      }
    } else if (!arg.empty() && arg[0] != '-' && options->path.empty()) {
      // Only the first bare word is taken as the file; a second one is reported as unexpected.
      options->path = arg;
    } else {
      std::fprintf(stderr, "tarvolen-cli annotate: unexpected argument \"%s\"\n", arg.c_str());
      return false;
    }
  }
  // No message is printed for a missing file or engine; the caller's usage text covers it.
  return !options->path.empty() && !options->engine.empty();
}

// Runs the engine over every position; false (with the reason) when it
// could not start (started false) or failed midway. What was done is in
// the job either way.
bool RunEngine(const AnnotateOptions& options, tarvolen::CAnnotationJob& job, std::string& failure, bool& started) {
  // Stays false for an unclosed quote or a failed start, which tells RunAnnotate that there is
  // nothing to write.
  started = false;
  using Clock = std::chrono::steady_clock;
  std::vector<std::string> arguments;
  if (!tarvolen::SplitCommandLine(options.params, arguments)) {
    failure = "the engine's parameters have an unclosed quote";
    return false;
  }
  CEngineChild engine;
  std::string error;
  if (!engine.Start(options.engine, arguments, error)) {
    failure = "cannot start " + options.engine + ": " + error;
    return false;
  }
  started = true;
  // The whole game gets the time of its moves: positions share it.
  const std::size_t plies = job.Count() > 0 ? job.Count() - 1 : 0;
  // With 1000 ms a move, 40 plies make 41 positions of 40000 / 41 = 975 ms each. A game without
  // moves has one position and 0 ms, so it ends as soon as the job has its answer.
  const auto perPosition = std::chrono::milliseconds(
      job.Count() > 0 ? static_cast<long long>(options.moveTimeMs * static_cast<long long>(plies) /
                                               static_cast<long long>(job.Count()))
                      : 0);
  bool ok = engine.Write(job.Start({}));
  std::string text;
  while (ok && job.NextPosition(text)) {
    ok = engine.Write(text);
    const Clock::time_point begin = Clock::now();
    Clock::time_point lastPing = begin;
    while (ok) {
      const Clock::time_point now = Clock::now();
      const bool timeUp = now - begin >= perPosition;
      // Both conditions are needed: an early answer still uses the full time, and a late one
      // extends it, up to the hang limit below. At 975 ms a position that limit is reached after
      // 10975 ms.
      if (timeUp && job.Answered()) break;
      if (timeUp && now - begin >= perPosition + std::chrono::milliseconds(kHangMs)) {
        failure = "the engine gave no analysis for position " + std::to_string(job.Current()) + " and was stopped";
        ok = false;
        break;
      }
      if (now - lastPing >= std::chrono::milliseconds(kKeepAliveMs)) {
        lastPing = now;
        // A failed write does not leave the loop at once. The read below still runs, and if it
        // finds that the engine has ended, the more exact reason is recorded instead of the
        // general one after the loop.
        ok = engine.Write(job.KeepAlive());
      }
      const auto left = timeUp ? std::chrono::milliseconds(kKeepAliveMs)
                               : std::chrono::duration_cast<std::chrono::milliseconds>(perPosition - (now - begin));
      std::string output;
      // The cast above cuts off fractions, so one millisecond is added; otherwise the last part of
      // a millisecond would give a wait of 0 and a busy loop. The cap of 1000 ms brings control
      // back in time for the keep-alive.
      const CEngineChild::ERead read = engine.Read(static_cast<int>(std::min<long long>(left.count() + 1, 1000)), output);
      if (read == CEngineChild::ERead::kData) job.Feed(output);
      if (read == CEngineChild::ERead::kEnded) {
        failure = "the engine ended at position " + std::to_string(job.Current());
        ok = false;
      }
    }
    if (!ok && failure.empty()) failure = "the engine stopped reading its input";
    // Only a position that ran its course is closed; after a failure the job is left as it stood.
    if (ok) job.EndPosition();
  }
  // The result is ignored because every position is already done by now.
  if (ok) engine.Write(job.Stop());
  engine.End();
  return ok;
}

}  // namespace

// Annotates one game of a PGN file with an engine and writes it to
// standard output: an evaluation on every move, and the engine's line with
// "?" or "??" where a move lost at least the thresholds. The file is never
// written.
int RunAnnotate(const CliArgs& args) {
  using namespace tarvolen;
  AnnotateOptions options;
  if (!ParseOptions(args, &options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // Equal thresholds are allowed.
  if (options.rules.m_blunderCp < options.rules.m_mistakeCp) {
    std::fprintf(stderr, "tarvolen-cli annotate: the blunder threshold is below the mistake threshold\n");
    return 2;
  }
  CGameHeader header;
  CGameRecord record;
  if (!ReadNumberedGame("annotate", options.path, options.game, header, record)) return 1;
  CAnnotationJob job(options.protocol, MainLinePositions(record));
  std::string failure;
  bool started = false;
  // A false result with started set does not stop here: the annotated part is written first and
  // the failure is reported at the end.
  const bool finished = RunEngine(options, job, failure, started);
  if (!started) {
    std::fprintf(stderr, "tarvolen-cli annotate: %s\n", failure.c_str());
    return 1;
  }
  AnnotateMainLine(record, job.Verdicts(), options.rules);
  CPgnWriter writer;
  writer.SetBoardReversed(header.Field(EHeaderField::OwnSide) == "1");
  // As export writes by default: the game keeps its diagram marks and own lines.
  if (writer.WriteGame(header, record, "", kPgnModeOwn) != 0) {
    std::fprintf(stderr, "tarvolen-cli annotate: %s\n", writer.LastErrorText().c_str());
    return 1;
  }
  const std::string text = writer.TakeText();
  // The output is buffered, so a full disk or a closed pipe may show up only at the flush.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "tarvolen-cli annotate: cannot write the output\n");
    return 1;
  }
  // Comes after the game has been written, so the caller keeps the partial result while the exit
  // status still shows the failure.
  if (!finished) {
    std::fprintf(stderr, "tarvolen-cli annotate: %s; the moves before it are annotated\n", failure.c_str());
    return 1;
  }
  return 0;
}

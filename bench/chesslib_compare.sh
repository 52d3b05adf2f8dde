#!/usr/bin/env bash
# Times whole processes side by side, alternating them run by run: the
# replay command beside chess-library's replay driver (its stream parser and
# SAN reader; it stops a game at its first variation) and pgn-extract -F on
# three generated libraries (short games with a few comments and
# variations, realistic plain games, the same games annotated), then perft
# beside chess-library's perft and stockfish's "go perft". Prints the median
# processor time of each and the ratios.
#   usage: bench/chesslib_compare.sh BUILD_DIR [SIZE_MB] [PERFT_DEPTH] [RUNS]
# BUILD_DIR must hold bin/tarvolen-cli; chess-library is built into
# BUILD_DIR/peers with the release build's flags. Defaults: 40 MB, depth 6,
# 5 runs. A missing peer is skipped.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: chesslib_compare.sh BUILD_DIR [SIZE_MB] [PERFT_DEPTH] [RUNS]}" && pwd)"
size="${2:-40}"
depth="${3:-6}"
runs="${4:-5}"
# The peers stand beside the repository (../shared/peers), or beside the
# main checkout when this is a worktree; TARVOLEN_PEERS overrides both.
peers="${TARVOLEN_PEERS:-$here/../../shared/peers}"
if [ ! -d "$peers" ] && common="$(git -C "$here" rev-parse --path-format=absolute --git-common-dir 2>/dev/null)"; then
  peers="$(dirname "$(dirname "$common")")/shared/peers"
fi
chesslib=""
if [ -x "$peers/chesslib/build.sh" ]; then
  mkdir -p "$build/peers"
  # The release build's flags: -O3 -DNDEBUG.
  [ -x "$build/peers/chesslib-replay" ] || bash "$peers/chesslib/build.sh" "$build/peers"
  chesslib="$build/peers"
fi
libraries=()
for kind in generated plain annotated; do
  library="/tmp/tarvolen-compare-$kind-$size.pgn"
  case "$kind" in
    generated) seed="$here/library_seed.pgn" ;;
    plain) seed="$here/realistic_plain.pgn" ;;
    annotated) seed="$here/realistic_annotated.pgn" ;;
  esac
  [ -f "$library" ] || python3 "$here/library_generate.py" "$size" "$library" 1 "$seed"
  cat "$library" >/dev/null  # into the page cache
  libraries+=("$kind=$library")
done
PATH="$PATH:/usr/games" python3 - "$build/bin/tarvolen-cli" "$chesslib" "$depth" "$runs" "${libraries[@]}" <<'PY'
import os, re, resource, shutil, statistics, subprocess, sys

cli, chesslib, depth, runs = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
libraries = [argument.split('=', 1) for argument in sys.argv[5:]]
start_fen = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1'


def cpu_seconds(command, stdin=None):
    """Processor seconds (user and system) of one run, and its output."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    done = subprocess.run(command, input=stdin, capture_output=True, text=True, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime, done.stdout


def compare(title, contenders):
    """Runs the contenders in turn, runs times over, and prints medians and
    ratios against the first."""
    times = {name: [] for name, _, _ in contenders}
    outputs = {}
    for _ in range(runs):
        for name, command, stdin in contenders:
            seconds, outputs[name] = cpu_seconds(command, stdin)
            times[name].append(seconds)
    medians = {name: statistics.median(values) for name, values in times.items()}
    ours = contenders[0][0]
    print(title)
    for name, _, _ in contenders:
        ratio = '' if name == ours else '   %s/%s %.2f' % (ours, name, medians[ours] / medians[name])
        print('  %-14s median cpu %7.3f s%s' % (name, medians[name], ratio))
    return outputs


extract = shutil.which('pgn-extract')
stockfish = shutil.which('stockfish')
print('%d runs each, alternated; processor time (user + system)' % runs)
for kind, library in libraries:
    contenders = [('tarvolen', [cli, 'replay', library], None)]
    if chesslib:
        contenders.append(('chess-library', [os.path.join(chesslib, 'chesslib-replay'), library], None))
    if extract:
        contenders.append(('pgn-extract', [extract, '-s', '-F', library], None))
    outputs = compare('replay, %s library (%.0f MB):' % (kind, os.path.getsize(library) / 1e6), contenders)
    lines = outputs['tarvolen'].splitlines()
    plies = sum(int(line.split('\t')[1]) for line in lines)
    errors = sum(int(line.split('\t')[3]) for line in lines)
    print('  tarvolen read %d games, %d main-line plies, %d errors' % (len(lines), plies, errors))
    if chesslib:
        print('  chess-library: ' + outputs['chess-library'].strip())

contenders = [('tarvolen', [cli, 'perft', start_fen, str(depth)], None)]
if chesslib:
    contenders.append(('chess-library', [os.path.join(chesslib, 'chesslib-perft'), start_fen, str(depth)], None))
if stockfish:
    contenders.append(('stockfish', [stockfish], 'position startpos\ngo perft %d\nquit\n' % depth))
outputs = compare('perft %d from the start position:' % depth, contenders)
counts = ['tarvolen ' + outputs['tarvolen'].strip()]
if chesslib:
    counts.append('chess-library ' + outputs['chess-library'].strip().split()[-1])
if stockfish:
    found = re.search(r'Nodes searched: (\d+)', outputs['stockfish'])
    counts.append('stockfish ' + (found.group(1) if found else '?'))
print('  nodes: ' + ', '.join(counts))
PY

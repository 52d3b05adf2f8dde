#!/usr/bin/env bash
# Times position searches and the opening tree on a generated library beside
# chess-library's replay of the same library (every main-line move through
# its SAN reader), the work a search without a move file would have to do.
# Prints the first search (which builds the move file beside the library),
# then the medians of repeated searches and of the start position's tree,
# each with its share of chess-library's processor time.
#   usage: bench/positions_bench.sh BUILD_DIR CHESSLIB_REPLAY [SIZE_MB] [RUNS]
# BUILD_DIR must hold bin/tarvolen-cli; CHESSLIB_REPLAY is the chesslib-replay
# program built from the peers folder (its build.sh). Defaults: 480 MB
# (about a million games), 5 runs.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
usage="usage: positions_bench.sh BUILD_DIR CHESSLIB_REPLAY [SIZE_MB] [RUNS]"
build="$(cd "${1:?$usage}" && pwd)"
peer="${2:?$usage}"
size="${3:-480}"
runs="${4:-5}"
library="/tmp/tarvolen-lib${size}.pgn"
[ -f "$library" ] || python3 "$here/library_generate.py" "$size" "$library"
rm -f "${library%.pgn}.pxm"
cat "$library" >/dev/null  # into the page cache
python3 - "$build/bin/tarvolen-cli" "$peer" "$library" "$runs" <<'PY'
import os, resource, statistics, subprocess, sys, time

cli, peer, library, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
searches = [
    ('after 1. e4', 'rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1'),
    ('a middle game at move 11', '2kr2nr/pp1n1ppp/2p1p3/q7/1b1P1B2/P1N2Q1P/1PP1BPP1/R3K2R w KQ - 1 11'),
    ('a position no game reaches', 'r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w Kkq - 2 3'),
]
start = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1'


def timed(command):
    """Wall and processor seconds of one run, and its standard output."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    begin = time.perf_counter()
    done = subprocess.run(command, capture_output=True, text=True, check=True)
    wall = time.perf_counter() - begin
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return wall, after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime, done.stdout


def medians(command):
    results = [timed(command) for _ in range(runs)]
    return statistics.median(r[0] for r in results), statistics.median(r[1] for r in results), results[-1][2]


print('library %s: %.0f MB, %d runs each' % (library, os.path.getsize(library) / 1e6, runs))
theirs = medians([peer, library])
print('chess-library replay: median wall %.3f s, cpu %.3f s (%s)' % (theirs[0], theirs[1], theirs[2].strip().replace('\n', '; ')))
first = timed([cli, 'positions', library, '--fen', searches[0][1]])
print('first search, building the move file: wall %.3f s, cpu %.3f s' % first[:2])
for title, fen in searches:
    ours = medians([cli, 'positions', library, '--fen', fen])
    print('positions, %s: %d games, median wall %.3f s, cpu %.3f s, %.3f of chess-library\'s cpu'
          % (title, ours[2].count('\n'), ours[0], ours[1], ours[1] / theirs[1]))
ours = medians([cli, 'tree', library, '--fen', start])
print('tree of the start position: %d moves, median wall %.3f s, cpu %.3f s, %.3f of chess-library\'s cpu'
      % (ours[2].count('\n'), ours[0], ours[1], ours[1] / theirs[1]))
PY

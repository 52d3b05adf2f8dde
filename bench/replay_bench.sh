#!/usr/bin/env bash
# Times whole processes side by side on the same generated library: the
# replay command beside pgn-extract -F (which also plays every move to write
# each game's last FEN), and perft from the start position beside
# stockfish's "go perft". Prints the median of each and their ratio.
#   usage: bench/replay_bench.sh BUILD_DIR [SIZE_MB] [PERFT_DEPTH] [RUNS]
# BUILD_DIR must hold bin/tarvolen-cli. Defaults: 50 MB, depth 5, 5 runs.
# The peers are looked for on PATH and in /usr/games; a missing one is
# skipped.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: replay_bench.sh BUILD_DIR [SIZE_MB] [PERFT_DEPTH] [RUNS]}" && pwd)"
size="${2:-50}"
depth="${3:-5}"
runs="${4:-5}"
library="/tmp/tarvolen-lib${size}.pgn"
[ -f "$library" ] || python3 "$here/library_generate.py" "$size" "$library"
cat "$library" >/dev/null  # into the page cache
PATH="$PATH:/usr/games" python3 - "$build/bin/tarvolen-cli" "$library" "$depth" "$runs" <<'PY'
import os, re, resource, shutil, statistics, subprocess, sys

cli, library, depth, runs = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
start_fen = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1'


def timed(command, stdin=None):
    """Wall and processor seconds of one run, and its standard output."""
    import time
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    begin = time.perf_counter()
    done = subprocess.run(command, input=stdin, capture_output=True, text=True, check=True)
    wall = time.perf_counter() - begin
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime
    return wall, cpu, done.stdout


def medians(command, stdin=None):
    walls, cpus, out = [], [], ''
    for _ in range(runs):
        wall, cpu, out = timed(command, stdin)
        walls.append(wall)
        cpus.append(cpu)
    return statistics.median(walls), statistics.median(cpus), out


def report(title, ours, peer_name, peer):
    print(title)
    print('  median wall: tarvolen %.3f s, %s %.3f s, tarvolen/%s %.2f'
          % (ours[0], peer_name, peer[0], peer_name, ours[0] / peer[0]))
    print('  median cpu:  tarvolen %.3f s, %s %.3f s, tarvolen/%s %.2f'
          % (ours[1], peer_name, peer[1], peer_name, ours[1] / peer[1]))


size = os.path.getsize(library) / 1e6
print('library %s: %.0f MB, %d runs each' % (library, size, runs))
ours = medians([cli, 'replay', library])
games = ours[2].count('\n')
extract = shutil.which('pgn-extract')
if extract:
    peer = medians([extract, '-s', '-F', library])
    print('  replay read %d games' % games)
    report('replay beside pgn-extract -s -F:', ours, 'pgn-extract', peer)
else:
    print('replay: %d games, median wall %.3f s, cpu %.3f s (pgn-extract not installed)' % (games, ours[0], ours[1]))

ours = medians([cli, 'perft', start_fen, str(depth)])
nodes = ours[2].strip()
stockfish = shutil.which('stockfish')
if stockfish:
    script = 'position startpos\ngo perft %d\nquit\n' % depth
    peer = medians([stockfish], script)
    theirs = re.search(r'Nodes searched: (\d+)', peer[2])
    print('  perft %d: tarvolen %s nodes, stockfish %s nodes' % (depth, nodes, theirs.group(1) if theirs else '?'))
    report('perft %d beside stockfish go perft %d:' % (depth, depth), ours, 'stockfish', peer)
else:
    print('perft %d: %s nodes, median wall %.3f s, cpu %.3f s (stockfish not installed)'
          % (depth, nodes, ours[0], ours[1]))
PY

#!/usr/bin/env bash
# Replay and perft beside independent programs doing the same work, timed as
# whole processes by their processor time (user + system), the contenders
# alternated run by run after one uncounted warm-up run each, every output
# sent to /dev/null.
#
# Replay reads three libraries that every peer reads the same way (comments
# in braces only; before anything is timed, each peer's count of games and
# main-line plies is printed beside ours and a difference is flagged):
#   generated  short games from replay_seed.pgn with varied tags
#   plain      real-length engine games (realistic_plain.pgn, about 75 plies)
#   annotated  the same games with evaluation comments and variations
# Peers, each skipped when missing: chess-library's replay driver (its stream
# parser and SAN reader, built from ../shared/peers/chesslib with the release
# flags; its reader splits games with variations, so on the annotated library
# it counts more games and fewer plies), pgn-extract -F (plays every move to write the last position), and
# Scid's import into a fresh database (tkscid: sc_base create, sc_base import).
# Then perft from the start position beside chess-library and Stockfish.
#
# Each figure is the median of RUNS runs; plies per second are our count of
# main-line plies over that median.
#   usage: bench/replay_bench.sh BUILD_DIR [SIZE_MB] [PERFT_DEPTH] [RUNS]
# BUILD_DIR must hold bin/tarvolen-cli. Defaults: 20 MB, depth 6, 5 runs.
set -euo pipefail
# Every contender runs on one processor, the first this script may use: the
# processors of a virtual machine can differ in speed (on one, everything ran
# 1.5 times slower on the second), and a median over both mixes the two.
# To choose the processor, start the script under taskset -c N.
if command -v taskset >/dev/null && [ -z "${TARVOLEN_BENCH_CPU:-}" ]; then
  TARVOLEN_BENCH_CPU="$(taskset -pc $$ | sed 's/.*: //; s/[,-].*//')"
  export TARVOLEN_BENCH_CPU
  exec taskset -c "$TARVOLEN_BENCH_CPU" bash "$0" "$@"
fi
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: replay_bench.sh BUILD_DIR [SIZE_MB] [PERFT_DEPTH] [RUNS]}" && pwd)"
size="${2:-20}"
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
  # The release build's flags: -O3 -DNDEBUG.
  [ -x "$build/peers/chesslib-replay" ] || bash "$peers/chesslib/build.sh" "$build/peers"
  chesslib="$build/peers"
fi
libraries=()
for kind in generated plain annotated; do
  library="/tmp/tarvolen-replay-$kind-$size.pgn"
  case "$kind" in
    generated) seed="$here/replay_seed.pgn" ;;
    plain) seed="$here/realistic_plain.pgn" ;;
    annotated) seed="$here/realistic_annotated.pgn" ;;
  esac
  [ -f "$library" ] || python3 "$here/library_generate.py" "$size" "$library" 1 "$seed"
  cat "$library" >/dev/null  # into the page cache
  libraries+=("$kind=$library")
done
PATH="$PATH:/usr/games" python3 - "$build/bin/tarvolen-cli" "$chesslib" "$depth" "$runs" "${libraries[@]}" <<'PY'
import os, re, resource, shutil, statistics, subprocess, sys, tempfile

cli, chesslib, depth, runs = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
libraries = [argument.split('=', 1) for argument in sys.argv[5:]]
start_fen = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1'
extract = shutil.which('pgn-extract')
stockfish = shutil.which('stockfish')
tkscid = shutil.which('tkscid')
scratch = tempfile.mkdtemp(prefix='tarvolen-replay-bench-')

SCID_IMPORT = '''set base [sc_base create [lindex $argv 0]]
sc_base import $base [lindex $argv 1]
sc_base close $base
'''
SCID_COUNT = '''sc_base open [lindex $argv 0]
set n [sc_base numGames [sc_base current]]
set plies 0
for {set i 1} {$i <= $n} {incr i} { sc_game load $i; sc_move end; incr plies [sc_pos location] }
puts "$n $plies"
'''


def script(name, text):
    path = os.path.join(scratch, name)
    with open(path, 'w') as out:
        out.write(text)
    return path


def scid_database():
    database = os.path.join(scratch, 'scid')
    for suffix in ('.sg4', '.si4', '.sn4'):
        if os.path.exists(database + suffix):
            os.remove(database + suffix)
    return database


def cpu_seconds(command, stdin=None, before_run=None):
    """Processor seconds (user and system) of one whole run, output discarded."""
    if before_run:
        before_run()
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(command, input=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, text=True,
                   check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime


def medians(contenders):
    """One warm-up run each, then runs rounds with the contenders in turn."""
    for _, command, stdin, prepare in contenders:
        cpu_seconds(command, stdin, prepare)
    times = {name: [] for name, _, _, _ in contenders}
    for _ in range(runs):
        for name, command, stdin, prepare in contenders:
            times[name].append(cpu_seconds(command, stdin, prepare))
    return {name: statistics.median(values) for name, values in times.items()}


def output(command):
    return subprocess.run(command, capture_output=True, text=True, check=True).stdout


def counts(library):
    """Games and main-line plies as each program counts them (untimed)."""
    found = {}
    lines = output([cli, 'replay', library]).splitlines()
    found['tarvolen'] = (len(lines), sum(int(line.split('\t')[1]) for line in lines))
    if chesslib:
        text = output([os.path.join(chesslib, 'chesslib-replay'), library])
        match = re.match(r'(\d+) games, (\d+) plies', text)
        found['chess-library'] = (int(match.group(1)), int(match.group(2)))
    if extract:
        written = os.path.join(scratch, 'extract.pgn')
        subprocess.run([extract, '-s', '--plycount', '-o' + written, library], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
        plies = [int(value) for value in re.findall(r'^\[PlyCount "(\d+)"\]', open(written, encoding='latin-1').read(),
                                                  re.M)]
        found['pgn-extract'] = (len(plies), sum(plies))
    if tkscid:
        database = scid_database()
        subprocess.run([tkscid, script('import.tcl', SCID_IMPORT), database, library], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
        games, plies = output([tkscid, script('count.tcl', SCID_COUNT), database]).split()
        found['scid'] = (int(games), int(plies))
    return found


print('Processor time (user + system) of whole processes; each figure is the median of %d runs, the '
      'contenders alternated run by run after one uncounted warm-up run each; output to /dev/null; '
      'every process on processor %s.' % (runs, os.environ.get('TARVOLEN_BENCH_CPU', 'any')))
for kind, library in libraries:
    print('replay, %s library %s (%.0f MB):' % (kind, library, os.path.getsize(library) / 1e6))
    found = counts(library)
    games, plies = found['tarvolen']
    for name, (their_games, their_plies) in found.items():
        same = 'same' if (their_games, their_plies) == (games, plies) else 'DIFFERS from tarvolen'
        print('  %-14s counts %8d games %10d main-line plies  %s' % (name, their_games, their_plies, same))
    contenders = [('tarvolen', [cli, 'replay', library], None, None)]
    if chesslib:
        contenders.append(('chess-library', [os.path.join(chesslib, 'chesslib-replay'), library], None, None))
    if extract:
        contenders.append(('pgn-extract -F', [extract, '-s', '-F', library], None, None))
    if tkscid:
        contenders.append(('scid import', [tkscid, script('import.tcl', SCID_IMPORT), os.path.join(scratch, 'scid'),
                                           library], None, scid_database))
    times = medians(contenders)
    for name, _, _, _ in contenders:
        ratio = '' if name == 'tarvolen' else '   tarvolen/%s %.2f' % (name, times['tarvolen'] / times[name])
        print('  %-14s median cpu %7.3f s  %6.2f M plies/s%s' % (name, times[name], plies / times[name] / 1e6, ratio))

contenders = [('tarvolen', [cli, 'perft', start_fen, str(depth)], None, None)]
if chesslib:
    contenders.append(('chess-library', [os.path.join(chesslib, 'chesslib-perft'), start_fen, str(depth)], None, None))
if stockfish:
    contenders.append(('stockfish', [stockfish], 'position startpos\ngo perft %d\nquit\n' % depth, None))
nodes = ['tarvolen ' + output([cli, 'perft', start_fen, str(depth)]).strip()]
if chesslib:
    nodes.append('chess-library ' + output([os.path.join(chesslib, 'chesslib-perft'), start_fen, str(depth)]).split()[-1])
if stockfish:
    text = subprocess.run([stockfish], input=contenders[-1][2], capture_output=True, text=True).stdout
    match = re.search(r'Nodes searched: (\d+)', text)
    nodes.append('stockfish ' + (match.group(1) if match else '?'))
print('perft %d from the start position (nodes: %s):' % (depth, ', '.join(nodes)))
times = medians(contenders)
for name, _, _, _ in contenders:
    ratio = '' if name == 'tarvolen' else '   tarvolen/%s %.2f' % (name, times['tarvolen'] / times[name])
    print('  %-14s median cpu %7.3f s%s' % (name, times[name], ratio))
shutil.rmtree(scratch)
PY

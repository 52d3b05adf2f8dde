#!/usr/bin/env bash
# Builds large test libraries under /tmp from library_seed.pgn, indexes a
# folder of them, and runs the library benchmarks (medians of 5 runs) beside
# grep on the same file, printing the ratio of the two scan speeds.
#   usage: bench/library_bench.sh BUILD_DIR [SIZE_MB]
# BUILD_DIR must hold bin/tarvolen_bench (configured with -DTARVOLEN_BENCH=ON)
# and bin/tarvolen-cli. SIZE_MB (default 100) is the size of the scanned file.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: library_bench.sh BUILD_DIR [SIZE_MB]}" && pwd)"
size="${2:-100}"
library="/tmp/tarvolen-lib${size}.pgn"
folder="/tmp/tarvolen-libfolder"

[ -f "$library" ] || python3 "$here/library_generate.py" "$size" "$library"
if [ ! -d "$folder" ]; then
  mkdir -p "$folder/sub"
  for i in 1 2 3 4 5 6 7 8; do
    target="$folder/lib$i.pgn"
    [ "$i" -gt 4 ] && target="$folder/sub/lib$i.pgn"
    python3 "$here/library_generate.py" 32 "$target" "$i"
  done
fi
# Current indexes for the find: strictly newer than their libraries.
sleep 1
for pgn in $(find "$folder" -name '*.pgn'); do "$build/bin/tarvolen-cli" index "$pgn" >/dev/null; done

cat "$library" >/dev/null  # into the page cache
out="$(mktemp)"
TARVOLEN_LIBRARY_FILE="$library" TARVOLEN_LIBRARY_FOLDER="$folder" \
  "$build/bin/tarvolen_bench" --benchmark_filter='Library' --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_out="$out" --benchmark_out_format=json
# grep in the same run, timed by wall clock and by processor time (the
# machine may be shared, so both are shown).
python3 - "$out" "$library" <<'PY'
import json, os, resource, statistics, subprocess, sys, time
library = sys.argv[2]
size = os.path.getsize(library) / 1e6
walls, cpus = [], []
for _ in range(5):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    games = subprocess.run(['grep', '-c', '^\\[Event ', library], capture_output=True, text=True).stdout.strip()
    walls.append(time.perf_counter() - start)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpus.append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
grep_wall, grep_cpu = statistics.median(walls) * 1000, statistics.median(cpus) * 1000
runs = json.load(open(sys.argv[1]))['benchmarks']
scan = [r for r in runs if r['name'].startswith('BM_LibraryScan') and r.get('aggregate_name') == 'median'][0]
scan_wall, scan_cpu = scan['real_time'], scan['cpu_time']
print('library %s: %.0f MB, grep counts %s games' % (library, size, games))
print('median wall: scan %.0f ms (%.0f MB/s), grep %.0f ms (%.0f MB/s), scan/grep speed %.2f'
      % (scan_wall, size / scan_wall * 1000, grep_wall, size / grep_wall * 1000, grep_wall / scan_wall))
print('median cpu:  scan %.0f ms (%.0f MB/s), grep %.0f ms (%.0f MB/s), scan/grep speed %.2f'
      % (scan_cpu, size / scan_cpu * 1000, grep_cpu, size / grep_cpu * 1000, grep_cpu / scan_cpu))
PY
rm -f "$out"

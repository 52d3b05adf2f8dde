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
grep_times=()
for _ in 1 2 3 4 5; do
  start=$(date +%s%N)
  games=$(grep -c '^\[Event ' "$library")
  grep_times+=($(( ($(date +%s%N) - start) / 1000 )))
done
grep_us=$(printf '%s\n' "${grep_times[@]}" | sort -n | sed -n 3p)
echo "grep -c '^\\[Event ' $library: $games games, median $((grep_us / 1000)) ms"

out="$(mktemp)"
TARVOLEN_LIBRARY_FILE="$library" TARVOLEN_LIBRARY_FOLDER="$folder" \
  "$build/bin/tarvolen_bench" --benchmark_filter='Library' --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_out="$out" --benchmark_out_format=json
python3 - "$out" "$grep_us" "$library" <<'PY'
import json, os, sys
runs = json.load(open(sys.argv[1]))['benchmarks']
scan = [r for r in runs if r['name'] == 'BM_LibraryScan_median'][0]
scan_ms = scan['real_time']
grep_ms = int(sys.argv[2]) / 1000.0
size = os.path.getsize(sys.argv[3]) / 1e6
print('scan median %.1f ms = %.0f MB/s; grep median %.1f ms = %.0f MB/s; scan/grep speed ratio %.2f'
      % (scan_ms, size / scan_ms * 1000, grep_ms, size / grep_ms * 1000, grep_ms / scan_ms))
PY
rm -f "$out"

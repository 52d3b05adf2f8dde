#!/usr/bin/env bash
# Installs what is missing, builds Tarvolen and opens it on the sample library.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DTARVOLEN_BENCH=OFF >/dev/null
cmake --build "$root/build" --target tarvolen -j"$(nproc)"
sample="$root/data/classics.pgn"
if [ -f "$sample" ]; then
  exec "$root/build/bin/tarvolen" "$sample"
fi
exec "$root/build/bin/tarvolen"

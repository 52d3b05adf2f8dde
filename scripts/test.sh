#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in a
# release build (with the widget tests), once with AddressSanitizer and
# UndefinedBehaviorSanitizer (the core and the command line), and the
# worker-thread tests once more under ThreadSanitizer.
# Exits non-zero when any test fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" --test
jobs="$(nproc)"
status=0

echo "== Release build =="
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j"$jobs"
(cd "$root/build" && ctest --output-on-failure -j"$jobs") || status=1

echo "== Sanitizer build (address, undefined) =="
cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DTARVOLEN_SANITIZE=address,undefined -DTARVOLEN_GUI=OFF -DTARVOLEN_BENCH=OFF >/dev/null
cmake --build "$root/build-asan" -j"$jobs"
(cd "$root/build-asan" && ctest --output-on-failure -j"$jobs") || status=1

echo "== ThreadSanitizer build (the library jobs that run on worker threads) =="
cmake -S "$root" -B "$root/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTARVOLEN_SANITIZE=thread -DTARVOLEN_GUI=OFF -DTARVOLEN_BENCH=OFF >/dev/null
cmake --build "$root/build-tsan" -j"$jobs"
(cd "$root/build-tsan" && ctest --output-on-failure -j"$jobs" -R 'LibraryReadingJob|LibraryScanner') || status=1

exit $status

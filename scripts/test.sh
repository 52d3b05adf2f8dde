#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in a
# release build (with the widget tests), once with AddressSanitizer and
# UndefinedBehaviorSanitizer (the core and the command line), and the
# worker-thread tests once more under ThreadSanitizer.
# Exits non-zero when any test fails.
#
# A test that fails is run once more on its own. If it fails again, the run
# fails; if it passes, the run goes on, and the test is named as unstable in
# the summary at the very end of the output, where a truncated log still
# shows it, with its first failure printed above.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" --test
jobs="$(nproc)"
status=0
summary=""

# run_tests LABEL BUILD_DIR [CTEST_ARGS...]
run_tests() {
  local label="$1" dir="$2"
  shift 2
  if (cd "$dir" && ctest --output-on-failure -j"$jobs" "$@"); then
    summary+="$label: every test passed"$'\n'
    return 0
  fi
  local failed
  failed="$(cut -d: -f2 "$dir/Testing/Temporary/LastTestsFailed.log" 2>/dev/null | tr '\n' ' ' || true)"
  echo "== $label: running the failed tests once more: $failed=="
  if (cd "$dir" && ctest --output-on-failure --rerun-failed); then
    summary+="$label: UNSTABLE, failed once and passed when run again: $failed"$'\n'
    return 0
  fi
  failed="$(cut -d: -f2 "$dir/Testing/Temporary/LastTestsFailed.log" 2>/dev/null | tr '\n' ' ' || true)"
  summary+="$label: FAILED: $failed"$'\n'
  status=1
}

echo "== Release build =="
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j"$jobs"
run_tests "Release" "$root/build"

echo "== Sanitizer build (address, undefined) =="
cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DTARVOLEN_SANITIZE=address,undefined -DTARVOLEN_GUI=OFF -DTARVOLEN_BENCH=OFF >/dev/null
cmake --build "$root/build-asan" -j"$jobs"
run_tests "AddressSanitizer" "$root/build-asan"

echo "== ThreadSanitizer build (the library jobs that run on worker threads) =="
cmake -S "$root" -B "$root/build-tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTARVOLEN_SANITIZE=thread -DTARVOLEN_GUI=OFF -DTARVOLEN_BENCH=OFF >/dev/null
cmake --build "$root/build-tsan" -j"$jobs"
run_tests "ThreadSanitizer" "$root/build-tsan" -R 'LibraryReadingJob|LibraryScanner'

echo "== Summary =="
printf '%s' "$summary"

exit $status

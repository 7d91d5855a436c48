#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the normal
# build and once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc 2>/dev/null || echo 2)

# Runs CTest in a build folder and returns its status. CTest names skipped
# tests without the reason: each one's reason is printed from the output it
# logged, and then CTest's summary line again, so that it stays the closing
# line.
run_ctest() {
  local dir=$1; shift
  local status=0
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@" | tee "$dir/ctest-output.txt" || status=$?
  local reasons
  reasons=$(awk '
    / Skipped$/ { grab = 1; reason = ""; next }
    grab && (/^$/ || /^\[/) { grab = 0 }
    grab { reason = reason (reason == "" ? "" : " ") $0; next }
    /^\[  SKIPPED \] [^ ]+ \(/ {
      print "  " $4 ": " (reason == "" ? "no reason given" : reason)
      reason = ""
    }
  ' "$dir/Testing/Temporary/LastTest.log")
  if [ -n "$reasons" ]; then
    echo "Skipped tests in $dir, and why:"
    echo "$reasons"
    grep -E '^[0-9]+% tests passed' "$dir/ctest-output.txt" | tail -n 1
  fi
  return "$status"
}

# A failing test run does not stop the script: the sanitizer half runs as
# well, so that one run shows every failure, and the script fails at the end.
failed=()

# Both folders are configured by scripts/build.sh, the same way as ./run.sh
# configures build/, so that the two scripts run in either order.
scripts/build.sh build
run_ctest build --timeout 300 || failed+=(build)

# The sanitizer build checks leaks too: CTest points LeakSanitizer at
# tests/lsan.supp.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
scripts/build.sh build-asan
run_ctest build-asan --timeout 600 || failed+=(build-asan)
if [ ${#failed[@]} -gt 0 ]; then
  # The failing tests are named again at the end, where a log cut to its
  # last lines still shows them.
  for dir in "${failed[@]}"; do
    echo "Failed in $dir:"
    sed -n '/^The following tests FAILED:/,/^[^[:space:]]/{/^[[:space:]]/p}' \
      "$dir/ctest-output.txt" 2>/dev/null | head -n 40
  done
  echo "Tests failed in: ${failed[*]}" >&2
  exit 1
fi

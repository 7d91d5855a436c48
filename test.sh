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

# CI runs on two cores, so both builds are made for compile time: unity
# builds (the sources of a target compiled eight at a time), the Qt,
# GoogleTest and standard headers precompiled once per build, and lld as the
# linker.
fast=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 -DVISTREL_PCH=ON
       -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)

# Line tables only (-g1): backtraces keep functions, files and lines, and the
# objects are a fraction of the size to write and link.
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
  "${fast[@]}"
run_ctest build --timeout 300 || failed+=(build)

# The sanitizer build uses clang so that the fuzz targets build in it too.
# Leaks are checked; CTest points LeakSanitizer at tests/lsan.supp.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DVISTREL_SANITIZE=ON -DVISTREL_BENCH=OFF -DVISTREL_FUZZ=ON "${fast[@]}"
run_ctest build-asan --timeout 600 || failed+=(build-asan)
if [ ${#failed[@]} -gt 0 ]; then
  echo "Tests failed in: ${failed[*]}" >&2
  exit 1
fi

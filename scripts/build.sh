#!/usr/bin/env bash
# Configures and builds one build folder:
#   build.sh <folder> [--target <target>] [cmake options...]
# Without --target everything is built (programs, tests, benchmarks).
# VISTREL_JOBS sets the number of parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1; shift
target=()
if [ "${1:-}" = --target ]; then
  target=(--target "$2")
  shift 2
fi
jobs=${VISTREL_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" -j "$jobs" "${target[@]}"

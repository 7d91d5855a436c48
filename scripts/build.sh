#!/usr/bin/env bash
# Configures and builds one of the project's two build folders. Each folder
# has one configuration, set here and nowhere else, so that ./run.sh and
# ./test.sh build the same thing in either order:
#   build.sh build [--target <target>]       the programs, tests and benchmarks
#   build.sh build-asan [--target <target>]  the tests and fuzz targets under
#                                            AddressSanitizer and UBSan
# Without --target everything of the folder is built.
# VISTREL_JOBS sets the number of parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

# Both folders are made for compile time on a machine of two cores: unity
# builds (the sources of a target compiled eight at a time), the Qt,
# GoogleTest and standard headers precompiled once per folder, and lld as
# the linker.
fast=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 -DVISTREL_PCH=ON
      -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)

dir=${1:-}
case "$dir" in
  build)
    # Optimised, with line tables only (-g1): backtraces keep functions, files
    # and lines, and the objects are a fraction of the size to write and link.
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
    ;;
  build-asan)
    # clang, so that the fuzz targets build in it too.
    options=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DVISTREL_SANITIZE=ON
             -DVISTREL_BENCH=OFF -DVISTREL_FUZZ=ON)
    ;;
  *)
    echo "Usage: scripts/build.sh build | build-asan [--target <target>]" >&2
    exit 2
    ;;
esac
shift
target=()
if [ "${1:-}" = --target ] && [ -n "${2:-}" ]; then
  target=(--target "$2")
  shift 2
fi
if [ $# -gt 0 ]; then
  echo "scripts/build.sh: unknown arguments: $*" >&2
  exit 2
fi

jobs=${VISTREL_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B "$dir" -G Ninja "${options[@]}" "${fast[@]}" >/dev/null
cmake --build "$dir" -j "$jobs" "${target[@]}"

#!/usr/bin/env bash
# Installs what is missing and builds the programs (not the tests and
# benchmarks) in build/, as ./run.sh does before it starts them. CI runs it
# first on its clean clone, so that what a user's first ./run.sh builds is
# built on its own there too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build --target programs

#!/usr/bin/env bash
# Installs what is missing, builds the programs (not the tests and
# benchmarks: ./test.sh builds those) and starts the system on this PC.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh build --target programs -DCMAKE_BUILD_TYPE=RelWithDebInfo

programs=()
for p in VXQClient VXQMultisport VXQDesigner; do
  [ -x "build/bin/$p" ] && programs+=("$p")
done
if [ ${#programs[@]} -eq 0 ]; then
  echo "Built the libraries; none of the programs VXQClient, VXQMultisport, VXQDesigner exists yet."
  exit 0
fi
echo "Programs built: ${programs[*]} (in build/bin)"

# The display client starts on loopback with demo commands; then the console
# drives it with the demo project.
if [ -x build/bin/VXQClient ]; then
  scripts/run_client.sh
fi
if [ -x build/bin/VXQMultisport ]; then
  echo
  scripts/run_console.sh
fi

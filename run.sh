#!/usr/bin/env bash
# Installs what is missing, builds the programs (not the tests and
# benchmarks: ./test.sh builds those) and starts the system on this PC:
# the display client, then the console reading a live game from the device
# simulator. "./run.sh demo" starts the console with the demo project
# instead (a clock, a score and a date in turn, no serial input).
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
# drives it: with a live game from the simulator, or the demo project.
mode=${1:-game}
if [ -x build/bin/VXQClient ]; then
  scripts/run_client.sh
fi
if [ -x build/bin/VXQMultisport ]; then
  echo
  if [ "$mode" = demo ] || [ ! -x build/bin/mbx_simulator ]; then
    scripts/run_console.sh
  else
    scripts/run_game.sh
  fi
fi

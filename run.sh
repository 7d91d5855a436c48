#!/usr/bin/env bash
# Installs what is missing, builds the programs (not the tests and
# benchmarks: ./test.sh builds those) and starts the system on this PC:
# the display client, then the console reading a live game from the device
# simulator. "./run.sh demo" starts the console with the demo project
# instead (a clock, a score and a date in turn, no serial input);
# "./run.sh swim" a swimming heat from the record simulator through the
# console's network-display input;
# "./run.sh bosch" a Bosch matrix-display feed of a swimming heat;
# "./run.sh master" and "./run.sh zrq" a swimming heat of a Master timing
# device or a ZRQ display board in the console's mode of that name;
# "./run.sh designer" starts the design editor on the demo work directory.
# "./run.sh stop" ends what ./run.sh started but the design editor, which
# "./run.sh stop all" ends too and "./run.sh stop designer" alone; a start
# ends the console, the simulators and the client first. Where the user has
# no D-Bus session bus, the programs get one the scripts start, which ends
# with the last of them.
# VISTREL_JOBS limits the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")"

usage() {
  echo "Usage: ./run.sh [game | demo | swim | bosch | master | zrq | designer | stop [all | designer]]" >&2
  exit 2
}
mode=${1:-game}
# The command the user ran: a stop names it when a program it ends stays
# open, to be run again once that program is closed.
command_run="./run.sh${*:+ $*}"
case "$mode" in
  game | demo | swim | bosch | master | zrq | designer) ;;
  stop)
    case "$#:${2:-}" in
      1: | 2:all | 2:designer) VISTREL_RUN_COMMAND=$command_run exec scripts/run_stop.sh "${@:2}" ;;
      *) usage ;;
    esac
    ;;
  *) usage ;;
esac

scripts/build_programs.sh

programs=()
for p in VXQClient VXQMultisport VXQDesigner; do
  [ -x "build/bin/$p" ] && programs+=("$p")
done
if [ ${#programs[@]} -eq 0 ]; then
  echo "Built the libraries; none of the programs VXQClient, VXQMultisport, VXQDesigner exists yet."
  exit 0
fi
echo "Programs built: ${programs[*]} (in build/bin)"

# The editor runs beside any mode: a mode's start leaves it alone, and a
# second ./run.sh designer says that it runs already.
if [ "$mode" = designer ]; then
  exec scripts/run_designer.sh
fi

# What an earlier ./run.sh started ends first (the console asks its close
# question), so that the other mode can start; the editor stays.
VISTREL_RUN_COMMAND=$command_run scripts/run_stop.sh

# The display client starts on loopback with demo commands; then the console
# drives it: with a live game from the simulator, or the demo project. A
# console that cannot start takes the client started for it along.
if [ -x build/bin/VXQClient ] && ! scripts/run_client.sh; then
  scripts/run_stop.sh client
  exit 1
fi
if [ -x build/bin/VXQMultisport ]; then
  echo
  start=(scripts/run_game.sh)
  case "$mode" in bosch | master | zrq) start=(scripts/run_game.sh "$mode") ;; esac
  if [ "$mode" = demo ] || [ ! -x build/bin/mbx_simulator ]; then
    start=(scripts/run_console.sh)
  fi
  [ "$mode" = swim ] && start=(scripts/run_swim.sh)
  if ! "${start[@]}"; then
    scripts/run_stop.sh client
    exit 1
  fi
fi

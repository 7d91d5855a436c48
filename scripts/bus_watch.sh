#!/usr/bin/env bash
# The watcher of the session bus the run scripts start (run_common.sh,
# session_bus starts it with the bus): once none of the programs the scripts
# started runs any more, however they ended (their windows' close boxes,
# their Exit, a signal), it ends the bus and removes what the scripts keep
# for those programs (their pid files, a simulator's input, the mark of a
# console's start), then itself. A simulator plays only to its console: it
# ends once the console it played to has ended.
# It looks every 2 seconds, reading /proc and starting no process but its
# nap, and acts under the bus's lock, so that a program that is being
# started counts.
# Usage: scripts/bus_watch.sh RUN   (the scripts' folder build/run)
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
. scripts/run_common.sh
run=$1

# A closed terminal leaves it watching; a stop ends it by SIGTERM, and its
# nap goes with it.
trap '' HUP INT
nap=
trap '[ -n "$nap" ] && kill "$nap" 2>/dev/null; exit 0' TERM

# The bus's lock (bus_lock), waited for as a child, so that a stop, which
# holds the lock while it ends the watcher, ends it at once.
lock() {
  exec 8<"$run"
  flock -w 60 8 &
  nap=$!
  wait "$nap"
  nap=
}

# A feed whose console had started and has ended: its simulator's pid file
# is read before the mark, as a new start removes the mark before it starts
# its simulator.
feed_ended() {
  pid_file_runs "$1/simulator.pid" && [ -f "$1/console.started" ] && ! pid_file_runs "$1/console.pid"
}

while :; do
  sleep 2 &
  nap=$!
  wait "$nap"
  nap=
  ended=
  for name in "${feed_names[@]}"; do
    feed_ended "$run/$name" && ended=yes
  done
  [ -n "$ended" ] || ! programs_running "$run" || continue
  lock
  for name in "${feed_names[@]}"; do
    if feed_ended "$run/$name"; then
      program=mbx_simulator
      [ "$name" = swim ] && program=record_simulator
      simulator_end "$run/$name" "$program" && rm -f "$run/$name/console.pid"
    fi
  done
  # A bus that does not end yet is tried again at the next look.
  if ! programs_running "$run" && bus_end "$run"; then
    program_pid_files "$run"
    rm -f "${pid_files[@]}"
    for name in "${feed_names[@]}"; do
      rm -f "$run/$name/simulator.in" "$run/$name/console.started"
    done
    rm -f "$run/bus_watch.pid"
    exit 0
  fi
  bus_unlock
done

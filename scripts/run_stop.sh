#!/usr/bin/env bash
# Ends what ./run.sh started (the pid files under build/run/), each through
# its own way of closing: the consoles by SIGTERM, which asks their close
# question and stores their settings; the device simulator by the end of its
# input and SIGTERM, the record simulator by SIGTERM; the display client by
# SIGTERM, which closes its control panel as the close box does and so stores
# its settings too (the display command "Application Exit" would end it
# without storing anything).
# The design editor, only when asked ("designer" or "all"), by SIGTERM, which
# closes its window as the close box does: an operator editing a design
# keeps the editor through a change of mode.
# What a run made for its processes goes with them: the pid files, the
# simulator's input pipe and the mark of the console's start. The session
# bus the scripts started for their programs (run_common.sh, session_bus)
# ends once none of them runs any more: "./run.sh stop" leaves it to a
# running editor, "stop all" ends it (and its watcher, scripts/bus_watch.sh,
# ends it when they end by their windows); a desktop's bus is never touched.
# Usage: scripts/run_stop.sh [client | designer | all]
#   (none: console, simulators and client; client or designer: only that
#   program; all: the editor too)
# Fails when something still runs after its time.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/run_common.sh
run=$PWD/build/run
failed=0

# The command the user ran, to be run again once a program that stays open
# is closed: ./run.sh names it (a mode's start stops what runs first).
again=${VISTREL_RUN_COMMAND:-$0${*:+ $*}}

# The scripts' bus as the stop finds it. Its watcher ends it once the last
# program has ended, which can come before the stop gets to it: the stop
# still says that it ended.
bus_pid= bus_start= bus_ended_pid=
if [ -f "$run/bus.pid" ]; then
  read -r bus_pid bus_start <"$run/bus.pid" || true
  [ -n "$bus_pid" ] && [ -n "$bus_start" ] && pid_runs "$bus_pid" "$bus_start" || bus_pid=
fi
end_bus() {
  session_bus_end "$run" || failed=1
  if [ -n "$bus_pid" ] && [ -n "$bus_start" ] && [ -z "$bus_ended_pid" ] && ! pid_runs "$bus_pid" "$bus_start"; then
    echo "The session bus (dbus-daemon, process $bus_pid) has ended."
  fi
}

# stop_closing FILE NAME QUESTION [MORE]: a program that SIGTERM closes as
# its window's close box does, which may ask QUESTION first (and MORE says
# what it may ask then).
stop_closing() {
  local file=$1 name=$2 question=$3 more=${4:-} pid
  pid=$(pid_running "$file")
  if [ -n "$pid" ]; then
    kill -TERM "$pid" 2>/dev/null || true
    if ! pid_wait_end 3 "$pid"; then
      echo "$name (process $pid) asks \"$question\"${more:+ $more}: answer it in its window."
      if ! pid_wait_end 60 "$pid"; then
        echo "$name (process $pid) still runs: close it in its window, then run $again again." >&2
        failed=1
        return
      fi
    fi
    echo "$name (process $pid) has ended."
  fi
  rm -f "$file"
}

stop_console() {
  stop_closing "$1" VXQMultisport "Really close Application?" '(after a roster edit then "Data changed. Save?")'
}

stop_simulator() {
  simulator_end "$@" || failed=1
}

stop_client() {
  local file=$1 pid
  pid=$(pid_running "$file")
  if [ -n "$pid" ]; then
    kill -TERM "$pid" 2>/dev/null || true
    pid_wait_end 10 "$pid" || { echo "VXQClient (process $pid) still runs." >&2; failed=1; return; }
    echo "VXQClient (process $pid) has ended."
  fi
  rm -f "$file"
}

case "${1:-}" in
  "" | client | designer | all) ;;
  *)
    echo "Usage: scripts/run_stop.sh [client | designer | all]" >&2
    exit 2
    ;;
esac
stop_designer() {
  stop_closing "$run/designer.pid" VXQDesigner "Design not saved, save now?"
}
if [ "${1:-}" = designer ]; then
  stop_designer
  end_bus
  exit "$failed"
fi
if [ "${1:-}" != client ]; then
  for file in $(console_pid_files "$run"); do
    stop_console "$file"
  done
  # A console that stays keeps the rest it works with (the editor too).
  [ "$failed" = 0 ] || exit 1
  stop_simulator "$run/game" mbx_simulator
  stop_simulator "$run/swim" record_simulator
  stop_simulator "$run/bosch" mbx_simulator
  stop_simulator "$run/master" mbx_simulator
  stop_simulator "$run/zrq" mbx_simulator
fi
stop_client "$run/client.pid"
[ "${1:-}" = all ] && stop_designer
end_bus
exit "$failed"

#!/usr/bin/env bash
# A swimming heat on this PC: the record simulator (build/bin/record_simulator)
# plays console/simulator/swimming_heat.script as an outside timing program,
# sending its records to the console's network-display input on 127.0.0.1;
# the console VXQMultisport, in the network-display mode, sends the designs
# of the project Swim.dcp (scripts/demo: start list, lanes with the running
# time, results) to the display client on 127.0.0.1. Start the client first
# (scripts/run_client.sh). The console and the simulator use settings of
# their own (build/run/swim), seeded on the first run; the client keeps
# build/run/config.
# Usage: scripts/run_swim.sh
set -euo pipefail
cd "$(dirname "$0")/.."

console=build/bin/VXQMultisport
simulator=build/bin/record_simulator
run=$PWD/build/run
swim=$run/swim
for b in "$console" "$simulator"; do
  [ -x "$b" ] || { echo "$b is not built yet (run ./run.sh)." >&2; exit 1; }
done

. scripts/run_common.sh
# shellcheck disable=SC2046
already_running VXQMultisport $(console_pid_files "$run") || exit 1

port=$(client_port "$run")
own_settings "$swim"
settings=$XDG_CONFIG_HOME/ZELK-TIMING/Vistrel.reg
# The client's work directory: the display commands name the design and
# flag files relative to it or inside it, so the console works in the same one.
work=$run/data/Vistrel
demo_files "$work"

# First run: the network-display mode, the project Swim.dcp (seed_console)
# and the Debug tab shown, where the received records are listed. Later runs
# keep what the console stored but where it sends its display commands: to
# the client, set at every start (console_destination).
[ -f "$settings" ] || seed_console Swim.dcp "$work" \
  '"Display Mode"=dword:00000004' '"Show Debug"=dword:00000001' >"$settings"
console_destination "$settings" "$port" || exit 1
# The port the console listens on (the seeded one, or the operator's).
records=$(grep -a -o '"Display DLL Port"=dword:[0-9a-fA-F]*' "$settings" | head -n1 | cut -d: -f2 || true)
records=$((16#${records:-5dda}))

placed=$(seed_console_bounds "$settings" "$run")

. scripts/console_display.sh
console_display "$swim"

rm -f "$swim/console.started"
start_program "$run" "$swim/console.pid" "$swim/console.log" "$work" "$PWD/$console"
# The console has bound its input when the port shows among its sockets;
# its start-up shows the project's first design before that.
bound=no
for _ in $(seq 1 100); do
  pid_alive "$pid" || break
  grep -qi ":$(printf '%04X' "$records") " /proc/net/udp && { bound=yes; break; }
  sleep 0.1
done
if ! pid_alive "$pid"; then
  console_ended_at_start "$swim"
  exit 1
fi
[ "$bound" = yes ] || echo "VXQMultisport does not listen on UDP port $records; its messages: $messages." >&2
sleep 1
# The mark of the console's start: the simulator plays to it only, and ends
# once it has ended (scripts/bus_watch.sh).
touch "$swim/console.started"
console_placed "$placed"

# The heat, once; its answers (a SENT line per datagram) go to a log. It
# starts under the session bus's lock, whose watcher removes the pid files
# of ended programs under it (bus_lock).
bus_lock "$run"
"$simulator" --port "$records" --script console/simulator/swimming_heat.script >"$swim/simulator.log" 2>&1 8<&- &
simulator_pid=$!
pid_write "$swim/simulator.pid" "$simulator_pid"
bus_unlock

cat <<INFO
A swimming heat: record_simulator (process $simulator_pid) plays
console/simulator/swimming_heat.script (about 85 seconds) to 127.0.0.1, UDP port $records;
VXQMultisport (process $pid) reads it in the network-display mode and sends the project
Swim.dcp (start list, lanes with the running time, results) to 127.0.0.1, UDP port $port.
The records it received are listed on its Debug tab. Play the heat again with:
  $simulator --port $records --script console/simulator/swimming_heat.script
Its messages: $messages.
Program output: $swim/console.log
$closing
End what ./run.sh started with:  ./run.sh stop
INFO

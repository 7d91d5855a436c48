#!/usr/bin/env bash
# A live game on this PC: the device simulator (build/bin/mbx_simulator)
# plays a two-minute basketball-style match on a pseudo-terminal that it
# enters as COM7, the console VXQMultisport reads it in multisport mode and
# sends the scoreboard (design Game.txt of scripts/demo) to the display
# client on 127.0.0.1. Start the client first (scripts/run_client.sh).
# The console and the simulator use settings of their own (build/run/game),
# seeded on the first run; the client keeps build/run/config.
# With "bosch" the simulator plays a Bosch matrix-display feed (a swimming
# heat's lines, console/simulator/bosch_heat.script) and the console reads
# it in the "Bosch Matrix-Display" mode (project Varudaruro/176x96 bw/
# Runvex.dcp of scripts/demo; settings in build/run/bosch).
# With "master" or "zrq" it plays a swimming heat of a Master timing device
# (master_heat.script) or a ZRQ display board (zrq_heat.script) at 9,600
# baud, and the console reads it in that mode with the mode's own project
# (Varudaruro/240x112 bw/Kavrel Master/Swimming.dcp or Varudaruro/240x112
# bw/ZRQ/Swimming.dcp of scripts/demo; settings in build/run/master or
# build/run/zrq).
# Usage: scripts/run_game.sh [bosch | master | zrq]
set -euo pipefail
cd "$(dirname "$0")/.."

console=build/bin/VXQMultisport
simulator=build/bin/mbx_simulator
run=$PWD/build/run
protocol=${1:-mbx}
case "$protocol" in
  mbx) game=$run/game script=basketball.script pace=19200 ;;
  bosch) game=$run/bosch script=bosch_heat.script pace=9600 ;;
  master) game=$run/master script=master_heat.script pace=9600 ;;
  zrq) game=$run/zrq script=zrq_heat.script pace=9600 ;;
  *) echo "Usage: scripts/run_game.sh [bosch | master | zrq]" >&2; exit 2 ;;
esac
for b in "$console" "$simulator"; do
  [ -x "$b" ] || { echo "$b is not built yet (run ./run.sh)." >&2; exit 1; }
done

. scripts/run_common.sh
# shellcheck disable=SC2046
already_running VXQMultisport $(console_pid_files "$run") || exit 1

port=$(client_port "$run")
own_settings "$game"
settings=$XDG_CONFIG_HOME/ZELK-TIMING/Vistrel.reg
# The client's work directory: the display commands name the design files
# relative to it, so the console works in the same one.
work=$run/data/Vistrel
demo_files "$work"

# First run: the multisport mode on COM7 at 19,200 baud (or the Bosch,
# Master or ZRQ mode with its port COM7 at 9,600 baud under its own key),
# the project Game.dcp (in those modes the mode's own) (seed_console). Later
# runs keep what the console stored (the operator's changes) but where it
# sends its display commands: to the client, set at every start
# (console_destination). The simulator enters COM7 (its pseudo-terminal)
# under the Ports key at every start.
if [ ! -f "$settings" ]; then
  if [ "$protocol" != mbx ]; then
    case "$protocol" in
      bosch) display_mode=3 key=BOSCH value=BOSCH project="Varudaruro/176x96 bw/Runvex.dcp" ;;
      master) display_mode=1 key=MASTER value=Master project="Varudaruro/240x112 bw/Kavrel Master/Swimming.dcp" ;;
      zrq) display_mode=2 key=ZRQ value=ZRQ project="Varudaruro/240x112 bw/ZRQ/Swimming.dcp" ;;
    esac
    # The remembered project (loaded when the window shows) is the mode's
    # own, so that the mode's design stays.
    {
      seed_console "$project" "$work" "\"Display Mode\"=dword:0000000$display_mode"
      printf '[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\%s]\r\n' "$key"
      printf '"%s Com Port"=dword:00000007\r\n"%s Baud"=dword:00000002\r\n' "$value" "$value"
      # The Serial tab's free texts and lane names of the heat, which the
      # Master and ZRQ boards show (labels 0 and 1, and with each lane).
      if [ "$protocol" != bosch ]; then
        printf '"Text 1"="100m Freestyle Men"\r\n"Text 2"="Heat 3"\r\n'
        lane=0
        for name in "Lukas Brenner" "Jonas Keller" "Matteo Ricci" "Elie Moreau" "Tomasz Wojcik" \
          "Niklas Hofmann" "Erik Lindqvist" "Daan de Vries"; do
          lane=$((lane + 1))
          printf '"Competitor on Lane %d"="%s"\r\n' "$lane" "$name"
        done
      fi
      printf '\r\n'
    } >"$settings"
  else
    seed_console Game.dcp "$work" \
      '"Display Mode"=dword:00000000' '"Com Port"=dword:00000007' '"Baud"=dword:00000003' >"$settings"
  fi
fi
console_destination "$settings" "$port" || exit 1

placed=$(seed_console_bounds "$settings" "$run")

. scripts/console_display.sh
console_display "$game"

# The simulator maps its line at once; its commands (the match script)
# follow when the console has opened the port. It keeps the line open
# after the match, so the console's port stays there until both end.
rm -f "$game/console.started" "$game/simulator.in"
mkfifo "$game/simulator.in"
script=$PWD/console/simulator/$script
# Started under the session bus's lock, whose watcher removes the pid files
# of ended programs under it (bus_lock).
bus_lock "$run"
"$simulator" --protocol "$protocol" --map 7 --pace "$pace" <"$game/simulator.in" >"$game/simulator.log" 2>&1 8<&- &
simulator_pid=$!
(
  # Its naps are children it ends with itself, so that a stop leaves no
  # sleep behind.
  nap=
  trap '[ -n "$nap" ] && kill "$nap" 2>/dev/null; exit 0' TERM
  nap_for() { sleep "$1" & nap=$!; wait "$nap"; }
  for _ in $(seq 1 150); do
    [ -f "$game/console.started" ] && break
    nap_for 0.2
  done
  nap_for 1
  cat "$script"
  exec sleep 86400
) >"$game/simulator.in" 8<&- &
feeder_pid=$!
pid_write "$game/simulator.pid" "$simulator_pid" "$feeder_pid"
bus_unlock
mapped=no
for _ in $(seq 1 100); do
  grep -q '^MAPPED COM7' "$game/simulator.log" 2>/dev/null && { mapped=yes; break; }
  sleep 0.1
done
# A start that fails ends what it started and leaves nothing of it behind.
give_up() {
  kill "$simulator_pid" "$feeder_pid" 2>/dev/null || true
  pid_wait_end 3 "$simulator_pid" "$feeder_pid" || true
  rm -f "$game/simulator.in" "$game/simulator.pid" "$game/console.started"
  exit 1
}
if [ "$mapped" = no ]; then
  echo "mbx_simulator did not map COM7; see $game/simulator.log" >&2
  give_up
fi

start_program "$run" "$game/console.pid" "$game/console.log" "$work" "$PWD/$console"
sleep 1
if ! pid_alive "$pid"; then
  console_ended_at_start "$game"
  give_up
fi
touch "$game/console.started"
console_placed "$placed"

if [ "$protocol" != mbx ]; then
  case "$protocol" in
    bosch) feed="A Bosch matrix feed" mode='"Bosch Matrix-Display"' design=Runvex.txt length="about 70 s" ;;
    master) feed="A Master swimming heat" mode=Master design=SwimBoard.txt length="about 95 s" ;;
    zrq) feed="A ZRQ swimming heat" mode=ZRQ design=SwimBoard.txt length="about a minute" ;;
  esac
  cat <<INFO
$feed: mbx_simulator (process $simulator_pid) writes a swimming heat's lines on
$(sed -n 's/^SLAVE //p' "$game/simulator.log") (COM7); VXQMultisport (process $pid) reads them in the
$mode mode and sends them (design $design) to 127.0.0.1, UDP port $port.
The heat takes $length, once; its results stay. ./run.sh $protocol plays it anew.
Its messages: $messages.
Program output: $game/console.log
$closing
End what ./run.sh started with:  ./run.sh stop
INFO
  exit 0
fi
cat <<INFO
A live game: mbx_simulator (process $simulator_pid) plays a two-minute match on
$(sed -n 's/^SLAVE //p' "$game/simulator.log") (COM7); VXQMultisport (process $pid) reads it in
multisport mode and sends the scoreboard (design Game.txt) to 127.0.0.1, UDP port $port.
The match's goals, fouls and end: $game/simulator.log
The export files of its Export tab go to $work when their boxes are checked.
Its messages: $messages.
Program output: $game/console.log
$closing
End what ./run.sh started with:  ./run.sh stop
INFO

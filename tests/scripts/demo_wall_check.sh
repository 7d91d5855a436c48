#!/usr/bin/env bash
# A demo of ./run.sh on the wall: starts one mode (game, demo, swim, bosch,
# master or zrq) the way ./run.sh does, in a copy of the run scripts beside
# the built programs, on an X server of its own (Xvfb) under a window
# manager (openbox), and checks with wall_probe that once the simulator has
# sent its results the display window has the design's size and shows the
# expected texts' pixels; then that ./run.sh stop ends everything and leaves
# nothing behind.
# The copies of the simulator scripts play ten times faster (the swimming
# heat four times, with longer moments to look at), so that each mode takes
# seconds (half a minute for the swimming heat). Runs on loopback only, in
# network, process and mount namespaces of its own with a /tmp of its own
# (as root; else, or without Xvfb or openbox, it is skipped, exit 77). On a
# failure the window's picture goes to $VISTREL_SHOT_DIR when it is set.
# With a UDP port as fifth argument, the mode has run once before (and its
# console stored its settings), the operator has changed two of them: the
# input port "Display DLL Port" (where the swimming heat's simulator then
# plays) and "Send local only" (to the network); then scripts/run_client.sh
# PORT starts the client on that port, and ./run.sh MODE again. Its console
# sends to the client there, on 127.0.0.1: the wall is looked at on that
# port, and the console keeps the operator's input port.
# Usage: demo_wall_check.sh <source folder> <folder of the built programs> <wall_probe> MODE [PORT]
set -euo pipefail
. "$(dirname "$0")/check_common.sh"

enter_x_namespaces 440 "$0" "$@"
ip link set lo up
private_tmp

src=$(outside_tmp "$1")
bin=$(outside_tmp "$2")
wall_probe=$(outside_tmp "$3")
mode=$4
port=${5:-24024}
tmp=$(mktemp -d)
unset WAYLAND_DISPLAY QT_QPA_PLATFORM SESSION_MANAGER

copy_run_scripts "$src" "$bin" "$tmp"
# The heats ten times faster: their pauses, the match and the ZRQ heat.
for script in "$src"/console/simulator/*.script; do
  awk '$1 == "pause" { print "pause", int($2 / 10); next }
       $1 == "match" { print "match 30 10"; next }
       $1 == "heat" && NF == 3 { print "heat", $2, 10; next }
       { print }' "$script" >"$tmp/console/simulator/${script##*/}"
done
# The swimming heat's running time is the record simulator's: four times
# faster. A loaded machine still sees its moments: the reaction times stay
# 15 s, the first length waits 10 s after them, and the results stay until
# the check stops the run (the record simulator then ends in its pause), so
# that a probe slowed down by the machine finds them all however long it
# takes to look at each label.
cp "$src/console/simulator/swimming_heat.script" "$tmp/console/simulator/"
sed -i -e 's/^settings DelayTimeReactionTime 50000$/settings DelayTimeReactionTime 150000/' \
  -e 's/^running 0.7 25.9$/pause 40000\nrunning 0.7 25.9/' -e 's/^pause 10000$/pause 4000000/' \
  "$tmp/console/simulator/swimming_heat.script"
sed -i 's|"$simulator" --port "$records" --script|"$simulator" --speed 4 --port "$records" --script|' \
  "$tmp/scripts/run_swim.sh"
run=$tmp/build/run
work=$run/data/Vistrel

# The X server, its screen kept as a file, and the window manager.
mkdir -p "$tmp/screen"
start_x_server "$tmp" -fbdir "$tmp/screen"

# The programs' message boxes are answered (the console's close question
# with Yes) and logged.
export VISTREL_MESSAGE_ANSWER=6 VISTREL_MESSAGE_LOG=$tmp/messages.log

cd "$tmp"
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
# probe DESIGN WHAT...: the display window of 640 x 360 shows WHAT
# ("--expect N=TEXT", "--empty N") of the design in the work directory.
probe() {
  local design=$1
  shift
  echo "--- $design: $*"
  "$wall_probe" --dump "$tmp/screen/Xvfb_screen0" --port "$port" --size 640x360 --timeout 60 \
    --design "$work/Designs/$design" --shot "$tmp/shot.png" "$@" || fail "the wall of $mode: $design $*"
}
# wait_for FILE PATTERN: the log has the line (bounded).
wait_for() {
  for _ in $(seq 1 600); do
    grep -q -a "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "$1 has no line $2"
  return 1
}

# The console's settings: the demo's share the client's file.
settings=$run/$mode/config/ZELK-TIMING/Vistrel.reg
[ "$mode" = demo ] && settings=$run/config/ZELK-TIMING/Vistrel.reg
# hosts NAME: the console's dword value NAME of its Hosts key ("none").
hosts() {
  (
    . scripts/run_common.sh
    reg_dword "$settings" 'Software\ZELK-TIMING\Vistrel\Varudaruro\Hosts' "$1" none
  )
}
if [ -n "${5:-}" ]; then
  ./run.sh "$mode" >run0.out 2>&1 || { cat run0.out; exit 1; }
  ./run.sh stop >stop0.out 2>&1 || { cat stop0.out; exit 1; }
  sed -i -e 's/^"Display DLL Port"=dword:[0-9a-fA-F]*/"Display DLL Port"=dword:00005e3e/' \
    -e 's/^"Send local only"=dword:[0-9a-fA-F]*/"Send local only"=dword:00000000/' "$settings"
  [ "$(hosts "Display DLL Port"):$(hosts "Send local only")" = 24126:0 ] || {
    echo "The first run stored no Hosts key of the console:"
    cat "$settings"
    exit 1
  }
  scripts/run_client.sh "$port" >client.out 2>&1 || { cat client.out; exit 1; }
fi

./run.sh "$mode" >run.out 2>&1 || { cat run.out; exit 1; }
if [ -n "${5:-}" ]; then
  grep -q "to 127.0.0.1, UDP port $port\b" run.out || fail "./run.sh $mode names no console sending to the port $port"
  [ "$(hosts "Remote Port")" = "$port" ] || fail "the console's destination is the port $(hosts "Remote Port"), not $port"
  [ "$(hosts "Send local only")" = 1 ] || fail "the console sends to the network"
  [ "$(hosts "Display DLL Port")" = 24126 ] || fail "the console's input port is $(hosts "Display DLL Port"), not the operator's"
fi
case "$mode" in
  game)
    # The final score of the match; the team names of the console's Player
    # tab on the labels bound to them.
    if wait_for "$run/game/simulator.log" '^MATCH END'; then
      score=$(sed -n 's/^MATCH END \([0-9]*\):\([0-9]*\).*/\1 \2/p' "$run/game/simulator.log")
      probe Game.txt --expect 0=Home --expect 1=Guest --expect "2=${score% *}" --expect "3=${score#* }"
    fi
    ;;
  demo)
    probe Clock.txt --expect "0=Vistrel demo - time of day"
    probe Score.txt --expect 0=Home --expect 1=Guest
    ;;
  swim)
    # The race: a reaction time shows, and no reaction rank in the place
    # column; the names of the start list.
    probe SwimLanes.txt --expect 0=RACE --expect 54=+0.62 --empty 56 --expect "22=Lukas Brenner"
    # The results: both swimmers tied for third with their place, the
    # disqualified one with none.
    probe SwimResults.txt --expect 0=RESULTS --expect 26=3 --expect 76=3 --expect 85=DSQ --empty 86 \
      --expect "42=Matteo Ricci" --expect 46=1
    ;;
  master)
    # The times as the device sends them, right-aligned in 8 characters.
    # The heat's free text, then its first row: rank 1, lane 4, the lane's
    # name and the time; its last row.
    probe SwimBoard.txt --expect "0=100m Freestyle Men" --expect "4=Elie Moreau" --expect "5= 0:58.21" \
      --expect 2=1 --expect 3=4 --expect "32=Daan de Vries" --expect "33= 1:03.66"
    ;;
  zrq)
    # Lane oriented: the winner in lane 4 (row D) with its rank, name and
    # time.
    probe SwimBoard.txt --expect "0=100m Freestyle Men" --expect 14=4 --expect 15=1 --expect "16=Elie Moreau" \
      --expect "17=   56.00"
    ;;
  bosch)
    # The fields as the feed pads them: the first and third right-aligned.
    probe Runvex.txt --expect "3= Ergebnis" --expect "4=  1" --expect "5=Núñez José" --expect "6=  0:58.74" \
      --expect "14=Ström Pavel"
    ;;
  *)
    echo "Usage: demo_wall_check.sh <source> <programs' folder> <wall_probe> game|demo|swim|bosch|master|zrq" >&2
    exit 2
    ;;
esac

./run.sh stop >stop.out 2>&1 || fail "./run.sh stop"
left=$(leftovers "$run")
[ -z "$left" ] || fail "./run.sh stop leaves $left"
running=$(ours_running)
[ -z "$running" ] || fail "runs after ./run.sh stop (process, name): $running"

if [ "$failures" -ne 0 ]; then
  for f in run0.out stop0.out client.out run.out stop.out "$settings" "$tmp/messages.log" "$run/client.log" \
    "$run"/*/simulator.log "$run"/*/console.log; do
    [ -f "$f" ] || continue
    echo "--- $f"
    tail -n 40 "$f"
  done
  if [ -n "${VISTREL_SHOT_DIR:-}" ] && [ -f "$tmp/shot.png" ]; then
    cp "$tmp/shot.png" "$VISTREL_SHOT_DIR/wall-$mode.png" || true
  fi
  exit 1
fi
echo "ok: the $mode demo shows on the wall"

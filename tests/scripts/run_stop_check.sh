#!/usr/bin/env bash
# Starts the system the way ./run.sh does, in a copy of the run scripts
# beside the built programs (the installing and building steps replaced by
# nothing), and checks that:
#   - ./run.sh starts client, console and simulator and records them;
#   - ./run.sh demo ends that game first and starts the demo console,
#     although the ended client stays a zombie for a while;
#   - ./run.sh bosch starts the console on the simulator's Bosch feed with
#     its mode's own project;
#   - ./run.sh master and ./run.sh zrq do the same with the Master and ZRQ
#     feeds;
#   - ./run.sh stop ends every process the scripts started and leaves no
#     pid file, simulator input or start mark behind;
#   - ./run.sh swim starts client, console and record simulator, and
#     ./run.sh stop ends them;
#   - the game keeps its settings and the work directory's files after the
#     first run, and the horn's 440 Hz sound file is there;
#   - the design editor outlives a change of mode and ./run.sh stop; "stop
#     designer" and "stop all" end it;
#   - the editor's first run stores a window position beside the display
#     window (the rule for each screen in a table), and stored ones stay;
#   - the programs get the session bus the scripts start where there is
#     none, which lasts as long as the last of them; a bus given in
#     DBUS_SESSION_BUS_ADDRESS (the desktop's) is theirs and stays;
#   - a VXQClient of a process namespace below this one does not count as
#     running, one of this namespace does;
#   - a console that cannot start (game, demo or swimming heat) takes the
#     client started for it along and leaves no pid file.
# Runs offscreen, on loopback only, in network and process namespaces of
# its own (as root; else it is skipped, exit 77). The namespace's first
# process collects ended processes only every 2 seconds, as a desktop's
# may: the scripts meet zombies of what they ended.
# Usage: run_stop_check.sh <source folder> <folder of the built programs>
set -euo pipefail
. "$(dirname "$0")/check_common.sh"

enter_late_collecting_namespaces 560 "$0" "$@"
ip link set lo up

src=$1
bin=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen

copy_run_scripts "$src" "$bin" "$tmp"
cp "$src/console/simulator/basketball.script" "$src/console/simulator/swimming_heat.script" \
  "$src/console/simulator/bosch_heat.script" "$src/console/simulator/master_heat.script" \
  "$src/console/simulator/zrq_heat.script" "$tmp/console/simulator/"
cd "$tmp"
run=$tmp/build/run

unset DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR
setting() { tr -d '\r' <"$1" | grep -c -F "$2"; }

# Where the editor's first window goes beside the display window ("LEFT TOP
# WIDTH HEIGHT [SCREEN]" of the wall): right of it, or below it where the
# screen shows more of the editor there; nowhere where the editor's own
# first place is clear of the wall or no side has room.
while read -r wall expected; do
  # shellcheck disable=SC2086
  got=$(. scripts/run_common.sh && beside_wall ${wall//,/ }) || got="(none: $?)"
  check "the editor beside a wall of $wall stands at ${expected:-its own place}" test "$got" = "${expected//,/ }"
done <<'CASES'
0,0,640,360 648,0
0,0,640,360,1920x1080 648,0
0,0,640,360,1366x768 648,0
0,0,640,360,1280x800 0,368
0,0,640,360,1024x768 0,368
0,0,640,360,1080x1920 0,368
100,50,640,360,1920x1080 748,50
0,0,1280,800,1280x800
1920,0,640,360,3840x1080
CASES

# A program named VXQClient in a process namespace below this one (a
# container's, a test's) is none of this user's running programs.
mkdir -p "$tmp/namesakes"
cp "$(command -v sleep)" "$tmp/namesakes/VXQClient"
unshare --pid --fork --kill-child "$tmp/namesakes/VXQClient" 120 &
below=$!
for _ in $(seq 1 50); do
  pgrep -x VXQClient >/dev/null && break
  sleep 0.1
done

# A game.
./run.sh >run1.out 2>&1 || { cat run1.out; exit 1; }
client=$(pid_of "$run/client.pid")
console=$(pid_of "$run/game/console.pid")
simulator=$(pid_of "$run/game/simulator.pid")
check "the game's client runs" runs "$client"
check "the game's console runs" runs "$console"
check "the simulator runs" runs "$simulator"
check "a VXQClient of a namespace below does not count" not grep -q 'runs already' run1.out
kill "$below" 2>/dev/null || true

# The design editor on the demo work directory, with the demo's design.
editor=
if [ -x "$bin/VXQDesigner" ]; then
  ./run.sh designer >run7.out 2>&1 || { cat run7.out; exit 1; }
  editor=$(pid_of "$run/designer.pid")
  check "the editor runs" runs "$editor"
  check "the editor opens the demo's design" grep -qa "$run/data/Vistrel/Designs/Score.txt" "/proc/$editor/cmdline"
  check "the demo's design is there" test -f "$run/data/Vistrel/Designs/Score.txt"
  check "the editor read its design without a message" not grep -qs . "$run/designer-messages.log"
  check "the editor works in the demo's work directory" test "$(readlink "/proc/$editor/cwd")" = "$run/data/Vistrel"
  # Beside the client's window as run_client.sh stored it (no screen size
  # known offscreen: right of it).
  editor_settings=$run/config/ZELK-TIMING/Vistrel.reg
  check "the editor's first run stands right of the wall" \
    test "$(setting "$editor_settings" '"Window Left"=dword:00000288')" = 1 -a \
    "$(setting "$editor_settings" '"Window Top"=dword:00000000')" = 1
  check "the editor's first run says where it stands" grep -q 'First run: .* at 648, 0' run7.out
  bus=$(pid_of "$run/bus.pid")
  check "the scripts' session bus runs" runs "$bus"
  address=$(cat "$run/bus.address" 2>/dev/null || true)
  for p in client.pid game/console.pid designer.pid; do
    check "the program of $p has the scripts' bus" \
      test -n "$address" -a "$(bus_address "$(pid_of "$run/$p")")" = "$address"
  done
fi

# The client's Files key holds its last script file once it closed as its
# control panel's close box does (its start stores no empty name).
client_stored() {
  tr -d '\r' <"$run/config/ZELK-TIMING/Vistrel.reg" | sed -n '/Vistrel\\Client\\Files\]/,/^\[/p' |
    grep -q '^"Last Script File"='
}
check "the running client has stored no last script file yet" not client_stored

# The demo at once: the game ends first, and its client, a zombie for up to
# 2 s, does not count as running; the editor stays.
./run.sh demo >run2.out 2>&1 || { cat run2.out; exit 1; }
check "the game's client stored its settings at its stop" client_stored
check "the game's console ended for the demo" ended "$console"
check "the simulator ended for the demo" ended "$simulator"
check "the first client ended for the demo" ended "$client"
demo=$(pid_of "$run/console.pid")
check "the demo console runs" runs "$demo"
check "the demo's client runs" runs "$(pid_of "$run/client.pid")"
check "the switch names no program as running" not grep -q 'runs already' run2.out
check "the game's simulator input and start mark are gone" \
  test ! -e "$run/game/simulator.in" -a ! -e "$run/game/console.started"
if [ -n "$editor" ]; then
  check "a mode's start leaves the editor running" runs "$editor"
  ./run.sh designer >run9.out 2>&1 && echo "FAILED: a second editor started" && failures=$((failures + 1))
  check "a second ./run.sh designer says how to end the first" grep -q 'stop designer' run9.out
fi

./run.sh stop >stop1.out 2>&1
check "./run.sh stop succeeds" grep -q 'VXQClient (process .*) has ended' stop1.out
if [ -n "$editor" ]; then
  check "./run.sh stop leaves the editor running" runs "$editor"
  check "./run.sh stop leaves the editor's bus running" runs "$bus"
  check "the editor keeps its bus" test "$(pid_of "$run/bus.pid")" = "$bus"
  ./run.sh stop designer >stop6.out 2>&1
  check "./run.sh stop designer ends the editor" ended "$editor"
  check "./run.sh stop designer ends the bus with the last program" ended "$bus"
fi
check "nothing the scripts started runs after ./run.sh stop" none_of_ours_now
check "./run.sh stop leaves no pid file, pipe or mark" no_leftovers "$run"

# The operator's changes stay: a setting of the game's console and a file
# of the work directory.
game_settings=$run/game/config/ZELK-TIMING/Vistrel.reg
design=$run/data/Vistrel/Designs/Game.txt
sed -i 's/"Display DLL Port"=dword:00005dda/"Display DLL Port"=dword:00005ddb/' "$game_settings"
printf 'Label 0 Text OPERATOR\r\n' >>"$design"
./run.sh >run3.out 2>&1 || { cat run3.out; exit 1; }
check "the game keeps the operator's setting" test "$(setting "$game_settings" '"Display DLL Port"=dword:00005ddb')" = 1
check "the work directory keeps the operator's design" grep -q OPERATOR "$design"

# The game horn's sound: 440 Hz, 16-bit mono WAV (rising zero crossings
# counted over the file's length).
wav=$run/data/Vistrel/440Hz.wav
check "the horn's WAV file is there" test -f "$wav"
hz=$(od -An -v -td2 -j44 -w2 "$wav" 2>/dev/null | awk '
  NR > 1 && last < 0 && $1 >= 0 { up++ } { last = $1; n++ } END { printf "%d", n ? up * 44100 / n : 0 }')
check "the horn sounds at 440 Hz (measured $hz)" test "$hz" -ge 435 -a "$hz" -le 445
check "the WAV header says PCM at 44,100 Hz" test "$(od -An -tu4 -j24 -N4 "$wav" | tr -d ' ')" = 44100

./run.sh stop >stop2.out 2>&1
check "nothing runs after the second stop" none_of_ours_now
check "the second stop leaves nothing behind" no_leftovers "$run"

# The swimming heat: the console in the network-display mode, the record
# simulator playing to it; beside the editor, which "stop all" ends too.
# The position the operator stored for the editor stays.
editor=
if [ -x "$bin/VXQDesigner" ]; then
  sed -i -e 's/^"Window Left"=dword:[0-9a-fA-F]*/"Window Left"=dword:00000064/' \
    -e 's/^"Window Top"=dword:[0-9a-fA-F]*/"Window Top"=dword:000001f4/' "$editor_settings"
  ./run.sh designer >run10.out 2>&1 || { cat run10.out; exit 1; }
  editor=$(pid_of "$run/designer.pid")
  check "a later run of the editor keeps the stored position" \
    test "$(setting "$editor_settings" '"Window Left"=dword:')" = 1 -a \
    "$(setting "$editor_settings" '"Window Left"=dword:00000064')" = 1 -a \
    "$(setting "$editor_settings" '"Window Top"=dword:000001f4')" = 1
fi
./run.sh swim >run5.out 2>&1 || { cat run5.out; exit 1; }
swim=$(pid_of "$run/swim/console.pid")
check "the swimming heat's console runs" runs "$swim"
check "the record simulator runs" runs "$(pid_of "$run/swim/simulator.pid")"
check "the swimming heat's client runs" runs "$(pid_of "$run/client.pid")"
check "the swimming project is in the work directory" test -f "$run/data/Vistrel/Swim.dcp" -a -f "$run/data/Vistrel/Flags/AUT.png"
check "the swimming heat's console listens on a high port" test "$(setting "$run/swim/config/ZELK-TIMING/Vistrel.reg" '"Display DLL Port"=dword:00005dda')" = 1
./run.sh stop all >stop3.out 2>&1
check "./run.sh stop all ends the editor" ended "$editor"
check "nothing runs after ./run.sh stop all" none_of_ours_now
check "./run.sh stop all leaves nothing behind" no_leftovers "$run"

# The Bosch feed: the console in its mode with its own project, which is
# there (no message about it), and the stop ends it all.
./run.sh bosch >run6.out 2>&1 || { cat run6.out; exit 1; }
check "the Bosch feed's console runs" runs "$(pid_of "$run/bosch/console.pid")"
check "the Bosch feed's simulator runs" runs "$(pid_of "$run/bosch/simulator.pid")"
check "the Bosch mode's project is there" not grep -q -s 'Runvex.dcp' "$run/bosch/console-messages.log"
./run.sh stop >stop4.out 2>&1
check "nothing runs after the Bosch feed's stop" none_of_ours_now
check "the Bosch feed's stop leaves nothing behind" no_leftovers "$run"

# The Master and ZRQ feeds the same way: the mode's project is there and
# its port opens (neither is reported).
for feed in master zrq; do
  ./run.sh "$feed" >"run-$feed.out" 2>&1 || { cat "run-$feed.out"; exit 1; }
  check "the $feed feed's console runs" runs "$(pid_of "$run/$feed/console.pid")"
  check "the $feed feed's simulator runs" runs "$(pid_of "$run/$feed/simulator.pid")"
  check "the $feed mode's project is there and its port opens" \
    not grep -q -s -e 'Swimming.dcp' -e 'serial port' "$run/$feed/console-messages.log"
  ./run.sh stop >"stop-$feed.out" 2>&1
  check "nothing runs after the $feed feed's stop" none_of_ours_now
  check "the $feed feed's stop leaves nothing behind" no_leftovers "$run"
done

# A session bus given in DBUS_SESSION_BUS_ADDRESS (the desktop's) is the
# one the programs get; the scripts start none and their stop leaves it.
if [ -x "$bin/VXQDesigner" ] && command -v dbus-daemon >/dev/null; then
  desktop=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
  desktop_address=$(sed -n 1p <<<"$desktop")
  desktop_bus=$(sed -n 2p <<<"$desktop")
  DBUS_SESSION_BUS_ADDRESS=$desktop_address ./run.sh designer >run11.out 2>&1 || { cat run11.out; exit 1; }
  editor=$(pid_of "$run/designer.pid")
  check "the editor gets the desktop's bus" test "$(bus_address "$editor")" = "$desktop_address"
  check "the scripts start no bus beside the desktop's" test ! -e "$run/bus.pid"
  DBUS_SESSION_BUS_ADDRESS=$desktop_address ./run.sh stop all >stop11.out 2>&1
  check "./run.sh stop all ends the editor of the desktop's bus" ended "$editor"
  check "./run.sh stop all leaves the desktop's bus" runs "$desktop_bus"
  kill "$desktop_bus"
  for _ in $(seq 1 50); do
    alive "$desktop_bus" || break
    sleep 0.1
  done
  check "nothing runs after the desktop's bus" none_of_ours_now
fi

# A program named VXQClient of this user and namespace counts as running,
# and is named so.
"$tmp/namesakes/VXQClient" 60 &
namesake=$!
if ./run.sh demo >run13.out 2>&1; then
  echo "FAILED: ./run.sh starts beside the user's own VXQClient"
  failures=$((failures + 1))
fi
check "the user's own VXQClient is named" grep -q "Your VXQClient runs already (process $namesake, not started by ./run.sh)" run13.out
kill "$namesake" 2>/dev/null || true
./run.sh stop >stop9.out 2>&1 || true

# A console that cannot start, in each way of starting one (the game's,
# the demo's, the swimming heat's): the client started for it ends too,
# and its pid file goes.
rm "$tmp/build/bin/VXQMultisport"
printf '#!/bin/sh\nexit 1\n' >"$tmp/build/bin/VXQMultisport"
chmod +x "$tmp/build/bin/VXQMultisport"
for mode in game demo swim; do
  if ./run.sh "$mode" >"run4-$mode.out" 2>&1; then
    echo "FAILED: ./run.sh $mode reports success with a console that ends at start"
    failures=$((failures + 1))
  fi
  check "the client ends with the $mode console that cannot start" none_of_ours_now
  check "a $mode start that fails leaves nothing behind" no_leftovers "$run"
done

if [ "$failures" -ne 0 ]; then
  for f in run1 run7 run2 run9 stop1 stop6 run3 stop2 run10 run5 stop3 run6 stop4 run-master stop-master \
    run-zrq stop-zrq run11 stop11 run13 run4-game run4-demo run4-swim; do
    echo "--- $f"
    cat "$f.out" 2>/dev/null || true
  done
  echo "--- running"
  ours_running
  exit 1
fi

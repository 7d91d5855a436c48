#!/usr/bin/env bash
# The session bus the run scripts start, and what they say and take, in
# copies of the run scripts beside the built programs (the installing and
# building steps replaced by nothing). Checks that:
#   - two starts at the same moment (./run.sh demo and ./run.sh designer,
#     while a slow dbus-daemon starts) get one bus: one dbus-daemon, one
#     line in its pid file, the same address for every program, and
#     ./run.sh stop all names that one process;
#   - programs that end by themselves (SIGTERM, which closes each as its
#     close box does) leave nothing behind within a minute: the demo's
#     client and console with the editor, and the game's client and console,
#     whose simulator plays to that console only: no bus, no watcher of it,
#     no simulator, no pid file; ./run.sh stop then still works;
#   - a mode's start whose console does not close (its close question is
#     not answered) names the command the user ran, to be run again;
#   - scripts/run_client.sh PORT listens on PORT after a first run on
#     another port, and later runs keep it; a client that first starts after
#     the editor's first run listens on the scripts' port;
#   - a stop returns only once a watcher that is ending the bus itself has
#     ended;
#   - ./run.sh stop with a word it does not know prints ./run.sh's usage.
# Runs offscreen, on loopback only, in network and process namespaces of
# its own (as root; else it is skipped, exit 77), whose first process
# collects ended processes only every 2 seconds, as a desktop's may.
# Usage: run_bus_check.sh <source folder> <folder of the built programs>
set -euo pipefail
. "$(dirname "$0")/check_common.sh"

enter_late_collecting_namespaces 560 "$0" "$@"
ip link set lo up

src=$1
bin=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR
export QT_QPA_PLATFORM=offscreen
[ -x "$bin/VXQDesigner" ] || { echo "VXQDesigner is not built; skipped."; exit 77; }
command -v dbus-daemon >/dev/null || { echo "dbus-daemon is not installed; skipped."; exit 77; }

# within SECONDS COMMAND...: COMMAND holds within SECONDS (looked at every
# 0.2 s, and once more at the end).
within() {
  local end=$((SECONDS + $1))
  shift
  while ((SECONDS < end)); do
    "$@" && return 0
    sleep 0.2
  done
  "$@"
}
# The UDP port a process listens on (the scripts' own look at its sockets).
port_of() { (. scripts/run_common.sh && listening_port "$1") || true; }
# stopped OUT [WORDS...]: ./run.sh stop WORDS succeeds; its output goes to
# OUT, and is shown when it fails.
stopped() {
  local out=$1
  shift
  ./run.sh stop "$@" >"$out" 2>&1 && return 0
  cat "$out"
  return 1
}
# copy DIR: a copy of the run scripts in DIR, where the commands run next.
copy() {
  mkdir -p "$1"
  copy_run_scripts "$src" "$bin" "$1"
  cp "$src/console/simulator/basketball.script" "$1/console/simulator/"
  cd "$1"
  run=$1/build/run
}
# A program's end leaves nothing: no bus, no watcher, no process of the
# scripts, no pid file, simulator input or start mark.
all_gone() { none_of_ours && no_leftovers "$run"; }

# Two starts at the same moment: the demo and the editor, while the bus is
# slow to start (a dbus-daemon that starts after 3 s), share one bus.
copy "$tmp/at-once"
mkdir -p "$tmp/slow-bus"
printf '#!/bin/sh\nsleep 3\nexec %s "$@"\n' "$(command -v dbus-daemon)" >"$tmp/slow-bus/dbus-daemon"
chmod +x "$tmp/slow-bus/dbus-daemon"
PATH=$tmp/slow-bus:$PATH ./run.sh demo >demo.out 2>&1 &
demo_start=$!
sleep 0.5
PATH=$tmp/slow-bus:$PATH ./run.sh designer >designer.out 2>&1 &
designer_start=$!
check "./run.sh demo starts beside ./run.sh designer" wait "$demo_start"
check "./run.sh designer starts beside ./run.sh demo" wait "$designer_start"
check "two starts at once start one bus" test "$(running_named dbus-daemon | wc -l)" = 1
check "the bus's pid file names one process" test "$(wc -l <"$run/bus.pid")" = 1
address=$(cat "$run/bus.address" 2>/dev/null || true)
for p in client.pid console.pid designer.pid; do
  check "the program of $p has the one bus" test -n "$address" -a "$(bus_address "$(pid_of "$run/$p")")" = "$address"
done
check "./run.sh stop all ends two starts at once" stopped stop-at-once.out all
check "the stop names the one bus" grep -qE '^The session bus \(dbus-daemon, process [0-9]+\) has ended\.$' stop-at-once.out
check "nothing runs or stays after the stop of two starts at once" all_gone

# The demo's programs and the editor end by themselves.
./run.sh demo >demo2.out 2>&1 || { cat demo2.out; exit 1; }
./run.sh designer >designer2.out 2>&1 || { cat designer2.out; exit 1; }
bus=$(pid_of "$run/bus.pid")
watcher=$(pid_of "$run/bus_watch.pid")
check "the bus runs with the programs" runs "$bus"
check "its watcher runs with the programs" runs "$watcher"
kill -TERM "$(pid_of "$run/console.pid")" "$(pid_of "$run/client.pid")"
sleep 5
check "the bus stays while the editor runs" runs "$bus"
kill -TERM "$(pid_of "$run/designer.pid")"
started=$SECONDS
within 60 all_gone || true
echo "all was gone $((SECONDS - started)) s after the editor was closed"
check "the bus ends with the last program" ended "$bus"
check "its watcher ends with it" ended "$watcher"
check "nothing runs or stays after the demo and the editor ended by themselves" all_gone
check "./run.sh stop all works after the programs ended" stopped stop-after.out all
check "./run.sh stop all after them says nothing has ended" not grep -q 'has ended' stop-after.out

# The game's client and console end by themselves: the simulator, which
# played to that console, ends too.
./run.sh >game.out 2>&1 || { cat game.out; exit 1; }
simulator=$(pid_of "$run/game/simulator.pid")
bus=$(pid_of "$run/bus.pid")
check "the game's simulator runs" runs "$simulator"
kill -TERM "$(pid_of "$run/game/console.pid")" "$(pid_of "$run/client.pid")"
within 60 all_gone || true
check "the simulator ends with its console" ended "$simulator"
check "the game's bus ends with its programs" ended "$bus"
check "nothing runs or stays after the game's programs ended by themselves" all_gone
check "./run.sh stop works after the game's programs ended" stopped stop-game.out

# A mode's start whose console does not close (a stand-in for a console
# whose close question gets no answer: it ignores SIGTERM) says to run the
# command the user ran again.
copy "$tmp/no-answer"
rm build/bin/VXQMultisport
printf '#!/bin/sh\ntrap "" TERM\nexec sleep 300\n' >build/bin/VXQMultisport
chmod +x build/bin/VXQMultisport
./run.sh demo >demo.out 2>&1 || { cat demo.out; exit 1; }
stuck=$(pid_of "$run/console.pid")
if ./run.sh demo >switch.out 2>&1; then
  echo "FAILED: a mode's start went on past a console that stays"
  failures=$((failures + 1))
fi
check "the advice names the command the user ran" grep -q 'then run ./run.sh demo again' switch.out
check "the advice names no other command" not grep -q 'run ./run.sh stop again' switch.out
kill -KILL "$stuck" 2>/dev/null || true
check "./run.sh stop ends the rest of the stand-in's run" stopped stop-no-answer.out
check "nothing runs after the stand-in console" within 60 none_of_ours

# A watcher that is ending the bus itself (its files removed, the bus's
# lock held until it exits; here a stand-in holding the lock for 3 s) has
# ended when ./run.sh stop returns.
copy "$tmp/ending-watcher"
mkdir -p "$run"
(exec 8<"$run" && flock 8 && exec sleep 3) &
ending=$!
lock_held() { ! flock -n "$run" true; }
check "the stand-in of an ending watcher holds the bus's lock" within 10 lock_held
check "./run.sh stop beside an ending watcher" stopped stop-ending-watcher.out
check "the ending watcher has ended when ./run.sh stop returns" ended "$ending"

# The display client's port: given, it is the port the client listens on,
# also after a first run on another one, and later runs keep it.
copy "$tmp/port"
scripts/run_client.sh >client1.out 2>&1 || { cat client1.out; exit 1; }
check "the client's first run listens on 24024" test "$(port_of "$(pid_of "$run/client.pid")")" = 24024
check "./run.sh stop ends the client of the port's run 1" stopped stop-port1.out
scripts/run_client.sh 30100 >client2.out 2>&1 || { cat client2.out; exit 1; }
check "scripts/run_client.sh 30100 listens on 30100 after a first run" \
  test "$(port_of "$(pid_of "$run/client.pid")")" = 30100
check "./run.sh stop ends the client of the port's run 2" stopped stop-port2.out
scripts/run_client.sh >client3.out 2>&1 || { cat client3.out; exit 1; }
check "a later run keeps the port given" test "$(port_of "$(pid_of "$run/client.pid")")" = 30100
check "./run.sh stop ends the client of the port's run 3" stopped stop-port3.out
for word in 0 65536 abc; do
  status=0
  scripts/run_client.sh "$word" >client-bad.out 2>&1 || status=$?
  check "scripts/run_client.sh $word says its usage" test "$status" = 2 -a "$(grep -c 'Usage: scripts/run_client.sh' client-bad.out)" = 1
done

# A client's first run after the editor's first run (which began the
# settings file) gets the client's first settings.
copy "$tmp/editor-first"
./run.sh designer >designer.out 2>&1 || { cat designer.out; exit 1; }
if scripts/run_client.sh >client.out 2>&1; then
  check "a client after the editor listens on 24024" test "$(port_of "$(pid_of "$run/client.pid")")" = 24024
else
  echo "FAILED: the client does not start after the editor"
  failures=$((failures + 1))
fi
check "./run.sh stop all ends the editor and the client after it" stopped stop-editor-first.out all

# ./run.sh's own usage for a stop it does not know.
for words in "stop bogus" "stop client" "stop all more"; do
  status=0
  # shellcheck disable=SC2086
  ./run.sh $words >usage.out 2>&1 || status=$?
  check "./run.sh $words fails with its usage" test "$status" = 2 -a "$(grep -c '^Usage: ./run.sh ' usage.out)" = 1
  check "./run.sh $words names no inner script" not grep -q 'scripts/' usage.out
done

check "nothing runs after the last check" within 60 none_of_ours
if [ "$failures" -ne 0 ]; then
  for f in "$tmp"/*/*.out; do
    echo "--- $f"
    cat "$f"
  done
  echo "--- running"
  ours_running
  exit 1
fi

#!/usr/bin/env bash
# The newcomer's path on a screen: ./run.sh demo and then ./run.sh designer,
# the way ./run.sh does it, in a copy of the run scripts beside the built
# programs, on an X server of its own (Xvfb) under a window manager
# (openbox), where no session bus runs. Checks that:
#   - on its first run the editor's window (its frame included) stands
#     beside the display window, which stays on top of it: they do not
#     overlap, and the editor stands on the screen;
#   - bounds stored for the editor stay as they are, and it stands there;
#   - no program asks for a session bus of its own (dbus-launch, which
#     starts one that outlives them): the programs get the scripts' bus,
#     which runs as long as the editor does after ./run.sh stop, and
#     ./run.sh stop all ends it with the rest, leaving no dbus-daemon or
#     dbus-launch behind.
# A stand-in for /usr/bin/dbus-launch (the program that libdbus starts for
# a bus of its own) records each call instead. Runs on loopback only, in
# network, process and mount namespaces of its own with a /tmp of its own
# (as root; else, or without Xvfb or openbox, it is skipped, exit 77).
# Usage: editor_wall_check.sh <source folder> <folder of the built programs> <window_bounds>
set -euo pipefail
. "$(dirname "$0")/check_common.sh"

enter_x_namespaces 560 "$0" "$@"
ip link set lo up
private_tmp

src=$(outside_tmp "$1")
bin=$(outside_tmp "$2")
window_bounds=$(outside_tmp "$3")
tmp=$(mktemp -d)
unset WAYLAND_DISPLAY QT_QPA_PLATFORM SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR

# The stand-in dbus-launch, over /usr/bin in this mount namespace only.
mkdir -p "$tmp/usr-bin" "$tmp/usr-bin.work"
printf '#!/bin/sh\necho "$PPID $*" >>%s/dbus-launch.calls\nexit 1\n' "$tmp" >"$tmp/usr-bin/dbus-launch"
chmod +x "$tmp/usr-bin/dbus-launch"
standin=yes
if ! mount -t overlay overlay -o "lowerdir=/usr/bin,upperdir=$tmp/usr-bin,workdir=$tmp/usr-bin.work" /usr/bin; then
  echo "No overlay of /usr/bin for the stand-in dbus-launch: its calls are not seen."
  standin=no
fi

copy_run_scripts "$src" "$bin" "$tmp"
run=$tmp/build/run
settings=$run/config/ZELK-TIMING/Vistrel.reg

# The X server and the window manager.
start_x_server "$tmp"

# The console's close question is answered with Yes, and logged.
export VISTREL_MESSAGE_ANSWER=6 VISTREL_MESSAGE_LOG=$tmp/messages.log

cd "$tmp"

# The editor's stored window position: "LEFT TOP" (dwords, as written).
stored_position() {
  tr -d '\r' <"$settings" | awk '
    /^\[/ { inside = tolower($0) == tolower("[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Designer\\Settings]") }
    inside && /^"Window Left"=/ { left = $0 }
    inside && /^"Window Top"=/ { top = $0 }
    END { sub(/.*:/, "", left); sub(/.*:/, "", top); print left, top }'
}

# The newcomer's first runs: the demo on the wall, then the editor.
./run.sh demo >run1.out 2>&1 || { cat run1.out; exit 1; }
./run.sh designer >run2.out 2>&1 || { cat run2.out; exit 1; }
editor=$(pid_of "$run/designer.pid")
wall=$(settled_bounds --name Client)
window=$(settled_bounds --pid "$editor")
echo "the wall: $wall; the editor's window: $window"
check "the wall shows" test -n "$wall"
check "the editor's window shows" test -n "$window"
check "the editor's first window stands beside the wall" apart "$wall" "$window"
if command -v xdpyinfo >/dev/null || command -v xrandr >/dev/null; then
  check "the editor's first window stands on the screen" on_screen "$window"
fi

# The programs talk to the scripts' bus.
bus=$(pid_of "$run/bus.pid")
check "the scripts' session bus runs" runs "$bus"
address=$(cat "$run/bus.address" 2>/dev/null || true)
for p in client.pid console.pid designer.pid; do
  check "the program of $p has the scripts' bus" test -n "$address" -a "$(bus_address "$(pid_of "$run/$p")")" = "$address"
done

# ./run.sh stop leaves the editor running, and its bus.
./run.sh stop >stop1.out 2>&1 || { cat stop1.out; exit 1; }
check "./run.sh stop leaves the editor running" runs "$editor"
check "./run.sh stop leaves the editor's bus running" runs "$bus"
./run.sh stop all >stop2.out 2>&1 || { cat stop2.out; exit 1; }
check "./run.sh stop all ends the editor" ended "$editor"
check "./run.sh stop all ends the bus" ended "$bus"
check "no dbus-daemon is left" test -z "$(running_named dbus-daemon)"
check "no dbus-launch is left" test -z "$(running_named dbus-launch)"
check "nothing the scripts started runs after ./run.sh stop all" none_of_ours_now
check "./run.sh stop all leaves nothing behind" no_leftovers "$run"

# Bounds the operator stored stay: right of the wall, lower down, where the
# window of the design (642 wide with its frame) fits the 1280 wide screen.
sed -i -e 's/^"Window Left"=dword:[0-9a-fA-F]*/"Window Left"=dword:00000258/' \
  -e 's/^"Window Top"=dword:[0-9a-fA-F]*/"Window Top"=dword:00000064/' "$settings"
check "the operator's bounds are stored" test "$(stored_position)" = "00000258 00000064"
./run.sh designer >run3.out 2>&1 || { cat run3.out; exit 1; }
editor=$(pid_of "$run/designer.pid")
window=$(settled_bounds --pid "$editor")
echo "the editor's window at the operator's bounds: $window"
check "the operator's bounds stay stored" test "$(stored_position)" = "00000258 00000064"
check "the editor stands at the operator's bounds" test "${window% * *}" = "600 100"
check "a later run says nothing of a first placement" not grep -q 'First run' run3.out
./run.sh stop all >stop3.out 2>&1 || { cat stop3.out; exit 1; }

if [ "$standin" = yes ]; then
  check "no program asked dbus-launch for a bus of its own" test ! -s "$tmp/dbus-launch.calls"
fi
check "nothing runs after the last stop" none_of_ours_now
check "the last stop leaves nothing behind" no_leftovers "$run"

if [ "$failures" -ne 0 ]; then
  for f in run1.out run2.out stop1.out stop2.out run3.out stop3.out "$tmp/dbus-launch.calls" "$settings"; do
    [ -f "$f" ] || continue
    echo "--- $f"
    tail -n 40 "$f"
  done
  echo "--- running"
  ours_running
  exit 1
fi
echo "ok: the editor stands beside the wall and the stop ends the bus"

#!/usr/bin/env bash
# The console's first window on a screen of a given size: a mode of
# ./run.sh (demo, game or swim) started the way ./run.sh does, in a copy of
# the run scripts beside the built programs, on an X server of its own
# (Xvfb) of that size under a window manager (openbox). Checks that:
#   - the console's window (its frame included) stands on the screen: its
#     close box, its Exit and the right half of its tabs can be reached;
#   - where the screen has room for it beside the display window (right of
#     it or below it), it stands there, clear of the display window, which
#     stays on top of it; where the screen has none, the display window
#     covers no more of it than it must (its window manager's frame taken
#     as the scripts take it: up to 8 pixels on each side, 40 above);
#   - a position stored for the console stays, and it stands there.
# The display window stands where the scripts put it, 640 x 360 at 0, 0.
# Runs on loopback only, in network, process and mount namespaces of its
# own with a /tmp of its own (as root; else, or without Xvfb, openbox or
# xdpyinfo, it is skipped, exit 77).
# Usage: console_screen_check.sh <source folder> <folder of the built programs> <window_bounds> MODE SCREEN
set -euo pipefail
. "$(dirname "$0")/check_common.sh"

command -v xdpyinfo >/dev/null || { echo "xdpyinfo is not installed; skipped."; exit 77; }
enter_x_namespaces 440 "$0" "$@"
ip link set lo up
private_tmp

src=$(outside_tmp "$1")
bin=$(outside_tmp "$2")
window_bounds=$(outside_tmp "$3")
mode=$4
x_screen=$5
tmp=$(mktemp -d)
unset WAYLAND_DISPLAY QT_QPA_PLATFORM SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR

copy_run_scripts "$src" "$bin" "$tmp"
cp "$src"/console/simulator/*.script "$tmp/console/simulator/"
run=$tmp/build/run
case "$mode" in
  demo) settings=$run/config/ZELK-TIMING/Vistrel.reg start=demo ;;
  game) settings=$run/game/config/ZELK-TIMING/Vistrel.reg start=game ;;
  swim) settings=$run/swim/config/ZELK-TIMING/Vistrel.reg start=swim ;;
  *) echo "Usage: console_screen_check.sh <source> <programs> <window_bounds> demo|game|swim WIDTHxHEIGHT" >&2; exit 2 ;;
esac
screen_width=${x_screen%x*}
screen_height=${x_screen#*x}
wall="0 0 640 360"

start_x_server "$tmp"
# The console's close question is answered with Yes, and logged.
export VISTREL_MESSAGE_ANSWER=6 VISTREL_MESSAGE_LOG=$tmp/messages.log
cd "$tmp"

# The console's stored window position: "LEFT TOP".
stored_position() {
  (
    . scripts/run_common.sh
    key='Software\ZELK-TIMING\Vistrel\Varudaruro\Settings'
    echo "$(reg_dword "$settings" "$key" "Control Window Left" none) $(reg_dword "$settings" "$key" "Control Window Top" none)"
  )
}
# covered "L T W H" "L T W H": the pixels the rectangles share.
covered() {
  local a b w h
  read -r -a a <<<"$1"
  read -r -a b <<<"$2"
  w=$(((a[0] + a[2] < b[0] + b[2] ? a[0] + a[2] : b[0] + b[2]) - (a[0] > b[0] ? a[0] : b[0])))
  h=$(((a[1] + a[3] < b[1] + b[3] ? a[1] + a[3] : b[1] + b[3]) - (a[1] > b[1] ? a[1] : b[1])))
  ((w > 0 && h > 0)) && echo $((w * h)) || echo 0
}
# least_covered WIDTH HEIGHT: the least of a window of that size that the
# wall at the screen's top left corner covers where it stands on the screen:
# in the screen's far corner.
least_covered() {
  covered "$wall" "$((screen_width - $1)) $((screen_height - $2)) $1 $2"
}

./run.sh "$start" >run1.out 2>&1 || { cat run1.out; exit 1; }
console=$(pid_of "$(dirname "$(dirname "$(dirname "$settings")")")/console.pid")
window=$(settled_bounds --pid "$console")
placed=$(stored_position)
echo "the screen: $x_screen; the wall: $(settled_bounds --name Client); the console's window: $window, placed at $placed"
check "the console's window shows" test -n "$window"
check "the console's window stands on the screen" on_screen "$window"
read -r -a frame <<<"$window"
if ((${#frame[@]} == 4)); then
  if ((screen_width - 648 >= frame[2] || screen_height - 368 >= frame[3])); then
    check "the console's window stands beside the wall, where the screen has room" apart "$wall" "$window"
  else
    # The frame the scripts allow for: 8 pixels on each side, 40 above.
    check "the wall covers no more of the console than it must ($(covered "$wall" "$window") pixels)" \
      test "$(covered "$wall" "$window")" -le "$(least_covered $((frame[2] + 16)) $((frame[3] + 48)))"
  fi
fi
check "the first run says where it placed the console" grep -q "First run: the console's window stands at" run1.out
./run.sh stop >stop1.out 2>&1 || { cat stop1.out; exit 1; }

# A position stored for the console (the operator's) stays, and the window
# stands there (the frame around it as in the first run).
if [ "$placed" != "none none" ] && ((${#frame[@]} == 4)); then
  read -r -a first <<<"$placed"
  sed -i -e 's/^"Control Window Left"=dword:[0-9a-fA-F]*/"Control Window Left"=dword:00000028/' \
    -e 's/^"Control Window Top"=dword:[0-9a-fA-F]*/"Control Window Top"=dword:0000003c/' "$settings"
  check "the operator's position is stored" test "$(stored_position)" = "40 60"
  ./run.sh "$start" >run2.out 2>&1 || { cat run2.out; exit 1; }
  console=$(pid_of "$(dirname "$(dirname "$(dirname "$settings")")")/console.pid")
  window=$(settled_bounds --pid "$console")
  echo "the console's window at the operator's position: $window"
  check "the operator's position stays stored" test "$(stored_position)" = "40 60"
  check "the console stands at the operator's position" \
    test "${window% * *}" = "$((40 - first[0] + frame[0])) $((60 - first[1] + frame[1]))"
  check "a later run says nothing of a first placement" not grep -q 'First run' run2.out
  ./run.sh stop >stop2.out 2>&1 || { cat stop2.out; exit 1; }
fi
check "nothing runs after the last stop" none_of_ours_now
check "the last stop leaves nothing behind" no_leftovers "$run"

if [ "$failures" -ne 0 ]; then
  for f in run1.out stop1.out run2.out stop2.out "$run/bus.log" "$settings"; do
    [ -f "$f" ] || continue
    echo "--- $f"
    tail -n 40 "$f"
  done
  exit 1
fi
echo "ok: the console's window stands on the $x_screen screen"

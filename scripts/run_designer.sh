#!/usr/bin/env bash
# Starts the design editor VXQDesigner on the demo work directory with the
# settings of the demo run (build/run/config, shared with the console and the
# display client); it opens the demo's score design (Designs/Score.txt, a
# path relative to the work directory).
# Usage: scripts/run_designer.sh [design]
set -euo pipefail
cd "$(dirname "$0")/.."

bin=build/bin/VXQDesigner
run=$PWD/build/run
design=${1:-Designs/Score.txt}
[ -x "$bin" ] || { echo "$bin is not built yet (run ./run.sh designer)." >&2; exit 1; }

. scripts/run_common.sh
if pid=$(pid_running "$run/designer.pid" | head -n1) && [ -n "$pid" ]; then
  echo "VXQDesigner runs already (process $pid, started by ./run.sh); ./run.sh stop designer ends it."
  exit 1
fi

own_settings "$run"
# The editor's work directory: its start folder, the demo's work directory.
work=$XDG_DATA_HOME/Vistrel
demo_files "$work"
# The design is named by its full path, so that the editor opens it also
# when its own work directory was changed since (Edit > Change Workdir).
case $design in
  /*) ;;
  *) design=$work/$design ;;
esac
[ -f "$design" ] || { echo "No design $design" >&2; exit 1; }

messages="shown on the screen"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (\$DISPLAY and \$WAYLAND_DISPLAY are empty): the editor runs offscreen."
  messages="answered with No and written to $run/designer-messages.log"
  export QT_QPA_PLATFORM=offscreen VISTREL_MESSAGE_ANSWER=7 VISTREL_MESSAGE_LOG=$run/designer-messages.log
elif [ -z "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=xcb # through XWayland
fi

# A first run puts the window beside the display window, which stays on top.
placed=$(seed_editor_bounds "$run")
start_program "$run" "$run/designer.pid" "$run/designer.log" "$work" "$PWD/$bin" "$design"
sleep 1
if ! pid_alive "$pid"; then
  echo "VXQDesigner ended at start; see $run/designer.log" >&2
  rm -f "$run/designer.pid"
  session_bus_end "$run" >/dev/null || true
  exit 1
fi
[ -z "$placed" ] || echo "First run: the editor's window stands at ${placed/ /, } (left, top), beside the display window."

cat <<INFO
VXQDesigner runs (process $pid) on the work directory $work
with the design $design. Its messages: $messages.
Program output: $run/designer.log
Settings: $run/config/ZELK-TIMING/Vistrel.reg
A change of mode (./run.sh demo ...) and ./run.sh stop leave it running.
End it with its Exit (Alt+X) or its window's close box, or with:  ./run.sh stop designer
(./run.sh stop all ends it with the rest).
INFO

#!/usr/bin/env bash
# Starts the display client VXQClient on this PC with settings of its own
# (build/run/config) and sends it a few demo display commands over UDP to
# 127.0.0.1. Usage: scripts/run_client.sh [port]
# (a port given is stored in the client's settings, which it listens on;
# without one: the port it stored, at first 24024)
set -euo pipefail
cd "$(dirname "$0")/.."

bin=build/bin/VXQClient
run=$PWD/build/run
port=${1:-}
if [ -n "$port" ]; then
  if ! [[ $port =~ ^[0-9]{1,5}$ ]] || ((10#$port < 1 || 10#$port > 65535)); then
    echo "Usage: scripts/run_client.sh [port]   (a UDP port, 1 to 65535)" >&2
    exit 2
  fi
  port=$((10#$port))
fi
[ -x "$bin" ] || { echo "$bin is not built yet (run ./run.sh)." >&2; exit 1; }

. scripts/run_common.sh
already_running VXQClient "$run/client.pid" || exit 1

mkdir -p "$run/config/ZELK-TIMING" "$run/data/Vistrel" "$run/runtime"
chmod 700 "$run/runtime"
export XDG_CONFIG_HOME=$run/config XDG_DATA_HOME=$run/data XDG_RUNTIME_DIR=$run/runtime
settings=$XDG_CONFIG_HOME/ZELK-TIMING/Vistrel.reg

# First run (the settings, which the editor's first run may have begun,
# hold no key of the client): a high port (no privilege needed), a visible
# window of 640 x 360 at 0, 0 and the control panel below it, where it lies
# neither under the display window (which stays on top) nor under the
# console (beside the display window). Later runs keep what the client
# stored; a port given replaces the stored one, as the client reads its port
# there (and stores it again when it closes).
client_key='Software\ZELK-TIMING\Vistrel\Client\Settings'
if ! settings_utf16 "$settings" && ! grep -qaiF "[HKEY_CURRENT_USER\\$client_key]" "$settings" 2>/dev/null; then
  port=${port:-24024}
  {
    printf '[HKEY_CURRENT_USER\\%s]\r\n' "$client_key"
    printf '"UDP Port"=dword:%08x\r\n' "$port"
    printf '"Client Window Left"=dword:00000000\r\n"Client Window Top"=dword:00000000\r\n'
    printf '"Client Window Width"=dword:%08x\r\n"Client Window Height"=dword:%08x\r\n' 640 360
    printf '"Control Window Left"=dword:%08x\r\n"Control Window Top"=dword:%08x\r\n\r\n' 0 400
  } | settings_append "$settings"
elif [ -n "$port" ]; then
  if settings_utf16 "$settings" ||
    ! settings_set_dword "$settings" "$client_key" "UDP Port" "$port"; then
    echo "The port $port cannot be written to $settings; set it on the client's control panel." >&2
    exit 1
  fi
else
  port=$(client_port "$run")
fi

messages="shown on the screen"
panel="The control panel starts minimised: a right click on the display window opens the
popup menu, whose \"Restore Control\" brings the panel back."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (\$DISPLAY and \$WAYLAND_DISPLAY are empty): the client runs offscreen,"
  echo "nothing is shown on a screen."
  messages="answered with Ok and written to $run/messages.log"
  panel="The control panel and the display window exist only offscreen."
  export QT_QPA_PLATFORM=offscreen VISTREL_MESSAGE_ANSWER=1 VISTREL_MESSAGE_LOG=$run/messages.log
elif [ -z "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=xcb # through XWayland
fi

# Without a stored "Work Directory" the client works in the folder it starts
# in: the consoles' work directory, where their designs are, so the relative
# file names of their commands name the same files.
start_program "$run" "$run/client.pid" "$run/client.log" "$run/data/Vistrel" "$PWD/$bin"

# Wait until it has bound the port.
bound=no
for _ in $(seq 1 100); do
  [ "$(listening_port "$pid" || true)" = "$port" ] && { bound=yes; break; }
  pid_alive "$pid" || { echo "VXQClient ended at start; see $run/client.log" >&2; exit 1; }
  sleep 0.1
done
if [ "$bound" = no ]; then
  echo "VXQClient runs (process $pid) but does not listen on UDP port $port." >&2
  echo "Its messages: $messages. End it with ./run.sh stop." >&2
  exit 1
fi

send() { printf '%s' "$1" >"/dev/udp/127.0.0.1/$port"; }
send 'Client Color 0'
send 'Label 0 FontName Arial'
send 'Label 0 FontSize 36'
send 'Label 0 FontColor 65535'
send 'Label 0 X 20'
send 'Label 0 Y 20'
send 'Label 0 Text Vistrel Client'
send 'Label 0 Transparent 1'
send 'Label 0 Visible 1'
send 'Label 1 FontSize 72'
send 'Label 1 FontColor 16777215'
send 'Label 1 X 20'
send 'Label 1 Y 120'
send "Label 1 Text $(date +%H:%M:%S)"
send 'Label 1 Transparent 1'
send 'Label 1 Visible 1'
send 'Shape 0 X 10'
send 'Shape 0 Y 110'
send 'Shape 0 Width 420'
send 'Shape 0 Height 130'
send 'Shape 0 BStyle 1'
send 'Shape 0 PColor 65280'
send 'Shape 0 PWidth 3'
send 'Shape 0 Visible 1'

cat <<INFO
VXQClient runs (process $pid) and listens for display commands on UDP port $port
(all local IPv4 addresses; send to 127.0.0.1:$port).
Its messages (errors such as a port it cannot bind): $messages.
Program output: $run/client.log
Settings: $settings
$panel
Send display commands, one per datagram, for example:
  printf 'Label 1 Text 12:34' > /dev/udp/127.0.0.1/$port
  printf 'Client Brightness 128' > /dev/udp/127.0.0.1/$port
End it with ./run.sh stop (which ends what ./run.sh started), or:
  printf 'Application Exit' > /dev/udp/127.0.0.1/$port
INFO

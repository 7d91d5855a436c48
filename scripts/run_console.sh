#!/usr/bin/env bash
# Starts the console VXQMultisport on this PC with the settings of the demo
# run (build/run/config, shared with scripts/run_client.sh) so that it drives
# a display client on 127.0.0.1: the demo project (scripts/demo) goes into
# the work directory and cycles through a clock, a score and a date.
# Usage: scripts/run_console.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bin=build/bin/VXQMultisport
run=$PWD/build/run
[ -x "$bin" ] || { echo "$bin is not built yet (run ./run.sh)." >&2; exit 1; }

. scripts/run_common.sh
# shellcheck disable=SC2046
already_running VXQMultisport $(console_pid_files "$run") || exit 1

own_settings "$run"
settings=$XDG_CONFIG_HOME/ZELK-TIMING/Vistrel.reg
# Both programs use the same default work directory.
work=$XDG_DATA_HOME/Vistrel
demo_files "$work"

# The display client's port (run_client.sh's default, or what it stored).
port=$(client_port "$run")

# First run of the console (its settings file, which the client and the
# editor share, has no Hosts key of the console's yet): a high port for the
# network-display input and that input mode, which needs no serial port; the
# demo project in slot F1, remembered; the Manual Control tab shown; the
# client window's geometry that the console sends at start: the client's
# own. The console's window goes beside it (seed_console_bounds).
if ! settings_utf16 "$settings" && ! grep -qa 'Varudaruro\\Hosts\]' "$settings" 2>/dev/null; then
  {
    printf '[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Hosts]\r\n'
    printf '"Display DLL Port"=dword:%08x\r\n\r\n' 24026
    printf '[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Settings]\r\n'
    printf '"Display Mode"=dword:00000004\r\n"Remember Last Project"=dword:00000001\r\n'
    printf '"Last Project"=dword:00000001\r\n"Show manual control"=dword:00000001\r\n'
    printf '"Client Left"=dword:00000000\r\n"Client Top"=dword:00000000\r\n'
    printf '"Client Width"=dword:%08x\r\n"Client Height"=dword:%08x\r\n\r\n' 640 360
    printf '[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Files]\r\n'
    printf '"Project File Name 1"="Demo.dcp"\r\n\r\n'
  } | settings_append "$settings" || {
    echo "The console's first settings cannot be written to $settings." >&2
    exit 1
  }
fi
# Every start: display commands to the client, on 127.0.0.1 at its port.
console_destination "$settings" "$port" || exit 1

placed=$(seed_console_bounds "$settings" "$run")

. scripts/console_display.sh
console_display "$run"

start_program "$run" "$run/console.pid" "$run/console.log" "$work" "$PWD/$bin"
sleep 1
if ! pid_alive "$pid"; then
  console_ended_at_start "$run"
  exit 1
fi
console_placed "$placed"

cat <<INFO
VXQMultisport runs (process $pid) and sends its display commands to 127.0.0.1, UDP port $port
(the display client's); it shows the demo project of $work (slot F1):
a clock, a score and a date, one after the other.
Its messages: $messages.
Program output: $run/console.log
Settings: $settings
$closing
End what ./run.sh started with:  ./run.sh stop
INFO

# Sourced by the run scripts. The pid files under build/run/ name the
# processes these scripts started, each with its start time, so that a pid
# the system has since given to another process, or another user's process,
# is never signalled or named.

# The user's runtime folder, before own_settings gives the programs one of
# their own: the user's session bus may be there (session_bus).
user_runtime_dir=${XDG_RUNTIME_DIR:-}

# The start time of a process (clock ticks after boot); fails when none runs.
pid_start() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  # The fields after the command name, which may hold blanks: the first is
  # field 3, so the start time (field 22) is the 20th.
  stat=${stat##*) }
  # shellcheck disable=SC2086
  set -- $stat
  echo "${20}"
}

# pid_write FILE PID...: records the processes just started.
pid_write() {
  local file=$1 pid
  shift
  : >"$file"
  for pid; do
    echo "$pid $(pid_start "$pid" || true)" >>"$file"
  done
}

# A process runs: it exists and has not ended yet (an ended one stays as a
# zombie until its parent collects it, which on a desktop may take a while).
pid_alive() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ] && [ "${stat%% *}" != X ]
}

# pid_running FILE: the processes of FILE that still run: the same processes
# (same start time) of this user, not ended.
pid_running() {
  local pid start
  [ -f "$1" ] || return 0
  while read -r pid start; do
    [ -n "$pid" ] && [ -n "$start" ] || continue
    [ "$(pid_start "$pid" || true)" = "$start" ] || continue
    [ "$(stat -c %u "/proc/$pid" 2>/dev/null)" = "$(id -u)" ] || continue
    pid_alive "$pid" || continue
    echo "$pid"
  done <"$1"
}

# The count of ids on the "NSpid:" line of a process's status: the depth of
# its process namespace below the one of /proc (0 when unknown).
namespace_depth() {
  local key rest
  while read -r key rest; do
    [ "$key" = NSpid: ] || continue
    # shellcheck disable=SC2086
    set -- $rest
    echo $#
    return 0
  done 2>/dev/null <"/proc/$1/status" || true
  echo 0
}

# same_namespace PID: the process lives in this shell's process namespace
# (/proc also lists those of containers and of private test runs, which are
# none of this user's running programs). Where its namespace link cannot be
# read, the depth of the namespaces decides.
same_namespace() {
  local own other own_depth other_depth
  own=$(readlink "/proc/$BASHPID/ns/pid" 2>/dev/null || true)
  other=$(readlink "/proc/$1/ns/pid" 2>/dev/null || true)
  if [ -n "$own" ] && [ -n "$other" ]; then
    [ "$own" = "$other" ]
    return
  fi
  own_depth=$(namespace_depth "$BASHPID")
  other_depth=$(namespace_depth "$1")
  [ "$own_depth" = 0 ] || [ "$other_depth" = 0 ] || [ "$own_depth" = "$other_depth" ]
}

# own_processes NAME: the running processes (not zombies) of this user
# (real user) in this process namespace whose program has that name.
own_processes() {
  local name=$1 dir stat comm key uid rest user
  user=$(id -ru)
  for dir in /proc/[0-9]*; do
    read -r stat 2>/dev/null <"$dir/stat" || continue
    # The name stands between the first "(" and the last ")".
    comm=${stat#*(}
    comm=${comm%)*}
    [ "$comm" = "$name" ] || continue
    pid_alive "${dir#/proc/}" || continue
    uid=
    while read -r key uid rest; do
      [ "$key" = Uid: ] && break
      uid=
    done 2>/dev/null <"$dir/status" || true
    [ "$uid" = "$user" ] || continue
    same_namespace "${dir#/proc/}" || continue
    echo "${dir#/proc/}"
  done
}

# pid_wait_end SECONDS PID...: waits until the processes have ended; fails
# when one still runs after SECONDS.
pid_wait_end() {
  local tenths=$(($1 * 10)) pid
  shift
  for ((; tenths > 0; tenths--)); do
    for pid; do
      pid_alive "$pid" && break
      pid=
    done
    [ -z "$pid" ] && return 0
    sleep 0.1
  done
  return 1
}

# console_ended_at_start DIR: the console started in DIR has ended at once:
# says so, and its pid file goes with it.
console_ended_at_start() {
  echo "VXQMultisport ended at start; see $1/console.log" >&2
  rm -f "$1/console.pid"
}

# The UDP port a running process listens on (from its sockets).
listening_port() {
  local inode local_address
  for inode in $(ls -l "/proc/$1/fd" 2>/dev/null | sed -n 's/.*socket:\[\([0-9]*\)\].*/\1/p'); do
    local_address=$(awk -v inode="$inode" '$10 == inode { print $2 }' /proc/net/udp)
    if [ -n "$local_address" ]; then
      echo $((16#${local_address##*:}))
      return 0
    fi
  done
  return 1
}

# The consoles these scripts may have started: the demo's, the game's and
# the swimming heat's and the Bosch, Master and ZRQ feeds'.
console_pid_files() {
  echo "$1/console.pid" "$1/game/console.pid" "$1/swim/console.pid" "$1/bosch/console.pid" \
    "$1/master/console.pid" "$1/zrq/console.pid"
}

# already_running NAME PIDFILES...: fails with advice when a process of that
# executable name runs for this user in this process namespace: one these
# scripts started (its pid file is among PIDFILES) or another one of the
# user's own. Ended processes that nobody has collected yet do not count.
already_running() {
  local name=$1 file pid
  shift
  for file; do
    pid=$(pid_running "$file" | head -n1)
    if [ -n "$pid" ]; then
      echo "$name runs already (process $pid, started by ./run.sh); only one may run."
      echo "Stop what ./run.sh started with:  ./run.sh stop"
      return 1
    fi
  done
  pid=$(own_processes "$name" | head -n1 || true)
  if [ -n "$pid" ]; then
    echo "Your $name runs already (process $pid, not started by ./run.sh); only one may run."
    echo "Close it first (its window, or its Exit)."
    return 1
  fi
}

# tone_wav HZ FILE: writes a sine tone of HZ as a WAV file (16-bit mono,
# 44,100 Hz, half a second: a whole number of periods for every frequency
# in steps of 2 Hz, so that it loops without a click).
tone_wav() {
  local bytes
  bytes=$(awk -v hz="$1" 'BEGIN {
    rate = 44100; n = rate / 2
    le(1179011410, 4); le(36 + 2 * n, 4); le(1163280727, 4)   # "RIFF" size "WAVE"
    le(544501094, 4); le(16, 4); le(1, 2); le(1, 2)            # "fmt " PCM mono
    le(rate, 4); le(2 * rate, 4); le(2, 2); le(16, 2)
    le(1635017060, 4); le(2 * n, 4)                             # "data"
    for (i = 0; i < n; i++) {
      v = int(12000 * sin(2 * 3.14159265358979 * hz * i / rate))
      le(v < 0 ? v + 65536 : v, 2)
    }
  }
  function le(v, count,   k) {
    for (k = 0; k < count; k++) { printf "\\x%02x", v % 256; v = int(v / 256) }
  }')
  printf '%b' "$bytes" >"$2.tmp.$$" && mv "$2.tmp.$$" "$2"
}

# demo_files WORK: the demo's projects and designs, and the horns' sound
# files the console reads by their default names, go into the work
# directory when it lacks them; what the operator changed there stays.
demo_files() {
  mkdir -p "$1"
  cp -rn scripts/demo/. "$1/"
  [ -f "$1/440Hz.wav" ] || tone_wav 440 "$1/440Hz.wav"
  [ -f "$1/660Hz.wav" ] || tone_wav 660 "$1/660Hz.wav"
}

# client_port RUN: the display client's port: run_client.sh's default, or
# what the client stored in its settings under RUN/config.
client_port() {
  local port=24024 stored settings=$1/config/ZELK-TIMING/Vistrel.reg
  if [ -f "$settings" ]; then
    stored=$(grep -a -A20 'Vistrel\\Client\\Settings\]' "$settings" |
      grep -a -o '"UDP Port"=dword:[0-9a-fA-F]*' | head -n1 | cut -d: -f2 || true)
    [ -n "$stored" ] && port=$((16#$stored))
  fi
  echo "$port"
}

# own_settings DIR: a program started from here keeps its settings, data
# and runtime files under DIR.
own_settings() {
  mkdir -p "$1/config/ZELK-TIMING" "$1/data" "$1/runtime"
  chmod 700 "$1/runtime"
  export XDG_CONFIG_HOME=$1/config XDG_DATA_HOME=$1/data XDG_RUNTIME_DIR=$1/runtime
}

# seed_console CLIENT_PORT PROJECT WORK SETTINGS-LINES...: the settings of a
# console's first run, on standard output: display commands to 127.0.0.1 at
# the client's port, the network-display input on a high port (the installed
# default 26 needs privilege), the project in slot F1, activated at start,
# the work directory, and the client window's geometry that the console
# sends at start (the client's own) with the console's window right of it;
# the lines given go to its Settings key.
seed_console() {
  local port=$1 project=$2 work=$3 line
  shift 3
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Hosts]\r\n'
  printf '"Send local only"=dword:00000001\r\n"Local IP"="127.0.0.1"\r\n'
  printf '"Remote Port"=dword:%08x\r\n"Display DLL Port"=dword:%08x\r\n\r\n' "$port" 24026
  printf '[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Settings]\r\n'
  for line; do printf '%s\r\n' "$line"; done
  printf '"Remember Last Project"=dword:00000001\r\n"Last Project"=dword:00000001\r\n'
  printf '"Client Left"=dword:00000000\r\n"Client Top"=dword:00000000\r\n'
  printf '"Client Width"=dword:%08x\r\n"Client Height"=dword:%08x\r\n' 640 360
  printf '"Control Window Left"=dword:%08x\r\n"Control Window Top"=dword:%08x\r\n\r\n' 680 40
  printf '[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Files]\r\n'
  printf '"Project File Name 1"="%s"\r\n"Work Directory"="%s/"\r\n\r\n' "$project" "$work"
}

# session_bus RUN: the programs started from here talk to a D-Bus session
# bus: the desktop's (DBUS_SESSION_BUS_ADDRESS, or the user's bus in the
# runtime folder that own_settings replaces for the programs), else one
# these scripts start (scripts/session_bus.conf) and keep in RUN/bus.pid,
# its address in RUN/bus.address. Without a bus, Qt's D-Bus library would
# start one itself through dbus-launch ("autolaunch"): a dbus-launch and a
# dbus-daemon that outlive the programs and that no stop knows of. The
# scripts' bus ends with the last program they started (session_bus_end).
session_bus() {
  local run=$1 pid address output
  [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || return 0
  # The user's bus (systemd's): a socket of this user in the runtime folder;
  # only a path that needs no escaping in a bus address is taken.
  if [ -n "$user_runtime_dir" ] && [ -S "$user_runtime_dir/bus" ] && [ -O "$user_runtime_dir/bus" ] &&
    [[ $user_runtime_dir =~ ^[-0-9A-Za-z_/.]+$ ]]; then
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$user_runtime_dir/bus
    return 0
  fi
  # The bus an earlier start of these scripts left running.
  pid=$(pid_running "$run/bus.pid" | head -n1)
  address=$(head -n1 "$run/bus.address" 2>/dev/null || true)
  if [ -n "$pid" ] && [ -n "$address" ]; then
    export DBUS_SESSION_BUS_ADDRESS=$address
    return 0
  fi
  if ! command -v dbus-daemon >/dev/null; then
    echo "dbus-daemon is not installed (scripts/install-deps.sh installs it): the programs run without a session bus." >&2
    return 0
  fi
  mkdir -p "$run"
  # It forks into the background once it listens, and prints its address
  # and its process id.
  if ! output=$(timeout 10 dbus-daemon --config-file="$PWD/scripts/session_bus.conf" --fork \
    --print-address=1 --print-pid=1 </dev/null 2>"$run/bus.log"); then
    echo "The session bus (dbus-daemon) did not start; see $run/bus.log" >&2
    return 0
  fi
  address=$(sed -n 1p <<<"$output")
  pid=$(sed -n 2p <<<"$output")
  if [ -z "$address" ] || ! [[ $pid =~ ^[0-9]+$ ]]; then
    echo "The session bus (dbus-daemon) did not say its address; see $run/bus.log" >&2
    return 0
  fi
  pid_write "$run/bus.pid" "$pid"
  printf '%s\n' "$address" >"$run/bus.address"
  export DBUS_SESSION_BUS_ADDRESS=$address
}

# session_bus_end RUN: the bus these scripts started ends once none of the
# programs they started runs (a console, a simulator, the client or the
# editor); a desktop's bus is never touched. Fails when it still runs.
session_bus_end() {
  local run=$1 file pid
  [ -f "$run/bus.pid" ] || return 0
  for file in $(console_pid_files "$run") "$run"/*/simulator.pid "$run/client.pid" "$run/designer.pid"; do
    [ -z "$(pid_running "$file")" ] || return 0
  done
  pid=$(pid_running "$run/bus.pid")
  if [ -n "$pid" ]; then
    kill -TERM "$pid" 2>/dev/null || true
    if ! pid_wait_end 5 "$pid"; then
      echo "The session bus (dbus-daemon, process $pid) still runs." >&2
      return 1
    fi
    echo "The session bus (dbus-daemon, process $pid) has ended."
  fi
  rm -f "$run/bus.pid" "$run/bus.address"
}

# reg_value FILE KEY NAME: the text after "NAME"= in the section
# [HKEY_CURRENT_USER\KEY] of a settings file (its last one, as the programs
# read it; letter case ignored); nothing when it holds none.
reg_value() {
  [ -f "$1" ] || return 0
  REG_SECTION="[hkey_current_user\\$2]" REG_NAME="\"$3\"=" awk '
    BEGIN { section = tolower(ENVIRON["REG_SECTION"]); name = tolower(ENVIRON["REG_NAME"]) }
    { sub(/\r$/, ""); line = tolower($0) }
    /^\[/ { inside = line == section; next }
    inside && index(line, name) == 1 { value = substr($0, length(name) + 1) }
    END { if (value != "") print value }' "$1"
}

# reg_dword FILE KEY NAME DEFAULT: a dword value as a signed number, or
# DEFAULT when the file holds none.
reg_dword() {
  local value
  value=$(reg_value "$1" "$2" "$3")
  value=${value#[dD][wW][oO][rR][dD]:}
  if [[ $value =~ ^[0-9a-fA-F]{1,8}$ ]]; then
    value=$((16#$value))
    ((value < 2147483648)) || value=$((value - 4294967296))
    echo "$value"
  else
    echo "$4"
  fi
}

# settings_append FILE: standard input goes to the end of the settings file
# the way the programs write it: under their lock, the file replaced whole
# (a temporary file named as theirs, renamed over it), so that a program
# that writes meanwhile loses nothing and readers never see half of it.
settings_append() {
  local file=$1 target temp
  mkdir -p "$(dirname "$file")"
  target=$(readlink -f "$file")
  temp=$target.$$-1.tmp
  (
    flock -w 10 9 || exit 1
    {
      if [ -f "$target" ]; then cat "$target"; else printf 'Windows Registry Editor Version 5.00\r\n'; fi
      printf '\r\n'
      cat
    } >"$temp" && mv "$temp" "$target"
  ) 9>>"$file.lock" || {
    rm -f "$temp"
    return 1
  }
}

# screen_size: WIDTHxHEIGHT of the X screen ($DISPLAY) when a tool tells
# it (xdpyinfo, xrandr); nothing otherwise.
screen_size() {
  [ -n "${DISPLAY:-}" ] || return 0
  if command -v xdpyinfo >/dev/null; then
    timeout 5 xdpyinfo 2>/dev/null | sed -n 's/^ *dimensions: *\([0-9]*x[0-9]*\) pixels.*/\1/p' | head -n1
  elif command -v xrandr >/dev/null; then
    timeout 5 xrandr --current 2>/dev/null | sed -n 's/.* current \([0-9]*\) x \([0-9]*\),.*/\1x\2/p' | head -n1
  fi
}

# beside_wall LEFT TOP WIDTH HEIGHT [SCREEN]: "LEFT TOP" of a window that
# stands beside the display window (the wall, always on top) of these
# bounds, 8 pixels off it: right of it, or below it where the screen
# (WIDTHxHEIGHT, when known) shows more of it there. The window is taken to
# show a design of the wall's size: that size with a frame and a menu bar
# around it (16 pixels wider, 70 higher). Nothing where the window at its
# own first place, the screen's top left corner, is clear of the wall (a
# wall on a screen of its own), or where the screen has no room on either
# side.
beside_wall() {
  local left=$1 top=$2 width=$3 height=$4 screen=${5:-} right below shown_right shown_below
  if ((left >= width + 16 || top >= height + 70 || left + width <= 0 || top + height <= 0)); then
    return 0
  fi
  if [[ $screen =~ ^([0-9]+)x([0-9]+)$ ]]; then
    right=$((BASH_REMATCH[1] - left - width - 8))
    below=$((BASH_REMATCH[2] - top - height - 8))
    ((right >= 100 || below >= 100)) || return 0
    # The share of the window's width or height (in thousandths) that the
    # screen shows on each side.
    shown_right=$((right * 1000 / (width + 16)))
    shown_below=$((below * 1000 / (height + 70)))
    ((shown_right < 1000)) || shown_right=1000
    ((shown_below < 1000)) || shown_below=1000
    if ((shown_below > shown_right)); then
      echo "$left $((top + height + 8))"
      return 0
    fi
  fi
  echo "$((left + width + 8)) $top"
}

# seed_editor_bounds RUN: on the editor's first run (its settings under
# RUN/config hold no window position) its window is placed beside the
# display client's window (where the client stored it, or where
# run_client.sh puts it first), which stays on top of every other window:
# else the editor would open under it, its menus out of reach. Bounds the
# editor or the operator stored stay. Prints where it placed the window.
seed_editor_bounds() {
  local settings=$1/config/ZELK-TIMING/Vistrel.reg editor='Software\ZELK-TIMING\Vistrel\Designer\Settings'
  local client='Software\ZELK-TIMING\Vistrel\Client\Settings' place
  # A file of UTF-16 text (which the programs read too) is left alone.
  case $([ -f "$settings" ] && head -c2 "$settings" | od -An -tx1 | tr -d ' \n') in
    fffe | feff) return 0 ;;
  esac
  [ -z "$(reg_value "$settings" "$editor" "Window Left")" ] || return 0
  [ -z "$(reg_value "$settings" "$editor" "Window Top")" ] || return 0
  place=$(beside_wall "$(reg_dword "$settings" "$client" "Client Window Left" 0)" \
    "$(reg_dword "$settings" "$client" "Client Window Top" 0)" \
    "$(reg_dword "$settings" "$client" "Client Window Width" 640)" \
    "$(reg_dword "$settings" "$client" "Client Window Height" 360)" "$(screen_size)")
  [ -n "$place" ] || return 0
  # shellcheck disable=SC2086
  set -- $place
  {
    printf '[HKEY_CURRENT_USER\\%s]\r\n' "$editor"
    printf '"Window Left"=dword:%08x\r\n"Window Top"=dword:%08x\r\n\r\n' $(($1 & 0xffffffff)) $(($2 & 0xffffffff))
  } | settings_append "$settings" || return 0
  echo "$1 $2"
}

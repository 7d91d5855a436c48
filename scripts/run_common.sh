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

# pid_runs PID START: the process PID runs, is the one that started at START
# and is this user's. Reads /proc alone, starting no process, as the bus's
# watcher asks it every few seconds.
pid_runs() {
  local pid=$1 start=$2 stat key rest
  read -r stat 2>/dev/null <"/proc/$pid/stat" || return 1
  stat=${stat##*) }
  # shellcheck disable=SC2086
  set -- $stat
  [ "$1" != Z ] && [ "$1" != X ] && [ "${20:-}" = "$start" ] || return 1
  # The effective user id, the second of the "Uid:" line.
  while read -r key rest; do
    [ "$key" = Uid: ] && break
    rest=
  done 2>/dev/null <"/proc/$pid/status" || return 1
  # shellcheck disable=SC2086
  set -- $rest
  [ "${2:-}" = "$EUID" ]
}

# pid_running FILE: the processes of FILE that still run: the same processes
# (same start time) of this user, not ended.
pid_running() {
  local pid start
  [ -f "$1" ] || return 0
  while read -r pid start; do
    [ -n "$pid" ] && [ -n "$start" ] || continue
    pid_runs "$pid" "$start" && echo "$pid"
  done <"$1"
  return 0
}

# pid_file_runs FILE: a process of FILE still runs (pid_running, without
# starting a process).
pid_file_runs() {
  local pid start
  [ -f "$1" ] || return 1
  while read -r pid start; do
    [ -n "$pid" ] && [ -n "$start" ] || continue
    pid_runs "$pid" "$start" && return 0
  done <"$1"
  return 1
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

# seed_console PROJECT WORK SETTINGS-LINES...: the settings of a console's
# first run, on standard output: the network-display input on a high port
# (the installed default 26 needs privilege), the project in slot F1,
# activated at start, the work directory, and the client window's geometry
# that the console sends at start (the client's own; the console's window
# goes beside it, seed_console_bounds); the lines given go to its Settings
# key. Where it sends its display commands is set at every start
# (console_destination).
seed_console() {
  local project=$1 work=$2 line
  shift 2
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Hosts]\r\n'
  printf '"Display DLL Port"=dword:%08x\r\n\r\n' 24026
  printf '[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Settings]\r\n'
  for line; do printf '%s\r\n' "$line"; done
  printf '"Remember Last Project"=dword:00000001\r\n"Last Project"=dword:00000001\r\n'
  printf '"Client Left"=dword:00000000\r\n"Client Top"=dword:00000000\r\n'
  printf '"Client Width"=dword:%08x\r\n"Client Height"=dword:%08x\r\n\r\n' 640 360
  printf '[HKEY_CURRENT_USER\\Software\\ZELK-TIMING\\Vistrel\\Varudaruro\\Files]\r\n'
  printf '"Project File Name 1"="%s"\r\n"Work Directory"="%s/"\r\n\r\n' "$project" "$work"
}

# The folders of the live feeds and of the swimming heat under build/run: a
# simulator plays to the console there.
feed_names=(game swim bosch master zrq)

# program_pid_files RUN: the pid files of the programs these scripts start
# (the consoles, the simulators, the display client and the editor) go to
# the array pid_files.
program_pid_files() {
  local name
  pid_files=("$1/console.pid" "$1/client.pid" "$1/designer.pid")
  for name in "${feed_names[@]}"; do
    pid_files+=("$1/$name/console.pid" "$1/$name/simulator.pid")
  done
}

# programs_running RUN: one of the programs these scripts started runs
# (looked at without starting a process).
programs_running() {
  local file
  program_pid_files "$1"
  for file in "${pid_files[@]}"; do
    pid_file_runs "$file" && return 0
  done
  return 1
}

# simulator_end DIR NAME: the simulator of DIR (its line in simulator.pid
# first, then its feeder's) ends, and with it the simulator's input and the
# mark of the console's start. Fails, saying so, when it still runs.
simulator_end() {
  local dir=$1 name=$2 pids simulator feeder
  rm -f "$dir/console.started"
  [ -f "$dir/simulator.pid" ] || { rm -f "$dir/simulator.in"; return 0; }
  pids=$(pid_running "$dir/simulator.pid")
  simulator=$(sed -n '1s/ .*//p' "$dir/simulator.pid")
  feeder=$(sed -n '2s/ .*//p' "$dir/simulator.pid")
  # The feeder holds the simulator's input open; the simulator ends at the
  # end of its input, or during a match (when it reads no input) on SIGTERM.
  if [ -n "$feeder" ] && grep -qx "$feeder" <<<"$pids"; then
    kill -TERM "$feeder" 2>/dev/null || true
  fi
  if [ -n "$simulator" ] && grep -qx "$simulator" <<<"$pids"; then
    kill -TERM "$simulator" 2>/dev/null || true
    pid_wait_end 3 "$simulator" || { echo "$name (process $simulator) still runs." >&2; return 1; }
    echo "$name (process $simulator) has ended."
  fi
  rm -f "$dir/simulator.pid" "$dir/simulator.in"
}

# The lock of the session bus these scripts start, on descriptor 8: taken
# from the look for a bus until the pid file names the program started with
# it, while a simulator is started and its pid file written, and by
# whatever ends the bus and removes the pid files, so that two starts at
# once start one bus and none ends it (or takes a pid file) under a program
# that is starting. The lock is the folder RUN itself, so no lock file
# stays. Every process started while it is held closes descriptor 8
# (8<&-), or it would hold the lock while it runs.
bus_lock() {
  mkdir -p "$1"
  exec 8<"$1"
  flock -w 60 8 || echo "The lock of the session bus ($1) is still held after a minute; going on without it." >&2
}
bus_unlock() { exec 8<&-; }

# session_bus RUN: the programs started from here talk to a D-Bus session
# bus: the desktop's (DBUS_SESSION_BUS_ADDRESS, or the user's bus in the
# runtime folder that own_settings replaces for the programs), else one
# these scripts start (scripts/session_bus.conf) and keep in RUN/bus.pid,
# its address in RUN/bus.address. Without a bus, Qt's D-Bus library would
# start one itself through dbus-launch ("autolaunch"): a dbus-launch and a
# dbus-daemon that outlive the programs and that no stop knows of. The
# scripts' bus ends with the last program they started: its watcher
# (scripts/bus_watch.sh, RUN/bus_watch.pid) ends it when they have all
# ended, and a stop ends it with them (session_bus_end). For the scripts'
# bus it leaves the bus's lock held (bus_lock): start_program gives it up.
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
  bus_lock "$run"
  # The bus an earlier start of these scripts left running.
  pid=$(pid_running "$run/bus.pid" | head -n1)
  address=$(head -n1 "$run/bus.address" 2>/dev/null || true)
  if [ -n "$pid" ] && [ -n "$address" ]; then
    export DBUS_SESSION_BUS_ADDRESS=$address
    bus_watch_start "$run"
    return 0
  fi
  if ! command -v dbus-daemon >/dev/null; then
    echo "dbus-daemon is not installed (scripts/install-deps.sh installs it): the programs run without a session bus." >&2
    return 0
  fi
  # It forks into the background once it listens, and prints its address
  # and its process id.
  if ! output=$(timeout 10 dbus-daemon --config-file="$PWD/scripts/session_bus.conf" --fork \
    --print-address=1 --print-pid=1 </dev/null 2>"$run/bus.log" 8<&-); then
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
  bus_watch_start "$run"
}

# bus_watch_start RUN: the watcher of the scripts' bus, unless it runs.
bus_watch_start() {
  pid_file_runs "$1/bus_watch.pid" && return 0
  "$PWD/scripts/bus_watch.sh" "$1" </dev/null >>"$1/bus.log" 2>&1 8<&- &
  pid_write "$1/bus_watch.pid" "$!"
}

# start_program RUN PIDFILE LOG DIR PROGRAM [ARGS...]: starts PROGRAM in
# DIR with the session bus (session_bus), its output to LOG, and records it
# in PIDFILE; sets pid. The bus's lock is given up once the pid file names
# the program.
start_program() {
  local run=$1 file=$2 log=$3 dir=$4
  shift 4
  session_bus "$run"
  (cd "$dir" && exec "$@") >"$log" 2>&1 8<&- &
  pid=$!
  pid_write "$file" "$pid"
  bus_unlock
}

# bus_end RUN: with the bus's lock held, once none of the programs these
# scripts started runs: the scripts' bus ends and its files go. Fails when
# it still runs.
bus_end() {
  local run=$1 pid
  pid=$(pid_running "$run/bus.pid")
  if [ -n "$pid" ]; then
    kill -TERM "$pid" 2>/dev/null || true
    if ! pid_wait_end 5 "$pid"; then
      echo "The session bus (dbus-daemon, process $pid) still runs." >&2
      return 1
    fi
    echo "The session bus (dbus-daemon, process $pid) has ended."
    bus_ended_pid=$pid
  fi
  rm -f "$run/bus.pid" "$run/bus.address"
}

# session_bus_end RUN: the bus these scripts started ends once none of the
# programs they started runs (a console, a simulator, the client or the
# editor), and its watcher with it; a desktop's bus is never touched. Fails
# when it still runs.
# The lock is taken even when no pid file names a bus or a watcher: a
# watcher that is ending the bus itself removes its files before it exits,
# and holds the lock until it has, so that a stop returns only once it is
# gone.
session_bus_end() {
  local run=$1 pid status=0
  [ -d "$run" ] || return 0
  bus_lock "$run"
  if ! programs_running "$run"; then
    pid=$(pid_running "$run/bus_watch.pid")
    if [ -n "$pid" ]; then
      kill -TERM "$pid" 2>/dev/null || true
      pid_wait_end 5 "$pid" || { echo "The session bus's watcher (process $pid) still runs." >&2; status=1; }
    fi
    [ "$status" = 1 ] || rm -f "$run/bus_watch.pid"
    bus_end "$run" || status=1
  fi
  bus_unlock
  return "$status"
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

# settings_rewrite FILE COMMAND...: the settings file replaced by what
# COMMAND (given the file's path, or none where there is no file yet)
# writes, the way the programs write it: under their lock, the file
# replaced whole (a temporary file named as theirs, renamed over it), so
# that a program that writes meanwhile loses nothing and readers never see
# half of it.
settings_rewrite() {
  local file=$1 target temp
  shift
  mkdir -p "$(dirname "$file")"
  target=$(readlink -f "$file")
  temp=$target.$$-1.tmp
  (
    flock -w 10 9 || exit 1
    if [ -f "$target" ]; then "$@" "$target"; else "$@" ""; fi >"$temp" && mv "$temp" "$target"
  ) 9>>"$file.lock" || {
    rm -f "$temp"
    return 1
  }
}

# settings_append FILE: standard input goes to the end of the settings file
# (settings_rewrite).
settings_append() { settings_rewrite "$1" settings_with_input; }
settings_with_input() {
  if [ -n "$1" ]; then cat "$1"; else printf 'Windows Registry Editor Version 5.00\r\n'; fi
  printf '\r\n'
  cat
}

# settings_set FILE KEY LINE...: the values of the value lines LINE
# ('"NAME"=dword:...' or '"NAME"="text"') under [HKEY_CURRENT_USER\KEY] of a
# settings file: a value's lines are replaced where it has them (letter case
# ignored, as the programs read it); a value it lacks goes after the last
# line of the key's last section, or with the key to the file's end where it
# has none (settings_rewrite).
settings_set() {
  local file=$1 key=$2
  shift 2
  REG_SECTION="[HKEY_CURRENT_USER\\$key]" REG_LINES=$(printf '%s\n' "$@") \
    settings_rewrite "$file" settings_with_values
}
# settings_set_dword FILE KEY NAME VALUE: the dword value NAME (settings_set).
settings_set_dword() {
  settings_set "$1" "$2" "$(printf '"%s"=dword:%08x' "$3" $(($4 & 0xffffffff)))"
}
settings_with_values() {
  [ -n "$1" ] || printf 'Windows Registry Editor Version 5.00\r\n'
  # Read twice: first for the last line of the key's last section that is
  # not blank, where the values it lacks go.
  awk '
    BEGIN {
      section = tolower(ENVIRON["REG_SECTION"])
      count = split(ENVIRON["REG_LINES"], lines, "\n")
      for (i = 1; i <= count; i++) names[i] = tolower(substr(lines[i], 1, index(lines[i], "=")))
    }
    { line = tolower($0); sub(/\r$/, "", line) }
    FNR == 1 { inside = 0 }
    /^\[/ { inside = line == section }
    pass == 1 { if (inside && line !~ /^[ \t]*$/) last = FNR; next }
    {
      out = $0
      if (inside && line !~ /^\[/)
        for (i = 1; i <= count; i++)
          if (index(line, names[i]) == 1) { out = lines[i] "\r"; done[i] = 1; break }
      print out
      if (FNR == last)
        for (i = 1; i <= count; i++)
          if (!done[i]) { print lines[i] "\r"; done[i] = 1 }
    }
    END {
      missing = ""
      for (i = 1; i <= count; i++) if (!done[i]) missing = missing lines[i] "\r\n"
      if (missing != "") printf "\r\n%s\r\n%s\r\n", ENVIRON["REG_SECTION"], missing
    }' pass=1 "${1:-/dev/null}" pass=2 "${1:-/dev/null}"
}

# console_destination SETTINGS CLIENT_PORT: a console these scripts start
# sends its display commands to the display client they run: to 127.0.0.1
# only ("Send local only", "Local IP") at the client's port ("Remote Port").
# Set at every start, since the client's port may have changed after the
# console's first run (a port given to run_client.sh); the console's other
# settings stay. Fails, saying so, where the file cannot be written (UTF-16
# text, which the scripts leave alone, or a lock held too long).
console_destination() {
  local settings=$1 port=$2
  if ! settings_utf16 "$settings" &&
    settings_set "$settings" 'Software\ZELK-TIMING\Vistrel\Varudaruro\Hosts' '"Send local only"=dword:00000001' \
      '"Local IP"="127.0.0.1"' "$(printf '"Remote Port"=dword:%08x' "$port")"; then
    return 0
  fi
  echo "The console's destination (127.0.0.1, UDP port $port, the display client's) cannot be written" >&2
  echo "to $settings; the console is not started." >&2
  return 1
}

# settings_utf16 FILE: the settings file is UTF-16 text (which the programs
# read too, and the scripts leave alone).
settings_utf16() {
  case $([ -f "$1" ] && head -c2 "$1" | od -An -tx1 | tr -d ' \n') in
    fffe | feff) return 0 ;;
  esac
  return 1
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
  settings_utf16 "$settings" && return 0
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

# within_screen_beside_wall LEFT TOP WIDTH HEIGHT WINDOW_WIDTH WINDOW_HEIGHT
# [SCREEN]: "LEFT TOP" of a window of WINDOW_WIDTH x WINDOW_HEIGHT (its
# frame included) that stands within the screen (WIDTHxHEIGHT, when known)
# and clear of the display window (the wall, always on top) of these
# bounds: at its own first place, the screen's top left corner, where the
# wall leaves that clear (a wall on a screen of its own); else right of the
# wall, 8 pixels off it, or below it; where it fits on neither side, where
# the wall covers least of it. Without a screen size: right of the wall.
within_screen_beside_wall() {
  local left=$1 top=$2 width=$3 height=$4 w=$5 h=$6 screen=${7:-} right=$(($1 + $3 + 8)) below=$(($2 + $4 + 8))
  local max_x max_y x y covered best='' least=-1 place
  if ! [[ $screen =~ ^([0-9]+)x([0-9]+)$ ]]; then
    if ((left >= w || top >= h || left + width <= 0 || top + height <= 0)); then
      echo "0 0"
    else
      echo "$right $top"
    fi
    return 0
  fi
  max_x=$((BASH_REMATCH[1] - w))
  max_y=$((BASH_REMATCH[2] - h))
  ((max_x > 0)) || max_x=0
  ((max_y > 0)) || max_y=0
  # The places in their order of preference, each moved onto the screen;
  # the first that the wall covers least wins.
  for place in "0 0" "$right $top" "$left $below" \
    $(for x in "$right" "$left" 0 "$max_x" $((left - 8 - w)); do
      for y in "$top" "$below" 0 "$max_y" $((top - 8 - h)); do echo "$x,$y"; done
    done); do
    x=${place%[ ,]*}
    y=${place#*[ ,]}
    ((x < max_x)) || x=$max_x
    ((x > 0)) || x=0
    ((y < max_y)) || y=$max_y
    ((y > 0)) || y=0
    covered=$(((x + w < left + width ? x + w : left + width) - (x > left ? x : left)))
    ((covered > 0)) || covered=0
    covered=$((covered * ((y + h < top + height ? y + h : top + height) - (y > top ? y : top))))
    ((covered > 0)) || covered=0
    if ((least < 0 || covered < least)); then
      least=$covered
      best="$x $y"
    fi
  done
  echo "$best"
}

# seed_console_bounds SETTINGS RUN: on a console's first run (its settings
# file SETTINGS holds no window position) its window is placed within the
# screen (its size read with screen_size) and beside the display window,
# which stays on top of every other window (within_screen_beside_wall):
# where the console sends the display window's bounds at its start (as
# seeded), there; else where the client stored them under RUN/config. The
# console stores its window's inner position, without the window manager's
# frame, which is taken as up to 8 pixels on each side and 40 above (the
# title bar). A position the console or the operator stored stays. Prints
# where it placed the window.
seed_console_bounds() {
  local settings=$1 console='Software\ZELK-TIMING\Vistrel\Varudaruro\Settings'
  local client_settings=$2/config/ZELK-TIMING/Vistrel.reg client='Software\ZELK-TIMING\Vistrel\Client\Settings'
  local wall place
  settings_utf16 "$settings" && return 0
  [ -z "$(reg_value "$settings" "$console" "Control Window Left")" ] || return 0
  [ -z "$(reg_value "$settings" "$console" "Control Window Top")" ] || return 0
  if [ "$(reg_dword "$settings" "$console" "Send Client Size and Pos" 1)" != 0 ]; then
    wall="$(reg_dword "$settings" "$console" "Client Left" 129) $(reg_dword "$settings" "$console" "Client Top" 113)"
    wall+=" $(reg_dword "$settings" "$console" "Client Width" 160) $(reg_dword "$settings" "$console" "Client Height" 128)"
  else
    wall="$(reg_dword "$client_settings" "$client" "Client Window Left" 0)"
    wall+=" $(reg_dword "$client_settings" "$client" "Client Window Top" 0)"
    wall+=" $(reg_dword "$client_settings" "$client" "Client Window Width" 640)"
    wall+=" $(reg_dword "$client_settings" "$client" "Client Window Height" 360)"
  fi
  # shellcheck disable=SC2086
  place=$(within_screen_beside_wall $wall \
    $(($(reg_dword "$settings" "$console" "Control Window Width" 980) + 16)) \
    $(($(reg_dword "$settings" "$console" "Control Window Height" 720) + 48)) "$(screen_size)")
  # shellcheck disable=SC2086
  set -- $place
  set -- $(($1 + 8)) $(($2 + 40))
  {
    printf '[HKEY_CURRENT_USER\\%s]\r\n' "$console"
    printf '"Control Window Left"=dword:%08x\r\n"Control Window Top"=dword:%08x\r\n\r\n' $(($1 & 0xffffffff)) $(($2 & 0xffffffff))
  } | settings_append "$settings" || return 0
  echo "$1 $2"
}

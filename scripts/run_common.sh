# Sourced by the run scripts. The pid files under build/run/ name the
# processes these scripts started, each with its start time, so that a pid
# the system has since given to another process, or another user's process,
# is never signalled or named.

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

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

# pid_running FILE: the processes of FILE that still run: the same processes
# (same start time) of this user.
pid_running() {
  local pid start
  [ -f "$1" ] || return 0
  while read -r pid start; do
    [ -n "$pid" ] && [ -n "$start" ] || continue
    [ "$(pid_start "$pid" || true)" = "$start" ] || continue
    [ "$(stat -c %u "/proc/$pid" 2>/dev/null)" = "$(id -u)" ] || continue
    echo "$pid"
  done <"$1"
}

# A process runs: it exists and has not ended yet (an ended one stays as a
# zombie until its parent collects it).
pid_alive() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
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
# the Bosch feed's.
console_pid_files() {
  echo "$1/console.pid" "$1/game/console.pid" "$1/bosch/console.pid"
}

# already_running NAME PIDFILES...: fails with advice when a process of that
# executable name runs for this user: one these scripts started (its pid
# file is among PIDFILES) or another one of the user's own.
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
  pid=$(pgrep -U "$(id -ru)" -x "$name" | head -n1 || true)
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

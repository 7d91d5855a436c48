# Sourced by the checks of the run scripts (run_stop_check.sh,
# demo_wall_check.sh, editor_wall_check.sh): a copy of the run scripts beside the built programs,
# and a look at what still runs and what stays behind after a stop.

# copy_run_scripts SOURCE PROGRAMS DIR: ./run.sh and scripts/ of the source
# folder copied into DIR, with the installing and building steps replaced by
# nothing, and DIR/build/bin linking those of the programs that are built
# in PROGRAMS. DIR/console/simulator is made for the simulators' scripts.
copy_run_scripts() {
  local src=$1 bin=$2 dir=$3 p
  cp "$src/run.sh" "$dir/"
  cp -r "$src/scripts" "$dir/"
  printf '#!/bin/sh\nexit 0\n' >"$dir/scripts/install-deps.sh"
  printf '#!/bin/sh\nexit 0\n' >"$dir/scripts/build.sh"
  mkdir -p "$dir/console/simulator" "$dir/build/bin"
  for p in VXQClient VXQMultisport mbx_simulator record_simulator VXQDesigner; do
    if [ -x "$bin/$p" ]; then ln -s "$bin/$p" "$dir/build/bin/$p"; fi
  done
}

# A process runs: it is there and not a zombie that nobody collected yet.
alive() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}

# Running processes ("PID NAME") of this process namespace with the name of
# a program the run scripts start, or sleep (the game's feeder of the
# simulator's input), or of a session bus (the scripts' own and its
# watcher, or one that a program started through dbus-launch); the kernel
# keeps the first 15 characters of a name.
ours_running() {
  local dir stat name own
  own=$(readlink /proc/self/ns/pid)
  for dir in /proc/[0-9]*; do
    read -r stat 2>/dev/null <"$dir/stat" || continue
    name=${stat#*(}
    name=${name%)*}
    case "$name" in
      VXQClient | VXQMultisport | VXQDesigner | mbx_simulator | record_simulato | sleep | dbus-daemon | \
        dbus-launch | bus_watch.sh) ;;
      *) continue ;;
    esac
    alive "${dir#/proc/}" || continue
    [ "$(readlink "$dir/ns/pid" 2>/dev/null)" = "$own" ] || continue
    echo "${dir#/proc/} $name"
  done
}
none_of_ours() { [ -z "$(ours_running)" ]; }
# The same look, once, saying what still runs.
none_of_ours_now() {
  local running
  running=$(ours_running)
  [ -z "$running" ] || echo "still running (process, name): $(tr '\n' ' ' <<<"$running")"
  [ -z "$running" ]
}
# The processes of ours_running with NAME.
running_named() { ours_running | awk -v name="$1" '$2 == name { print $1 }'; }
# runs PID / ended PID: a process of a pid file read into PID (empty when
# there was none) runs, or does not.
runs() { [ -n "$1" ] && alive "$1"; }
ended() { [ -z "$1" ] || ! alive "$1"; }
# bus_address PID: the session bus address in the process's environment.
bus_address() { tr '\0' '\n' <"/proc/$1/environ" 2>/dev/null | sed -n 's/^DBUS_SESSION_BUS_ADDRESS=//p'; }

# leftovers RUN: what a run makes for its processes under RUN (build/run)
# and its end removes: pid files, the simulator's input, the mark of the
# console's start.
leftovers() { find "$1" \( -name '*.pid' -o -name simulator.in -o -name console.started \) -print; }
no_leftovers() { [ -z "$(leftovers "$1")" ]; }

# enter_late_collecting_namespaces SECONDS SCRIPT ARGS...: runs SCRIPT ARGS
# again in network and process namespaces of its own, ended after SECONDS,
# whose first process collects ended processes only every 2 seconds, as a
# desktop's may (the scripts meet zombies of what they ended); it needs
# root, unshare, perl and ip (else the check is skipped, exit 77). Inside
# those namespaces it returns at once.
enter_late_collecting_namespaces() {
  local seconds=$1 reaper
  shift
  [ "${VISTREL_IN_NAMESPACE:-}" = 1 ] && return 0
  if [ "$(id -u)" -ne 0 ] || ! command -v unshare >/dev/null || ! command -v perl >/dev/null ||
    ! command -v ip >/dev/null; then
    echo "Needs root, unshare, perl and ip for namespaces of its own; skipped."
    exit 77
  fi
  # The first process of the namespace: runs the script and collects the
  # ended processes every 2 seconds; it ends with the script.
  reaper='
    use POSIX ":sys_wait_h";
    my $child = fork() // exit 126;
    if ($child == 0) { exec(@ARGV) or exit 127; }
    while (1) {
      sleep 2;
      while ((my $pid = waitpid(-1, WNOHANG)) > 0) {
        exit(($? & 127) ? 128 + ($? & 127) : $? >> 8) if $pid == $child;
      }
    }'
  VISTREL_IN_NAMESPACE=1 exec timeout "$seconds" unshare --net --pid --fork --mount-proc perl -e "$reaper" "$@"
}

# enter_x_namespaces SECONDS SCRIPT ARGS...: runs SCRIPT ARGS again in
# network, process and mount namespaces of its own, ended after SECONDS; it
# needs root, unshare, ip, Xvfb and openbox (else the check is skipped, exit
# 77). Inside those namespaces it returns at once.
enter_x_namespaces() {
  local seconds=$1 tool
  shift
  [ "${VISTREL_IN_NAMESPACE:-}" = 1 ] && return 0
  for tool in unshare ip Xvfb openbox; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed; skipped."; exit 77; }
  done
  if [ "$(id -u)" -ne 0 ]; then
    echo "Needs root for namespaces of its own; skipped."
    exit 77
  fi
  VISTREL_IN_NAMESPACE=1 exec timeout "$seconds" unshare --net --pid --fork --mount-proc "$@"
}

# private_tmp: this mount namespace gets a /tmp of its own, as X servers pick
# their display number by the lock files in /tmp, and one in a process
# namespace of its own takes the others' locks for stale. The machine's /tmp
# (where a clone with the folders a check is given may lie) stays reachable
# under /mnt: outside_tmp PATH names PATH there.
# The X server's folder of compiled keymaps gets one of its own too: the
# server writes its keymap there as "server-DISPLAY.xkm" and removes it once
# read, so two checks' servers of the same display number (each :0 in its
# own /tmp) starting at once would take each other's file, and one of them
# fails ("Failed to activate virtual core keyboard").
private_tmp() {
  mount --bind /tmp /mnt
  mount -t tmpfs -o mode=1777 tmpfs /tmp
  if [ -d /var/lib/xkb ]; then
    mount -t tmpfs -o mode=755 tmpfs /var/lib/xkb
  fi
}
outside_tmp() {
  case "$1" in
    /tmp) echo /mnt ;;
    /tmp/*) echo "/mnt${1#/tmp}" ;;
    *) echo "$1" ;;
  esac
}

# start_x_server DIR [XVFB OPTIONS...]: an X server (Xvfb, a screen of
# $x_screen, 1280x800 unless set) and a window manager (openbox) on it,
# their logs in DIR; exports DISPLAY. A start that does not come within a
# minute fails the check.
start_x_server() {
  local dir=$1
  shift
  mkdir -p "$dir/openbox"
  Xvfb -displayfd 3 -screen 0 "${x_screen:-1280x800}x24" "$@" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
  for _ in $(seq 1 600); do
    [ -s "$dir/display" ] && break
    sleep 0.1
  done
  [ -s "$dir/display" ] || { echo "Xvfb did not start"; cat "$dir/xvfb.log"; exit 1; }
  export DISPLAY=:$(head -n1 "$dir/display")
  XDG_CONFIG_HOME=$dir/openbox openbox --sm-disable --startup "touch $dir/openbox-started" 2>"$dir/openbox.log" &
  for _ in $(seq 1 600); do
    [ -f "$dir/openbox-started" ] && break
    sleep 0.1
  done
  [ -f "$dir/openbox-started" ] || { echo "openbox did not start"; cat "$dir/openbox.log"; exit 1; }
}

# The windows on the X server, told by $window_bounds (window_bounds.cpp).
# settled_bounds ARGS...: the outer bounds of the window ($window_bounds
# ARGS) once it stands still (the same in three looks 0.3 s apart;
# bounded), one line "LEFT TOP WIDTH HEIGHT"; nothing when it never shows.
settled_bounds() {
  local last='' now same=0
  for _ in $(seq 1 100); do
    now=$("$window_bounds" "$@" 2>/dev/null | head -n1 || true)
    if [ -n "$now" ] && [ "$now" = "$last" ]; then
      same=$((same + 1))
      [ "$same" -ge 2 ] && { echo "$now"; return 0; }
    else
      same=0
    fi
    last=$now
    sleep 0.3
  done
}
# apart "L T W H" "L T W H": the rectangles share no pixel.
apart() {
  local a b
  read -r -a a <<<"$1"
  read -r -a b <<<"$2"
  [ ${#a[@]} = 4 ] && [ ${#b[@]} = 4 ] || return 1
  ((a[0] + a[2] <= b[0] || b[0] + b[2] <= a[0] || a[1] + a[3] <= b[1] || b[1] + b[3] <= a[1]))
}
# on_screen "L T W H": the rectangle lies on the screen.
on_screen() {
  local r s
  read -r -a r <<<"$1"
  read -r -a s <<<"$("$window_bounds" --screen)"
  [ ${#r[@]} = 4 ] && ((r[0] >= 0 && r[1] >= 0 && r[0] + r[2] <= s[0] && r[1] + r[3] <= s[1]))
}

# check WHAT COMMAND...: runs COMMAND and says whether WHAT holds; a failure
# is counted in failures.
failures=0
check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}
not() { ! "$@"; }
# The first pid of a pid file.
pid_of() { awk 'NR == 1 { print $1 }' "$1" 2>/dev/null || true; }

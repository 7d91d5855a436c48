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
# simulator's input), or of a session bus (the scripts' own, or one that a
# program started through dbus-launch); the kernel keeps the first 15
# characters of a name.
ours_running() {
  local dir stat name own
  own=$(readlink /proc/self/ns/pid)
  for dir in /proc/[0-9]*; do
    read -r stat 2>/dev/null <"$dir/stat" || continue
    name=${stat#*(}
    name=${name%)*}
    case "$name" in
      VXQClient | VXQMultisport | VXQDesigner | mbx_simulator | record_simulato | sleep | dbus-daemon | \
        dbus-launch) ;;
      *) continue ;;
    esac
    alive "${dir#/proc/}" || continue
    [ "$(readlink "$dir/ns/pid" 2>/dev/null)" = "$own" ] || continue
    echo "${dir#/proc/} $name"
  done
}
none_of_ours() { [ -z "$(ours_running)" ]; }

# leftovers RUN: what a run makes for its processes under RUN (build/run)
# and its end removes: pid files, the simulator's input, the mark of the
# console's start.
leftovers() { find "$1" \( -name '*.pid' -o -name simulator.in -o -name console.started \) -print; }
no_leftovers() { [ -z "$(leftovers "$1")" ]; }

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
private_tmp() {
  mount --bind /tmp /mnt
  mount -t tmpfs -o mode=1777 tmpfs /tmp
}
outside_tmp() {
  case "$1" in
    /tmp) echo /mnt ;;
    /tmp/*) echo "/mnt${1#/tmp}" ;;
    *) echo "$1" ;;
  esac
}

# start_x_server DIR [XVFB OPTIONS...]: an X server (Xvfb, a screen of
# 1280 x 800) and a window manager (openbox) on it, their logs in DIR;
# exports DISPLAY. A start that does not come within a minute fails the check.
start_x_server() {
  local dir=$1
  shift
  mkdir -p "$dir/openbox"
  Xvfb -displayfd 3 -screen 0 1280x800x24 "$@" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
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

# Sourced by the checks of the run scripts (run_stop_check.sh,
# demo_wall_check.sh): a copy of the run scripts beside the built programs,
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

#!/bin/sh
# configure_twice_check.sh CMAKE GENERATOR COMPILER PROJECT SOURCE DIR:
# configures PROJECT (which includes SOURCE/cmake/VistrelLibrary.cmake) in
# DIR twice; the second time must write no source that the first wrote.
set -eu
cmake=$1 generator=$2 compiler=$3 project=$4 source=$5 dir=$6
rm -rf "$dir"
mkdir -p "$dir"
configure() {
  "$cmake" -S "$project" -B "$dir/build" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" \
           -DVISTREL_SOURCE="$source" >"$dir/configure.log" 2>&1 || { cat "$dir/configure.log"; exit 1; }
}
configure
stubs="$dir/build/vistrel_pch.cpp $dir/build/empty/vistrel_empty_empty.cpp"
for stub in $stubs; do
  [ -f "$stub" ] || { echo "not generated: $stub"; exit 1; }
done
touch "$dir/before"
# A rewrite within the same tick of a coarse clock would go unseen.
sleep 1
configure
for stub in $stubs; do
  if [ "$stub" -nt "$dir/before" ]; then
    echo "configuring again rewrote $stub"
    exit 1
  fi
done
echo "configuring again rewrote none of: $stubs"

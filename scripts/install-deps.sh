#!/usr/bin/env bash
# Installs with apt-get whatever the build, the programs and the tests need
# and is not there yet. Runs as root on Debian 12.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ lld pkg-config procps
  # Qt and what the programs use at run time
  qt6-base-dev qt6-serialport-dev qt6-multimedia-dev qt6-webengine-dev libgl-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav fonts-liberation2
  # the see-through colour of the display window (X11 shape extension)
  libxcb1-dev libxcb-shape0-dev
  # the order in which the system prefers the installed fonts
  libfontconfig-dev
  # tests, benchmarks, fuzzing and the sanitizer build
  libgtest-dev libgmock-dev googletest libbenchmark-dev clang libclang-rt-14-dev dbus-daemon
  # the font files that the font tests name (every DejaVu face)
  fonts-dejavu-core fonts-dejavu-extra
  # a real X server (and a compositing manager) for the window tests; a window
  # manager and real X input for the keyboard-focus test
  xvfb xcompmgr openbox xdotool
  # the screen's size (xdpyinfo), by which the run scripts place the editor's
  # first window beside the display window
  x11-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run as root (or install them with apt-get) and try again." >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"

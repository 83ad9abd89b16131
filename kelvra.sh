#!/usr/bin/env bash
# Set up, build and run the contest logger, or run its whole test suite.
#   ./kelvra.sh run    install what is missing, build, start the program in ~/Kelvra
#   ./kelvra.sh test   install what is missing, build, run every test
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${KELVRA_BUILD_DIR:-$here/build}"
contest_folder="${KELVRA_HOME:-$HOME/Kelvra}"

packages=(cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-serialport-dev qt6-multimedia-dev
  libgl-dev libgtest-dev libbenchmark-dev
  hamradio-files python3 fonts-liberation
  xvfb xauth pulseaudio-utils pulseaudio direwolf)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  fi
}

build_all() {
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --parallel "$(nproc)"
}

# Playback tests need a sound server; a null sink stands in for the speakers.
start_sound_server() {
  if ! pactl info >/dev/null 2>&1; then
    pulseaudio --daemonize=yes --exit-idle-time=-1 --system=false \
      -n --load="module-null-sink sink_name=kelvra_null" --load=module-native-protocol-unix \
      >/dev/null 2>&1 || true
  fi
}

case "${1:-}" in
  run)
    install_missing
    build_all
    mkdir -p "$contest_folder"
    cd "$contest_folder"
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "No desktop display found: starting the program on a virtual X display."
      exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/kelvra"
    fi
    exec "$build/kelvra"
    ;;
  test)
    install_missing
    build_all
    start_sound_server
    cd "$build"
    QT_QPA_PLATFORM=offscreen ctest -j"$(nproc)" --output-on-failure --timeout 300
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

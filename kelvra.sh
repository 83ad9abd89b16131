#!/usr/bin/env bash
# Set up, build and run the contest logger, or run its whole test suite.
#   ./kelvra.sh run               install what is missing, build, start the program in ~/Kelvra
#   ./kelvra.sh test              install what is missing, build, run every test
#   ./kelvra.sh test --sanitize   the same, built with AddressSanitizer and
#                                 UndefinedBehaviorSanitizer in build-sanitize/
# Each step prints one line; the package manager's and the compiler's detail
# go to kelvra-setup.log in the build folder, which a failing step names.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
command="${1:-}"
sanitize=0
if [ "${2:-}" = "--sanitize" ] && [ "$command" = test ]; then
  sanitize=1
elif [ -n "${2:-}" ]; then
  command=""
fi
if [ "$sanitize" -eq 1 ]; then
  build="${KELVRA_BUILD_DIR:-$here/build-sanitize}"
else
  build="${KELVRA_BUILD_DIR:-$here/build}"
fi
contest_folder="${KELVRA_HOME:-$HOME/Kelvra}"
jobs="${KELVRA_JOBS:-$(nproc)}"
log="$build/kelvra-setup.log"

packages=(cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-serialport-dev qt6-multimedia-dev
  libgl-dev libgtest-dev
  hamradio-files python3 fonts-liberation
  xvfb xauth x11vnc libxtst-dev pulseaudio-utils pulseaudio socat direwolf)

# The terminal (3 output, 4 errors), for the one line of each step and for
# the program itself; everything else goes to the log.
exec 3>&1 4>&2

# A step prints its name, and "done" or where to read why it failed.
begin() { printf '%s ... ' "$1" >&3; }
done_step() { echo "${1:-done}" >&3; }
reported=0
fail() {
  reported=1
  echo "failed: see $log" >&3
  exit 1
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ "${#missing[@]}" -eq 0 ]; then
    begin "Packages"
    done_step "all present"
    return
  fi
  begin "Packages: installing ${missing[*]}"
  as_root apt-get update -q || fail
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" || fail
  done_step
}

build_all() {
  local options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  # The tests are built as CI builds them: a warning is an error.
  if [ "$command" = test ]; then options+=(-DKELVRA_WERROR=ON); fi
  if [ "$sanitize" -eq 1 ]; then options+=(-DKELVRA_SANITIZE=ON); fi
  begin "Build in $build"
  cmake -S "$here" -B "$build" -G Ninja "${options[@]}" || fail
  cmake --build "$build" --parallel "$jobs" || fail
  done_step
}

# Qt and the sound server keep sockets and locks in a private runtime folder,
# which a login session provides; a bare root shell or an ssh command may not.
# Then the commands use one of their own, the same one each time so a sound
# server started earlier is found again.
give_runtime_folder() {
  if [ -n "${XDG_RUNTIME_DIR:-}" ]; then return; fi
  local dir="${TMPDIR:-/tmp}/kelvra-runtime-$(id -u)"
  if ! mkdir -m 700 "$dir" 2>/dev/null; then
    # Someone else's folder, or one anybody may enter, is not private.
    if [ -L "$dir" ] || [ ! -d "$dir" ] || [ ! -O "$dir" ] || [ "$(stat -c %a "$dir")" != 700 ]; then
      dir="$(mktemp -d)"
    fi
  fi
  export XDG_RUNTIME_DIR="$dir"
}

has_null_sink() {
  pactl info >/dev/null 2>&1 && pactl list short sinks 2>/dev/null | grep -qw kelvra_null
}

# Playback tests need a sound server; a null sink stands in for the speakers.
start_sound_server() {
  begin "Sound server with the null sink kelvra_null"
  if ! pactl info >/dev/null 2>&1; then
    pulseaudio --daemonize=yes --exit-idle-time=-1 --system=false \
      -n --load="module-null-sink sink_name=kelvra_null" --load=module-native-protocol-unix || fail
  elif ! has_null_sink; then
    pactl load-module module-null-sink sink_name=kelvra_null || fail
  fi
  for _ in $(seq 50); do
    if has_null_sink; then
      done_step "running"
      return
    fi
    sleep 0.1
  done
  pactl info || true
  fail
}

run_tests() {
  cd "$build"
  echo "Tests:" >&3
  # CTest's summary and the output of failing tests reach the terminal; every
  # line also goes to the log.
  set +e
  QT_QPA_PLATFORM=offscreen ctest -j"$jobs" --output-on-failure --timeout 300 2>&1 \
    | tee -a "$log" \
    | grep -Ev '^Test project |^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$' >&3
  local status="${PIPESTATUS[0]}"
  set -e
  if [ "$status" -ne 0 ]; then
    reported=1
    echo "Tests failed: see above, and $log" >&3
    exit 1
  fi
}

# ---- the program on a display --------------------------------------------------

program_pid=""
virtual_pids=()
virtual_files=()
stop_virtual_display() {
  # The program first, so that it never sees its display vanish.
  for pid in $program_pid "${virtual_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -f "${virtual_files[@]}"
}

# No desktop to show the window on: a virtual X display, served over VNC to
# this machine only, with a password made for this run. Ctrl+C (or closing
# the program) ends the program, the VNC server and the display.
run_on_virtual_display() {
  echo "No desktop display found: Kelvra will show on a virtual display served over VNC." >&3
  begin "Virtual display and VNC server"
  local display=99
  while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
  local files="$XDG_RUNTIME_DIR/kelvra-display-$display"
  local auth="$files.xauth" pass_file="$files.vnc-pass" port_file="$files.vnc-port"
  virtual_files=("$auth" "$pass_file" "$port_file")
  # Ctrl+C, or a signal to this script, ends all three at once. The display
  # and the VNC server run in a session of their own so that they are
  # stopped after the program, not at the same moment.
  trap 'reported=1; exit 130' INT TERM HUP
  local cookie
  cookie="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
  (umask 077 && : >"$auth") || fail
  xauth -f "$auth" add ":$display" . "$cookie" || fail
  setsid Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -auth "$auth" &
  virtual_pids+=("$!")
  for _ in $(seq 100); do
    [ -S "/tmp/.X11-unix/X$display" ] && break
    kill -0 "${virtual_pids[0]}" 2>/dev/null || break
    sleep 0.1
  done
  [ -S "/tmp/.X11-unix/X$display" ] || fail

  local password
  password="$(head -c 6 /dev/urandom | base64)"
  (umask 077 && printf '%s\n' "$password" >"$pass_file")
  : >"$port_file"
  # The server reads the password file and removes it; it listens on 127.0.0.1
  # only, on the first free port from 5900 on, and names it on its output.
  setsid x11vnc -display ":$display" -auth "$auth" -localhost -autoport 5900 -forever -shared \
    -passwdfile "rm:$pass_file" >"$port_file" &
  virtual_pids+=("$!")
  local port=""
  for _ in $(seq 150); do
    port="$(sed -n 's/^PORT=\([0-9][0-9]*\)$/\1/p' "$port_file")"
    [ -n "$port" ] && break
    kill -0 "${virtual_pids[1]}" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$port" ] || fail
  done_step

  cat >&3 <<EOF
Kelvra shows on VNC at localhost:$port, password $password
  on this machine:     a VNC viewer on localhost:$port
  from another one:    ssh -L $port:localhost:$port $(id -un)@$(uname -n)
                       then a VNC viewer there on localhost:$port
Ctrl+C ends Kelvra, the VNC server and the display.
EOF
  # Waited for in the background, so a signal to this script is handled at once.
  QT_QPA_PLATFORM=xcb DISPLAY=":$display" XAUTHORITY="$auth" "$build/kelvra" >&3 2>&4 &
  program_pid=$!
  wait "$program_pid" || true
}

run_program() {
  mkdir -p "$contest_folder"
  cd "$contest_folder"
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    echo "Starting Kelvra in $contest_folder" >&3
    exec "$build/kelvra" >&3 2>&4
  fi
  run_on_virtual_display
}

case "$command" in
  run | test) ;;
  *)
    echo "usage: $0 run | test [--sanitize]" >&2
    exit 2
    ;;
esac

# Whatever stops the script, the virtual display goes, and an unexpected
# stop still names the log.
on_exit() {
  local status=$?
  stop_virtual_display
  if [ "$status" -ne 0 ] && [ "$reported" -eq 0 ]; then echo "stopped: see $log" >&4; fi
}

mkdir -p "$build"
echo "kelvra.sh $* on $(date)" >"$log"
exec >>"$log" 2>&1
trap on_exit EXIT
install_missing
give_runtime_folder
build_all
if [ "$command" = run ]; then
  run_program
else
  start_sound_server
  run_tests
fi

# shellcheck shell=bash
# Pieces shared by the scripts that run a program on a virtual X display (Xvfb) without a
# window manager. Sourcing it only defines functions; BeginVirtualDisplayRun sets up the state
# the others use:
#   work        a temporary directory, removed on exit; program.log and xvfb.log live there
#   xvfbPid     the running Xvfb, empty when none
#   programPid  the program under test, empty once it has ended
# Without a window manager nothing hands out the keyboard, so every key press first gives
# the window the focus.
#
# Usage: source scripts/lib/virtual-display.sh   (from the top of the tree, under set -euo pipefail)

# Makes the temporary directory and has CleanUpVirtualDisplayRun run on exit, however the
# script ends.
BeginVirtualDisplayRun() {
  work=$(mktemp -d)
  xvfbPid=""
  programPid=""
  trap CleanUpVirtualDisplayRun EXIT
}

# Kills whatever is still running and removes the temporary directory.
CleanUpVirtualDisplayRun() {
  if [ -n "${programPid:-}" ]; then kill "$programPid" 2>/dev/null || true; fi
  if [ -n "${xvfbPid:-}" ]; then kill "$xvfbPid" 2>/dev/null || true; fi
  if [ -n "${work:-}" ]; then rm -rf "$work"; fi
}

# Prints $1 and the program's output so far to stderr, then exits with status $2 (default 1).
Fail() {
  echo "$1" >&2
  if [ -n "${work:-}" ]; then cat "$work/program.log" >&2 2>/dev/null || true; fi
  exit "${2:-1}"
}

# Starts Xvfb with one screen of geometry $1 (e.g. 1920x1080x24) on a free display and points
# DISPLAY at it, so programs started afterwards use it rather than any other platform. Returns 1,
# with Xvfb's output on stderr, when it does not accept clients within 10 s.
StartXvfb() {
  rm -f "$work/display"
  # Xvfb picks a free display number and writes it to the file once it accepts clients.
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfbPid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; return 1; }
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

# Stops the Xvfb StartXvfb started and waits until it is gone, so the next one may start.
StopXvfb() {
  kill "$xvfbPid" 2>/dev/null || true
  wait "$xvfbPid" 2>/dev/null || true
  xvfbPid=""
}

# Starts the command $1... in the background with its output in $work/program.log.
StartProgram() {
  "$@" >"$work/program.log" 2>&1 &
  programPid=$!
}

# Prints the id of the first visible window whose name matches $1, waiting up to $2 seconds;
# prints nothing when none appears.
WaitForWindowByName() {
  timeout "$2" xdotool search --sync --onlyvisible --name "$1" | head -n1 || true
}

# Prints the id of the first visible window of process $1, waiting up to $2 seconds; prints
# nothing when none appears.
WaitForWindowOfPid() {
  timeout "$2" xdotool search --sync --onlyvisible --pid "$1" | head -n1 || true
}

# Succeeds when a visible window's name matches $1.
IsWindowShown() {
  xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}

# Gives window $1 the focus and presses the keys $2... on it, one after another.
PressKeys() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window" key --delay 50 "$@"
}

# Presses the keys $3... on dialog window $1, then Return, and waits up to 10 s until no
# visible window's name matches $2. Returns 1 when the dialog stays open.
AcceptDialog() {
  local dialog=$1 name=$2
  shift 2
  PressKeys "$dialog" "$@" Return
  for _ in $(seq 100); do
    IsWindowShown "$name" || return 0
    sleep 0.1
  done
  return 1
}

# Presses Esc on window $1 and waits up to $2 seconds for the program to end; sets
# programStatus to its exit status. Returns 1, leaving it running, when it does not end.
# shellcheck disable=SC2034  # programStatus is read by the scripts that source this file
EndProgramWithEscape() {
  local window=$1 seconds=$2
  xdotool windowfocus --sync "$window" key Escape || true
  for _ in $(seq "$((seconds * 10))"); do
    kill -0 "$programPid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$programPid" 2>/dev/null && return 1
  programStatus=0
  wait "$programPid" || programStatus=$?
  programPid=""
}

# Kills the program and waits until it is gone.
KillProgram() {
  kill "$programPid" 2>/dev/null || true
  wait "$programPid" 2>/dev/null || true
  programPid=""
}

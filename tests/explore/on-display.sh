#!/usr/bin/env bash
# Runs a command on a display of its own, as a user's desktop runs the
# editor: an X server (Xvfb), a window manager (openbox) that frames, stacks
# and activates the windows, the xcb platform and a session bus of its own.
# The display is the first free one (Xvfb -displayfd), or with
# QVX_EXPLORE_DISPLAYS=40-49 the one of that range for the caller's slot
# (QVX_EXPLORE_SLOT, 0 unless set).
#
# The sanitizers' settings here differ from the test preset's in one point:
# strict_string_checks is off. On an X display the editor's keyboard set-up
# (libxkbcommon-x11, xkb_x11_keymap_new_from_device) copies the server's
# atom names, which carry a length and no terminating zero, with strndup;
# strict checking demands the zero and aborts at the first line. Leaks, use
# after free, overflows and undefined behaviour are all still reported.
# Usage: tests/explore/on-display.sh COMMAND [ARGS...]
set -euo pipefail

work=$(mktemp -d)
cleanup() {
  [[ -n ${wm:-} ]] && kill "$wm" 2>/dev/null || true
  [[ -n ${server:-} ]] && kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [[ -n ${QVX_EXPLORE_DISPLAYS:-} ]]; then
  first=${QVX_EXPLORE_DISPLAYS%-*}
  number=$((first + ${QVX_EXPLORE_SLOT:-0}))
  Xvfb ":$number" -screen 0 1600x1000x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  server=$!
  display=":$number"
  for _ in $(seq 1 600); do
    [[ -e /tmp/.X11-unix/X$number ]] && break
    kill -0 "$server" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.1
  done
else
  mkfifo "$work/number"
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$work/number" >"$work/xvfb.log" 2>&1 &
  server=$!
  read -r number <"$work/number"
  display=":$number"
fi

# The window manager is up once it owns the screen's manager selection.
DISPLAY=$display openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 1 600); do
  DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm" 2>/dev/null || { cat "$work/openbox.log" >&2; exit 1; }
  sleep 0.1
done

export DISPLAY=$display QT_QPA_PLATFORM=xcb QVX_EXPLORE_DISPLAY=1
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1"
# A session bus of its own: without one libdbus's autolaunch forks inside the
# multi-threaded sanitized program, and the child can hang on the
# allocator's lock and outlive the run.
status=0
dbus-run-session -- "$@" || status=$?
exit $status

#!/usr/bin/env bash
# Runs a window test program on a virtual X server (Xvfb) with a window
# manager that decorates windows (openbox), on Qt's X11 platform. Exits with
# 77 (the test is skipped) when either program is missing or the server does
# not start.
set -u

test_program=$1
shift

command -v Xvfb >/dev/null && command -v openbox >/dev/null || {
  echo "Xvfb or openbox is not installed: skipped"
  exit 77
}

work=$(mktemp -d)
cleanup() {
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the pipe.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
if ! read -r -t 10 display <"$work/display"; then
  echo "Xvfb did not start: skipped"
  cat "$work/xvfb.log"
  exit 77
fi
export DISPLAY=":$display"

# openbox with its own empty configuration folder, so the user's does not apply.
XDG_CONFIG_HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
# Wait until the window manager has taken over the screen: it then names
# itself on the root window (xprop, where installed, reads that; without it
# a second is given).
if command -v xprop >/dev/null; then
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
else
  sleep 1
fi
if ! kill -0 "$wm_pid" 2>/dev/null; then
  echo "openbox did not start: skipped"
  cat "$work/openbox.log"
  exit 77
fi

QT_QPA_PLATFORM=xcb "$test_program" "$@"

#!/bin/sh
# Runs a program on the current X display with a window manager beside it,
# so that a full-screen request is honoured as on a desktop. Meant to run
# inside xvfb-run: starts openbox, waits until it has taken the display
# (at most about 5 s), runs the program, stops openbox, and exits with the
# program's status.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  i=$((i + 1))
  if [ "$i" -gt 100 ]; then
    echo "xvfb_con_wm: the window manager did not start" >&2
    kill "$wm" 2>/dev/null
    exit 1
  fi
  sleep 0.05
done
"$@"
estado=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$estado"

#!/bin/sh
# Runs a program on the current X display with a window manager beside it,
# so that a full-screen request is honoured as on a desktop. Meant to run
# inside xvfb-run: starts openbox, waits until it answers, runs the program,
# stops openbox, and exits with the program's status.
#
# The manager announces itself on the root window before it answers, and a
# window mapped while it is still starting may never be mapped (the program
# would wait for it for ever). It answers once it has taken a probe window
# into a frame of its own and mapped it; each probe lives a second, and a
# new one is tried until one is taken. At most five minutes in all: only a
# guard against a manager that never starts.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sonda=$(mktemp)
inicio=$(date +%s)
fallar() {
  echo "xvfb_con_wm: the window manager did not start" >&2
  kill "$wm" 2>/dev/null
  rm -f "$sonda"
  exit 1
}
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  [ $(($(date +%s) - inicio)) -ge 300 ] && fallar
  sleep 0.05
done
listo=""
while [ -z "$listo" ]; do
  [ $(($(date +%s) - inicio)) -ge 300 ] && fallar
  xev -geometry 1x1+0+0 -event structure >"$sonda" 2>&1 &
  xev=$!
  i=0
  while [ "$i" -lt 20 ]; do
    if grep -q ReparentNotify "$sonda" && grep -q MapNotify "$sonda"; then
      listo=1
      break
    fi
    sleep 0.05
    i=$((i + 1))
  done
  kill "$xev" 2>/dev/null
  wait "$xev" 2>/dev/null
done
rm -f "$sonda"
"$@"
estado=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$estado"

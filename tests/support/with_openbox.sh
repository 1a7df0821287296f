#!/bin/sh
# Runs a command under the window manager openbox on the X display that
# xvfb-run opened for it, then ends that window manager.
# Usage: with_openbox.sh <openbox> <command> [arguments...]
wm_program=$1
shift
"$wm_program" --sm-disable >/dev/null 2>&1 &
wm=$!
# Wait until the window manager has announced itself (at most 60 s: a busy
# machine starts it slowly).
tries=0
while [ $tries -lt 300 ]; do
    if command -v xprop >/dev/null 2>&1; then
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    elif [ $tries -ge 5 ]; then
        break
    fi
    tries=$((tries + 1))
    sleep 0.2
done
"$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $rc

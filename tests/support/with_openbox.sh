#!/bin/sh
# Runs a command under the window manager openbox on the X display that
# xvfb-run opened for it, then ends that window manager.
# Usage: with_openbox.sh <openbox> <command> [arguments...]
wm_program=$1
shift
"$wm_program" --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 1
"$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $rc

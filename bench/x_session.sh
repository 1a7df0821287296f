# Sourced by the real-window benches: starts a private X server (":$DN",
# "$SCREEN", no pointer image) with openbox. Every process added to `pids`
# is ended, and "$WORK" removed, when the script exits.
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$WORK"
}
trap cleanup EXIT

Xvfb ":$DN" -screen 0 "${SCREEN}x24" -nocursor -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

#!/usr/bin/env bash
# Start-up of the real window, as the screen shows it: from the program's
# launch to its first painted map frame on the screen (the first damage
# over a point of the map's first view) and to the last repaint there (the
# whole map taking over from its top rows), against a process that only
# decodes the map, started just before in the same round. Measured from
# outside with bench/first_pixel.c (DAMAGE on the root window) under Xvfb
# with openbox.
#
#   bench/startup_window.sh [ROUNDS]
#
# Environment:
#   TARVO_BENCH_BUILD  a Release build with -DTARVO_BUILD_BENCH=ON (default: build-rel beside this folder);
#                      its bench/bench_startup_process --decode-only is the decode-only process
#   PROGRAMS           program folders to measure in turn (default: the build's program/); name two to pair a
#                      baseline with a build
#   DISPLAY_NUMBER     the private X server's number (default 78)
#   SCREEN             the screen's size (default 1920x1200)
#   PROBE              a screen point of the map's first view that the splash does not cover (default 600 300)
#   CPUS               run the programs and the decode-only process on these processors only (taskset -c), to
#                      see a slower machine; default: any
#
# Prints a line per round and program, then per program:
#   PROGRAM first|last ms min A median B max C, and the same of the ratios to the round's decode-only process.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/.." && pwd)"
BUILD="${TARVO_BENCH_BUILD:-$ROOT/build-rel}"
PROGRAMS="${PROGRAMS:-$BUILD/program}"
DN="${DISPLAY_NUMBER:-78}"
SCREEN="${SCREEN:-1920x1200}"
read -r PX PY <<<"${PROBE:-600 300}"
ROUNDS="${1:-15}"
WORK="$(mktemp -d /tmp/startup_window.XXXXXX)"
export DISPLAY=":$DN"

cc -O2 "$HERE/first_pixel.c" -o "$WORK/first_pixel" -lX11 -lXdamage
. "$HERE/x_session.sh"

PIN=()
if [ -n "${CPUS:-}" ]; then PIN=(taskset -c "$CPUS"); fi
probe() { "$WORK/first_pixel" "$PX" "$PY" 10000 1500 -- "${PIN[@]}" "$@" 2>/dev/null | tail -1; }

for round in $(seq "$ROUNDS"); do
    decode="$(probe "$BUILD/bench/bench_startup_process" --decode-only | awk '{print $6}')"
    for prog in $PROGRAMS; do
        read -r first last < <(cd "$prog" && probe ./tarvo2 | awk '{print $2, $4}')
        echo "$round $prog decode-only $decode first $first last $last" | tee -a "$WORK/runs"
        sleep 0.5
    done
done

summary() {  # values on stdin: "min median max"
    sort -g | awk '{v[NR]=$1} END {printf "min %.2f median %.2f max %.2f", v[1], v[int((NR+1)/2)], v[NR]}'
}
for prog in $PROGRAMS; do
    for what in first last; do
        col=$([ "$what" = first ] && echo 6 || echo 8)
        ms="$(awk -v p="$prog" -v c="$col" '$2==p {print $c}' "$WORK/runs" | summary)"
        x="$(awk -v p="$prog" -v c="$col" '$2==p {print $c/$4}' "$WORK/runs" | summary)"
        echo "$prog $what ms $ms; x decode-only $x"
    done
done
awk '{print $4}' "$WORK/runs" | summary | sed 's/^/decode-only ms /'
echo

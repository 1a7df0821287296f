#!/usr/bin/env bash
# Steps of the real window, input to the last pixel on screen, measured with
# xlat (DAMAGE on the root window, input through XTEST) on the shipped
# program under Xvfb with openbox.
#
#   bench/window_steps.sh [UNITS ...]     (0 units: the empty campaign, the map as the program starts)
#
# Environment:
#   TARVO_BENCH_BUILD  a Release build with -DTARVO_BUILD_BENCH=ON (default: build-rel beside this folder);
#                      its program/ folder is the program measured, its bench/step_fixture writes the campaigns
#   PROGRAMS           program folders to measure in turn, alternating (default: the build's program/);
#                      name two to pair a baseline with a build in one run
#   XLAT               the xlat binary (default: built from XLAT_SRC into the build folder)
#   XLAT_SRC           xlat.c (default: ../shared/tools/xlat/xlat.c beside the repository or its worktrees)
#   DISPLAY_NUMBER     the private X server's number (default 78)
#   SCREEN             the screen's size (default 1920x1200)
#   STEPS              steps per measure (default 16)
#   ROUNDS             rounds over PROGRAMS (default 1)
#   LAYERS             "all" (default): Display options "Select all" and the grid on; "default": as started
#   MEASURES           the steps timed after the load (default "scroll band drag rubber-line"; "drag" times the
#                      drag and its drop alone)
#   WINDOW_WAIT        seconds to wait for the program's window to show (default 90)
#
# A program whose window does not show within WINDOW_WAIT seconds, or a picture of the screen that takes more
# than 20 s, stops the script with a line saying so (never a wait for ever).
# The steps are timed only once the window shows the map and, with LAYERS=all, once the screen shows every
# display option ticked (the dialog opened again) and the grid switched on; otherwise the script stops.
#
# For each scene (UNITS units, every tenth with a route, fans for every unit with artillery elements; see
# step_fixture.cpp), each program: start, time the load (Return in the file dialog to the last painted
# pixel), switch every display layer on, then time scroll steps (Down and Up), a rubber band from a free point,
# a Shift-drag of a lone icon with its drop, and the rubber line of the Range tool (the button, a press at the
# free point, pointer moves with no button held; a right press ends the tool). The empty campaign (0 units)
# loads nothing and times the scroll steps only. Prints one line per measure:
#   PROGRAM UNITS MEASURE steps N: min A median B p90 C max D ms
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/.." && pwd)"
BUILD="${TARVO_BENCH_BUILD:-${TARVO_BUILD_BENCH:-$ROOT/build-rel}}"
PROGRAMS="${PROGRAMS:-$BUILD/program}"
if [ -z "${XLAT_SRC:-}" ]; then
    for d in "$ROOT/../shared" "$ROOT/../../shared"; do
        if [ -f "$d/tools/xlat/xlat.c" ]; then XLAT_SRC="$d/tools/xlat/xlat.c"; break; fi
    done
fi
XLAT="${XLAT:-$BUILD/xlat}"
DN="${DISPLAY_NUMBER:-78}"
SCREEN="${SCREEN:-1920x1200}"
STEPS="${STEPS:-16}"
ROUNDS="${ROUNDS:-1}"
LAYERS="${LAYERS:-all}"
WINDOW_WAIT="${WINDOW_WAIT:-90}"
MEASURES=" ${MEASURES:-scroll band drag rubber-line} "
UNITS=("$@")
((${#UNITS[@]})) || UNITS=(2000 20000)
WORK="$(mktemp -d /tmp/window_steps.XXXXXX)"
export DISPLAY=":$DN"

if [ ! -x "$XLAT" ]; then cc -O2 "$XLAT_SRC" -o "$XLAT" -lX11 -lXdamage -lXtst; fi

. "$HERE/x_session.sh"

# The last line of xlat's output, with a label.
report() {
    local label="$1"
    shift
    local out
    out="$("$@" 2>&1 | tail -1)"
    echo "$label $out"
}

fail() {
    echo "window_steps: $*" >&2
    exit 1
}

# Waits until a window of the given name is mapped (at most WINDOW_WAIT seconds); answers its id, or fails
# with nothing answered. The search is tried again until then: xdotool ends with an X error, and no id, when
# a window it looks at goes away meanwhile (the splash, as the main window shows).
wait_window() {
    local id="" deadline=$((SECONDS + WINDOW_WAIT))
    while ((SECONDS < deadline)); do
        id="$(timeout 10 xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)" || true
        [ -n "$id" ] && break
        sleep 0.5
    done
    [ -n "$id" ] || return 1
    echo "$id"
}

# A picture of the screen or of a window, never waiting for ever: import with no window (or one gone) would
# wait for a click.
capture() {
    timeout 20 import "$@"
}

# The colours in a window's picture as the screen shows it.
colours_of() {
    [ -n "$1" ] || fail "no window to take a picture of"
    capture -window "$1" -depth 8 png:- 2>/dev/null | identify -format '%k' png:- 2>/dev/null || echo 0
}

# A picture of the screen's rectangle WxH+X+Y, for comparing two states.
shot() {
    capture -window root -crop "$1" +repage -depth 8 "$2" 2>/dev/null ||
        fail "no picture of the screen's $1 within 20 s"
}

# The same pictures? (every pixel)
same() {
    [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]
}

# Waits until the main window shows the map: its picture has the map's many
# colours, not the few of a window not yet painted (at most a minute). Where
# no session bus runs the start stalls for seconds before the first paint,
# and nothing drawn in that gap looks like a quiet window.
wait_for_map() {
    local id="$1"
    for _ in $(seq 120); do
        (($(colours_of "$id") > 256)) && return 0
        sleep 0.5
    done
    fail "the main window never showed the map"
}

# Waits until nothing draws for two seconds (at most a minute).
quiet() {
    for _ in $(seq 30); do
        "$XLAT" idle 2000 2>/dev/null | grep -q ": 0 damage rects" && return 0
    done
}

# View > "Set display options..."; waits for the dialog and reads its place into X, Y, WIDTH, HEIGHT.
open_display_options() {
    local main
    main="$(xdotool getactivewindow)"
    xdotool key alt+v
    sleep 0.5
    xdotool key Return
    for _ in $(seq 50); do
        sleep 0.2
        [ "$(xdotool getactivewindow)" != "$main" ] && break
    done
    [ "$(xdotool getactivewindow)" != "$main" ] || fail "the display options dialog did not open"
    sleep 0.5
    eval "$(xdotool getactivewindow getwindowgeometry --shell)"
}

measure() {
    local program="$1" units="$2" campaign="$3" icon_x="$4" icon_y="$5" free_x="$6" free_y="$7"
    local tag
    # The worktree's name too: a baseline and a build are both build-rel/program.
    tag="$(basename "$(dirname "$(dirname "$program")")")/$(basename "$(dirname "$program")")/$(basename "$program")"
    (cd "$program" && exec ./tarvo2) >/dev/null 2>&1 &
    local app=$!
    pids+=($app)
    local id
    id="$(wait_window 'Tarvo \]\[')" || fail "$tag: no window named \"Tarvo ][\" showed within ${WINDOW_WAIT} s"
    wait_for_map "$id"
    quiet

    if [ "$LAYERS" = all ]; then
        # View > "Set display options...", "Select all", Ok (by their places in the dialog); the grid on.
        # Each step is checked on the screen: the dialog's boxes (its left part: the buttons' focus moves)
        # change on "Select all", the same dialog opened again shows them so, and the Grid button's face
        # changed, or nothing is timed.
        local X Y WIDTH HEIGHT
        open_display_options
        shot "300x${HEIGHT}+$X+$Y" "$WORK/options-before.png"
        xdotool mousemove $((X + 353)) $((Y + 89)) click 1
        sleep 0.3
        shot "300x${HEIGHT}+$X+$Y" "$WORK/options-all.png"
        same "$WORK/options-before.png" "$WORK/options-all.png" && fail "\"Select all\" changed nothing in the dialog"
        xdotool mousemove $((X + 393)) $((Y + 110)) click 1
        sleep 0.5
        open_display_options
        shot "300x${HEIGHT}+$X+$Y" "$WORK/options-again.png"
        same "$WORK/options-all.png" "$WORK/options-again.png" || fail "the display options did not stay all on"
        xdotool mousemove $((X + 393)) $((Y + 110)) click 1
        sleep 0.5
        xdotool mousemove 1919 1199
        shot 60x24+60+44 "$WORK/grid-off.png"
        xdotool mousemove 90 56 click 1
        xdotool mousemove 1919 1199
        sleep 0.3
        shot 60x24+60+44 "$WORK/grid-on.png"
        same "$WORK/grid-off.png" "$WORK/grid-on.png" && fail "the Grid button did not switch on"
        quiet
    fi

    if ((units > 0)); then
        # Load as a user does: Load, the path, Escape for the completer, Return timed. The step ends when
        # nothing has been drawn for 20 s: a large campaign is read for seconds before the map is painted.
        xdotool mousemove 18 56 click 1
        sleep 1.5
        xdotool type --delay 2 "$campaign"
        xdotool key Escape
        sleep 0.3
        report "$tag $units load" env XLAT_MIN_AREA=2000 XLAT_FIRST_MS=60000 "$XLAT" key Return 1 20000
        quiet
    fi

    xdotool mousemove 1919 1199
    sleep 0.3
    # The map's top-left on the screen: the largest rectangle of a Down step at the start position. The Up
    # step must bring the view back to the same pixels: on a loaded machine a key held too long repeats, the
    # view stays elsewhere, and the drag would take another icon (or none) than the one the fixture names.
    local largest
    capture -window root -depth 8 "$WORK/start.png" 2>/dev/null || fail "no picture of the screen within 20 s"
    largest="$(XLAT_VERBOSE=1 "$XLAT" key Down 1 200 2>&1 | grep -o 'largest [0-9]*x[0-9]*+[0-9]*+[0-9]*' | tail -1)"
    "$XLAT" key Up 1 200 >/dev/null 2>&1
    [ -n "$largest" ] || fail "$tag: the Down key scrolled nothing"
    quiet
    shot "${largest#largest }" "$WORK/back.png"
    convert "$WORK/start.png" -crop "${largest#largest }" +repage "$WORK/start-view.png"
    same "$WORK/start-view.png" "$WORK/back.png" ||
        fail "$tag: the view did not come back to its start after Down and Up (a key repeated?)"
    local ox oy
    ox="$(echo "$largest" | sed 's/.*+\([0-9]*\)+\([0-9]*\)$/\1/')"
    oy="$(echo "$largest" | sed 's/.*+\([0-9]*\)+\([0-9]*\)$/\2/')"

    if [[ $MEASURES == *" scroll "* ]]; then
        quiet
        report "$tag $units scroll-down" "$XLAT" key Down "$STEPS" 120
        quiet
        report "$tag $units scroll-up" "$XLAT" key Up "$STEPS" 120
    fi
    xdotool mousemove 1919 1199
    if ((units == 0)); then
        kill "$app" 2>/dev/null || true
        wait "$app" 2>/dev/null || true
        return
    fi
    if [[ $MEASURES == *" band "* ]]; then
        quiet
        report "$tag $units band" env XLAT_FIRST_MS=20000 "$XLAT" band $((ox + free_x)) $((oy + free_y)) 8 6 "$STEPS" 120
        xdotool mousemove 1919 1199
    fi
    if [[ $MEASURES == *" drag "* ]]; then
        quiet
        XLAT_VERBOSE=1 XLAT_SHIFT=1 XLAT_FIRST_MS=20000 "$XLAT" drag $((ox + icon_x)) $((oy + icon_y)) 6 4 "$STEPS" 300 >"$WORK/drag.txt" 2>&1 || true
        echo "$tag $units drag $(grep '^drag steps' "$WORK/drag.txt" | tail -1)"
        echo "$tag $units drop $(grep '^release' "$WORK/drag.txt" | head -1)"
    fi

    # The Range tool's rubber line: the button (third of the third row), a press at the free point, then
    # pointer moves with no button held, each drawing the line to the pointer; a right press ends the tool.
    if [[ $MEASURES == *" rubber-line "* ]]; then
        xdotool mousemove 1919 1199
        quiet
        xdotool mousemove 90 128 click 1
        xdotool mousemove $((ox + free_x)) $((oy + free_y))
        quiet
        xdotool click 1
        quiet
        report "$tag $units rubber-line" env XLAT_FIRST_MS=20000 "$XLAT" move $((ox + free_x)) $((oy + free_y)) 8 6 "$STEPS" 120
        xdotool click 3
        xdotool mousemove 1919 1199
        quiet
    fi

    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
}

for units in "${UNITS[@]}"; do
    campaign="$WORK/campaign-$units.cct"
    icon_x=0 icon_y=0 free_x=0 free_y=0
    if ((units > 0)); then
        points="$("$BUILD/bench/step_fixture" "$campaign" "$units" 1000 650)"
        read -r _ icon_x icon_y <<<"$(echo "$points" | grep '^icon')"
        read -r _ free_x free_y <<<"$(echo "$points" | grep '^free')"
    fi
    for ((round = 0; round < ROUNDS; ++round))
    do
        for program in $PROGRAMS; do measure "$program" "$units" "$campaign" "$icon_x" "$icon_y" "$free_x" "$free_y"; done
    done
done

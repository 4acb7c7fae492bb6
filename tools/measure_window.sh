#!/usr/bin/env bash
# Plays the game in a 1024x576 window under Xvfb (Mesa's software GL, no GPU) and, when it is
# installed, SuperTux 0.6 playing a level in the same X server at the same time, then prints each
# program's CPU share over a fixed interval, its peak resident memory and, for glance, the frames
# its pacer dropped after the warm-up.
#
#   tools/measure_window.sh [GLANCE_BINARY]      (default: build/release/glance)
#   MEASURE_SECONDS=20 WARMUP_SECONDS=5 GLANCE_SCENE=8 COMPARE=0 tools/measure_window.sh
#
# Needs xvfb (Debian); COMPARE=0 leaves SuperTux out. Exits 0 after printing, 77 when Xvfb is absent.
set -u

GLANCE=${1:-build/release/glance}
MEASURE_SECONDS=${MEASURE_SECONDS:-20}
WARMUP_SECONDS=${WARMUP_SECONDS:-5}
GLANCE_SCENE=${GLANCE_SCENE:-8}
COMPARE=${COMPARE:-1}
SUPERTUX=${SUPERTUX:-/usr/games/supertux2}
SCREEN=${SCREEN:-1920x1080x24}

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "measure_window: skipped: Xvfb is not installed (apt-get install xvfb)"
    exit 77
fi
if [ ! -x "$GLANCE" ]; then
    echo "measure_window: $GLANCE is not built" >&2
    exit 2
fi

work=$(mktemp -d /tmp/measure-window.XXXXXX)
pids=()
cleanup() {
    # The programs first, the X server last; whatever ignores SIGTERM is killed.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        p=${pids[i]}
        kill "$p" 2>/dev/null
        for _ in $(seq 30); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$p" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A free display number.
display=""
for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "measure_window: no free X display" >&2; exit 2; }
Xvfb "$display" -screen 0 "$SCREEN" -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

export DISPLAY=$display
# Both programs mix their sound through OpenAL Soft into its null output, the same for each.
export ALSOFT_DRIVERS=null

DISPLAY=$display "$GLANCE" --scene "$GLANCE_SCENE" --screen 1024x576 --data-dir "$work/glance-data" \
    --log-level debug >"$work/glance.log" 2>&1 &
glance_pid=$!
pids+=($glance_pid)

tux_pid=""
if [ "$COMPARE" = 1 ] && [ -x "$SUPERTUX" ]; then
    # The first level of the first world, found by name in the package's file list.
    level=$(dpkg -L supertux-data 2>/dev/null | grep -E '/levels/world1/[^/]+\.stl$' | sort | head -n 1)
    HOME="$work/tux-home" XDG_DATA_HOME="$work/tux-home" XDG_CONFIG_HOME="$work/tux-home" \
        "$SUPERTUX" --renderer sdl -g 1024x576 -w ${level:+"$level"} >"$work/tux.log" 2>&1 &
    tux_pid=$!
    pids+=($tux_pid)
elif [ "$COMPARE" = 1 ]; then
    echo "measure_window: SuperTux is not installed; measuring glance alone"
fi

ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null; }
peak_kb() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status" 2>/dev/null; }
hz=$(getconf CLK_TCK)

sleep "$WARMUP_SECONDS"
start_ns=$(date +%s%N)
g0=$(ticks $glance_pid)
t0=""; [ -n "$tux_pid" ] && t0=$(ticks $tux_pid)
sleep "$MEASURE_SECONDS"
g1=$(ticks $glance_pid)
t1=""; [ -n "$tux_pid" ] && t1=$(ticks $tux_pid)
end_ns=$(date +%s%N)
gpeak=$(peak_kb $glance_pid)
tpeak=""; [ -n "$tux_pid" ] && tpeak=$(peak_kb $tux_pid)

if [ -z "$g0" ] || [ -z "$g1" ]; then
    echo "measure_window: glance exited early:" >&2
    tail -n 20 "$work/glance.log" >&2
    exit 1
fi

# glance logs its pacer's totals when it closes; SIGTERM closes it the normal way.
kill -TERM $glance_pid
for _ in $(seq 50); do kill -0 $glance_pid 2>/dev/null || break; sleep 0.1; done

secs=$(awk -v a="$start_ns" -v b="$end_ns" 'BEGIN {printf "%.3f", (b - a) / 1e9}')
share() { awk -v a="$1" -v b="$2" -v hz="$hz" -v s="$secs" 'BEGIN {printf "%.3f", (b - a) / hz / s}'; }
mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }

warm_frames=$((WARMUP_SECONDS * 60))
dropped=$(awk -v from="$warm_frames" -v to="$(((WARMUP_SECONDS + MEASURE_SECONDS) * 60))" \
    '/^dropped frames at frame / {f = $5 + 0; if (f >= from && f < to) n += $6 + 0} END {print n + 0}' \
    "$work/glance.log")
renderer=$(grep -m1 '^renderer: ' "$work/glance.log" | sed 's/^renderer: //')
totals=$(grep -m1 '^frames: ' "$work/glance.log")

echo "measured ${secs}s after ${WARMUP_SECONDS}s of warm-up, 1024x576 window, Xvfb $SCREEN"
printf '%-10s cpu %s of a core   peak rss %s MB   dropped frames %s   (%s; %s)\n' glance \
    "$(share "$g0" "$g1")" "$(mb "$gpeak")" "$dropped" "${renderer:-renderer unknown}" "${totals:-no totals}"
if [ -n "$tux_pid" ] && [ -n "$t0" ] && [ -n "$t1" ]; then
    printf '%-10s cpu %s of a core   peak rss %s MB\n' supertux "$(share "$t0" "$t1")" "$(mb "$tpeak")"
    awk -v gc="$(share "$g0" "$g1")" -v tc="$(share "$t0" "$t1")" -v gm="$gpeak" -v tm="$tpeak" \
        'BEGIN {printf "glance/supertux: cpu %.2f, peak rss %.2f\n", (tc > 0 ? gc / tc : 0), (tm > 0 ? gm / tm : 0)}'
elif [ -n "$tux_pid" ]; then
    echo "supertux exited early:"; tail -n 10 "$work/tux.log"
fi
exit 0

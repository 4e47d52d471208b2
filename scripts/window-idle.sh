#!/usr/bin/env bash
# Measures the window idle on the main menu: starts the release build in a window (on $DISPLAY), clicks
# the consent notice's OK, lets the studio intro pass and the menu settle, then reads the process's CPU
# time from /proc over a span and closes the window, which prints the runner's --stats (start, frame
# intervals, CPU share). Needs xdotool (scripts/install-deps.sh installs it).
#   DISPLAY=:77 bash scripts/window-idle.sh [settle seconds] [measured seconds] [runner options...]
# TUMBLE_RUNNER names another build of the runner to measure.
set -euo pipefail
cd "$(dirname "$0")/.."
settle=${1:-8}
span=${2:-10}
shift $(( $# >= 2 ? 2 : $# ))
runner=${TUMBLE_RUNNER:-build/release/platform/tumblenest}
[ -x "$runner" ] || { echo "build the release preset first" >&2; exit 2; }
data=$(mktemp -d /tmp/tumblenest-idle-XXXXXX)
trap 'rm -rf "$data"' EXIT
"$runner" --window --stats --data "$data/data" --pictures "$data/pictures" "$@" >"$data/out" 2>"$data/err" &
pid=$!
sleep 1.5
# OK sits at the bottom centre of the 800 x 480 design, in a window of the default size.
xdotool search --sync --onlyvisible --name '^Tumblenest$' mousemove --window %1 400 440 click 1
sleep "$settle"
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$span"
after=$(ticks)
kill -TERM "$pid"
wait "$pid" || true
grep -h "window: drawing" "$data/err" || true
cat "$data/out"
awk -v a="$before" -v b="$after" -v hz="$hz" -v s="$span" \
  'BEGIN { printf "idle: %.1f %% of a core over %d s (utime+stime from /proc)\n", 100 * (b - a) / hz / s, s }'

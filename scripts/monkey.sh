#!/usr/bin/env bash
# Plays the monkey on a built runner over several seeds, a few at a time, and sums up what the seeds
# reached. The events are shared out evenly over the seeds. Exits with 1 when any seed broke; its
# failure, replay command and last events are printed, and its script stays in the output folder.
#
#   bash scripts/monkey.sh [--preset sanitize|tsan|...] [--events 20000] [--seeds 4] [--first 1] [--jobs 4]
#                          [--hint 0.5] [--growth MB]
#
# --growth MB breaks a seed whose resident memory at the end is more than MB megabytes above what it
# held after the first quarter of its events (what the run keeps for good shows as growth).
set -euo pipefail
cd "$(dirname "$0")/.."

preset=sanitize events=20000 seeds=4 first=1 jobs=4 hint=0.5 growth=
while [ $# -gt 0 ]; do
  case "$1" in
    --preset) preset=$2 ;;
    --events) events=$2 ;;
    --seeds) seeds=$2 ;;
    --first) first=$2 ;;
    --jobs) jobs=$2 ;;
    --hint) hint=$2 ;;
    --growth) growth=$2 ;;
    *) echo "monkey.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done
for number in "$events" "$seeds" "$first" "$jobs" ${growth:+"$growth"}; do
  [[ "$number" =~ ^[0-9]+$ && "$number" -gt 0 ]] || { echo "monkey.sh: $number is not a whole number above 0" >&2; exit 2; }
done

runner=$(pwd)/build/$preset/platform/tumblenest
[ -x "$runner" ] || { echo "monkey.sh: $runner is not built (cmake --build --preset $preset)" >&2; exit 2; }
out=$(pwd)/build/$preset/monkey
mkdir -p "$out"
per_seed=$(( (events + seeds - 1) / seeds ))
last=$(( first + seeds - 1 ))
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# AddressSanitizer holds freed memory in a quarantine (256 MB by default) that fills as the run frees.
# Now that the pictures a scene showed stay prepared, a run frees little after its first quarter and
# the quarantine filling up would look like growth: with --growth it is kept small enough to be full
# within the first quarter, so that what grows after it is the game's own.
if [ -n "$growth" ] && [[ "$ASAN_OPTIONS" != *quarantine_size_mb* ]]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=32"
fi
# On the tsan preset the first race ends the run, so that the monkey names the events that led to it.
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1}

echo "monkey: $seeds seeds ($first to $last), $per_seed events each, $jobs at a time, on $preset"
started=$(date +%s)
play() {
  local seed=$1
  rm -f "$out/seed-$seed".*
  local status=0
  (cd "$out" && "$runner" --headless --seed "$seed" --monkey "$per_seed" --monkey-hint "$hint" \
    ${growth:+--monkey-growth "$growth"} --monkey-script "seed-$seed.script" >"seed-$seed.out" \
    2>"seed-$seed.err") || status=$?
  echo "$status" >"$out/seed-$seed.status"
}
running=0
for seed in $(seq "$first" "$last"); do
  play "$seed" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

broke=0 bath=0 feeding=0 photo=0
for seed in $(seq "$first" "$last"); do
  status=$(cat "$out/seed-$seed.status")
  report="$out/seed-$seed.out"
  if [ "$status" != 0 ]; then
    broke=$((broke + 1))
    echo "seed $seed broke (exit $status), its script in $out:"
    grep -E '^monkey: (broken|replay)|ERROR|runtime error|WARNING: ThreadSanitizer' "$out/seed-$seed.err" | sed 's/^/  /' || true
    grep -A 60 '^monkey: the last ' "$out/seed-$seed.err" | sed 's/^/  /' || true
    continue
  fi
  grep -q '^bath: .*finished [1-9]' "$report" && bath=$((bath + 1))
  grep -q '^feeding: .*finished [1-9]' "$report" && feeding=$((feeding + 1))
  grep -q '^photos: .* [1-9][0-9]* saved' "$report" && photo=$((photo + 1))
  echo "seed $seed: $(grep -E '^(bath|feeding|dressing|photos|memory|textures held):' "$report" | tr '\n' ';' | sed 's/;$//')"
done
echo "monkey: $seeds seeds in $(( $(date +%s) - started )) s: $broke broke; bath finished in $bath," \
  "feeding finished in $feeding, a photo saved in $photo"
[ "$broke" -eq 0 ]

#!/usr/bin/env bash
# Builds the game for the phone's processors with Debian's cross compilers (presets arm64 and armv7),
# runs the whole suite of each under qemu-user, compares the assets each build generated with the
# ones the native debug build generated, and plays the monkey for a few seeds and the README's
# screenshot script on each, whose traces, written scripts and shots must be the native build's byte
# for byte. Installs what it needs (scripts/install-arm-deps.sh).
#
#   bash scripts/test-arm.sh [arm64|armv7 ...]      JOBS=N (default 3) for building and testing
set -euo pipefail
cd "$(dirname "$0")/.."

presets=("$@")
[ ${#presets[@]} -eq 0 ] && presets=(arm64 armv7)
jobs=${JOBS:-3}

arches=()
for preset in "${presets[@]}"; do
  case "$preset" in
    arm64) arches+=(arm64) ;;
    armv7) arches+=(armhf) ;;
    *) echo "test-arm: unknown preset $preset (arm64 or armv7)" >&2; exit 2 ;;
  esac
done
bash scripts/install-deps.sh
bash scripts/install-arm-deps.sh "${arches[@]}"

# The native assets to compare with, and the tool that says how far two pictures are apart.
cmake --preset debug >/dev/null
cmake --build --preset debug -j"$jobs" --target assets picture_diff tumblenest
native=build/debug/assets
picture_diff=build/debug/tools/picture_diff

# Pictures that a build paints a little differently, with the most levels (of 255) a pixel may be off.
# arm64: text only. Its cairo and FreeType outline the glyphs with other roundings (most likely gcc's
# fused multiply-adds on ARMv8, which the armhf and x86-64 builds of those libraries do not use), so
# a few anti-aliased edge pixels of the notice's text are 1 level off, and the JPEG encoder spreads
# such a change in the title's lettering over its 8 x 8 blocks, up to 6 levels. The contact sheet
# shows both pictures.
known_arm64=("intro/intro.jpg 8" "polycidialog/parents.png 2" "contact_sheet.png 2")
known_armv7=()

# A few monkey seeds, short, and the screenshot script: what each processor plays, on the native assets
# so that only the code differs.
monkey_seeds=(1 2 3)
monkey_events=800
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# play FOLDER RUNNER... -- ARGS: runs headless in FOLDER (made afresh), so that every path is the same.
play() {
  local folder=$1; shift
  local runner=()
  while [ "$1" != "--" ]; do runner+=("$1"); shift; done
  shift
  rm -rf "$folder" && mkdir -p "$folder"
  (cd "$folder" && "${runner[@]}" --headless --assets "$root/$native" --trace trace.jsonl "$@" >run.out 2>&1)
}

# same_play NAME PRESET ARGS...: the native runner and the preset's play the same, file for file.
same_play() {
  local name=$1 preset=$2; shift 2
  local here=build/$preset/replay/$name
  play "$here/native" "$root/build/debug/platform/tumblenest" -- "$@" || {
    echo "test-arm: the native runner failed on $name: $(tail -3 "$here/native/run.out")" >&2; return 1; }
  play "$here/$preset" "${emulator[@]}" "$root/build/$preset/platform/tumblenest" -- "$@" || {
    echo "test-arm: $preset failed on $name: $(tail -3 "$here/$preset/run.out")" >&2; return 1; }
  local ok=0
  for file in "$here/native"/*; do
    local base=${file##*/}
    [ "$base" = run.out ] && continue
    if ! cmp -s "$file" "$here/$preset/$base"; then
      local report="the bytes differ"
      case "$base" in *.png) report=$("$picture_diff" "$file" "$here/$preset/$base" || true) ;; esac
      echo "test-arm: $preset plays $name otherwise: $base: $report" >&2
      ok=1
    fi
  done
  [ $ok -eq 0 ] && echo "test-arm: $preset plays $name as the native build does, byte for byte"
  return $ok
}
root=$PWD

status=0
for preset in "${presets[@]}"; do
  echo "test-arm: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --preset "$preset" -j"$jobs" || status=1

  declare -n known="known_$preset"
  while IFS= read -r line; do
    if [[ $line == "Only in "* ]]; then
      echo "test-arm: $line (the native build and $preset made other files)" >&2
      status=1
      continue
    fi
    file=${line#Files $native/}
    file=${file%% and *}
    limit=""
    for entry in "${known[@]}"; do
      if [ "${entry% *}" = "$file" ]; then limit=${entry##* }; fi
    done
    case "$file" in
      *.png | *.jpg) report=$("$picture_diff" "$native/$file" "build/$preset/assets/$file" || true) ;;
      *) report="the bytes differ" ;;
    esac
    levels=$(sed -n 's/.*by at most \([0-9]*\) levels.*/\1/p' <<<"$report")
    if [ -n "$limit" ] && [ -n "$levels" ] && [ "$levels" -le "$limit" ]; then
      echo "test-arm: $preset paints $file a little differently (known, up to $limit levels): $report"
    else
      echo "test-arm: $preset generated $file differently: $report" >&2
      status=1
    fi
  done < <(diff -rq "$native" "build/$preset/assets" || true)
  unset -n known

  case "$preset" in
    arm64) emulator=(qemu-aarch64 -L /) ;;
    armv7) emulator=(qemu-arm -L /) ;;
  esac
  for seed in "${monkey_seeds[@]}"; do
    same_play "monkey-$seed" "$preset" --seed "$seed" --monkey "$monkey_events" --monkey-script monkey.script ||
      status=1
  done
  same_play screenshots "$preset" --size 800x480 --seed 1 --script "$root/docs/screenshots.script" || status=1
done

if [ $status -eq 0 ]; then
  echo "test-arm: ${presets[*]} passed, their assets are the native build's (but for the known pictures)," \
    "and they play the monkey and the screenshot script as it does"
fi
exit $status

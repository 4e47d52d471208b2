#!/usr/bin/env bash
# Makes the README's screenshots: builds the runner (the release preset unless PRESET says otherwise),
# plays docs/screenshots.script headless and replaces docs/screenshots/ with the shots it takes.
# Safe to run again; the same game and script give the same pictures. A picture whose pixels have not
# changed keeps its file, so that a different PNG encoding of the same pixels is no change to commit.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
preset=${PRESET:-release}
jobs=${JOBS:-$(nproc)}
runner="$root/build/$preset/platform/tumblenest"
picture_diff="$root/build/$preset/tools/picture_diff"
script="$root/docs/screenshots.script"
shots="$root/docs/screenshots"

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$jobs" --target tumblenest assets picture_diff

# Shots are written into the working folder: a fresh one, so that only this run's shots are kept.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$runner" --headless --size 800x480 --seed 1 --script "$script" --trace "$work/trace.jsonl" >/dev/null)

expected=$(sed -n 's/^[[:space:]]*shot[[:space:]]\{1,\}\([^[:space:]]*\).*/\1/p' "$script")
for name in $expected; do
  [ -s "$work/$name" ] || { echo "docs-screenshots: $name was not written" >&2; exit 1; }
done
mkdir -p "$shots"
# Pictures the script no longer takes go.
for old in "$shots"/*.png; do
  [ -e "$old" ] || continue
  echo "$expected" | grep -qxF "$(basename "$old")" || rm -f "$old"
done
echo "docs-screenshots: $(echo "$expected" | wc -w) shots in docs/screenshots/:"
for name in $expected; do
  if [ -e "$shots/$name" ] && "$picture_diff" "$shots/$name" "$work/$name" >/dev/null 2>&1; then
    echo "  $name (unchanged)"
  else
    mv "$work/$name" "$shots/$name"
    echo "  $name"
  fi
done

#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) in a build folder of their
# own and runs each briefly, seeded with its corpus in tests/fuzz/corpus/<target>: the skeleton
# loaders, the picture size reader, script and control lines, the settings store on damaged files,
# the check for sound files cut short.
# FUZZ_SECONDS sets the time per target (default 30).
#
#   scripts/fuzz.sh                  fuzz; new inputs go to a scratch folder, the corpus stays as it is
#   scripts/fuzz.sh --merge [DIR…]   fuzz, then fold into the corpus, minimised, the new inputs (and
#                                    those in each DIR) that reach code the corpus does not yet reach
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}
build=build/fuzz
jobs=$(($(nproc) < 6 ? $(nproc) : 6))

merge=0
extra=()
if [ "${1:-}" = "--merge" ]; then
  merge=1
  shift
  for folder in "$@"; do
    if [ ! -d "$folder" ]; then
      echo "fuzz.sh: $folder is not a folder" >&2
      exit 2
    fi
    extra+=("$(cd "$folder" && pwd)")
  done
elif [ $# -gt 0 ]; then
  echo "usage: scripts/fuzz.sh [--merge [DIR...]]" >&2
  exit 2
fi

# Every tests/fuzz/NAME_fuzz.cpp is a target, fuzzed from tests/fuzz/corpus/NAME.
targets=()
for source in tests/fuzz/*_fuzz.cpp; do
  name=$(basename "$source" .cpp)
  targets+=("${name%_fuzz}")
done

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUMBLE_FUZZ=ON \
  -DTUMBLE_WERROR=OFF -DTUMBLE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "${targets[@]/%/_fuzz}" -j"$jobs"

# A failed allocation returns null, as it does outside the sanitizer: a picture header may ask SDL_image
# for any amount of memory, and SDL turns a refusal into a failed load.
export ASAN_OPTIONS=${ASAN_OPTIONS:-allocator_may_return_null=1}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in "${targets[@]}"; do
  corpus="tests/fuzz/corpus/${target}"
  fuzzer="$build/tests/fuzz/${target}_fuzz"
  mkdir -p "$scratch/$target"
  echo "fuzzing ${target} for ${seconds} s"
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/${target}-" -print_final_stats=1 "$scratch/$target" "$corpus"
  [ "$merge" -eq 1 ] || continue

  # -merge=1 copies into the first folder only the inputs that add coverage to what it holds,
  # smallest first, so the seeds keep their names and the corpus grows by what is really new.
  # Counting branches reached, not how often, keeps it small.
  before=$(find "$corpus" -type f | wc -l)
  "$fuzzer" -merge=1 -use_counters=0 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$build/${target}-merge-" \
    "$corpus" "$scratch/$target" "${extra[@]}"
  after=$(find "$corpus" -type f | wc -l)
  echo "${target}: $((after - before)) input(s) folded into $corpus ($after in all)"
done

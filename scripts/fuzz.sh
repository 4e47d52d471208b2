#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) in a build folder of their
# own and runs each briefly on its seed corpus. FUZZ_SECONDS sets the time per target (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-30}
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUMBLE_FUZZ=ON \
  -DTUMBLE_WERROR=OFF -DTUMBLE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target skeleton_fuzz -j"$(nproc)"

# New inputs go to a scratch folder; the seeds in the repository stay as they are.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in skeleton; do
  echo "fuzzing ${target} for ${seconds} s"
  "$build/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/${target}-" -print_final_stats=1 "$scratch" "tests/fuzz/corpus/${target}"
done

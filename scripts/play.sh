#!/usr/bin/env bash
# Installs what is missing, builds the release preset and plays: a window when there is a display,
# otherwise a headless demonstration that writes screenshots and a trace.
# Runs from the caller's folder, so the paths given to it (scripts, traces, shots) are the caller's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
# CMake's presets are read from the folder it runs in.
(cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release -j"$(nproc)")
exec "$root/build/release/platform/tumblenest" "$@"

#!/usr/bin/env bash
# Installs what is missing, builds the release preset and plays: a window when there is a display,
# otherwise a headless demonstration that writes screenshots and a trace.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
exec build/release/platform/tumblenest "$@"

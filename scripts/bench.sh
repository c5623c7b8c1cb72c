#!/usr/bin/env bash
# Builds an optimised tree and runs every benchmark; each prints ratios against a baseline
# measured in the same run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNA_WINDOWS_HOST=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
for benchmark in "$build"/bench/*_benchmark; do
    echo "== $(basename "$benchmark")"
    "$benchmark"
done

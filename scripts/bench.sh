#!/usr/bin/env bash
# Builds an optimised tree and runs every benchmark; each prints its ratios against a
# baseline measured in the same run, with the target beside each. Fails when one failed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNA_BENCHMARKS=ON \
    -DVORNA_WINDOWS_HOST=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target vorna_benchmarks
export QT_QPA_PLATFORM=offscreen
status=0
for benchmark in "$build"/bench/*_benchmark; do
    echo "== $(basename "$benchmark")"
    "$benchmark" || status=1
done
exit "$status"

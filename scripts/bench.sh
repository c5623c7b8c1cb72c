#!/usr/bin/env bash
# Builds an optimised tree and runs every benchmark, or those named (bench.sh
# startup_benchmark kit_benchmark); each prints its ratios against a baseline measured in the
# same run, each target's line ending in "met" or "missed". Ends with the lines of the missed
# targets and the benchmarks that failed, and exits non-zero when there is one.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNA_BENCHMARKS=ON \
    -DVORNA_WINDOWS_HOST=OFF >/dev/null
if (($#)); then
    cmake --build "$build" -j "$(nproc)" --target "$@"
    benchmarks=("${@/#/$build/bench/}")
else
    cmake --build "$build" -j "$(nproc)" --target vorna_benchmarks
    benchmarks=("$build"/bench/*_benchmark)
fi
export QT_QPA_PLATFORM=offscreen
output="$(mktemp)"
trap 'rm -f "$output"' EXIT
faults=()
for benchmark in "${benchmarks[@]}"; do
    name="$(basename "$benchmark")"
    echo "== $name"
    status=0
    "$benchmark" 2>&1 | tee "$output" || status=$?
    # A missed target fails the run whatever the benchmark's exit status says.
    mapfile -t missed < <(grep -E '(^|, )missed$' "$output" || true)
    for line in "${missed[@]}"; do
        faults+=("$name: $line")
    done
    if ((status != 0 && ${#missed[@]} == 0)); then
        faults+=("$name: exited with $status (a benchmark failed or was not measured)")
    fi
done
echo
if ((${#faults[@]})); then
    echo "bench: ${#benchmarks[@]} run; missed or failed:"
    printf '  %s\n' "${faults[@]}"
    exit 1
fi
echo "bench: ${#benchmarks[@]} run, every target met"

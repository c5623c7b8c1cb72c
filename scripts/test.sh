#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the whole test suite: the normal build
# with the pixel, process and Windows suites, every other suite under AddressSanitizer and
# UBSan, and the libFuzzer targets side by side for a bounded wall time shared among them
# (VORNA_FUZZ_SECONDS, default 40). Ends with the time each phase took and how much of the
# build the compiler cache served.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

phases=()
phase_started=$SECONDS
run_started=$SECONDS
# phase NAME: ends the phase that is running under NAME and starts the next one.
phase() {
    phases+=("$(printf '%-22s %5d s' "$1" $((SECONDS - phase_started)))")
    phase_started=$SECONDS
}

# ccache's counters (hits, misses, size in MiB), for the hits and misses of this run's
# builds alone. The build's own settings are in cmake/VornaToolchain.cmake.
ccache_counters() {
    if command -v ccache >/dev/null && [[ -z "${CCACHE_DISABLE:-}" ]]; then
        ccache --print-stats 2>/dev/null | awk '
            $1 ~ /^(direct_cache_hit|preprocessed_cache_hit|cache_miss|cache_size_kibibyte)$/ {
                n[$1] = $2
            }
            END {
                print n["direct_cache_hit"] + n["preprocessed_cache_hit"], n["cache_miss"] + 0,
                      int(n["cache_size_kibibyte"] / 1024)
            }'
    fi
}

"$root/scripts/setup.sh"
phase "set-up"

# Warnings are errors everywhere. The suites that run under the sanitizers below are built
# and run there only; this tree builds the application, the tools, the benchmarks and the
# pixel, process and Windows suites. Line tables are enough for a failure's stack here too:
# full debug information costs a tenth more compile time and slows every link.
read -r hits_before misses_before _ < <(ccache_counters || true) || true
cmake -S "$root" -B "$root/build" -G Ninja -DVORNA_WERROR=ON -DVORNA_PLAIN_SUITES=OFF \
    -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
cmake --build "$root/build" -j "$jobs"
phase "build: normal"
# Line tables are enough for the reports and keep the sanitizer build fast.
cmake -S "$root" -B "$root/build-asan" -G Ninja -DVORNA_WERROR=ON -DVORNA_SANITIZE=ON \
    -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DVORNA_WINDOWS_HOST=OFF -DVORNA_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build-asan" -j "$jobs" --target vorna_sanitized_tests
phase "build: sanitizers"
"$root/scripts/fuzz.sh" build
phase "build: fuzz targets"
cache_line="compiler cache: off"
if read -r hits_after misses_after size < <(ccache_counters) && [[ -n "${hits_after:-}" ]]; then
    hits=$((hits_after - ${hits_before:-0}))
    misses=$((misses_after - ${misses_before:-0}))
    total=$((hits + misses))
    cache_line="compiler cache: $hits of $total compilations served"
    ((total)) && cache_line+=" ($((100 * hits / total)) %)"
    cache_line+=", $size MiB stored"
fi
echo "$cache_line"

status=0
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    ctest --output-on-failure -j "$jobs" -LE "pixel|process|windows") || status=1
phase "tests: sanitizers"
"$root/scripts/fuzz.sh" run "${VORNA_FUZZ_SECONDS:-40}" || status=1
phase "fuzzing"
(cd "$root/build" && ctest --output-on-failure -j "$jobs") || status=1
phase "tests: normal"

# Last, so that the run ends with its budget.
echo "time budget ($jobs cores):"
printf '  %s\n' "${phases[@]}"
printf '  %-22s %5d s\n' "total" $((SECONDS - run_started))
echo "  $cache_line"
((status == 0)) && echo "all tests passed" || echo "SOME TESTS FAILED (see above)"
exit $status

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan on) and runs each for
# a bounded time from its seed corpus. Usage: fuzz.sh [seconds per target, default 30]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DVORNA_FUZZ=ON -DVORNA_SANITIZE=ON \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
    >/dev/null
cmake --build "$build" -j "$(nproc)" --target vorna_fuzzers

status=0
for fuzzer in "$build"/fuzz/*_fuzzer; do
    name="$(basename "$fuzzer")"
    name="${name%_fuzzer}"
    corpus="$(mktemp -d)"
    cp "$root/fuzz/corpus/$name"/* "$corpus"/ 2>/dev/null || true
    echo "fuzzing $name for $seconds s"
    if ! (cd "$build" && ASAN_OPTIONS=detect_leaks=1 \
            LSAN_OPTIONS=suppressions="$root/tests/lsan.supp" \
            "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 "$corpus" \
            >"$build/$name.log" 2>&1); then
        tail -40 "$build/$name.log"
        echo "fuzz target $name failed; the input is in $build"
        status=1
    else
        grep -E "stat::number_of_executed_units|Done" "$build/$name.log" | head -2
    fi
    rm -rf "$corpus"
done
exit $status

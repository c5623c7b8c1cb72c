#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan on) and runs them from
# their seed corpora side by side within one budget of wall time that they share, so that
# more targets do not make the run longer; each gets at least 10 s.
# Usage: fuzz.sh [seconds, default 40] | fuzz.sh build | fuzz.sh run [seconds]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
minimum=10

build_targets() {
    # Line tables are enough for the reports and keep the build fast. No precompiled
    # header: clang's names its header by absolute path, so one stored by a clone elsewhere
    # would not load here, and one built here would keep every user from the cache.
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DVORNA_FUZZ=ON \
        -DVORNA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON \
        -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" >/dev/null
    # The targets link data modules only: what they compile shows that it stays so (159
    # compilations when they linked the feature modules, with the client and the widgets).
    local compiled targets
    compiled="$(ninja -C "$build" -t commands vorna_fuzzers | grep -c -- ' -c ')"
    targets="$(ninja -C "$build" -t commands vorna_fuzzers | grep -- ' -c ' | grep -c -- '-o fuzz/')"
    echo "fuzz targets: $compiled compilations ($targets targets, $((compiled - targets)) of data modules)"
    cmake --build "$build" -j "$(nproc)" --target vorna_fuzzers
}

# One target from its seed corpus for SECONDS; its log stays in the build tree, and a
# failure prints its tail.
run_target() {
    local fuzzer="$1" seconds="$2"
    local name corpus
    name="$(basename "$fuzzer")"
    name="${name%_fuzzer}"
    corpus="$(mktemp -d)"
    cp "$root/fuzz/corpus/$name"/* "$corpus"/ 2>/dev/null || true
    local status=0
    if ! (cd "$build" && ASAN_OPTIONS=detect_leaks=1 \
            LSAN_OPTIONS=suppressions="$root/tests/lsan.supp" \
            "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 "$corpus" \
            >"$build/$name.log" 2>&1); then
        echo "fuzz target $name failed; the input is in $build:"
        tail -40 "$build/$name.log"
        status=1
    else
        echo "fuzzed $name: $(grep -E "stat::number_of_executed_units" "$build/$name.log" \
            | head -1 | awk '{print $2}') inputs"
    fi
    rm -rf "$corpus"
    return $status
}

# The budget is wall time: the targets run side by side, one per core, in as many rounds as
# that takes, each round getting an equal share (at least the minimum).
run_targets() {
    local budget="$1"
    local fuzzers=("$build"/fuzz/*_fuzzer)
    local slots
    slots="$(nproc)"
    ((slots <= ${#fuzzers[@]})) || slots=${#fuzzers[@]}
    local rounds=$(((${#fuzzers[@]} + slots - 1) / slots))
    local seconds=$((budget / rounds))
    ((seconds >= minimum)) || seconds=$minimum
    echo "fuzzing: ${#fuzzers[@]} targets, $seconds s each, $slots at a time:" \
        "$((seconds * rounds)) s of $budget s"
    local status=0 running=0
    for fuzzer in "${fuzzers[@]}"; do
        if ((running == slots)); then
            wait -n || status=1
            running=$((running - 1))
        fi
        run_target "$fuzzer" "$seconds" &
        running=$((running + 1))
    done
    while ((running > 0)); do
        wait -n || status=1
        running=$((running - 1))
    done
    return $status
}

case "${1:-}" in
    build) build_targets ;;
    run) run_targets "${2:-40}" ;;
    *) build_targets && run_targets "${1:-40}" ;;
esac

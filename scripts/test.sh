#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the whole test suite: the normal
# build, the non-pixel tests again under AddressSanitizer and UBSan, and each libFuzzer
# target for a bounded time.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
werror=OFF
[[ "${CI:-}" == "true" ]] && werror=ON

"$root/scripts/setup.sh"

started=$SECONDS
cmake -S "$root" -B "$root/build" -G Ninja -DVORNA_WERROR=$werror >/dev/null
cmake --build "$root/build" -j "$jobs"
# Line tables are enough for the reports and keep the sanitizer build fast.
cmake -S "$root" -B "$root/build-asan" -G Ninja -DVORNA_WERROR=$werror -DVORNA_SANITIZE=ON \
    -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DVORNA_WINDOWS_HOST=OFF -DVORNA_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build-asan" -j "$jobs" --target vorna_sanitized_tests
built=$SECONDS
echo "build: $((built - started)) s"

status=0
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    ctest --output-on-failure -j "$jobs" -LE "pixel|process|windows") || status=1
echo "sanitizer tests: $((SECONDS - built)) s"
fuzzed=$SECONDS
"$root/scripts/fuzz.sh" "${VORNA_FUZZ_SECONDS:-30}" || status=1
echo "fuzz targets: $((SECONDS - fuzzed)) s"
# Last, so that the run ends with its summary.
(cd "$root/build" && ctest --output-on-failure -j "$jobs") || status=1
exit $status

#!/usr/bin/env bash
# What the app library exports for its role libraries: the symbols the libraries leave
# undefined that the app's modules define. Writes <out>.map, the app library's version script
# (its entry and those symbols); <out>.rsp, the linker options that take those symbols from
# the modules' archives; <out>.dynamic, the same as a dynamic list, for a program that loads
# the libraries itself (a test of the root).
# Usage: role_library_exports.sh <out> <entry> <library.so>... -- <archive>...
set -euo pipefail
out="$1"
entry="$2"
shift 2
libraries=()
while [[ $# -gt 0 && "$1" != "--" ]]; do
    libraries+=("$1")
    shift
done
shift
nm -D --undefined-only --format=posix "${libraries[@]}" | awk 'NF >= 2 { print $1 }' \
    | sort -u >"$out.undefined"
nm --defined-only --format=posix "$@" | awk 'NF >= 2 && $2 ~ /^[TDBRVWu]$/ { print $1 }' \
    | sort -u >"$out.defined"
comm -12 "$out.undefined" "$out.defined" >"$out.symbols"
{
    echo "{"
    echo "  global:"
    echo "    $entry;"
    sed 's/.*/    &;/' "$out.symbols"
    echo "  local: *;"
    echo "};"
} >"$out.map"
sed 's/.*/-Wl,--undefined=&/' "$out.symbols" >"$out.rsp"
{
    echo "{"
    sed 's/.*/  &;/' "$out.symbols"
    echo "};"
} >"$out.dynamic"
echo "role libraries: the app library exports $(wc -l <"$out.symbols") symbols for them"

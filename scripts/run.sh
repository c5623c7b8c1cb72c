#!/usr/bin/env bash
# Sets up the machine, builds the application and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
started=$SECONDS
cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build" --target vorna
echo "run: the build took $((SECONDS - started)) s"
exec "$root/build/vorna" "$@"

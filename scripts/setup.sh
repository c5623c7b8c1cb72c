#!/usr/bin/env bash
# Installs what the project needs on a Debian 12 machine; quick when all is there.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

mapfile -t wanted < <(grep -hv '^\s*#' "$root"/scripts/packages.txt "$root"/host/windows/packages.txt 2>/dev/null | sed '/^\s*$/d' | sort -u)
missing=()
for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
        || missing+=("$package")
done
# npm fetches the fonts and icons; a machine may already have Node.js from elsewhere.
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    sudo=""
    [[ $(id -u) -eq 0 ]] || sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Fonts and icons of the asset bundle, at the versions package.json pins.
modules="$root/third_party/node_modules"
if [[ ! -f "$modules/@expo-google-fonts/oxanium/400Regular/Oxanium_400Regular.ttf" \
      || ! -f "$modules/@material-design-icons/font/material-icons.woff2" ]]; then
    echo "setup: fetching fonts and icons"
    (cd "$root/third_party" && npm install --no-audit --no-fund --loglevel=error)
fi

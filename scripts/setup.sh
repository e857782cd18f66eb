#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when any is missing,
# then configures and builds. Quick when nothing changed.
set -euo pipefail
cd "$(dirname "$0")/.."

# One group a line, each line naming what needs it.
packages=(
  # the build: compiler, CMake, Qt, SQLCipher, fontconfig, and OpenSSL and xcb for the benchmark
  build-essential cmake pkg-config qt6-base-dev libsqlcipher-dev libfontconfig-dev libssl-dev libxcb1-dev
  # the program: Qt's German texts, the fonts that stand in for Arial
  qt6-translations-l10n fonts-liberation2
  # the tests: SQLCipher's command-line tool, the install checks, a real X display
  sqlcipher desktop-file-utils appstream xvfb xauth xdotool
  # looking at the real window (scripts/screenshot-main.sh): a window manager, its properties,
  # screenshots
  openbox x11-utils imagemagick
  # printing on a real queue and reading the printed PDF (scripts/cups-queue.sh)
  cups cups-client printer-driver-cups-pdf poppler-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j"$(nproc)"

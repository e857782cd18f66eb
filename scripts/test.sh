#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# The print queue is there before any test starts, so that every test of the run sees the same
# printers; where no scheduler can run, the printing test says so and skips.
scripts/cups-queue.sh >/dev/null || true
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"

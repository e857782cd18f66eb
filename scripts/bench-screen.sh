#!/usr/bin/env bash
# Runs the benchmark on a real X screen: Xvfb with a window manager, so that the list and dialog
# cases end when their frame is drawn and the start-up children map real windows. Builds
# nothing; the arguments go to the benchmark.
#
#   scripts/bench-screen.sh [benchmark arguments]      (build folder: $BUILD, default build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export BENCH="$(realpath -m "${BUILD:-$root/build}")/bin/morva_bench"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    set -euo pipefail
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
    # The server whose processor time counts towards a frame on the screen.
    export MORVA_BENCH_XSERVER="$(pgrep -f "^Xvfb ${DISPLAY} " | head -n 1)"
    QT_QPA_PLATFORM=xcb "$BENCH" "$@"
    kill "$wm"
' bench "$@"

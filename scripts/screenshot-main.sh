#!/usr/bin/env bash
# Takes a screenshot of the main window with a few hundred bookings under Xvfb and a window
# manager, for comparing the window with its intended layout. Builds nothing: it runs the built
# program and benchmark.
#
#   scripts/screenshot-main.sh [output.png] [build folder]   (defaults: main-window.png, build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-main-window.png}")"
build="$(realpath -m "${2:-$root/build}")"

# A private home, so the run touches no real user's files.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
export XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime"
mkdir -p "$home/Documents/Morva 1" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
"$build/bin/morva_bench" --generate "$home/Documents/Morva 1/Morva.db" 300

export OUT="$out" MORVA="$build/bin/morva"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    set -euo pipefail
    unset QT_QPA_PLATFORM
    # A window manager frames the windows as on a desktop.
    openbox &
    wm=$!
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
    # German regional settings, as the users of the program have them.
    env LANG=de_DE.UTF-8 "$MORVA" &
    program=$!
    # Waits until a window is shown and gives it the input focus; prints its id.
    shown() {
        local window
        window="$(xdotool search --sync --onlyvisible --name "$1" | head -n 1)"
        sleep 0.5
        xdotool windowfocus --sync "$window"
        echo "$window"
    }
    # A notice that no printer exists may come first; Return closes it.
    if timeout 5 xdotool search --sync --onlyvisible --name "^Informationen" >/dev/null 2>&1; then
        shown "^Informationen" >/dev/null
        xdotool key Return
    fi
    # A double click on the first entry of the accounts manager opens that account.
    manager="$(shown "^Konten verwalten")"
    xdotool mousemove --window "$manager" 100 105 click --repeat 2 --delay 80 1
    sleep 2
    import -window root "$OUT"
    kill "$program"
    wait "$program" || true
    kill "$wm"
'
echo "Screenshot: $out"

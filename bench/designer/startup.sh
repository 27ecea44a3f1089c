#!/usr/bin/env bash
# The designer's start-up: from lwdesigner started to its main window mapped, with no document
# and with the 30-up sample sheet "Address Labels", each on a private Xvfb server, the window
# found by xdotool; beside it glabels-3 started the same way, empty and opening the same
# 30-up Letter sheet (Avery 5160, a text and a Code 128 symbol a label, merged from a CSV),
# when it is installed. Prints the median and the spread of RUNS starts (default 7) of each.
#
#   bench/designer/startup.sh [build folder]   (default build/release, optimised, as the README says)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/release}
runs=${RUNS:-7}
designer=$build/bin/lwdesigner
sample="$build/bin/Data/Samples/Address Labels.lbw"
dir=$(mktemp -d)
xvfb_pid=
bus_pid=
map_pid=
cleanup() {
    [[ -n "$map_pid" ]] && kill "$map_pid" 2>/dev/null || true
    [[ -n "$bus_pid" ]] && kill "$bus_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT

# A private X server on the first free display.
exec 3>"$dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$dir/display" ]] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$dir/display")"
export LABELWRIGHT_HOME=$dir/home QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
unset DBUS_SESSION_BUS_ADDRESS

# Every top-level window the server maps, stamped as the server reports it: a line
# "<microseconds> <window id>" a map, from xev watching the root window's children (no window manager here, so a
# program's window is a child of the root).
maps=$dir/maps
: >"$maps"
(stdbuf -oL xev -root -event substructure 2>/dev/null | while IFS= read -r line; do
    if [[ $line == MapNotify* ]]; then
        stamp=${EPOCHREALTIME/./}
    elif [[ -n ${stamp:-} && $line =~ window\ (0x[0-9a-f]+),\ override ]]; then
        echo "$stamp ${BASH_REMATCH[1]}" >>"$maps"
        stamp=
    fi
done) &
map_pid=$!

# Milliseconds from the start of the command to the map of its window whose title matches; the
# program is stopped afterwards. The window is found by polling (bounded: 60 s), its time is the
# server's map, so the polling's own delay does not count.
time_to_window() { # title command...
    local title=$1
    shift
    local start mapped id pid
    start=${EPOCHREALTIME/./}
    "$@" >/dev/null 2>&1 &
    pid=$!
    # Polled every 20 ms: "search --sync" gives up on the X errors of windows that come and go.
    until id=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n1) && [[ -n $id ]]; do
        ((${EPOCHREALTIME/./} - start > 60000000)) && { kill "$pid"; echo "timeout: $title" >&2; return 1; }
        sleep 0.02
    done
    for _ in $(seq 100); do
        mapped=$(awk -v w="$(printf '0x%x' "$id")" -v s="$start" '$2 == w && $1 >= s { print $1; exit }' \
            "$maps")
        [[ -n $mapped ]] && break
        sleep 0.01
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [[ -n $mapped ]] || { echo "no map seen: $title" >&2; return 1; }
    echo $(((mapped - start + 500) / 1000))
}

summary() { # name times...
    python3 -c 'import statistics, sys
name, times = sys.argv[1], sorted(int(t) for t in sys.argv[2:])
print(f"{name:42} median {statistics.median(times):6.0f} ms  min {times[0]:5d}  max {times[-1]:5d}  ({len(times)} starts)")' "$@"
}

measure() { # name title command...
    local name=$1 title=$2 times=()
    shift 2
    for _ in $(seq "$runs"); do times+=("$(time_to_window "$title" "$@")"); done
    summary "$name" "${times[@]}"
}

# The first start copies the Data tree into the home folder; the runs measured start warm.
time_to_window "^Labelwright$" "$designer" >/dev/null
measure "lwdesigner, no document" "^Labelwright$" "$designer"
# The main window is captioned by the document's file name once it is open (the caption "Label -
# 1" that showed before it on the way is no longer shown).
measure "lwdesigner, Address Labels (30-up)" "^Labelwright - \[Address Labels\.lbw\]$" "$designer" \
    "$sample"

glabels=${GLABELS-$(command -v glabels-3 || true)} # GLABELS= leaves it out
if [[ -z "$glabels" ]]; then
    echo "glabels-3 left out or not installed: only lwdesigner's figures"
    exit 0
fi
python3 -c 'import csv, sys
w = csv.writer(open(sys.argv[1], "w", newline=""))
for i in range(50):
    w.writerow([f"Customer {i}", f"{100 + i} Main Street", f"Springfield {i:05d}", f"555{i:07d}"])' \
    "$dir/addresses.csv"
sed "s|@CSV@|$dir/addresses.csv|" "$root/bench/merge/merge.glabels" >"$dir/sheet.glabels"
export HOME=$dir/home # glabels keeps its settings there
# glabels-3 waits for a session bus: one private bus for all its starts, as on a desktop, with
# GTK's accessibility bridge off (its bus activation alone takes seconds on a loaded machine).
read -r DBUS_SESSION_BUS_ADDRESS bus_pid < <(dbus-daemon --session --fork --print-address=1 \
    --print-pid=1 | paste -sd' ')
export DBUS_SESSION_BUS_ADDRESS NO_AT_BRIDGE=1
time_to_window "gLabels$" "$glabels" >/dev/null
measure "glabels-3, no document" "gLabels$" "$glabels"
measure "glabels-3, the same 30-up sheet" "^sheet - gLabels$" "$glabels" "$dir/sheet.glabels"

#!/usr/bin/env bash
# The cost of a batch line beyond the printing itself: lwprint runs a batch file of 10,000 lines
# against a private print server (tools/cups-test-server.sh), each line opening the shipped
# sample sheet, choosing the server's queue "Raw" and counting the pages, then stopping before
# the print (its page range lies past the sheet's last page). Wall time less the start-up
# (lwprint /help), divided by the lines, is the cost of a line (goal: at most 5 ms). For
# comparison, LINES_PRINTED lines (default 100) that each print one label to "Raw".
#
#   bench/lwprint/batch-speed.sh [build folder]   (default build/release: lwprint built there,
#                                                  optimised, as the README says)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/release}
lines=${LINES:-10000}
printed=${LINES_PRINTED:-100}
lwprint=$build/bin/lwprint
dir=$(mktemp -d)
chmod 0755 "$dir" # the queues' devices write below it as another user
cleanup() {
    "$root/tools/cups-test-server.sh" stop "$dir/cups" >/dev/null 2>&1 || true
    rm -rf "$dir"
}
trap cleanup EXIT
"$root/tools/cups-test-server.sh" start "$dir/cups" >/dev/null
export CUPS_SERVER=$dir/cups/cups.sock LABELWRIGHT_HOME=$dir/home LABELWRIGHT_PDF_DIR=$dir
mkdir -p "$dir/home"

seconds() { # wall seconds of a command, its output dropped
    local start end
    start=$(date +%s.%N)
    "$@" >"$dir/out" 2>"$dir/err" || true
    end=$(date +%s.%N)
    python3 -c "print(f'{$end - $start:.3f}')"
}

"$lwprint" /help >/dev/null # the Data folder and its samples
sample="$dir/home/Data/Samples/Address Labels.lbw"
startup=$(seconds "$lwprint" /help)

python3 - "$dir/lines.txt" "$lines" "$sample" <<'PY'
import sys
with open(sys.argv[1], "w", newline="") as f:
    for _ in range(int(sys.argv[2])):
        f.write(f'/printer "Raw" /pages 9-9 "{sys.argv[3]}"\r\n')
PY
total=$(seconds "$lwprint" /batch "$dir/lines.txt")
refused=$(grep -c "Error: invalid page range selection" "$dir/out" || true)
[[ $refused -eq $lines ]] || { echo "only $refused of $lines lines ran to their end" >&2; exit 1; }

python3 - "$dir/printed.txt" "$printed" "$sample" <<'PY'
import sys
with open(sys.argv[1], "w", newline="") as f:
    for _ in range(int(sys.argv[2])):
        f.write(f'/printer "Raw" /records 1 /pages 1-1 "{sys.argv[3]}"\r\n')
PY
: >"$dir/cups/out/raw.out"
printing=$(seconds "$lwprint" /batch "$dir/printed.txt")
ok=$(grep -c "File printed successfully" "$dir/out" || true)
[[ $ok -eq $printed ]] || { echo "only $ok of $printed lines printed" >&2; exit 1; }

python3 - "$startup" "$total" "$lines" "$printing" "$printed" <<'PY'
import sys
startup, total, lines, printing, printed = float(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5])
print(f"start-up (lwprint /help): {startup:.3f} s")
print(f"{lines} lines opening the sample and choosing \"Raw\", not printing: {total:.2f} s, "
      f"{(total - startup) / lines * 1000:.2f} ms a line (goal: at most 5 ms)")
print(f"{printed} lines each printing one label to \"Raw\": {printing:.2f} s, "
      f"{(printing - startup) / printed * 1000:.1f} ms a line")
PY

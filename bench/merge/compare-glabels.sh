#!/usr/bin/env bash
# The merge job of a label printer's batch program: a 30-up Letter address sheet, each label a
# text line and a Code 128 symbol, merged from a CSV text source (schema.ini beside it), printed
# by lwprint to the PDF file: queue "Raw" of a private print server at 1,000, 3,000 and 30,000
# records; beside it glabels-3-batch printing the same sheet from the same CSV to a PDF file,
# when it is installed. For each: wall time, labels a second, peak memory, PDF bytes a label;
# and lwprint's start-up time (lwprint /help).
#
#   bench/merge/compare-glabels.sh [build folder]   (default build/release: lwprint and lwsamples
#                                                    built there, optimised, as the README says)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../lib/setup.sh
source "$here/../lib/setup.sh" "$@"
counts=${COUNTS:-"1000 3000 30000"}
chmod 0755 "$dir" # the queues' devices write below it as another user
at_exit '"$root/tools/cups-test-server.sh" stop "$dir/cups" >/dev/null 2>&1'
"$root/tools/cups-test-server.sh" start "$dir/cups" >/dev/null
export CUPS_SERVER=$dir/cups/cups.sock
mkdir -p "$dir/data"

report() { # name labels seconds kilobytes pdf-bytes
    python3 -c 'import sys
n, labels, s, kb, size = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
print(f"{n:14} {labels:6} labels  {s:7.2f} s  {labels / max(s, 1e-3):8.0f} labels/s  {kb / 1024:6.0f} MB peak  {size / labels:7.0f} PDF bytes/label")' "$@"
}
wait_for_pdf() { # the device file once complete and no longer growing
    local file=$1 last=-1 size
    for _ in $(seq 1 1200); do
        size=$(stat -c %s "$file" 2>/dev/null || echo 0)
        if [[ $size -gt 0 && $size -eq $last ]] && tail -c 16 "$file" | grep -q '%%EOF'; then
            return 0
        fi
        last=$size
        sleep 0.25
    done
    return 1
}

read -r s _ < <(measure "$lwprint" /help)
echo "lwprint start-up (lwprint /help): $s s"

glabels=${GLABELS-$(command -v glabels-3-batch || true)} # GLABELS= leaves it out
[[ -z "$glabels" ]] && echo "glabels-3-batch left out or not installed: only lwprint's figures"
for n in $counts; do
    python3 - "$dir/data/addresses.csv" "$n" <<'PY'
import sys
with open(sys.argv[1], "w", newline="") as f:
    for i in range(1, int(sys.argv[2]) + 1):
        f.write(f'"Customer {i}","{i} Main Street","Springfield IL {62700 + i % 100:05d}","LW-{i:07d}"\r\n')
PY
    printf '[addresses.csv]\r\nColNameHeader=False\r\nFormat=CSVDelimited\r\nCol1=Name Text\r\nCol2=Street Text\r\nCol3=City Text\r\nCol4=Code Text\r\n' >"$dir/data/schema.ini"
    "$lwsamples" --merge "$dir/data/addresses.csv" "$dir/merge.lbw"
    : >"$dir/cups/out/raw.out"
    read -r s kb < <(measure "$lwprint" /printer '"Raw"' "$dir/merge.lbw")
    wait_for_pdf "$dir/cups/out/raw.out"
    report lwprint "$n" "$s" "$kb" "$(stat -c %s "$dir/cups/out/raw.out")"
    if [[ -n "$glabels" ]]; then
        sed "s|@CSV@|$dir/data/addresses.csv|" "$here/merge.glabels" >"$dir/merge.glabels"
        read -r s kb < <(measure "$glabels" -o "$dir/glabels.pdf" "$dir/merge.glabels")
        report glabels-3-batch "$n" "$s" "$kb" "$(stat -c %s "$dir/glabels.pdf")"
    fi
done

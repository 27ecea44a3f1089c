#!/usr/bin/env bash
# Loads and walks a generated comma-separated file of 1,000,000 rows through the text data source
# (every value read, and again with every value turned into text) and, beside it, with
# `sqlite3 .import` into an in-memory database and a query reading every value: rows per second,
# processor time and peak memory of each, and the ratio of the rates. Needs the optimised build of
# README (build/release). CPU=n pins every program to that core, which steadies the figures on a
# busy machine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bench=${1:-$here/../../build/release/bin/bench_textfile}
rows=${ROWS:-1000000}
pin=()
[ -n "${CPU:-}" ] && pin=(taskset -c "$CPU")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
python3 - "$dir/rows.csv" "$rows" <<'PY'
import sys
with open(sys.argv[1], "w", newline="") as f:
    f.write("Id,Name,Price,Added,Note\r\n")
    for i in range(1, int(sys.argv[2]) + 1):
        f.write(f'{i},"Customer {i % 9973}",{i % 1000}.{i % 100:02d},{1 + i % 12}/{1 + i % 28}/2024,"note, {i}"\r\n')
PY
echo "file: $(du -h "$dir/rows.csv" | cut -f1), $rows rows"
ours=$("${pin[@]}" "$bench" "$dir/rows.csv")
echo "$ours"
"${pin[@]}" "$bench" --as-text "$dir/rows.csv"
start=$(date +%s.%N)
/usr/bin/time -f "%M %U %S" -o "$dir/mem" "${pin[@]}" sqlite3 :memory: \
    -cmd ".import --csv $dir/rows.csv t" \
    "select count(*) from t; select sum(length(Id||Name||Price||Added||Note)) from t;" >/dev/null
end=$(date +%s.%N)
read -r kb user system <"$dir/mem"
ourRate=$(sed -n 's/.*: \([0-9]*\) rows\/s.*/\1/p' <<<"$ours")
python3 -c "
import sys
s = float(sys.argv[2]) - float(sys.argv[1]); rows = int(sys.argv[3]); rate = rows / s
print(f'sqlite3 .import: {rows} rows in {s:.2f} s (processor {float(sys.argv[5]) + float(sys.argv[6]):.2f} s): '
      f'{rate:.0f} rows/s, peak memory {int(sys.argv[4]) / 1024:.0f} MB')
print(f'ratio (text data source / sqlite3): {int(sys.argv[7]) / rate:.2f}')" \
    "$start" "$end" "$rows" "$kb" "$user" "$system" "$ourRate"

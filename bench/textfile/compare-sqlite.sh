#!/usr/bin/env bash
# Loads and walks a generated comma-separated file of 1,000,000 rows through the text data source
# and, beside it, with `sqlite3 .import` into an in-memory database: rows per second and peak
# memory of each. Needs the optimised build of README (build/bench).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bench=${1:-$here/../../build/bench/bin/bench_textfile}
rows=${ROWS:-1000000}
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
"$bench" "$dir/rows.csv"
start=$(date +%s.%N)
/usr/bin/time -f "%M" -o "$dir/mem" sqlite3 :memory: -cmd ".import --csv $dir/rows.csv t" \
    "select count(*) from t; select sum(length(Id||Name||Price||Added||Note)) from t;" >/dev/null
end=$(date +%s.%N)
python3 -c "import sys; s=float(sys.argv[2])-float(sys.argv[1]); print(f'sqlite3 .import: {int(sys.argv[3])} rows in {s:.2f} s: {int(sys.argv[3])/s:.0f} rows/s, peak memory {int(sys.argv[4])/1024:.0f} MB')" \
    "$start" "$end" "$rows" "$(cat "$dir/mem")"

#!/usr/bin/env bash
# The memory a print from a large table takes: an SQLite table Stock of N records, each a name
# and a picture of about 20 KB (a bitmap that does not compress), printed by lwprint to the PDF
# printer on the 30-up sheet merging only the name (every record), and merging the name and
# drawing the picture (the first 300 records, then the last 300); beside sqlite3 reading the
# same rows (the name alone, then the name and the picture). For each: wall time and peak memory.
#
#   bench/lwprint/memory.sh [build folder]   (default build/release; COUNTS="100000 1000000")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../lib/setup.sh
source "$here/../lib/setup.sh" "$@"
counts=${COUNTS:-"100000"}
export LABELWRIGHT_PDF_DIR=$dir/pdf CUPS_SERVER=$dir/no-print-server/cups.sock
mkdir -p "$dir/pdf"

report() { # what seconds kilobytes
    printf '%-44s %8.2f s %8.0f MB peak\n' "$1" "$2" "$(($3 / 1024))"
}

# A 96 x 72 bitmap of noise: 20,790 bytes.
python3 - "$dir/photo.bmp" <<'PY'
import random, struct, sys
w, h = 96, 72
row = (w * 3 + 3) & ~3
pixels = bytes(random.Random(7).randrange(256) for _ in range(row * h))
header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(header + info + pixels)
PY
"$lwprint" /help >/dev/null # the first start copies the Data tree
for n in $counts; do
    db=$dir/stock-$n.mdb
    rm -f "$db"
    sqlite3 "$db" "create table Stock (ID INTEGER PRIMARY KEY, Name VARCHAR(40), Photo LONGBINARY);
        with recursive k(i) as (select 1 union all select i + 1 from k where i < $n)
        insert into Stock (Name, Photo) select 'Customer ' || i, readfile('$dir/photo.bmp') from k;"
    echo "$n records, $(($(stat -c %s "$db") / 1048576)) MB database"
    "$lwsamples" --stock "$db" "$dir/names.lbw"
    "$lwsamples" --stock "$db" "$dir/pictures.lbw" --pictures
    read -r s kb < <(measure "$lwprint" /records all "$dir/names.lbw")
    report "lwprint, names, every record" "$s" "$kb"
    read -r s kb < <(measure "$lwprint" /records 1-300 "$dir/pictures.lbw")
    report "lwprint, names and pictures, records 1-300" "$s" "$kb"
    read -r s kb < <(measure "$lwprint" /records "$((n - 299))-$n" "$dir/pictures.lbw")
    report "lwprint, names and pictures, the last 300" "$s" "$kb"
    read -r s kb < <(measure sqlite3 "$db" "select Name from Stock")
    report "sqlite3, names" "$s" "$kb"
    read -r s kb < <(measure sqlite3 "$db" "select Name, Photo from Stock")
    report "sqlite3, names and pictures" "$s" "$kb"
    rm -f "$db"
done

#!/bin/sh
# Whole-process timing of our RTF reader against unrtf on the same 1 MB document.
# Usage: bench/richtext/compare-unrtf.sh BUILD_DIR   (a release build: cmake -DCMAKE_BUILD_TYPE=Release)
set -e
bin=${1:?build folder}/bin
sample=$(mktemp --suffix=.rtf)
trap 'rm -f "$sample"' EXIT
"$bin/rtf_to_text" --sample "$sample"
echo "sample: $(wc -c < "$sample") bytes"
run() {
    start=$(date +%s.%N)
    for i in 1 2 3 4 5; do "$@" "$sample" > /dev/null; done
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" -v c="$*" 'BEGIN { printf "%.3f s  %s\n", (e - s) / 5, c }'
}
run "$bin/rtf_to_text"
run unrtf --text

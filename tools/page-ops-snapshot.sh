#!/usr/bin/env bash
# Writes the drawing operations of every month page of the years 1300-1500 in
# the three modes (Persian and Hijri years; Gregorian 1921-2121) to one file,
# one header line per page, so that two builds can be compared with cmp.
# usage: tools/page-ops-snapshot.sh BUILD_DIR DATA_DIR OUTPUT_FILE
set -euo pipefail
build=$1 data=$2 out=$3
convert=$build/velmora-convert
page=$build/velmora-page
{
  for y in $(seq 1300 1500); do for m in $(seq 1 12); do echo "J $y $m 1"; done; done
  for y in $(seq 1300 1500); do for m in $(seq 1 12); do echo "H $y $m 1"; done; done
} | "$convert" --data-dir "$data" --batch > "$out.dates"
: > "$out"
n=0
while read -r gy gm gd _; do
  n=$((n + 1))
  if [ "$n" -le 2412 ]; then modes="jalali miladi"; else modes="hijri"; fi
  for mode in $modes; do
    date=$(printf '%04d-%02d-%02d' "$gy" "$gm" "$gd")
    echo "== $mode $date" >> "$out"
    "$page" --mode "$mode" --date "$date" --today 2024-03-20 --data-dir "$data" --format ops >> "$out"
  done
done < "$out.dates"
rm -f "$out.dates"

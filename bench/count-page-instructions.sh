#!/usr/bin/env bash
# Instructions per month page in each mode, counted by callgrind (repeatable,
# unlike times): only the page drawing is counted, over 200 pages drawn after a
# first page that parses the data files.
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build-bench/velmora-bench}
pages=200
goal=30000
for mode in jalali miladi hijri; do
  out=$(mktemp)
  valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='countedPages*' \
    "$bench" --pages "$mode" "$pages" >/dev/null 2>&1
  total=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
  rm -f "$out"
  per_page=$(( total / pages ))
  echo "page-instructions-$mode: $per_page   (goal <= $goal, $([ "$per_page" -le "$goal" ] && echo met || echo NOT met))"
done

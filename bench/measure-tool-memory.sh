#!/usr/bin/env bash
# The most memory the tools take (maximum resident set, /usr/bin/time -v) on
# the million-occasion events.ini of the memory benchmark, beside the shipped
# calendar.ini and official-occasions.txt, against the file's size; a bare
# run of each on the shipped events.ini is shown as its floor.
# usage: bench/measure-tool-memory.sh [BENCH [TOOLS_DIR]]
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build-bench/velmora-bench}
tools=${2:-build-bench}
goal=2.00
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/grown" "$work/shipped"
for f in calendar.ini official-occasions.txt; do cp "$tools/$f" "$work/grown/" && cp "$tools/$f" "$work/shipped/"; done
cp "$tools/events.ini" "$work/shipped/"
"$bench" --grown-events "$work/grown/events.ini"
file_bytes=$(stat -c %s "$work/grown/events.ini")

# Kilobytes of the maximum resident set of one run of a tool on a data folder.
peak_kb() {
  local tool=$1 data=$2 args
  if [ "$tool" = page ]; then
    args=(--mode jalali --date 2024-03-20 --today 2024-03-20 --format ops)
  else
    args=(--year 1403)
  fi
  /usr/bin/time -v "$tools/velmora-$tool" "${args[@]}" --data-dir "$data" 2>&1 >/dev/null |
    awk -F': ' '/Maximum resident set size/ {print $2}'
}

echo "events.ini: $file_bytes bytes"
for tool in page ics; do
  grown=$(peak_kb "$tool" "$work/grown")
  bare=$(peak_kb "$tool" "$work/shipped")
  ratio=$(awk -v k="$grown" -v b="$file_bytes" 'BEGIN {printf "%.2f", k * 1024 / b}')
  met=$(awk -v r="$ratio" -v g="$goal" 'BEGIN {print (r <= g) ? "met" : "NOT met"}')
  echo "velmora-$tool-peak-per-file-byte: $ratio   (goal <= $goal, $met; $grown KB, $bare KB with the shipped events.ini)"
done

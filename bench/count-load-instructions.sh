#!/usr/bin/env bash
# Instructions to build the data value from the shipped files
# (loadCalendarData), counted by callgrind (repeatable, unlike times): only
# the builds are counted, over a few made after a first one, so that the
# files' first reading stays out of the figure.
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build-bench/velmora-bench}
loads=5
goal=5000000
out=$(mktemp)
valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='countedLoads*' \
  "$bench" --loads "$loads" >/dev/null 2>&1
total=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
rm -f "$out"
per_load=$(( total / loads ))
echo "load-instructions: $per_load   (goal <= $goal, $([ "$per_load" -le "$goal" ] && echo met || echo NOT met))"

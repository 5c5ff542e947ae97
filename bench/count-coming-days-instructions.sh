#!/usr/bin/env bash
# Instructions per coming-days list (30 days of a year with every official
# occasion and 1,000 personal ones), counted by callgrind (repeatable,
# unlike times): only the lists are counted, over 50 lists of successive
# days after a first one; the data value is built before.
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build-bench/velmora-bench}
lists=50
goal=2000000
out=$(mktemp)
valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='countedComingDays*' \
  "$bench" --coming-days "$lists" >/dev/null 2>&1
total=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
rm -f "$out"
per_list=$(( total / lists ))
echo "coming-days-instructions: $per_list   (goal <= $goal, $([ "$per_list" -le "$goal" ] && echo met || echo NOT met))"

#!/usr/bin/env bash
# Benchmark, not a test: the start of each Windows command-line tool under
# Wine (velmora-convert, velmora-ics and velmora-page, each with --version)
# against a bare console program that writes one line (bare-console.c, built
# here with the tools' compiler and link options), in interleaved rounds
# under a warm wineserver; the median of each and its ratio to the bare
# console's, with the goal.
#
#   tools/wine/bench-tool-start.sh [ROUNDS] [PRESET]   (defaults 21 and windows;
#                                                     PRESET release measures what ships)
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/wine/common.sh
rounds=${1:-21}
preset=${2:-windows}
case "$preset" in
  windows) folder=build-win ;;
  release) folder=build-release ;;
  *) echo "usage: tools/wine/bench-tool-start.sh [ROUNDS] [windows|release]" >&2; exit 2 ;;
esac
readonly StartGoal=1.1
tools=(velmora-convert velmora-ics velmora-page)
install_wine_packages
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target "${tools[@]}" >/dev/null
i686-w64-mingw32-gcc-posix -Os -s -static -Wl,--no-insert-timestamp,--large-address-aware \
  tools/wine/bare-console.c -o "$folder/bare-console.exe"

trap cleanup_wine EXIT
start_xvfb
make_prefix "$PWD/$folder/wine-prefix-tool-start"
# A wineserver that stays between the runs, warmed by one start of each.
wineserver -p
programs=(bare-console "${tools[@]}")
start_ms() { # start_ms PROGRAM: milliseconds from start to exit
  local before=$EPOCHREALTIME
  wine "$folder/$1.exe" --version >/dev/null
  local after=$EPOCHREALTIME
  awk -v a="$before" -v b="$after" 'BEGIN { printf "%.2f\n", (b - a) * 1000 }'
}
for program in "${programs[@]}"; do start_ms "$program" >/dev/null; done

samples=$(mktemp)
trap 'rm -f "$samples"; cleanup_wine' EXIT
# Each round starts with another program, so that none always follows the
# same one.
for round in $(seq 0 $((rounds - 1))); do
  for i in "${!programs[@]}"; do
    program=${programs[$(((i + round) % ${#programs[@]}))]}
    echo "$program $(start_ms "$program")" >>"$samples"
  done
done

median_of() { # median_of PROGRAM
  awk -v p="$1" '$1 == p { print $2 }' "$samples" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
bare=$(median_of bare-console)
echo "bare-console-start-ms: $bare   (median of $rounds, $folder)"
for tool in "${tools[@]}"; do
  awk -v name="$tool" -v t="$(median_of "$tool")" -v b="$bare" -v goal="$StartGoal" 'BEGIN {
    r = t / b
    printf "%s-start-ms: %.2f   ratio %.2f to the bare console (goal <= %.1f, %s)\n",
      name, t, r, goal, r <= goal ? "met" : "NOT met" }'
done

#!/usr/bin/env bash
# Benchmark, not a test: the most resident memory of Velmora.exe under Wine
# (VmHWM of its process once its window has shown and settled) against the
# floor of a bare window that imports the same DLLs (velmora-bare-window-dlls.exe),
# started in turn in one warm prefix; the medians, their ratio and the goal.
#
#   tools/wine/bench-memory.sh [ROUNDS]   (default 5)
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/wine/common.sh
rounds=${1:-5}
goal=1.10
settle_seconds=2
install_wine_packages
build_velmora windows
cmake --build --preset windows --target velmora-bare-window-dlls >/dev/null

trap cleanup_wine EXIT
start_xvfb
make_prefix "$PWD/build-win/wine-prefix-bench-memory" fresh

# peak_kb EXE TITLE: starts EXE, waits for its window, lets it settle and
# prints the kilobytes of its process's high-water mark; then stops it.
peak_kb() {
  local exe=$1 title=$2 pid i
  (cd build-win && exec wine "$exe" >/dev/null 2>&1) &
  pid=$!
  STARTED_PIDS+=("$pid")
  for i in $(seq 150); do
    xdotool search --name "^$title\$" >/dev/null 2>&1 && break
    sleep 0.2
  done
  sleep "$settle_seconds"
  awk '/^VmHWM:/ {print $2}' "/proc/$pid/status"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  wineserver -w
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# A first start of each warms the prefix and is not counted.
peak_kb Velmora.exe Velmora >/dev/null
peak_kb velmora-bare-window-dlls.exe 'Velmora bare window' >/dev/null
own=() bare=()
for round in $(seq "$rounds"); do
  own+=("$(peak_kb Velmora.exe Velmora)")
  bare+=("$(peak_kb velmora-bare-window-dlls.exe 'Velmora bare window')")
  echo "round $round: Velmora ${own[-1]} KB, bare window ${bare[-1]} KB"
done
a=$(printf '%s\n' "${own[@]}" | median)
b=$(printf '%s\n' "${bare[@]}" | median)
awk -v a="$a" -v b="$b" -v goal="$goal" 'BEGIN {
  r = a / b
  printf "wine-peak-rss-vs-bare-window: %.2f   (goal <= %.2f, %s; Velmora %.0f KB, bare window %.0f KB)\n",
    r, goal, r <= goal ? "met" : "NOT met", a, b }'

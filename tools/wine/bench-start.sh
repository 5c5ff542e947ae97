#!/usr/bin/env bash
# Benchmark, not a test: Velmora's start under Wine, from process start to
# the last change of the screen (the last paint seen), against two floors in
# the same run: a bare window (velmora-bare-window.exe) and the same window
# importing the DLLs Velmora.exe imports (velmora-bare-window-dlls.exe).
# A warm, persistent wineserver in a virtual X display; each program once
# untimed, then ROUNDS interleaved rounds (the order turns each round);
# medians, the ratios and the goal.
#
#   tools/wine/bench-start.sh [ROUNDS]   (default 10)
#
# The screen counts as settled after VELMORA_SETTLE_MS (default 300) still
# milliseconds; the caret's first blink comes later. The pointer is moved
# off the desktop first, so no hover tip opens. VELMORA_START_ALSO names
# more programs of build-win timed in the same rounds (space-separated), e.g.
# an older Velmora.exe copied there as Velmora-before.exe.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/wine/common.sh
rounds=${1:-10}
quiet_ms=${VELMORA_SETTLE_MS:-300}
limit_ms=20000
install_wine_packages
need_packages gcc libc6-dev libx11-dev
build_velmora windows
cmake --build --preset windows --target velmora-bare-window velmora-bare-window-dlls
work=build-win/bench-start
mkdir -p "$work"
gcc -O2 -Wall -Wextra -o "$work/screen-settle" tools/wine/screen_settle.c -lX11

imports() { i686-w64-mingw32-objdump -p "$1" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z' | sort | tr '\n' ' '; }
velmora_imports=$(imports build-win/Velmora.exe)
bare_imports=$(imports build-win/velmora-bare-window-dlls.exe)
echo "Velmora.exe imports: $velmora_imports"
if [ "$velmora_imports" != "$bare_imports" ]; then
  echo "warning: velmora-bare-window-dlls.exe imports others: $bare_imports" >&2
fi

trap cleanup_wine EXIT
start_xvfb
make_prefix "$PWD/build-win/wine-prefix-bench-start" fresh
wineserver -p  # stays up between the programs: a warm start
xdotool mousemove 4000 4000

programs=(Velmora.exe velmora-bare-window.exe velmora-bare-window-dlls.exe)
read -r -a also <<<"${VELMORA_START_ALSO:-}"
programs+=("${also[@]}")
# start_to_settle PROGRAM: milliseconds from its start to the last change.
start_to_settle() {
  (cd build-win && ./bench-start/screen-settle "$quiet_ms" "$limit_ms" wine "$1")
}
for program in "${programs[@]}"; do start_to_settle "$program" >/dev/null; done

times="$work/times.txt"
: >"$times"
count=${#programs[@]}
for round in $(seq "$rounds"); do
  line="round $round:"
  for i in $(seq 0 $((count - 1))); do
    program=${programs[$(((i + round) % count))]}
    ms=$(start_to_settle "$program")
    echo "$program $ms" >>"$times"
    line+=" $program $ms ms;"
  done
  echo "$line"
done

median() {
  awk -v p="$1" '$1 == p { print $2 }' "$times" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
velmora=$(median Velmora.exe)
bare=$(median velmora-bare-window.exe)
bare_dlls=$(median velmora-bare-window-dlls.exe)
awk -v v="$velmora" -v b="$bare" -v d="$bare_dlls" -v n="$rounds" 'BEGIN {
  printf "start to last paint, median of %d: Velmora %.1f ms, bare window with its DLLs %.1f ms, bare window %.1f ms\n", n, v, d, b
  printf "Velmora / bare window with its DLLs: %.2f   (goal <= 1.20, %s)\n", v / d, v / d <= 1.2 ? "met" : "NOT met"
  printf "Velmora / bare window: %.2f; bare window with its DLLs / bare window: %.2f\n", v / b, d / b
}'
for program in "${also[@]}"; do
  awk -v p="$program" -v m="$(median "$program")" -v v="$velmora" \
    'BEGIN { printf "%s: median %.1f ms; Velmora.exe / it: %.2f\n", p, m, v / m }'
done

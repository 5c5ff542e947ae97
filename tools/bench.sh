#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of the tests): Google Benchmark
# timings ending with the summary lines, the instructions per month page
# counted by callgrind, the tools' most memory on a grown events.ini, and
# the sizes of Velmora.exe and of each Windows command-line tool as the
# release build makes them; each figure with its goal. Installs missing
# Debian packages.
# Navigation, the start and the tools' start under Wine have their own
# scripts: tools/wine/bench-navigation.sh, tools/wine/bench-start.sh and
# tools/wine/bench-tool-start.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/packages.sh
need_packages "${NATIVE_PACKAGES[@]}" libbenchmark-dev libicu-dev valgrind time "${RELEASE_PACKAGES[@]}"
cmake --preset bench >/dev/null
cmake --build --preset bench
build-bench/velmora-bench --summary "$@"
bench/count-page-instructions.sh build-bench/velmora-bench
bench/count-load-instructions.sh build-bench/velmora-bench
cmake --build --preset bench --target velmora-page velmora-ics >/dev/null
bench/measure-tool-memory.sh build-bench/velmora-bench build-bench

# A fresh configuration, so that no flag kept from an older one counts.
cmake --fresh --preset windows >/dev/null
cmake --build --preset windows --target Velmora velmora-convert velmora-page velmora-ics >/dev/null
size_figure() { # size_figure NAME FILE GOAL_KB
  awk -v name="$1" -v b="$(stat -c %s "$2")" -v goal="$3" \
    'BEGIN { kb = b / 1024; printf "%s-kb: %.0f   (goal <= %d, %s)\n", name, kb, goal, kb <= goal ? "met" : "NOT met" }'
}
size_figure velmora-exe build-win/Velmora.exe 400
for tool in velmora-convert velmora-page velmora-ics; do
  size_figure "$tool-exe" "build-win/$tool.exe" 150
done

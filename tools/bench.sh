#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of the tests): Google Benchmark
# timings ending with the summary lines, the instructions per month page
# counted by callgrind, and the size of Velmora.exe as the release build makes
# it; each figure with its goal. Installs missing Debian packages.
# Navigation under Wine has its own script: tools/wine/bench-navigation.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/packages.sh
need_packages "${NATIVE_PACKAGES[@]}" libbenchmark-dev libicu-dev valgrind "${RELEASE_PACKAGES[@]}"
cmake --preset bench >/dev/null
cmake --build --preset bench
build-bench/velmora-bench --summary "$@"
bench/count-page-instructions.sh build-bench/velmora-bench

# A fresh configuration, so that no flag kept from an older one counts.
cmake --fresh --preset windows >/dev/null
cmake --build --preset windows --target Velmora >/dev/null
bytes=$(stat -c %s build-win/Velmora.exe)
awk -v b="$bytes" 'BEGIN { kb = b / 1024; printf "velmora-exe-kb: %.0f   (goal <= 400, %s)\n", kb, kb <= 400 ? "met" : "NOT met" }'

#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of the tests): Google Benchmark
# timings ending with the summary lines, then the instructions per month page
# counted by callgrind. Installs missing Debian packages.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/packages.sh
need_packages "${NATIVE_PACKAGES[@]}" libbenchmark-dev libicu-dev valgrind
cmake --preset bench >/dev/null
cmake --build build-bench -j"$(nproc)" --target velmora-bench
build-bench/velmora-bench --summary "$@"
bench/count-page-instructions.sh build-bench/velmora-bench

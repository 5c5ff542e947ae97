#!/usr/bin/env bash
# Builds Velmora and runs every test: the native unit tests, the same tests in
# a build with AddressSanitizer and UndefinedBehaviorSanitizer, then each later
# stage in tools/test.d (in name order). Installs missing Debian packages.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/packages.sh
need_packages "${NATIVE_PACKAGES[@]}"

jobs=$(nproc)

echo "== native build and unit tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs" --output-on-failure

echo "== sanitizer build (address, undefined behaviour) and unit tests"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=abort_on_error=0:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan -j"$jobs" --output-on-failure

for stage in tools/test.d/*.sh; do
  [ -x "$stage" ] || continue
  echo "== $(basename "$stage")"
  "$stage"
done
echo "== all tests passed"

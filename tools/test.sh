#!/usr/bin/env bash
# Checks that no two parts of the code include each other, builds Velmora and
# runs every test: the native unit tests, the same tests in
# a build with AddressSanitizer and UndefinedBehaviorSanitizer, then each later
# stage in tools/test.d (in name order). The builds use the configure presets
# of CMakePresets.json. Installs missing Debian packages.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/packages.sh
need_packages "${NATIVE_PACKAGES[@]}" python3

jobs=$(nproc)

echo "== include loops"
/usr/bin/python3 tools/check-include-cycles.py

echo "== native build and unit tests"
cmake --preset native >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs" --output-on-failure

echo "== sanitizer build (address, undefined behaviour) and unit tests"
cmake --preset sanitizers >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=abort_on_error=0:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan -j"$jobs" --output-on-failure

for stage in tools/test.d/*.sh; do
  [ -x "$stage" ] || continue
  echo "== $(basename "$stage")"
  "$stage"
done
echo "== all tests passed"

#!/usr/bin/env bash
# Checks that no two parts of the code include each other, builds Velmora and
# runs every test: the native unit tests, the same tests in
# a build with AddressSanitizer and UndefinedBehaviorSanitizer, then each later
# stage in tools/test.d (in name order). The builds use the configure presets
# and workflow presets of CMakePresets.json. Installs missing Debian packages.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/packages.sh
need_packages "${NATIVE_PACKAGES[@]}" python3

echo "== include loops"
/usr/bin/python3 tools/check-include-cycles.py

echo "== source layout (.clang-format)"
tools/check-format.sh

echo "== native build and unit tests"
cmake --workflow --preset native

echo "== sanitizer build (address, undefined behaviour) and unit tests"
cmake --workflow --preset sanitizers

for stage in tools/test.d/*.sh; do
  [ -x "$stage" ] || continue
  echo "== $(basename "$stage")"
  "$stage"
done
echo "== all tests passed"

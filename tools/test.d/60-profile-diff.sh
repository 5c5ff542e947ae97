#!/usr/bin/env bash
# The data-file reader against the platform's: a corpus of hand-made and
# generated profile files (in a temporary folder) is read by
# GetPrivateProfileStringW / GetPrivateProfileIntW under Wine and by the
# project's reader; every difference must be one listed in
# tests/profile_diff/expected-differences.txt, and every listed one must
# still occur. Wine runs with a Persian locale, so that the ANSI code page is
# Windows-1256 as on a Persian Windows.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/wine/common.sh
install_wine_packages
need_packages "${NATIVE_PACKAGES[@]}"

cmake --preset native >/dev/null
cmake --build --preset native --target profile-diff-native
cmake --preset windows >/dev/null
cmake --build --preset windows --target profile-diff-platform

work=$(mktemp -d)
trap 'cleanup_wine; rm -rf "$work"' EXIT
export LANG=fa_IR.UTF-8 LC_ALL=fa_IR.UTF-8
make_prefix "$work/wine-prefix" fresh
python3 tests/profile_diff/make_corpus.py "$work/corpus"
build/profile-diff-native "$work/corpus" "$work/corpus/queries.txt" >"$work/native.out"
timeout 600 wine build-win/profile-diff-platform.exe "$(winepath -w "$work/corpus")" \
  "$(winepath -w "$work/corpus/queries.txt")" | tr -d '\r' >"$work/platform.out"
python3 tests/profile_diff/compare.py "$work/native.out" "$work/platform.out" \
  tests/profile_diff/expected-differences.txt

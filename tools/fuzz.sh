#!/usr/bin/env bash
# Runs one fuzz target with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer for a given time:
#   tools/fuzz.sh TARGET SECONDS      (TARGET: profile_reader, typed_year,
#                                      batch_line, month_page, official_file,
#                                      personal_edit)
# The corpus grows in build-fuzz/corpus/TARGET, seeded from tests/fuzz/corpus;
# a failing input lands in build-fuzz/crashes/TARGET: copy it (minimised with
# -minimize_crash=1) into tests/fuzz/regressions/TARGET so the tests replay it.
# Tokens of each input format are in tests/fuzz/dict/TARGET.dict.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?target}
seconds=${2:-600}
source tools/lib/packages.sh
need_packages "${NATIVE_PACKAGES[@]}" clang libclang-rt-14-dev
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "fuzz-$target"
corpus=build-fuzz/corpus/$target
crashes=build-fuzz/crashes/$target
mkdir -p "$corpus" "$crashes"
cp -n tests/fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
# Long inputs matter: the readers' line and value handling only shows its
# faults on long lines, so let the inputs grow well past the seeds.
max_len=65536
case "$target" in profile_reader | month_page) max_len=131072 ;; esac
extra=(-max_len="$max_len" -len_control=20)
dict=tests/fuzz/dict/$target.dict
[ -f "$dict" ] && extra+=(-dict="$dict")
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "build-fuzz/fuzz-$target" "$corpus" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$crashes/" -timeout=10 -rss_limit_mb=4096 "${extra[@]}" 2>&1 |
  tee "build-fuzz/$target.log" | grep -E '^#[0-9]+[[:space:]]+(DONE|INITED)|stat::|ERROR|SUMMARY' || true
test "${PIPESTATUS[0]}" -eq 0

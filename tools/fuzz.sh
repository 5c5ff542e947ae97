#!/usr/bin/env bash
# Runs one fuzz target with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer for a given time:
#   tools/fuzz.sh TARGET SECONDS      (TARGET: profile_reader, typed_year,
#                                      batch_line, month_page, official_file,
#                                      personal_edit)
#   tools/fuzz.sh TARGET merge        rebuilds tests/fuzz/corpus/TARGET as the
#                                      smallest inputs of it and of
#                                      build-fuzz/corpus/TARGET that reach
#                                      every edge they reach together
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
seeds=tests/fuzz/corpus/$target
corpus=build-fuzz/corpus/$target
crashes=build-fuzz/crashes/$target
mkdir -p "$corpus" "$crashes"
cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
# Long inputs matter: the readers' line and value handling only shows its
# faults on long lines, so let the inputs grow well past the seeds; the
# reader's own target past its 32768-unit blocks of UTF-16. The page target
# draws one page an input, and its time on a longer one goes to the reader.
max_len=65536
case "$target" in profile_reader) max_len=131072 ;; esac
extra=(-max_len="$max_len" -len_control=20)
dict=tests/fuzz/dict/$target.dict
[ -f "$dict" ] && extra+=(-dict="$dict")
if [ "$seconds" = merge ]; then
  # Edges alone (-use_counters=0): an input stays for an edge no smaller one
  # reaches, not for each count of a loop, so the seeds stay few and small
  # while a run from them starts with all the edges the inputs found.
  merged=$(mktemp -d build-fuzz/merge.XXXXXX)
  "build-fuzz/fuzz-$target" -merge=1 -use_counters=0 -max_len="$max_len" -timeout=10 \
    -rss_limit_mb=4096 "$merged" "$seeds" "$corpus" 2>"build-fuzz/$target-merge.log"
  # A seed that stays keeps its name; a new one is named by its SHA-1.
  for seed in "$seeds"/*; do
    sum=$(sha1sum <"$seed" | cut -d' ' -f1)
    if [ -f "$merged/$sum" ] && [ "$sum" != "${seed##*/}" ]; then mv "$merged/$sum" "$merged/${seed##*/}"; fi
  done
  rm -f "$seeds"/*
  mv "$merged"/* "$seeds"/
  rmdir "$merged"
  echo "$seeds: $(ls "$seeds" | wc -l) inputs, $(cat "$seeds"/* | wc -c) bytes"
  exit 0
fi
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "build-fuzz/fuzz-$target" "$corpus" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$crashes/" -timeout=10 -rss_limit_mb=4096 "${extra[@]}" 2>&1 |
  tee "build-fuzz/$target.log" | grep -E '^#[0-9]+[[:space:]]+(DONE|INITED)|stat::|ERROR|SUMMARY' || true
test "${PIPESTATUS[0]}" -eq 0

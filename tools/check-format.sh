#!/usr/bin/env bash
# Checks the project's C and C++ sources against .clang-format: lists every
# file clang-format would change and exits 1 when there is one.
#
#   tools/check-format.sh          check
#   tools/check-format.sh --apply  rewrite the files in place instead
#
# Installs clang-format when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/packages.sh
need_packages clang-format

apply=false
case "${1:-}" in
  "") ;;
  --apply) apply=true ;;
  *) echo "usage: tools/check-format.sh [--apply]" >&2; exit 2 ;;
esac

mapfile -t files < <(git ls-files -- '*.c' '*.cpp' '*.h')
if $apply; then
  clang-format -i --style=file "${files[@]}"
  exit 0
fi
unformatted=()
for file in "${files[@]}"; do
  if ! clang-format --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done
if [ "${#unformatted[@]}" -gt 0 ]; then
  printf 'not as .clang-format lays it out: %s\n' "${unformatted[@]}" >&2
  echo "${#unformatted[@]} of ${#files[@]} files differ; tools/check-format.sh --apply rewrites them" >&2
  exit 1
fi
echo "all ${#files[@]} files as .clang-format lays them out"

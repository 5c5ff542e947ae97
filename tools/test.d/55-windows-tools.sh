#!/usr/bin/env bash
# The Windows command-line tools under Wine, where their input and output
# differ from the native ones' by platform: standard input read as bytes (a
# Ctrl-Z ends nothing), output names longer than MAX_PATH, a file with a
# second hard link rewritten in place, a page on standard output. Each answer
# is compared with the native tool's. Installs what tools/wine/common.sh needs.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/wine/common.sh
install_wine_packages
cmake --preset native >/dev/null
cmake --build --preset native --target velmora-convert velmora-ics velmora-page >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows --target velmora-convert velmora-ics velmora-page velmora-command-line-check >/dev/null

work=build-win/tools-check
rm -rf "$work"
mkdir -p "$work"
trap cleanup_wine EXIT
start_xvfb
make_prefix "$PWD/build-win/wine-prefix-tools"

# The Windows name of a file here (winepath cuts names at MAX_PATH): Wine's
# drive Z: is the root.
windows_name() { realpath -m "$1" | sed 's|/|\\|g; s|^|Z:|'; }

failures=0
check() { # check NAME ACTUAL EXPECTED
  if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAIL: $1" >&2; failures=$((failures + 1)); fi
}

# The tools split their command line themselves (no shell32.dll): the table
# of hard cases the native test holds them to is CommandLineToArgvW's too.
if wine build-win/velmora-command-line-check.exe >"$work/command-line.txt" 2>&1; then
  echo "ok: the tools split command lines as CommandLineToArgvW does"
else
  cat "$work/command-line.txt" >&2
  echo "FAIL: the tools split command lines as CommandLineToArgvW does" >&2
  failures=$((failures + 1))
fi
for tool in velmora-convert velmora-ics velmora-page; do
  check "$tool.exe imports no shell32.dll" \
    "$(i686-w64-mingw32-objdump -p "build-win/$tool.exe" | grep -ci 'DLL Name: shell32' || true)" 0
done

# A Ctrl-Z (0x1A) between two lines: the text mode of the C library would end
# the input there.
printf 'G 2024 2 29\r\n\032\nG 2024 3 1\n' >"$work/batch.txt"
# (The line of the Ctrl-Z is an error line: exit status 1 on both.)
native=$( (build/velmora-convert --batch <"$work/batch.txt" || true) | od -An -c)
windows=$( (wine build-win/velmora-convert.exe --batch <"$work/batch.txt" || true) | od -An -c)
check "velmora-convert.exe --batch reads past a Ctrl-Z" "$windows" "$native"

build/velmora-ics --year 1405 >"$work/native.ics"

# Standard output as bytes, written without C++ streams: the same page.
page=(--mode hijri --date 2024-03-20 --today 2024-03-20 --format svg)
build/velmora-page "${page[@]}" >"$work/native.svg"
wine build-win/velmora-page.exe "${page[@]}" >"$work/windows.svg"
check "velmora-page.exe writes the native tool's page" "$(cmp -s "$work/native.svg" "$work/windows.svg" && echo same)" same

# A folder whose name alone is longer than MAX_PATH (260) allows with a
# temporary name in it, and a long name in it.
long="$work/$(printf 'f%.0s' $(seq 230))"
mkdir -p "$long"
name=$(printf 'n%.0s' $(seq 150)).ics
wine build-win/velmora-ics.exe --year 1405 --output "$(windows_name "$long/$name")" 2>"$work/err.txt" || true
check "velmora-ics.exe --output past MAX_PATH ($(windows_name "$long/$name" | wc -c) characters)" "$(cmp -s "$long/$name" "$work/native.ics" && echo same)" same
check "no temporary file stays" "$(ls -A "$long")" "$name"

printf 'old\n' >"$work/table.ics"
ln "$work/table.ics" "$work/copy.ics"
wine build-win/velmora-ics.exe --year 1405 --output "$(windows_name "$work/copy.ics")"
check "velmora-ics.exe rewrites a hard-linked file in place" \
  "$(cmp -s "$work/table.ics" "$work/native.ics" && cmp -s "$work/copy.ics" "$work/native.ics" && echo same)" same

# An output that is the tool's own input, here through a hard link: refused,
# the personal file kept.
printf '[01]\r\n5=mine,0\r\n' >"$work/mine.ini"
cp "$work/mine.ini" "$work/mine.expected"
ln "$work/mine.ini" "$work/mine-link.ini"
status=0
wine build-win/velmora-ics.exe --year 1405 --personal "$(windows_name "$work/mine.ini")" \
  --output "$(windows_name "$work/mine-link.ini")" >/dev/null 2>"$work/err.txt" || status=$?
check "velmora-ics.exe refuses an output that is its personal file (status $status)" \
  "$status $(cmp -s "$work/mine.ini" "$work/mine.expected" && echo kept)" "1 kept"

[ "$failures" -eq 0 ] || { echo "$failures Windows tool checks failed" >&2; exit 1; }
echo "all Windows tool checks passed"

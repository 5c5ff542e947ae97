#!/usr/bin/env bash
# Checks the release in dist/ under Wine, in a fresh prefix in the build
# folder: the setup program installs silently for the user, the installed
# Velmora starts and shows today's page, a second installation while it runs
# ends it, replaces the files and starts it again, the uninstaller removes
# everything the installation added and nothing else, and the portable zip
# runs from a folder whose path has a blank and Persian letters.
# Also takes a screenshot of the wizard (build-release/installer-wizard.png;
# VELMORA_UPDATE_DOCS=1 copies it to docs/).
#
#   tools/wine/check-release.sh   (after tools/release.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/wine/common.sh

build=${RELEASE_BUILD:-build-release}
version=$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
setup="dist/Velmora-$version-setup.exe"
zip="dist/Velmora-$version-win32.zip"
work="$build/release-check"
driver="$build/velmora-e2e-driver.exe"
# No menu entries or icons of the host desktop: Wine would write them to the
# home folder.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"

cmake --build "$build" -j8 --target velmora-e2e-driver >/dev/null
if [ ! -x build/velmora-convert ]; then
  cmake --preset native >/dev/null
  cmake --build --preset native --target velmora-convert >/dev/null
fi

failures=0
pass() { echo "ok: $1"; }
fail() { echo "FAIL: $1" >&2; failures=$((failures + 1)); }
expect() { # expect NAME ACTUAL EXPECTED
  if [ "$2" == "$3" ]; then pass "$1"; else fail "$1: got '$2', expected '$3'"; fi
}

trap cleanup_wine EXIT
rm -rf "$work"
mkdir -p "$work"
start_xvfb
make_prefix "$PWD/$work/prefix" fresh

windows_path() { wine cmd /c echo "$1" 2>/dev/null | tr -d '\r'; }
local_appdata=$(windows_path '%LOCALAPPDATA%')
profile=$(winepath -u "$(windows_path '%USERPROFILE%')")
instdir="$local_appdata\\Programs\\Velmora"
instdir_unix=$(winepath -u "$instdir")
start_menu_unix=$(winepath -u "$(windows_path '%APPDATA%')\\Microsoft\\Windows\\Start Menu\\Programs")
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora'
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

# reg_value KEY NAME: the data of one value as "TYPE DATA", or nothing.
reg_value() {
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *\(REG_[A-Z_]*\) *\(.*\)$/\1 \2/p"
}

# The state the uninstaller must restore: HKCU as "reg export" writes it,
# without the keys Wine itself changes as programs run (Software\Wine\Explorer,
# Explorer\SessionInfo and MountPoints2, Volatile Environment), and the
# profile's files (type, size, name) without the temporary folder, where the
# uninstaller runs from a copy of itself.
snapshot() {
  local out=$1
  wine reg export HKCU "$(winepath -w "$out.reg")" /y >/dev/null 2>&1
  wineserver -w
  python3 - "$out.reg" >"$out.hkcu" <<'PY'
import re, sys
text = open(sys.argv[1], 'rb').read().decode('utf-16')
volatile = re.compile(r'^\[HKEY_CURRENT_USER\\(Software\\Wine\\Explorer|Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\(SessionInfo|MountPoints2)|Volatile Environment)', re.I)
keys, key = {}, None
for line in text.splitlines():
    if line.startswith('['):
        key = None if volatile.match(line) else line
        if key is not None:
            keys.setdefault(key, [])
    elif key is not None and line.strip():
        keys[key].append(line)
# An empty key without subkeys is left out: the uninstaller leaves the
# parents of the keys it deletes (Uninstall, Run), as Windows programs do.
names = sorted(keys)
for k in names:
    has_children = any(other.startswith(k[:-1] + '\\') for other in names)
    if keys[k] or has_children:
        print(k)
        for value in sorted(keys[k]):
            print('  ' + value)
PY
  (cd "$profile" && find . -path ./AppData/Local/Temp -prune -o -path './Temp' -prune -o \
    -printf '%y %s %p\n' | grep -v '^d ' | sort) >"$out.files"
}

echo "== silent installation"
snapshot "$work/before"
grep -a -q 'level="asInvoker"' "$setup" && pass "the setup program asks for no administrator rights (asInvoker)" ||
  fail "the setup program's manifest is not asInvoker"
wine "$setup" /S /STARTUP
wineserver -w
for file in Velmora.exe calendar.ini events.ini official-occasions.txt content.htm velmora-convert.exe velmora-page.exe velmora-ics.exe uninstall.exe; do
  [ -f "$instdir_unix/$file" ] && pass "installed $file" || fail "missing $instdir_unix/$file"
done
for file in calendar.ini events.ini official-occasions.txt content.htm Velmora.exe; do
  cmp -s "$instdir_unix/$file" "$build/$file" && pass "$file is the release's" || fail "$file differs"
done
[ -f "$start_menu_unix/Velmora.lnk" ] && pass "Start-menu shortcut" || fail "no shortcut in $start_menu_unix"
expect "DisplayName" "$(reg_value "$uninstall_key" DisplayName)" "REG_SZ Velmora"
expect "DisplayVersion" "$(reg_value "$uninstall_key" DisplayVersion)" "REG_SZ $version"
expect "Publisher" "$(reg_value "$uninstall_key" Publisher)" "REG_SZ Velmora developers"
expect "DisplayIcon" "$(reg_value "$uninstall_key" DisplayIcon)" "REG_SZ $instdir\\Velmora.exe,0"
expect "InstallLocation" "$(reg_value "$uninstall_key" InstallLocation)" "REG_SZ $instdir"
expect "UninstallString" "$(reg_value "$uninstall_key" UninstallString)" "REG_SZ \"$instdir\\uninstall.exe\""
expect "QuietUninstallString" "$(reg_value "$uninstall_key" QuietUninstallString)" \
  "REG_SZ \"$instdir\\uninstall.exe\" /S"
expect "NoModify" "$(reg_value "$uninstall_key" NoModify)" "REG_DWORD 0x1"
expect "NoRepair" "$(reg_value "$uninstall_key" NoRepair)" "REG_DWORD 0x1"
size_kb=$(( $(du -sb "$instdir_unix" | cut -f1) / 1024 ))
estimated=$(reg_value "$uninstall_key" EstimatedSize | sed -n 's/^REG_DWORD //p')
if [ -n "$estimated" ] && [ $((estimated)) -ge $((size_kb - 8)) ] && [ $((estimated)) -le $((size_kb + 8)) ]; then
  pass "EstimatedSize $((estimated)) KB"
else
  fail "EstimatedSize '$estimated', installed $size_kb KB"
fi
# The same data as the program's own "Add to Startup" started from the shortcut.
expect "start at logon" "$(reg_value "$run_key" Velmora)" "REG_SZ \"$instdir\\Velmora.exe\""
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora' >/dev/null 2>&1 &&
  fail "an Uninstall entry under HKLM" || pass "nothing under HKLM's Uninstall"

# driver ARGS...: the end-to-end driver's checks; prints them and the summary.
driver_output=""
driver() {
  driver_output=$(timeout 120 wine "$driver" "$@" 2>&1 | tr -d '\r') || true
  echo "$driver_output" | sed 's/^/  /'
  [[ "$(echo "$driver_output" | tail -n1)" =~ ^[0-9]+\ passed,\ 0\ failed$ ]]
}
driver_process() { echo "$driver_output" | sed -n 's/^process //p'; }

echo "== the installed Velmora starts"
(wine "$instdir\\Velmora.exe" >/dev/null 2>&1 &)
driver --running "$instdir\\Velmora.exe" && pass "installed Velmora runs and shows today" ||
  fail "installed Velmora"
first=$(driver_process)

echo "== installing again while it runs"
printf '; changed\r\n' >>"$instdir_unix/events.ini"
wine "$setup" /S
cmp -s "$instdir_unix/events.ini" "$build/events.ini" && pass "events.ini replaced" || fail "events.ini not replaced"
driver --running "$instdir\\Velmora.exe" && pass "Velmora runs again after the update" ||
  fail "Velmora after the update"
second=$(driver_process)
[ -n "$first" ] && [ -n "$second" ] && [ "$first" != "$second" ] &&
  pass "the old process ended, a new one started ($first, then $second)" ||
  fail "process before and after the update: '$first', '$second'"
expect "start at logon kept" "$(reg_value "$run_key" Velmora)" "REG_SZ \"$instdir\\Velmora.exe\""

echo "== silent uninstallation while it runs"
wine "$instdir\\uninstall.exe" /S
# The uninstaller runs on from a copy in the temporary folder.
for i in $(seq 150); do
  [ ! -e "$instdir_unix" ] && ! wine reg query "$uninstall_key" >/dev/null 2>&1 && break
  sleep 0.2
done
wineserver -w
driver --no-window && pass "Velmora was ended" || fail "Velmora still runs"
[ ! -e "$instdir_unix" ] && pass "installation folder removed" || fail "left: $(ls "$instdir_unix")"
[ ! -e "$start_menu_unix/Velmora.lnk" ] && pass "shortcut removed" || fail "shortcut left"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "Uninstall entry left" || pass "Uninstall entry removed"
[ -z "$(reg_value "$run_key" Velmora)" ] && pass "Run value removed" || fail "Run value left"
snapshot "$work/after"
if diff -u "$work/before.hkcu" "$work/after.hkcu" >"$work/hkcu.diff"; then
  pass "HKCU as before the installation"
else
  fail "HKCU changed:"; cat "$work/hkcu.diff" >&2
fi
if diff -u "$work/before.files" "$work/after.files" >"$work/files.diff"; then
  pass "the profile's files as before the installation"
else
  fail "profile changed:"; cat "$work/files.diff" >&2
fi

echo "== the portable zip"
portable="$work/portable/ولمورا قابل حمل"
mkdir -p "$portable"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$portable"
for file in Velmora.exe calendar.ini events.ini official-occasions.txt content.htm velmora-convert.exe velmora-page.exe velmora-ics.exe README.txt; do
  [ -f "$portable/$file" ] && pass "zip holds $file" || fail "zip lacks $file"
done
portable_exe="$(winepath -w "$portable")\\Velmora.exe"
(wine "$portable_exe" >/dev/null 2>&1 &)
driver --running "$portable_exe" --exit && pass "Velmora runs from the zip's folder" || fail "portable Velmora"
native=$(build/velmora-convert -g 2024-03-20)
windows=$(cd "$portable" && wine velmora-convert.exe -g 2024-03-20 2>&1)
expect "velmora-convert.exe prints what the native tool prints" "$windows" "$native"
expect "velmora-convert.exe --version" "$(cd "$portable" && wine velmora-convert.exe --version)" \
  "velmora-convert $version"
expect "velmora-page.exe --version" "$(cd "$portable" && wine velmora-page.exe --version)" "velmora-page $version"
expect "velmora-ics.exe --version" "$(cd "$portable" && wine velmora-ics.exe --version)" "velmora-ics $version"

echo "== screenshot of the wizard"
(wine "$setup" >/dev/null 2>&1 &)
for i in $(seq 150); do
  xdotool search --name 'Velmora Setup' >/dev/null 2>&1 && break
  sleep 0.2
done
sleep 2
shot="$build/installer-wizard.png"
window=$(xdotool search --name 'Velmora Setup' | head -n1 || true)
if [ -n "$window" ]; then
  import -window "$window" "$shot"
  echo "wizard screenshot: $shot"
  if [ "${VELMORA_UPDATE_DOCS:-0}" = 1 ]; then mkdir -p docs && cp "$shot" docs/installer-wizard.png; fi
else
  fail "the wizard's window did not appear"
fi

if [ "$failures" -ne 0 ]; then
  echo "release checks: $failures failed" >&2
  exit 1
fi
echo "release checks: all passed"

#!/usr/bin/env bash
# Checks the release in dist/ under Wine, in a fresh prefix in the build
# folder: the setup program installs silently for the user, the installed
# Velmora starts and shows today's page, a second installation while it runs
# ends it, replaces the files and starts it again; a tool in use makes the
# setup and the uninstaller fail with an exit status and change nothing; a
# window of another program with Velmora's class and caption and a portable
# copy are left running; a downgrade needs /DOWNGRADE; installing into
# another folder removes the first copy; an installed file held with each
# way of sharing it (the fixture tests/release/hold.c), the setup's lock
# held, a hung Velmora, a portable copy's or another program's folder, a
# startup value of another copy and a setup killed while it swaps the files
# leave an installation that is whole and an exit status that says what
# happened; the uninstaller removes everything
# the installation added and nothing else (folders that were there before,
# the temporary folder, empty registry keys included); the portable zip
# unpacks into one folder and runs from a path with a blank and Persian
# letters; every executable carries the version of project(). A signed
# release (build-release/signed/dist, made by 70-release.sh) is installed
# and its signatures checked. Also takes screenshots of the wizard in
# English and Persian and of a Persian question (build-release/installer-*.png;
# VELMORA_UPDATE_DOCS=1 copies them to docs/).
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
# expect_status NAME EXPECTED COMMAND...: runs COMMAND, compares its exit
# status; its output is in $work/last.out.
expect_status() {
  local name=$1 expected=$2 status=0
  shift 2
  "$@" >"$work/last.out" 2>&1 || status=$?
  expect "$name (exit status)" "$status" "$expected"
  if [ "$status" != "$expected" ] && [ -s "$work/last.out" ]; then sed 's/^/  /' "$work/last.out" >&2; fi
}

trap cleanup_wine EXIT
rm -rf "$work"
mkdir -p "$work"
start_xvfb
make_prefix "$PWD/$work/prefix" fresh

windows_path() { wine cmd /c echo "$1" 2>/dev/null | tr -d '\r'; }
local_appdata=$(windows_path '%LOCALAPPDATA%')
profile=$(winepath -u "$(windows_path '%USERPROFILE%')")
programs="$local_appdata\\Programs"
instdir="$programs\\Velmora"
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
# Explorer\SessionInfo and MountPoints2, Volatile Environment), empty keys
# included, and the profile's files and folders (type, size, name), the
# temporary folder included.
snapshot() {
  local out=$1
  wine reg export HKCU "$(winepath -w "$out.reg")" /y >/dev/null 2>&1
  wineserver -w
  python3 - "$out.reg" >"$out.hkcu" <<'PY'
import re, sys
text = open(sys.argv[1], 'rb').read().decode('utf-16')
# Also Console (Wine writes its defaults at the first console window, Windows
# has them from the start) and Wine's own temporary system parameters.
volatile = re.compile(r'^\[HKEY_CURRENT_USER\\(Console\]|Software\\Wine\\Temporary System Parameters|Software\\Wine\\Explorer|Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\(SessionInfo|MountPoints2)|Volatile Environment)', re.I)
keys, key = {}, None
for line in text.splitlines():
    if line.startswith('['):
        key = None if volatile.match(line) else line
        if key is not None:
            keys.setdefault(key, [])
    elif key is not None and line.strip():
        keys[key].append(line)
for k in sorted(keys):
    print(k)
    for value in sorted(keys[k]):
        print('  ' + value)
PY
  (cd "$profile" && find . -mindepth 1 -printf '%y %s %p\n' | sed 's/^d [0-9]* /d /' | sort) >"$out.files"
}
compare_snapshots() { # compare_snapshots BEFORE AFTER WHAT
  if diff -u "$1.hkcu" "$2.hkcu" >"$2.hkcu.diff"; then
    pass "HKCU as before $3"
  else
    fail "HKCU changed by $3:"; cat "$2.hkcu.diff" >&2
  fi
  if diff -u "$1.files" "$2.files" >"$2.files.diff"; then
    pass "the profile's files and folders as before $3"
  else
    fail "profile changed by $3:"; cat "$2.files.diff" >&2
  fi
}

# wait_gone PATH: the uninstaller, run in place, removes itself once it has
# ended; waits for that.
wait_gone() {
  local i
  for i in $(seq 150); do
    [ ! -e "$1" ] && break
    sleep 0.2
  done
}

# Another release is this one's with another version: the same data files,
# its programs told apart by a mark at their end (after the image, which
# Windows does not read), its own uninstaller; its files in
# $work/stage-VERSION.
exit_id=$(sed -n 's/^#define IDM_EXIT  *\([0-9]*\).*/\1/p' resources/resource_ids.h)
other_setup() { # other_setup VERSION OUTPUT
  local stage="$work/stage-$1" file
  rm -rf "$stage"
  cp -r "$build/stage" "$stage"
  for file in Velmora.exe velmora-convert.exe velmora-page.exe velmora-ics.exe; do
    printf 'release %s' "$1" >>"$stage/$file"
  done
  makensis -V1 -DVERSION="$1" -DSTAGE="$PWD/$stage" -DUNINSTALLER="$PWD/$stage/uninstall.exe" \
    -DIDM_EXIT="$exit_id" -DSITE_URL="https://example.invalid" installer/velmora.nsi
  touch -d "@${SOURCE_DATE_EPOCH:-315532800}" "$stage"/*
  makensis -V1 -DVERSION="$1" -DSTAGE="$PWD/$stage" -DOUTFILE="$PWD/$2" \
    -DIDM_EXIT="$exit_id" -DSITE_URL="https://example.invalid" installer/velmora.nsi
}
IFS=. read -r major minor patch <<<"$version"
newer_version="$major.$minor.$((patch + 1))"
newer_setup="$work/Velmora-$newer_version-setup.exe"

# unpack_portable: the zip unpacked into a folder whose path has a blank and
# Persian letters; sets portable (its Velmora-X.Y.Z folder) and portable_exe.
unpack_portable() {
  local root="$work/portable/ولمورا قابل حمل"
  rm -rf "$work/portable"
  mkdir -p "$root"
  python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$root"
  portable="$root/Velmora-$version"
  portable_exe="$(winepath -w "$portable")\\Velmora.exe"
}

echo "== version information of every executable"
/usr/bin/python3 tools/resources/check_resources.py --executables "$build"/stage/*.exe "$setup" | tail -n 20 &&
  pass "version resources, manifests and large-address-awareness" || fail "the executables' resources"

# A Programs folder that was there before, empty: the uninstaller leaves it.
mkdir -p "$(winepath -u "$programs")"


echo "== silent installation"
snapshot "$work/before"
grep -a -q 'level="asInvoker"' "$setup" && pass "the setup program asks for no administrator rights (asInvoker)" ||
  fail "the setup program's manifest is not asInvoker"
expect_status "silent installation" 0 wine "$setup" /S /STARTUP
wineserver -w
for file in Velmora.exe calendar.ini events.ini official-occasions.txt content.htm content-en.htm velmora-convert.exe velmora-page.exe velmora-ics.exe uninstall.exe; do
  [ -f "$instdir_unix/$file" ] && pass "installed $file" || fail "missing $instdir_unix/$file"
done
for file in calendar.ini events.ini official-occasions.txt content.htm content-en.htm Velmora.exe; do
  cmp -s "$instdir_unix/$file" "$build/stage/$file" && pass "$file is the release's" || fail "$file differs"
done
[ -z "$(ls -A "$instdir_unix" | grep -v -x -e Velmora.exe -e calendar.ini -e events.ini -e official-occasions.txt -e content.htm -e content-en.htm \
  -e velmora-convert.exe -e velmora-page.exe -e velmora-ics.exe -e uninstall.exe)" ] &&
  pass "nothing else in the installation folder" || fail "left in the folder: $(ls -A "$instdir_unix")"
[ -f "$start_menu_unix/Velmora.lnk" ] && pass "Start-menu shortcut" || fail "no shortcut in $start_menu_unix"
expect "DisplayName" "$(reg_value "$uninstall_key" DisplayName)" "REG_SZ Velmora"
expect "DisplayVersion" "$(reg_value "$uninstall_key" DisplayVersion)" "REG_SZ $version"
expect "Publisher" "$(reg_value "$uninstall_key" Publisher)" "REG_SZ Velmora developers"
expect "DisplayIcon" "$(reg_value "$uninstall_key" DisplayIcon)" "REG_SZ $instdir\\Velmora.exe,0"
expect "InstallLocation" "$(reg_value "$uninstall_key" InstallLocation)" "REG_SZ $instdir"
expect "UninstallString" "$(reg_value "$uninstall_key" UninstallString)" "REG_SZ \"$instdir\\uninstall.exe\" _?=$instdir"
expect "QuietUninstallString" "$(reg_value "$uninstall_key" QuietUninstallString)" \
  "REG_SZ \"$instdir\\uninstall.exe\" /S _?=$instdir"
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
expect_status "installing again" 0 wine "$setup" /S
cmp -s "$instdir_unix/events.ini" "$build/events.ini" && pass "events.ini replaced" || fail "events.ini not replaced"
driver --running "$instdir\\Velmora.exe" && pass "Velmora runs again after the update" ||
  fail "Velmora after the update"
second=$(driver_process)
[ -n "$first" ] && [ -n "$second" ] && [ "$first" != "$second" ] &&
  pass "the old process ended, a new one started ($first, then $second)" ||
  fail "process before and after the update: '$first', '$second'"
expect "start at logon kept" "$(reg_value "$run_key" Velmora)" "REG_SZ \"$instdir\\Velmora.exe\""

echo "== a tool of the installation in use"
other_setup "$newer_version" "$newer_setup"
printf '; changed\r\n' >>"$instdir_unix/events.ini"
changed_events=$(sha256sum <"$instdir_unix/events.ini")
# The tool reads its standard input until the pipe closes, when the sleep
# before it (this script's own process) is ended.
(sleep 600 & echo $! >"$work/tool-input.pid"; wait) | wine "$instdir\\velmora-convert.exe" --batch >/dev/null 2>&1 &
tool_runs() { ps -eo args | grep -q '[v]elmora-convert.exe --batch'; }
for i in $(seq 50); do
  tool_runs && break
  sleep 0.2
done
tool_runs && pass "velmora-convert.exe runs from the installation" || fail "velmora-convert.exe did not start"
expect_status "an update with a tool in use fails" 2 wine "$newer_setup" /S
grep -q 'velmora-convert.exe' "$work/last.out" && pass "it says which file is in use" ||
  fail "no reason on standard error: $(cat "$work/last.out")"
expect "the Apps entry keeps the installed version" "$(reg_value "$uninstall_key" DisplayVersion)" "REG_SZ $version"
expect "no file was replaced" "$(sha256sum <"$instdir_unix/events.ini")" "$changed_events"
[ ! -e "$instdir_unix/~velmora-new" ] && [ ! -e "$instdir_unix/~velmora-old" ] &&
  pass "no side folder left" || fail "side folders left: $(ls -A "$instdir_unix")"
driver --running "$instdir\\Velmora.exe" && pass "the Velmora it ended runs again" || fail "Velmora after the failed update"
expect_status "an uninstallation with a tool in use fails" 2 wine "$instdir\\uninstall.exe" /S "_?=$instdir"
grep -q 'velmora-convert.exe' "$work/last.out" && pass "it says which file is in use" ||
  fail "no reason on standard error: $(cat "$work/last.out")"
expect "the Apps entry stays" "$(reg_value "$uninstall_key" DisplayVersion)" "REG_SZ $version"
for file in Velmora.exe events.ini velmora-convert.exe uninstall.exe; do
  [ -f "$instdir_unix/$file" ] && pass "$file stays" || fail "$file removed by a failed uninstallation"
done
driver --running "$instdir\\Velmora.exe" && pass "the Velmora it ended runs again" || fail "Velmora after the failed uninstallation"
kill "$(cat "$work/tool-input.pid")"
for i in $(seq 50); do
  tool_runs || break
  sleep 0.2
done
expect_status "the update once the tool ended" 0 wine "$newer_setup" /S
expect "the Apps entry says the new version" "$(reg_value "$uninstall_key" DisplayVersion)" "REG_SZ $newer_version"
cmp -s "$instdir_unix/events.ini" "$build/events.ini" && pass "events.ini replaced" || fail "events.ini not replaced"

echo "== a downgrade"
expect_status "a silent downgrade is refused" 2 wine "$setup" /S
grep -q 'DOWNGRADE' "$work/last.out" && pass "it says how to downgrade" || fail "no reason: $(cat "$work/last.out")"
expect "the newer version stays" "$(reg_value "$uninstall_key" DisplayVersion)" "REG_SZ $newer_version"
expect_status "a downgrade with /DOWNGRADE" 0 wine "$setup" /S /DOWNGRADE
expect "the older version is installed" "$(reg_value "$uninstall_key" DisplayVersion)" "REG_SZ $version"

echo "== windows of other programs and a portable copy"
unpack_portable
i686-w64-mingw32-gcc -O2 -mwindows tests/release/foreign-calendar-window.c -o "$work/foreign-calendar-window.exe"
# Velmora runs once per user (a second start shows the first): the installed
# one ends, the portable copy starts, then the other program's window.
driver --running "$instdir\\Velmora.exe" --exit && pass "the installed Velmora ended" || fail "the installed Velmora"
wine "$portable_exe" >/dev/null 2>&1 &
portable_pid=$!
sleep 3
wine "$work/foreign-calendar-window.exe" >/dev/null 2>&1 &
foreign_pid=$!
sleep 1

echo "== silent uninstallation"
expect_status "silent uninstallation" 0 wine "$instdir\\uninstall.exe" /S "_?=$instdir"
wait_gone "$instdir_unix"
kill -0 "$foreign_pid" 2>/dev/null && pass "another program's \"calendar\" window got no command" ||
  fail "the uninstaller sent a command to another program's window"
kill -0 "$portable_pid" 2>/dev/null && pass "the portable copy in another folder runs on" ||
  fail "the uninstaller ended the portable copy"
[ ! -e "$instdir_unix" ] && pass "installation folder removed" || fail "left: $(ls -A "$instdir_unix")"
[ -d "$(winepath -u "$programs")" ] && pass "the Programs folder that was there before stays" ||
  fail "the uninstaller removed a Programs folder it did not make"
[ ! -e "$start_menu_unix/Velmora.lnk" ] && pass "shortcut removed" || fail "shortcut left"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "Uninstall entry left" || pass "Uninstall entry removed"
[ -z "$(reg_value "$run_key" Velmora)" ] && pass "Run value removed" || fail "Run value left"
kill "$foreign_pid" 2>/dev/null || true
wait "$foreign_pid" 2>/dev/null || true
driver --running "$portable_exe" --exit && pass "the portable copy, then ended" || fail "portable Velmora"
wait "$portable_pid" 2>/dev/null || true
wineserver -w
rm -rf "$work/portable" "$work/foreign-calendar-window.exe"
snapshot "$work/after"
compare_snapshots "$work/before" "$work/after" "the installation"

echo "== into a folder whose parents the setup makes, then into another folder"
# (/D= takes the rest of the command line unquoted; Wine quotes an argument
# with a blank, so these folders have none.)
deep="$local_appdata\\Velmora-Test\\nested\\Velmora"
expect_status "installation into a new folder" 0 wine "$setup" /S "/D=$deep"
[ -f "$(winepath -u "$deep")/Velmora.exe" ] && pass "installed into $deep" || fail "not in $deep"
expect_status "installation into another folder" 0 wine "$setup" /S "/D=$instdir"
wait_gone "$(winepath -u "$local_appdata\\Velmora-Test")"
[ ! -e "$(winepath -u "$local_appdata\\Velmora-Test")" ] && pass "the first copy and the folders its setup made are removed" ||
  fail "left of the first copy: $(find "$(winepath -u "$local_appdata\\Velmora-Test")")"
expect "the Apps entry names the new folder" "$(reg_value "$uninstall_key" InstallLocation)" "REG_SZ $instdir"
(wine "$instdir\\Velmora.exe" >/dev/null 2>&1 &)
driver --running "$instdir\\Velmora.exe" && pass "installed Velmora runs" || fail "installed Velmora"
expect_status "uninstallation while Velmora runs" 0 wine "$instdir\\uninstall.exe" /S "_?=$instdir"
driver --no-window && pass "Velmora was ended" || fail "Velmora still runs"
wait_gone "$instdir_unix"
[ ! -e "$instdir_unix" ] && pass "installation folder removed" || fail "left: $(ls -A "$instdir_unix")"
snapshot "$work/after-move"
compare_snapshots "$work/before" "$work/after-move" "two installations and an uninstallation"

echo "== the portable zip"
python3 - "$zip" "$version" <<'PY' && pass "the zip holds one folder Velmora-$version and a UTF-8 README.txt with BOM and CRLF" ||
import sys, zipfile
archive = zipfile.ZipFile(sys.argv[1])
folder = 'Velmora-%s/' % sys.argv[2]
names = archive.namelist()
expected = {folder + n for n in ['Velmora.exe', 'calendar.ini', 'events.ini', 'official-occasions.txt', 'content.htm', 'content-en.htm', 'velmora-convert.exe',
                                 'velmora-page.exe', 'velmora-ics.exe', 'README.txt']}
readme = archive.read(folder + 'README.txt')
lines = readme.split(b'\n')[:-1]
ok = (set(names) == expected and readme.startswith(b'\xef\xbb\xbf') and all(l.endswith(b'\r') for l in lines)
      and readme.decode('utf-8-sig') and b'NOT SIGNED' in readme)
sys.exit(0 if ok else 1)
PY
  fail "the zip's layout or README.txt"
unpack_portable
(wine "$portable_exe" >/dev/null 2>&1 &)
driver --running "$portable_exe" --exit && pass "Velmora runs from the zip's folder" || fail "portable Velmora"
native=$(build/velmora-convert -g 2024-03-20)
windows=$(cd "$portable" && wine velmora-convert.exe -g 2024-03-20 2>&1)
expect "velmora-convert.exe prints what the native tool prints" "$windows" "$native"
expect "velmora-convert.exe --version" "$(cd "$portable" && wine velmora-convert.exe --version)" \
  "velmora-convert $version"
expect "velmora-page.exe --version" "$(cd "$portable" && wine velmora-page.exe --version)" "velmora-page $version"
expect "velmora-ics.exe --version" "$(cd "$portable" && wine velmora-ics.exe --version)" "velmora-ics $version"

echo "== faults on the way: held files, a lock, a hung Velmora, other folders, a kill"
hold="$work/hold.exe"
i686-w64-mingw32-gcc -O2 tests/release/hold.c -o "$hold"
installed_files="Velmora.exe calendar.ini events.ini official-occasions.txt content.htm velmora-convert.exe velmora-page.exe velmora-ics.exe uninstall.exe"
newer_stage="$work/stage-$newer_version"
temp_unix=$(winepath -u "$(windows_path '%TEMP%')")
# hold_start EXE ARGS...: the fixture (EXE) holds what ARGS say; hold_pid.
hold_pid=""
hold_start() {
  local i
  rm -f "$work/hold.out"
  wine "$@" >"$work/hold.out" 2>&1 &
  hold_pid=$!
  for i in $(seq 100); do
    grep -q '^held' "$work/hold.out" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "the fixture does not hold: ${*:2} ($(tr -d '\r' <"$work/hold.out"))"
}
hold_stop() {
  kill "$hold_pid" 2>/dev/null || true
  wait "$hold_pid" 2>/dev/null || true
}
# differing_files STAGE: the installed files that are not STAGE's.
differing_files() {
  local file
  for file in $installed_files; do
    cmp -s "$instdir_unix/$file" "$1/$file" || printf '%s ' "$file"
  done
}
side_files() { ls -A "$instdir_unix" | grep -x -e '~velmora-new' -e '~velmora-old' -e '~velmora-journal.txt' | tr '\n' ' '; }
left_in_temp() { ls -A "$temp_unix" | grep -E '^(~nsu.*|ns.*\.tmp|~velmora.*)$' | tr '\n' ' '; }
velmoras_of() { pgrep -c -f "$1" || true; }

expect_status "installing $version" 0 wine "$setup" /S
# Held for reading only, the pre-check finds it; shared for writing, only the
# rename of the swap fails: both must change nothing. The uninstaller is run
# once as Apps runs it, once directly (then its exit status is the
# uninstallation's too).
for mode in r rw; do
  hold_start "$hold" file "$instdir\\Velmora.exe" "$mode"
  expect_status "an update while Velmora.exe is held ($mode)" 2 wine "$newer_setup" /S
  grep -q 'Velmora.exe' "$work/last.out" && pass "it names the held file ($mode)" ||
    fail "no file named: $(cat "$work/last.out")"
  expect "the Apps entry keeps $version ($mode)" "$(reg_value "$uninstall_key" DisplayVersion)" "REG_SZ $version"
  expect "every file is still $version's ($mode)" "$(differing_files "$build/stage")" ""
  expect "no side folder or journal left ($mode)" "$(side_files)" ""
  if [ "$mode" = r ]; then
    expect_status "the uninstaller run directly while a file is held ($mode)" 2 wine "$instdir\\uninstall.exe" /S
  else
    expect_status "the uninstaller while a file is held ($mode)" 2 wine "$instdir\\uninstall.exe" /S "_?=$instdir"
  fi
  expect "the Apps entry stays ($mode)" "$(reg_value "$uninstall_key" DisplayVersion)" "REG_SZ $version"
  expect "every file stays ($mode)" "$(differing_files "$build/stage")" ""
  expect "nothing left in the temporary folder ($mode)" "$(left_in_temp)" ""
  hold_stop
done
# Shared for deleting too, the held file can be renamed: the update goes.
hold_start "$hold" file "$instdir\\Velmora.exe" rwd
expect_status "an update while Velmora.exe is held shared for deleting" 0 wine "$newer_setup" /S
expect "the Apps entry says $newer_version" "$(reg_value "$uninstall_key" DisplayVersion)" "REG_SZ $newer_version"
expect "every file is $newer_version's" "$(differing_files "$newer_stage")" ""
hold_stop
for file in Velmora.exe events.ini uninstall.exe; do
  expect "the recorded SHA-256 of $file" "$(reg_value "$uninstall_key" "Hash $file")" \
    "REG_SZ $(sha256sum <"$instdir_unix/$file" | cut -d' ' -f1)"
done

echo "== one setup program or uninstaller at a time"
hold_start "$hold" lock Velmora-setup-lock
expect_status "a setup program while another one runs" 2 wine "$setup" /S /DOWNGRADE
grep -q 'Another setup program' "$work/last.out" && pass "it says why" || fail "no reason: $(cat "$work/last.out")"
expect_status "an uninstaller while a setup program runs" 2 wine "$instdir\\uninstall.exe" /S
expect "the installation stays as it was" "$(reg_value "$uninstall_key" DisplayVersion) $(differing_files "$newer_stage")" \
  "REG_SZ $newer_version "
hold_stop
# Two started together: each ends 0 or 2 (the second says so), one goes
# through, the installation is whole.
wine "$newer_setup" /S >"$work/pair1.out" 2>&1 &
pair1=$!
wine "$newer_setup" /S >"$work/pair2.out" 2>&1 &
pair2=$!
status1=0; wait "$pair1" || status1=$?
status2=0; wait "$pair2" || status2=$?
[[ "$status1 $status2" =~ ^(0\ 0|0\ 2|2\ 0)$ ]] && pass "two setup programs at once: $status1, $status2" ||
  fail "two setup programs at once: exit status $status1 and $status2"
expect "after two at once every file is $newer_version's" "$(differing_files "$newer_stage")" ""
expect "after two at once no side folder or journal" "$(side_files)" ""

echo "== a hung Velmora"
cp "$instdir_unix/Velmora.exe" "$work/installed-Velmora.exe"
cp "$hold" "$instdir_unix/Velmora.exe"
hold_start "$instdir\\Velmora.exe"
expect_status "an update while Velmora hangs" 2 wine "$newer_setup" /S
grep -q 'does not respond' "$work/last.out" && pass "it says Velmora hangs" || fail "no reason: $(cat "$work/last.out")"
expect "no other Velmora was started" "$(velmoras_of 'Programs.Velmora.Velmora\.exe')" 1
hold_stop
cp "$work/installed-Velmora.exe" "$instdir_unix/Velmora.exe"

echo "== a folder that is not Velmora's installation"
(wine "$instdir\\Velmora.exe" >/dev/null 2>&1 &)
driver --running "$instdir\\Velmora.exe" >/dev/null && pass "the installed Velmora runs" || fail "the installed Velmora"
expect "the startup value before" "$(reg_value "$run_key" Velmora)" ""
wine reg add "$run_key" /v Velmora /d "\"$instdir\\Velmora.exe\"" /f >/dev/null 2>&1
# A portable copy, one of its tools running.
portable_b="$local_appdata\\Velmora-B"
portable_b_unix=$(winepath -u "$portable_b")
rm -rf "$portable_b_unix"
mkdir -p "$portable_b_unix"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$portable_b_unix"
hold_start "$hold" file "$portable_b\\Velmora-$version\\velmora-convert.exe" r
expect_status "installing into a portable copy's folder is refused" 2 wine "$newer_setup" /S "/D=$portable_b\\Velmora-$version"
grep -q 'not Velmora' "$work/last.out" && pass "it says why" || fail "no reason: $(cat "$work/last.out")"
hold_stop
expect "the installation's Apps entry stays" "$(reg_value "$uninstall_key" InstallLocation)" "REG_SZ $instdir"
expect "its files stay" "$(differing_files "$newer_stage")" ""
[ -f "$start_menu_unix/Velmora.lnk" ] && pass "its shortcut stays" || fail "its shortcut was removed"
expect "its startup value stays" "$(reg_value "$run_key" Velmora)" "REG_SZ \"$instdir\\Velmora.exe\""
expect "no Velmora of the portable copy was started" "$(velmoras_of 'Velmora-B.*Velmora\.exe')" 0
driver --running "$instdir\\Velmora.exe" >/dev/null && pass "the installed Velmora runs on" || fail "the installed Velmora was ended"
rm -rf "$portable_b_unix"
# Another program's files: nothing replaced, nothing removed.
tools_dir="$local_appdata\\Tools"
tools_unix=$(winepath -u "$tools_dir")
mkdir -p "$tools_unix"
printf '; my own calendar\r\n' >"$tools_unix/calendar.ini"
printf 'MZ another program' >"$tools_unix/uninstall.exe"
expect_status "installing into another program's folder is refused" 2 wine "$newer_setup" /S "/D=$tools_dir"
expect "its files are untouched" "$(cat "$tools_unix/calendar.ini" "$tools_unix/uninstall.exe" | tr -d '\r')" \
  "; my own calendar
MZ another program"
expect "the Apps entry still names the installation" "$(reg_value "$uninstall_key" InstallLocation)" "REG_SZ $instdir"
rm -rf "$tools_unix"
# Moving to another folder: the new one first; when the first copy cannot be
# removed, the new one goes again and the first stays whole.
hold_start "$hold" file "$instdir\\velmora-page.exe" r
moved="$local_appdata\\Velmora-Moved"
expect_status "a move whose first copy cannot be removed fails" 2 wine "$newer_setup" /S "/D=$moved"
hold_stop
[ ! -e "$(winepath -u "$moved")" ] && pass "nothing is left in the new folder" || fail "left: $(find "$(winepath -u "$moved")")"
expect "the Apps entry names the first folder" "$(reg_value "$uninstall_key" InstallLocation)" "REG_SZ $instdir"
expect "the first copy's files stay" "$(differing_files "$newer_stage")" ""
expect "its startup value stays" "$(reg_value "$run_key" Velmora)" "REG_SZ \"$instdir\\Velmora.exe\""
driver --running "$instdir\\Velmora.exe" >/dev/null && pass "the Velmora it ended runs again from the installation" ||
  fail "the installed Velmora after the failed move"
driver --running "$instdir\\Velmora.exe" --exit >/dev/null || true

echo "== start at logon of another copy"
portable_run='"C:\Portable Velmora\Velmora.exe"'
wine reg add "$run_key" /v Velmora /d "$portable_run" /f >/dev/null 2>&1
expect_status "an update with /STARTUP" 0 wine "$newer_setup" /S /STARTUP
expect "the portable copy's startup value stays" "$(reg_value "$run_key" Velmora)" "REG_SZ $portable_run"
expect_status "the update without /STARTUP" 0 wine "$newer_setup" /S
expect "the portable copy's startup value still stays" "$(reg_value "$run_key" Velmora)" "REG_SZ $portable_run"
wine reg delete "$run_key" /v Velmora /f >/dev/null 2>&1

echo "== Persian messages keep their Latin runs apart"
LANG=fa_IR.UTF-8 LC_ALL=fa_IR.UTF-8 wine "$setup" /S >"$work/persian.out" 2>&1 || true
python3 - "$work/persian.out" "$version" "$newer_version" <<'PY' && pass "the Persian refusal sets the switch and each version apart" ||
import sys
text = open(sys.argv[1], encoding='utf-8').read()
lrm, rlm = '\u200e', '\u200f'
ok = (lrm + '/DOWNGRADE' + lrm in text and
      text.rstrip().endswith(lrm + sys.argv[3] + lrm + rlm + '، ' + lrm + sys.argv[2] + lrm) and '\u0646\u0633\u062e' in text)
sys.exit(0 if ok else 1)
PY
  fail "the Persian refusal: $(cat "$work/persian.out")"

echo "== a setup program cut short during the swap"
expect_status "an update with /STARTUP" 0 wine "$newer_setup" /S /STARTUP
created_record="$(reg_value "$uninstall_key" CreatedFolders) $(reg_value "$uninstall_key" CreatedKeys)"
# cut_short: the files as a setup program killed right after moving
# Velmora.exe aside leaves them, with its journal.
cut_short() {
  mkdir -p "$instdir_unix/~velmora-old" "$instdir_unix/~velmora-new"
  mv "$instdir_unix/Velmora.exe" "$instdir_unix/~velmora-old/"
  local file
  for file in $installed_files; do cp "$newer_stage/$file" "$instdir_unix/~velmora-new/"; done
  printf 'swap\r\n' >"$instdir_unix/~velmora-journal.txt"
}
cut_short
expect_status "the next setup program" 0 wine "$newer_setup" /S
expect "every file is $newer_version's" "$(differing_files "$newer_stage")" ""
expect "no side folder or journal" "$(side_files)" ""
expect "the record of created folders and keys is kept" \
  "$(reg_value "$uninstall_key" CreatedFolders) $(reg_value "$uninstall_key" CreatedKeys)" "$created_record"
expect "the startup value is kept" "$(reg_value "$run_key" Velmora)" "REG_SZ \"$instdir\\Velmora.exe\""
# A real kill while the files are swapped; the next run makes it whole and
# removes the temporary folder the killed one left.
wine "$newer_setup" /S >/dev/null 2>&1 &
killed=$!
SECONDS=0
while [ ! -e "$instdir_unix/~velmora-old/Velmora.exe" ] && [ "$SECONDS" -lt 60 ]; do :; done
kill -9 "$killed" 2>/dev/null || true
wait "$killed" 2>/dev/null || true
echo "  left by the kill: $(side_files)$(left_in_temp)"
expect_status "the setup program after a kill" 0 wine "$newer_setup" /S
expect "after the kill every file is $newer_version's" "$(differing_files "$newer_stage")" ""
expect "after the kill no side folder or journal" "$(side_files)" ""
expect "after the kill nothing left in the temporary folder" "$(left_in_temp)" ""
expect "after the kill the record is kept" \
  "$(reg_value "$uninstall_key" CreatedFolders) $(reg_value "$uninstall_key" CreatedKeys)" "$created_record"
# A cut-short swap that cannot be undone yet (the new Velmora.exe in its
# place is held): the setup program says so and keeps the journal and the
# previous file; once the file is free, the next one undoes the swap.
cut_short
mv "$instdir_unix/~velmora-new/Velmora.exe" "$instdir_unix/"
hold_start "$hold" file "$instdir\\Velmora.exe" r
expect_status "a setup program while a cut-short swap cannot be undone" 2 wine "$newer_setup" /S
grep -q 'could not be undone' "$work/last.out" && pass "it says why" || fail "no reason: $(cat "$work/last.out")"
expect "the journal and the previous file stay" "$(side_files)" "~velmora-journal.txt ~velmora-new ~velmora-old "
hold_stop
expect_status "the next setup program once the file is free" 0 wine "$newer_setup" /S
expect "then every file is $newer_version's" "$(differing_files "$newer_stage")" ""
expect "then no side folder or journal" "$(side_files)" ""
# The uninstaller undoes a cut-short swap too, then removes all; a file the
# user changed is not the setup program's and stays, in use or not.
cut_short
printf '<!-- my notes -->\r\n' >>"$instdir_unix/content.htm"
hold_start "$hold" file "$instdir\\content.htm" r
expect_status "the uninstaller run directly after a cut-short swap" 0 wine "$instdir\\uninstall.exe" /S
hold_stop
# Its own file, moved into the temporary folder, goes right after it ended.
for i in $(seq 150); do
  [ ! -e "$instdir_unix/uninstall.exe" ] && [ -z "$(left_in_temp)" ] && break
  sleep 0.2
done
expect "only the file the user changed is left" "$(ls -A "$instdir_unix" 2>&1)" "content.htm"
expect "nothing left in the temporary folder" "$(left_in_temp)" ""
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "Uninstall entry left" || pass "Uninstall entry removed"
expect "the startup value is removed" "$(reg_value "$run_key" Velmora)" ""
rm -rf "$instdir_unix"
rm -f "$work/installed-Velmora.exe"
wineserver -w
snapshot "$work/after-faults"
compare_snapshots "$work/before" "$work/after-faults" "the faults"

signed_dist="$build/signed/dist"
if [ -f "$signed_dist/Velmora-$version-setup.exe" ]; then
  echo "== the signed release"
  signed_dir="$local_appdata\\Velmora-Signed"
  expect_status "installing the signed setup" 0 wine "$signed_dist/Velmora-$version-setup.exe" /S "/D=$signed_dir"
  for file in Velmora.exe velmora-convert.exe velmora-page.exe velmora-ics.exe uninstall.exe; do
    osslsigncode verify -CAfile "$build/signed/certificate.pem" -in "$(winepath -u "$signed_dir")/$file" >/dev/null 2>&1 &&
      pass "installed $file is signed" || fail "installed $file: no valid signature"
  done
  expect_status "uninstalling it" 0 wine "$signed_dir\\uninstall.exe" /S "_?=$signed_dir"
  wait_gone "$(winepath -u "$signed_dir")"
fi

echo "== screenshots of the wizard"
# window_named TEXT: the first window whose name holds TEXT (compared here:
# xdotool's own search does not match Persian letters).
window_named() {
  local window
  for window in $(xdotool search --name . 2>/dev/null); do
    if [[ "$(xdotool getwindowname "$window" 2>/dev/null)" == *"$1"* ]]; then echo "$window"; return 0; fi
  done
  return 1
}
# wizard_screenshot OUTPUT TITLE [ENV...]: the first page of the wizard.
wizard_screenshot() {
  local shot=$1 title=$2 i window=""
  shift 2
  (env "$@" wine "$setup" >/dev/null 2>&1 &)
  for i in $(seq 150); do
    window=$(window_named "$title") && break
    sleep 0.2
  done
  sleep 2
  if [ -n "$window" ]; then
    import -window "$window" "$shot"
    pass "wizard window \"$title\": $shot"
  else
    fail "no wizard window \"$title\""
  fi
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}
wizard_screenshot "$build/installer-wizard.png" 'Velmora Setup'
# In Persian the caption names the program in Persian script.
wizard_screenshot "$build/installer-wizard-fa.png" 'نصب ولمورا' LANG=fa_IR.UTF-8 LC_ALL=fa_IR.UTF-8
# A Persian question with Latin runs in it: this older setup program over
# the newer version.
expect_status "installing $newer_version for the Persian question" 0 wine "$newer_setup" /S
wizard_screenshot "$build/installer-downgrade-fa.png" 'نصب ولمورا' LANG=fa_IR.UTF-8 LC_ALL=fa_IR.UTF-8
if [ "${VELMORA_UPDATE_DOCS:-0}" = 1 ]; then
  mkdir -p docs
  cp "$build/installer-wizard.png" "$build/installer-wizard-fa.png" "$build/installer-downgrade-fa.png" docs/
fi

if [ "$failures" -ne 0 ]; then
  echo "release checks: $failures failed" >&2
  exit 1
fi
echo "release checks: all passed"

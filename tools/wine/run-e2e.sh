#!/usr/bin/env bash
# Runs the end-to-end checks of Velmora.exe under Wine in a virtual display:
# a fresh Wine prefix in the build folder, Xvfb on a free display, then the
# driver (velmora-e2e-driver.exe), which starts Velmora.exe from the same
# folder as calendar.ini, events.ini and content.htm. Everything started is
# stopped again by process id, whatever the outcome.
#
#   tools/wine/run-e2e.sh [BUILD_FOLDER]     (default build-win, already built)
#   VELMORA_UPDATE_DOCS=1 tools/wine/run-e2e.sh  also copies the screenshots to docs/
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/wine/common.sh

build=${1:-build-win}
trap cleanup_wine EXIT
# Room for the window at 192 DPI (800 x 1138) on the larger desktop below.
start_xvfb 1800x1400
make_prefix "$PWD/$build/wine-prefix" fresh

# The viewer: the host's xdg-open, which winebrowser calls, is a script that
# writes what it is given to a log in the build folder.
viewer="$PWD/$build/viewer"
rm -rf "$viewer"
mkdir -p "$viewer"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s/opened.log"\n' "$viewer" > "$viewer/xdg-open"
chmod +x "$viewer/xdg-open"
: > "$viewer/opened.log"
export PATH="$viewer:$PATH"
VELMORA_VIEWER_LOG=$(winepath -w "$viewer/opened.log")
export VELMORA_VIEWER_LOG

shots="$build/screenshots"
rm -rf "$shots"
mkdir -p "$shots"
log="$build/e2e.log"
status=0
(cd "$build" && timeout 600 wine velmora-e2e-driver.exe "$(winepath -w screenshots)") 2>&1 | tee "$log" || status=$?
summary=$(tail -n1 "$log" | tr -d '\r')
# The same program at 96, 120, 144, 168 and 192 DPI, on a desktop large enough.
if [ "$status" -eq 0 ]; then
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v velmora /d 1700x1300 /f >/dev/null 2>&1
  for dpi in 96 120 144 168 192; do
    set_prefix_dpi "$dpi"
    dpilog="$build/e2e-dpi-$dpi.log"
    (cd "$build" && timeout 300 wine velmora-e2e-driver.exe --dpi "$dpi" "$(winepath -w screenshots)") 2>&1 | tee "$dpilog" || status=$?
    dpisummary=$(tail -n1 "$dpilog" | tr -d '\r')
    if ! [[ "$dpisummary" =~ ^[0-9]+\ passed,\ 0\ failed$ ]]; then
      status=1
      summary="at $dpi DPI: $dpisummary"
    fi
  done
  # 192 DPI on a desktop of 1200 x 900, where the window of 192 DPI
  # (800 x 1138) does not fit: it is drawn at the largest resolution that does.
  # The programs of the last run end first, so none writes into its log late.
  wineserver -w
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v velmora /d 1200x900 /f >/dev/null 2>&1
  set_prefix_dpi 192
  smalllog="$build/e2e-small-screen.log"
  (cd "$build" && timeout 300 wine velmora-e2e-driver.exe --small-screen 192 "$(winepath -w screenshots)") 2>&1 | tee "$smalllog" || status=$?
  smallsummary=$(tail -n1 "$smalllog" | tr -d '\r')
  if ! [[ "$smallsummary" =~ ^[0-9]+\ passed,\ 0\ failed$ ]]; then
    status=1
    summary="on a small screen: $smallsummary"
  fi
  set_prefix_dpi 96
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v velmora /d "${VELMORA_DESKTOP:-800x700}" /f >/dev/null 2>&1
  wineserver -w
fi
for bmp in "$shots"/*.bmp; do
  [ -f "$bmp" ] && convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
done
if [ "${VELMORA_UPDATE_DOCS:-0}" = 1 ]; then
  mkdir -p docs
  cp "$shots"/*.png docs/
  echo "screenshots copied to docs/"
fi
echo "screenshots: $shots/"
if [ "$status" -ne 0 ] || ! [[ "$summary" =~ ^[0-9]+\ passed,\ 0\ failed$ ]]; then
  echo "end-to-end checks failed (status $status): $summary" >&2
  exit 1
fi

# Bad data files: for each case a folder with Velmora.exe, the driver and the
# files of the case; the program must start, paint, end with exit code 0 and
# leave the files as they were.
bad="$build/bad-data"
rm -rf "$bad"
python3 tools/wine/make-bad-data.py "$bad" "$build/calendar.ini" "$build/events.ini"
for case in "$bad"/*/; do
  cp "$build/Velmora.exe" "$build/velmora-e2e-driver.exe" "$build/content.htm" "$case"
  before=$(cd "$case" && sha256sum ./*.ini 2>/dev/null || true)
  caselog="$case/smoke.log"
  (cd "$case" && timeout 300 wine velmora-e2e-driver.exe --smoke) >"$caselog" 2>&1 || status=$?
  summary=$(tail -n1 "$caselog" | tr -d '\r')
  after=$(cd "$case" && sha256sum ./*.ini 2>/dev/null || true)
  name=$(basename "$case")
  if [ "$status" -ne 0 ] || ! [[ "$summary" =~ ^[0-9]+\ passed,\ 0\ failed$ ]] || [ "$before" != "$after" ]; then
    echo "bad data '$name': failed (status $status): $summary" >&2
    cat "$caselog" >&2
    exit 1
  fi
  echo "bad data '$name': $summary"
done

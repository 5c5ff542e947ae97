#!/usr/bin/env bash
# Builds Velmora.exe (installing what is missing) and starts it under Wine:
# on the user's display when there is one; otherwise in a virtual display,
# where it saves a screenshot to build-win/velmora-screenshot.png and says so.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/wine/common.sh
install_wine_packages
build_velmora windows

if [ -n "${DISPLAY:-}" ]; then
  # The user's own prefix for the program, kept between starts (the startup
  # entry lives in its registry).
  make_prefix "$PWD/build-win/wine-prefix-user"
  cd build-win
  exec wine Velmora.exe
fi

trap cleanup_wine EXIT
start_xvfb
make_prefix "$PWD/build-win/wine-prefix-user"
(cd build-win && wine Velmora.exe >/dev/null 2>&1) &
STARTED_PIDS+=($!)
for i in $(seq 100); do
  xdotool search --name '^Velmora$' >/dev/null 2>&1 && break
  sleep 0.2
done
sleep 2
shot=build-win/velmora-screenshot.png
import -window root -crop 420x600+290+80 +repage "$shot"
echo "No display: Velmora ran in a virtual display; screenshot saved to $shot"

#!/usr/bin/env bash
# Builds and starts Velmora. Installs missing Debian packages.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -x tools/wine/start-velmora.sh ]; then
  exec tools/wine/start-velmora.sh "$@"
fi
# Without the Windows build, show today in the three calendars.
source tools/lib/packages.sh
need_packages "${NATIVE_PACKAGES[@]}"
cmake --preset native >/dev/null
cmake --build --preset native --target velmora-convert
exec build/velmora-convert "$@"

#!/usr/bin/env bash
# The Windows program end to end: cross-builds Velmora.exe with MinGW-w64
# (i686) and runs the driver's checks under Wine in a virtual display.
# Installs the toolchain, Wine (32-bit), Xvfb, ImageMagick and fonts with
# Arabic script when they are missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/wine/common.sh
install_wine_packages
build_velmora windows
# Linked large-address-aware: 4 GiB of address space on 64-bit Windows.
headers=$(i686-w64-mingw32-objdump -p build-win/Velmora.exe)
if ! grep -qi 'large address aware' <<<"$headers"; then
  echo "build-win/Velmora.exe is not large-address-aware" >&2
  exit 1
fi
exec tools/wine/run-e2e.sh build-win

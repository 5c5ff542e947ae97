#!/usr/bin/env bash
# The Windows program end to end: cross-builds Velmora.exe with MinGW-w64
# (i686) and runs the driver's checks under Wine in a virtual display.
# Installs the toolchain, Wine (32-bit), Xvfb, ImageMagick and fonts with
# Arabic script when they are missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/wine/common.sh
install_wine_packages
build_velmora build-win
exec tools/wine/run-e2e.sh build-win

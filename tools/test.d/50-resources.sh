#!/usr/bin/env bash
# Compiles resources/velmora.rc with MinGW-w64's windres and checks the menus,
# dialogs, bitmaps, icons, manifest, resource_ids.h and shell/content.htm
# against what the program expects (tools/resources/check_resources.py).
# The byte-for-byte regeneration check of the pictures
# (check_resources.py --regenerate) is left out here: it depends on the
# versions of the font packages.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/lib/packages.sh
need_packages python3 binutils-mingw-w64-i686 gcc-mingw-w64-i686 mingw-w64-i686-dev
/usr/bin/python3 tools/resources/check_resources.py

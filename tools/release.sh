#!/usr/bin/env bash
# Builds the Windows release of Velmora into dist/ (installing what it needs):
#   Velmora-<version>-setup.exe  per-user setup program (installer/velmora.nsi)
#   Velmora-<version>-win32.zip  the same files and README.txt in one folder
#                                Velmora-<version>\, a portable copy
#   SHA256SUMS                   of both
# The version is the one of project() in CMakeLists.txt. Two runs on one
# commit give the same bytes: every time stamp is SOURCE_DATE_EPOCH (default:
# the commit's date), the executables carry no link time, the zip's entries
# are sorted with fixed permissions.
#
#   tools/release.sh                 build in build-release/, write dist/
#   RELEASE_BUILD=DIR RELEASE_DIST=DIR tools/release.sh   other folders
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source tools/lib/packages.sh
need_packages "${RELEASE_PACKAGES[@]}"

build=${RELEASE_BUILD:-build-release}
dist=${RELEASE_DIST:-dist}
version=$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no version in CMakeLists.txt" >&2; exit 1; }
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || echo 315532800)
fi
export SOURCE_DATE_EPOCH
# The command id of "Exit", which the setup program sends to a running Velmora.
exit_id=$(sed -n 's/^#define IDM_EXIT  *\([0-9]*\).*/\1/p' resources/resource_ids.h)
site_url=$(sed -n 's/^#define VELMORA_SITE_URL L"\(.*\)"$/\1/p' shell/settings.h)

echo "== Velmora $version: Windows build in $build"
# No source path in the objects, so that another clone builds the same bytes.
# A fresh cache, so that flags kept from an older configuration never differ
# from those of a new clone.
rm -f "$build/CMakeCache.txt"
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$root/=" -DCMAKE_C_FLAGS="-ffile-prefix-map=$root/=" >/dev/null
cmake --build "$build" -j"$(nproc)" --target Velmora velmora-convert velmora-page velmora-ics

stage="$build/stage"
rm -rf "$stage"
mkdir -p "$stage"
files=(Velmora.exe calendar.ini events.ini content.htm velmora-convert.exe velmora-page.exe velmora-ics.exe)
for file in "${files[@]}"; do cp "$build/$file" "$stage/"; done
# README.txt as Windows editors read it best: UTF-8 with a byte-order mark, CRLF.
{ printf '\xef\xbb\xbf'; sed "s/@VERSION@/$version/g" installer/README.txt | sed 's/$/\r/'; } >"$stage/README.txt"
cp resources/calendar.ico "$stage/"
# The setup program stores each file's time.
touch -d "@$SOURCE_DATE_EPOCH" "$stage"/*

mkdir -p "$dist"
setup="Velmora-$version-setup.exe"
zip="Velmora-$version-win32.zip"
rm -f "$dist/$setup" "$dist/$zip" "$dist/SHA256SUMS"
makensis -V2 -DVERSION="$version" -DSTAGE="$root/$stage" -DOUTFILE="$root/$dist/$setup" \
  -DIDM_EXIT="$exit_id" -DSITE_URL="$site_url" installer/velmora.nsi
python3 tools/release/make-zip.py "$dist/$zip" "Velmora-$version" "${files[@]/#/$stage/}" "$stage/README.txt"
(cd "$dist" && sha256sum "$setup" "$zip" >SHA256SUMS)
echo "== written to $dist/:"
(cd "$dist" && ls -l "$setup" "$zip" SHA256SUMS && cat SHA256SUMS)

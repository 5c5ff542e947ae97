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
# The uninstaller is a first build of installer/velmora.nsi, a program of
# its own that carries its own version resource and is signed before the
# setup program holds it.
#
# Signing: with VELMORA_SIGN_CERTIFICATE (a PKCS#12 file holding the
# code-signing certificate and its key) and VELMORA_SIGN_PASSWORD (its
# password, read from the environment only, never printed or written), every
# .exe, the uninstaller and the setup program are signed with osslsigncode
# and verified against VELMORA_SIGN_CA (default: the system's certificate
# authorities). VELMORA_SIGN_TIMESTAMP_URL adds a time stamp from that server
# (the only time the release goes to the network). Without a certificate the
# release is unsigned and says so, here and in README.txt.
#
#   tools/release.sh                 build in build-release/, write dist/
#   RELEASE_BUILD=DIR RELEASE_DIST=DIR tools/release.sh   other folders
set -euo pipefail
# The signing password, first thing: no program this script starts may find
# it in its environment. It is handed to a fresh copy of this script on a
# pipe, so that not even this script's own process keeps it in the
# environment it was started with.
if [ -n "${VELMORA_SIGN_PASSWORD+set}" ]; then
  exec 3<<<"$VELMORA_SIGN_PASSWORD"
  unset VELMORA_SIGN_PASSWORD
  VELMORA_SIGN_PASSWORD_FD=3 exec bash "$0" "$@"
fi
sign_password=""
password_given=""
if [ -n "${VELMORA_SIGN_PASSWORD_FD:-}" ]; then
  IFS= read -r -d '' sign_password <&3 || true
  sign_password=${sign_password%$'\n'}
  exec 3<&-
  unset VELMORA_SIGN_PASSWORD_FD
  password_given=1
fi
cd "$(dirname "$0")/.."
root=$PWD
source tools/wine/common.sh
install_wine_packages
need_packages "${RELEASE_PACKAGES[@]}" osslsigncode

build=${RELEASE_BUILD:-build-release}
dist=${RELEASE_DIST:-dist}
# makensis gets absolute paths, whether the folders are given relative to
# the project or absolute.
absolute() { case $1 in /*) echo "$1" ;; *) echo "$root/$1" ;; esac; }
version=$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no version in CMakeLists.txt" >&2; exit 1; }
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || echo 315532800)
fi
export SOURCE_DATE_EPOCH
# The command id of "Exit", which the setup program sends to a running Velmora.
exit_id=$(sed -n 's/^#define IDM_EXIT  *\([0-9]*\).*/\1/p' resources/resource_ids.h)
# The two build settings a release carries, from the environment: the
# project's site and the maintainers' public data key (docs/data-updates.md).
# Either may be empty; the release then says so in its menu, and here.
site_url=${VELMORA_SITE:-}
data_key=${VELMORA_DATA_PUBLIC_KEY:-}

signed=0
if [ -n "${VELMORA_SIGN_CERTIFICATE:-}" ]; then
  [ -f "$VELMORA_SIGN_CERTIFICATE" ] || { echo "VELMORA_SIGN_CERTIFICATE: no such file" >&2; exit 1; }
  [ -n "${password_given:-}" ] || { echo "VELMORA_SIGN_PASSWORD is not set" >&2; exit 1; }
  signed=1
fi
# sign FILE: an Authenticode signature (SHA-256), its time SOURCE_DATE_EPOCH
# unless a time-stamp server gives it. The password goes through a pipe.
sign() {
  local timestamp=(-time "$SOURCE_DATE_EPOCH")
  if [ -n "${VELMORA_SIGN_TIMESTAMP_URL:-}" ]; then timestamp=(-ts "$VELMORA_SIGN_TIMESTAMP_URL"); fi
  rm -f "$1.signed"
  printf '%s' "$sign_password" |
    osslsigncode sign -pkcs12 "$VELMORA_SIGN_CERTIFICATE" -readpass - -h sha256 \
      -n "Velmora" -i "$site_url" "${timestamp[@]}" -in "$1" -out "$1.signed" >/dev/null ||
    { echo "signing $(basename "$1") failed" >&2; rm -f "$1.signed"; return 1; }
  mv "$1.signed" "$1"
}
verify_signature() {
  local authorities=()
  if [ -n "${VELMORA_SIGN_CA:-}" ]; then authorities=(-CAfile "$VELMORA_SIGN_CA"); fi
  osslsigncode verify "${authorities[@]}" -in "$1" >/dev/null ||
    { echo "the signature of $(basename "$1") does not verify" >&2; return 1; }
  echo "signed and verified: $(basename "$1")"
}

echo "== Velmora $version: Windows build in $build"
# No source path in the objects, so that another clone builds the same bytes.
# A fresh cache, so that flags kept from an older configuration never differ
# from those of a new clone.
rm -f "$build/CMakeCache.txt"
cmake --preset release -B "$build" -DVELMORA_SITE="$site_url" \
  -DVELMORA_DATA_PUBLIC_KEY="$data_key" >/dev/null
echo "site: ${site_url:-none (VELMORA_SITE is not set: no data address, Check for Updates and the link open nothing)}"
if [ -n "$data_key" ]; then
  echo "trusted data key: ${data_key:0:16}... (VELMORA_DATA_PUBLIC_KEY)"
else
  echo "trusted data key: none (VELMORA_DATA_PUBLIC_KEY is not set: the release installs no data package)"
fi
# The build folder may be moved (RELEASE_BUILD), so it is named here and not
# taken from the build preset.
cmake --build "$build" -j8 --target Velmora velmora-convert velmora-page velmora-ics

stage="$build/stage"
rm -rf "$stage"
mkdir -p "$stage"
files=(Velmora.exe calendar.ini events.ini official-occasions.txt content.htm content-en.htm velmora-convert.exe velmora-page.exe velmora-ics.exe)
for file in "${files[@]}"; do cp "$build/$file" "$stage/"; done
executables=(Velmora.exe velmora-convert.exe velmora-page.exe velmora-ics.exe)
if [ "$signed" = 1 ]; then
  for file in "${executables[@]}"; do sign "$stage/$file"; done
fi
# README.txt as Windows editors read it best: UTF-8 with a byte-order mark,
# CRLF; the lines between "#if signed" / "#if unsigned" and "#endif" only
# when they are true.
{
  printf '\xef\xbb\xbf'
  awk -v signed="$signed" '/^#if signed$/ { keep = signed == 1; next }
    /^#if unsigned$/ { keep = signed == 0; next } /^#endif$/ { keep = 1; next }
    BEGIN { keep = 1 } keep' installer/README.txt | sed "s/@VERSION@/$version/g; s/$/\r/"
} >"$stage/README.txt"
cp resources/calendar.ico "$stage/"

# The uninstaller, built by the first pass.
makensis -V2 -DVERSION="$version" -DSTAGE="$(absolute "$stage")" -DUNINSTALLER="$(absolute "$stage/uninstall.exe")" \
  -DIDM_EXIT="$exit_id" -DSITE_URL="$site_url" installer/velmora.nsi
[ -f "$stage/uninstall.exe" ] || { echo "the uninstaller was not built" >&2; exit 1; }
if [ "$signed" = 1 ]; then sign "$stage/uninstall.exe"; fi
# The setup program stores each file's time.
touch -d "@$SOURCE_DATE_EPOCH" "$stage"/*

mkdir -p "$dist"
setup="Velmora-$version-setup.exe"
zip="Velmora-$version-win32.zip"
rm -f "$dist/$setup" "$dist/$zip" "$dist/SHA256SUMS"
makensis -V2 -DVERSION="$version" -DSTAGE="$(absolute "$stage")" -DOUTFILE="$(absolute "$dist/$setup")" \
  -DIDM_EXIT="$exit_id" -DSITE_URL="$site_url" installer/velmora.nsi
if [ "$signed" = 1 ]; then
  sign "$dist/$setup"
  for file in "${executables[@]}" uninstall.exe; do verify_signature "$stage/$file"; done
  verify_signature "$dist/$setup"
else
  echo "unsigned release: no VELMORA_SIGN_CERTIFICATE (README.txt says so)"
fi
python3 tools/release/make-zip.py "$dist/$zip" "Velmora-$version" "${files[@]/#/$stage/}" "$stage/README.txt"
(cd "$dist" && sha256sum "$setup" "$zip" >SHA256SUMS)
echo "== written to $dist/:"
(cd "$dist" && ls -l "$setup" "$zip" SHA256SUMS && cat SHA256SUMS)

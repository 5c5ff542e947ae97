#!/usr/bin/env bash
# The Windows release: tools/release.sh builds the setup program and the zip,
# a second build in another folder must give the same bytes, then
# tools/wine/check-release.sh installs, updates, uninstalls and unpacks them
# under Wine.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/wine/common.sh
install_wine_packages
./tools/release.sh
second=build-release/second-build
rm -rf "$second"
RELEASE_BUILD="$second" RELEASE_DIST="$second/dist" ./tools/release.sh >/dev/null
if cmp dist/SHA256SUMS "$second/dist/SHA256SUMS"; then
  echo "ok: a second build gives the same setup program and zip"
else
  echo "FAIL: two builds of one commit differ:" >&2
  diff dist/SHA256SUMS "$second/dist/SHA256SUMS" >&2
  exit 1
fi
rm -rf "$second"
exec tools/wine/check-release.sh

#!/usr/bin/env bash
# Signed calendar data updates end to end: a throwaway key pair, a Windows
# build that trusts its public key (build-win-updates, never a release), the
# packages signed with it, a server on 127.0.0.1 only, and the update
# driver's checks under Wine: every refusal, an installation, an import from
# a file, and a start after an installation cut short.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/lib/packages.sh
source tools/wine/common.sh
# openssl: the throwaway certificate of the TLS server that no one trusts.
need_packages "${NATIVE_PACKAGES[@]}" openssl
install_wine_packages

build=build-win-updates
work="$PWD/$build/update-test"
rm -rf "$work"
mkdir -p "$work/packages"
cmake --preset native >/dev/null
cmake --build --preset native --target velmora-data-package >/dev/null
# The private key exists for this run only, inside its own folder.
trap 'rm -f "$work/key.pem" "$work/tls-key.pem"; cleanup_wine' EXIT
public_key=$(build/velmora-data-package new-key --output "$work/key.pem")
cmake --preset windows-updates -DVELMORA_EXTRA_DATA_KEY="$public_key" >/dev/null
cmake --build --preset windows-updates --target Velmora velmora-update-driver
/usr/bin/python3 tests/e2e/make_update_packages.py build/velmora-data-package "$work/key.pem" . \
  "$work/packages"
rm -f "$work/key.pem"

# A self-signed certificate for 127.0.0.1, which Wine's store does not trust.
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 \
  -addext subjectAltName=IP:127.0.0.1 -keyout "$work/tls-key.pem" -out "$work/tls-cert.pem" 2>/dev/null
/usr/bin/python3 tests/e2e/package_server.py "$work/packages" "$work/port" \
  "$work/tls-cert.pem" "$work/tls-key.pem" &
STARTED_PIDS+=($!)
for _ in $(seq 100); do
  [ -s "$work/port" ] && break
  sleep 0.1
done
[ -s "$work/port" ] || { echo "the package server did not start" >&2; exit 1; }

start_xvfb
make_prefix "$PWD/$build/wine-prefix" fresh
log="$build/update-e2e.log"
status=0
(cd "$build" && timeout 900 wine velmora-update-driver.exe "$(cat "$work/port")" \
  "$(winepath -w "$work/packages")" "$(cat "$work/port.tls")") 2>&1 | tee "$log" || status=$?
wineserver -w || true
summary=$(tail -n1 "$log" | tr -d '\r')
if [ "$status" -ne 0 ] || ! [[ "$summary" =~ ^[0-9]+\ passed,\ 0\ failed$ ]]; then
  echo "data-update checks failed: $summary" >&2
  exit 1
fi
echo "data updates: $summary"

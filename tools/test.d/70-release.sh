#!/usr/bin/env bash
# The Windows release: tools/release.sh builds the setup program and the zip,
# a second build in another folder (named by its absolute path) must give
# the same bytes, a third one is signed with a throwaway certificate made
# here (its password only in the environment of tools/release.sh itself,
# never in the output nor in the environment of any program it starts),
# then tools/wine/check-release.sh installs, updates, uninstalls and unpacks
# them under Wine.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/wine/common.sh
install_wine_packages
./tools/release.sh
second=build-release/second-build
rm -rf "$second"
RELEASE_BUILD="$PWD/$second" RELEASE_DIST="$PWD/$second/dist" ./tools/release.sh >/dev/null
if cmp dist/SHA256SUMS "$second/dist/SHA256SUMS"; then
  echo "ok: a second build gives the same setup program and zip"
else
  echo "FAIL: two builds of one commit differ:" >&2
  diff dist/SHA256SUMS "$second/dist/SHA256SUMS" >&2
  exit 1
fi
rm -rf "$second"

echo "== a signed release"
signed=build-release/signed
keys=$(mktemp -d)
trap 'rm -rf "$keys"' EXIT
need_packages openssl
# The password goes to each command in its environment only, never exported
# to the later stages.
password=$(head -c 18 /dev/urandom | base64)
openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -nodes -subj "/CN=Velmora test signing" \
  -addext "extendedKeyUsage=codeSigning" -addext "keyUsage=digitalSignature" \
  -keyout "$keys/key.pem" -out "$keys/certificate.pem" 2>/dev/null
VELMORA_SIGN_PASSWORD=$password openssl pkcs12 -export -inkey "$keys/key.pem" -in "$keys/certificate.pem" \
  -out "$keys/signing.p12" -passout env:VELMORA_SIGN_PASSWORD
rm -rf "$signed"
mkdir -p "$signed"
cp "$keys/certificate.pem" "$signed/certificate.pem"
VELMORA_SIGN_PASSWORD=$password VELMORA_SIGN_CERTIFICATE="$keys/signing.p12" VELMORA_SIGN_CA="$keys/certificate.pem" \
  RELEASE_BUILD="$signed/build" RELEASE_DIST="$signed/dist" ./tools/release.sh >"$signed/release.log" 2>&1 &
release_pid=$!
# While it runs, the environment of every process is read again and again:
# none may hold the password but tools/release.sh's own process in the
# instant before it hands the password on and starts afresh.
seen=$(mktemp)
holders=$(mktemp)
while kill -0 "$release_pid" 2>/dev/null; do
  printf '%s\n' /proc/[0-9]* >>"$seen"
  grep -l -a -F -e "$password" /proc/[0-9]*/environ 2>/dev/null | while read -r environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [ "$pid" = "$release_pid" ] && continue
    echo "$pid $(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline")"
  done >>"$holders" || true
  sleep 0.01
done
status=0
wait "$release_pid" || status=$?
[ "$status" = 0 ] || { cat "$signed/release.log" >&2; echo "FAIL: the signed release" >&2; exit 1; }
processes=$(sort -u "$seen" | wc -l)
if [ -s "$holders" ]; then
  echo "FAIL: the signing password is in the environment of:" >&2
  sort -u "$holders" | head -n 20 >&2
  exit 1
fi
echo "ok: the signing password is in the environment of none of the $processes processes seen while the signed release ran"
rm -f "$seen" "$holders"
if grep -q -F "$password" "$signed/release.log"; then
  echo "FAIL: the signing password appears in the release's output" >&2; exit 1
fi
grep '^signed and verified' "$signed/release.log"
count=$(grep -c '^signed and verified' "$signed/release.log")
[ "$count" = 6 ] || { echo "FAIL: $count files signed and verified, expected 6" >&2; exit 1; }
# A wrong password: the release fails, says what, and prints no password.
if VELMORA_SIGN_PASSWORD="wrong-$password" VELMORA_SIGN_CERTIFICATE="$keys/signing.p12" \
  RELEASE_BUILD="$signed/build" RELEASE_DIST="$signed/wrong-password" ./tools/release.sh >"$signed/wrong.log" 2>&1; then
  echo "FAIL: a release with a wrong signing password succeeded" >&2; exit 1
fi
grep -q '^signing Velmora.exe failed' "$signed/wrong.log" ||
  { tail "$signed/wrong.log" >&2; echo "FAIL: no message for a wrong signing password" >&2; exit 1; }
if grep -q -F "$password" "$signed/wrong.log"; then
  echo "FAIL: the signing password appears in the release's output" >&2; exit 1
fi
echo "ok: a wrong signing password stops the release with a message"
version=$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
python3 - "$signed/dist/Velmora-$version-win32.zip" "$version" "$keys" <<'PY'
import os, subprocess, sys, zipfile
archive = zipfile.ZipFile(sys.argv[1])
folder = 'Velmora-%s/' % sys.argv[2]
readme = archive.read(folder + 'README.txt')
assert b'NOT SIGNED' not in readme and b'are signed by their publisher' in readme, 'README.txt of a signed release'
for name in ['Velmora.exe', 'velmora-convert.exe', 'velmora-page.exe', 'velmora-ics.exe']:
    path = os.path.join(sys.argv[3], name)
    open(path, 'wb').write(archive.read(folder + name))
    subprocess.run(['osslsigncode', 'verify', '-CAfile', os.path.join(sys.argv[3], 'certificate.pem'), '-in', path],
                   check=True, stdout=subprocess.DEVNULL)
print('ok: the zip of the signed release holds signed programs and says so in README.txt')
PY
if osslsigncode verify -CAfile "$keys/certificate.pem" -in "dist/Velmora-$version-setup.exe" >/dev/null 2>&1; then
  echo "FAIL: the unsigned release's setup program verifies" >&2; exit 1
fi
echo "ok: a signed release: every program, the uninstaller and the setup program signed and verified"
tools/wine/check-release.sh

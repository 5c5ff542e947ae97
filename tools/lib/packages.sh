# Installs the Debian packages named as arguments when any of them is missing.
# Sourced by the project's scripts; uses sudo when not run as root.

# How long apt waits for a package lock held by another process, and how
# often a failed install is tried again.
PACKAGE_LOCK_WAIT_SECONDS=900
PACKAGE_ATTEMPTS=5
PACKAGE_RETRY_SECONDS=15

need_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing Debian packages: ${missing[*]}"
  # Another apt or dpkg (an unattended upgrade, a second script) may hold the
  # package lock: apt waits for it (PACKAGE_LOCK_WAIT_SECONDS), and a failure is
  # tried again a few times before it counts.
  local lock_wait=(-o "DPkg::Lock::Timeout=$PACKAGE_LOCK_WAIT_SECONDS")
  local attempt
  for attempt in $(seq "$PACKAGE_ATTEMPTS"); do
    if "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${lock_wait[@]}" update -q >/dev/null &&
       "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${lock_wait[@]}" install -y -q --no-install-recommends "${missing[@]}" >/dev/null; then
      return 0
    fi
    echo "apt-get failed (attempt $attempt of $PACKAGE_ATTEMPTS); retrying in $PACKAGE_RETRY_SECONDS s" >&2
    sleep "$PACKAGE_RETRY_SECONDS"
  done
  echo "Could not install: ${missing[*]}" >&2
  return 1
}

# Packages of the native build and its tests.
# python3-icalendar and khal: an iCalendar parser and a calendar client that
# check velmora-ics (khal: re-importing a corrected export updates in place).
# libssl-dev: libcrypto verifies and signs data packages natively.
NATIVE_PACKAGES=(cmake make g++ libgtest-dev libgmock-dev python3 python3-icalendar khal libssl-dev)

# Packages of the Windows release (tools/release.sh).
RELEASE_PACKAGES=(cmake make g++-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev
  nsis python3 git)

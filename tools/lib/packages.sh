# Installs the Debian packages named as arguments when any of them is missing.
# Sourced by the project's scripts; uses sudo when not run as root.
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
  local attempt
  for attempt in 1 2 3; do
    if "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null &&
       "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null; then
      return 0
    fi
    echo "apt-get failed (attempt $attempt); retrying in 10 s" >&2
    sleep 10
  done
  echo "Could not install: ${missing[*]}" >&2
  return 1
}

# Packages of the native build and its tests.
# python3-icalendar: the iCalendar parser that checks velmora-ics.
NATIVE_PACKAGES=(cmake make g++ libgtest-dev libgmock-dev python3 python3-icalendar)

# Packages of the Windows release (tools/release.sh).
RELEASE_PACKAGES=(cmake make g++-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev
  nsis python3 git)

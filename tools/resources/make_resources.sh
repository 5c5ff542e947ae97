#!/bin/sh
# Regenerate Velmora's pictures (resources/*.bmp, resources/*.ico) with
# tools/resources/make_resources.py, installing the Debian packages it needs
# when they are missing:
#   python3-pil      the imaging library of Debian's /usr/bin/python3
#   libraqm0         complex text layout for PIL: Arabic-script shaping and
#                    right-to-left order
#   fonts-noto-core  Noto Naskh Arabic Bold (weekday names), Noto Sans
#                    Arabic Bold (the events button)
#   fonts-dejavu-core  DejaVu Sans Bold (digits of the calendar icon)
# Arguments are passed on to make_resources.py (--out DIR, --preview DIR).
# Afterwards tools/resources/check_resources.py checks the compiled resources.
set -eu

here=$(cd "$(dirname "$0")" && pwd)

missing=""
for pkg in python3-pil libraqm0 fonts-noto-core fonts-dejavu-core; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $pkg"
    fi
done

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

apt_get() {
    # apt may be busy with another install: wait and retry
    tries=0
    until as_root env DEBIAN_FRONTEND=noninteractive apt-get "$@"; do
        tries=$((tries + 1))
        if [ "$tries" -ge 20 ]; then
            echo "make_resources.sh: apt-get $* failed" >&2
            return 1
        fi
        sleep 15
    done
}

if [ -n "$missing" ]; then
    echo "make_resources.sh: installing$missing"
    apt_get update -q
    apt_get install -y -q --no-install-recommends $missing
fi

exec /usr/bin/python3 "$here/make_resources.py" "$@"

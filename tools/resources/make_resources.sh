#!/usr/bin/env bash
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
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/packages.sh"
need_packages python3 python3-pil libraqm0 fonts-noto-core fonts-dejavu-core
exec /usr/bin/python3 "$here/make_resources.py" "$@"

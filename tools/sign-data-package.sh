#!/usr/bin/env bash
# Builds and signs a calendar data package for "Update Calendar Data...":
# calendar.ini generated afresh from data/iran-hijri-month-starts.txt (the
# public-domain record), the occasions of occasions/events.ini and Iran's
# official calendar, occasions/official-occasions.txt.
#
#   tools/sign-data-package.sh --version N --date YYYY-MM-DD --output FILE [--key FILE]
#                              [--corrections "YEAR-MONTH ..."]
#
# --corrections lists the months of the shipped record whose length the new
# table changes (an announcement corrected); without it such a package is
# refused by the program, and by the check at the end of this script.
# The private key is the PEM file given with --key, or the PEM text in the
# environment variable VELMORA_DATA_SIGNING_KEY; it never enters the
# repository (docs/data-updates.md). Uses the native build (preset native).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/packages.sh
need_packages "${NATIVE_PACKAGES[@]}"

version="" date="" output="" key=() corrections=()
while [ $# -gt 0 ]; do
  case "$1" in
    --version) version=$2 ;;
    --date) date=$2 ;;
    --output) output=$2 ;;
    --key) key=(--key "$2") ;;
    --corrections) corrections=(--corrections "$2") ;;
    *) echo "usage: $0 --version N --date YYYY-MM-DD --output FILE [--key FILE] [--corrections LIST]" >&2
       exit 1 ;;
  esac
  shift 2
done
if [ -z "$version" ] || [ -z "$date" ] || [ -z "$output" ]; then
  echo "usage: $0 --version N --date YYYY-MM-DD --output FILE [--key FILE]" >&2
  exit 1
fi

cmake --preset native >/dev/null
cmake --build build -j"$(nproc)" --target velmora-hijri-table velmora-data-package >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/velmora-hijri-table data/iran-hijri-month-starts.txt --output "$work/calendar.ini"
build/velmora-data-package sign --version "$version" --date "$date" \
  --calendar "$work/calendar.ini" --events occasions/events.ini \
  --official occasions/official-occasions.txt "${corrections[@]}" "${key[@]}" --output "$output"
build/velmora-data-package verify --file "$output" \
  --public-key "$(build/velmora-data-package public-key "${key[@]}")"

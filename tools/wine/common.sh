# Shared by the Wine scripts: packages, the cross build, a fresh Wine prefix
# with Persian-capable fonts, a virtual X display, and cleanup by process id.
# Sourced from the project root.

source tools/lib/packages.sh

WINE_PACKAGES=(cmake make g++-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev
  wine wine32:i386 xvfb xdotool imagemagick fonts-dejavu-core fonts-noto-core python3 nsis)

# wine32 is an i386 package: the architecture must be known to dpkg first.
install_wine_packages() {
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" dpkg --add-architecture i386
  fi
  need_packages "${WINE_PACKAGES[@]}"
}

# build_velmora FOLDER [cmake options...]: Velmora.exe, the driver and the
# three data files, all in FOLDER, configured by the preset "windows".
build_velmora() {
  local folder=$1
  shift
  cmake --preset windows -B "$folder" "$@" >/dev/null
  cmake --build "$folder" -j"$(nproc)" --target Velmora velmora-e2e-driver
  local file
  for file in Velmora.exe velmora-e2e-driver.exe calendar.ini events.ini content.htm; do
    [ -f "$folder/$file" ] || { echo "missing $folder/$file" >&2; return 1; }
  done
}

# Processes this script started; stopped by id on exit.
STARTED_PIDS=()
cleanup_wine() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    wineserver -k 2>/dev/null || true   # every Wine process of this prefix only
  fi
  local pid
  for pid in "${STARTED_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  STARTED_PIDS=()
}

# start_xvfb: a virtual display on a free display number; sets DISPLAY.
start_xvfb() {
  local numbers
  numbers=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numbers" >/dev/null 2>&1 &
  STARTED_PIDS+=($!)
  local i
  for i in $(seq 100); do
    [ -s "$numbers" ] && break
    sleep 0.1
  done
  [ -s "$numbers" ] || { echo "Xvfb did not start" >&2; rm -f "$numbers"; return 1; }
  export DISPLAY=":$(head -n1 "$numbers")"
  rm -f "$numbers"
}

# Quiet Wine without the Mono and Gecko installers.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="

# make_prefix FOLDER [fresh]: a 32-bit Wine prefix in FOLDER; with "fresh"
# any earlier one is removed first.
make_prefix() {
  export WINEPREFIX=$1
  export WINEARCH=win32
  if [ "${2:-}" = fresh ]; then rm -rf "$WINEPREFIX"; fi
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot --init >/dev/null 2>&1
    wineserver -w
  fi
  configure_prefix
}

# The settings every run depends on:
# - Fonts. The program asks for Tahoma, Times New Roman and Courier New (the
#   dialogs for MS Sans Serif and, through MS Shell Dlg, Tahoma), every one
#   with FIXED_PITCH. This Wine finds none of these faces, and for a face it
#   cannot find it picks a fixed-pitch fallback (Liberation Mono here), which
#   has no Arabic script: the Persian text would be empty boxes. Font
#   replacements make each requested name an alias of a font with Arabic
#   script, so the named face is found and the fixed-pitch fallback never
#   runs: DejaVu Sans for the proportional faces, DejaVu Sans Mono (a
#   fixed-pitch face that carries Arabic and Persian letters and digits) for
#   Courier New. Wine's text output then reorders and shapes the Persian text.
# - Wine's own Marlett, copied into the prefix when present, so that the
#   caption buttons show their glyphs.
# - A virtual desktop "velmora" of 800 x 700 for every program of the prefix,
#   as "wine explorer /desktop=velmora,800x700" gives, so that the driver runs
#   as a plain program whose exit status reaches the script.
# - No crash dialog, so that a crash ends the run instead of waiting.
configure_prefix() {
  local reg="$WINEPREFIX/velmora-settings.reg"
  cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Tahoma"="DejaVu Sans"
"Times New Roman"="DejaVu Sans"
"MS Sans Serif"="DejaVu Sans"
"Courier New"="DejaVu Sans Mono"

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="velmora"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"velmora"="800x700"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
  wine reg import "$(winepath -w "$reg")" >/dev/null 2>&1
  if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  fi
  wineserver -w
}

# Shared by the Wine scripts: packages, the cross build, a fresh Wine prefix
# with Persian-capable fonts, a virtual X display, and cleanup by process id.
# Sourced from the project root.

source tools/lib/packages.sh

# fonts-wine: Wine's own fonts (Marlett draws the caption buttons, Tahoma
# and the sans serif faces stand in for the system fonts); a recommended
# package of wine, which --no-install-recommends leaves out.
WINE_PACKAGES=(cmake make g++-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev
  wine wine32:i386 fonts-wine xvfb xdotool imagemagick fonts-dejavu-core fonts-noto-core python3 nsis)

# wine32 is an i386 package: the architecture must be known to dpkg first.
install_wine_packages() {
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" dpkg --add-architecture i386
  fi
  need_packages "${WINE_PACKAGES[@]}"
}

# build_velmora PRESET: Velmora.exe, the driver and the three data files, all
# in the folder of the configure and build preset PRESET (windows: build-win,
# windows-profile-reader: build-win-profile-reader). These builds name an
# example site (the build setting VELMORA_SITE), so that "Check for Updates"
# and the page's link have an address to open; a release names its own.
E2E_SITE=https://velmora.example.org
build_velmora() {
  local preset=$1
  local folder=build-win
  [ "$preset" = windows-profile-reader ] && folder=build-win-profile-reader
  cmake --preset "$preset" -DVELMORA_SITE="$E2E_SITE" >/dev/null
  cmake --build --preset "$preset" --target Velmora velmora-e2e-driver
  local file
  for file in Velmora.exe velmora-e2e-driver.exe calendar.ini events.ini content.htm content-en.htm; do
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

# start_xvfb [WIDTHxHEIGHT]: a virtual display on a free display number
# (default 1024x768); sets DISPLAY.
start_xvfb() {
  local numbers
  numbers=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$numbers" >/dev/null 2>&1 &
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
# any earlier one is removed first. The virtual desktop is VELMORA_DESKTOP
# (default 800x700) pixels.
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
# - .htm, .html, http and https open with Wine's winebrowser, which hands
#   them to the host's xdg-open: the prefix is made with mshtml disabled
#   and would otherwise have no program for the help page.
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
"velmora"="@DESKTOP@"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CLASSES_ROOT\.htm]
@="htmlfile"

[HKEY_CLASSES_ROOT\.html]
@="htmlfile"

[HKEY_CLASSES_ROOT\htmlfile\shell\open\command]
@="C:\\windows\\system32\\winebrowser.exe \"%1\""

[HKEY_CLASSES_ROOT\http]
"URL Protocol"=""

[HKEY_CLASSES_ROOT\http\shell\open\command]
@="C:\\windows\\system32\\winebrowser.exe \"%1\""

[HKEY_CLASSES_ROOT\https]
"URL Protocol"=""

[HKEY_CLASSES_ROOT\https\shell\open\command]
@="C:\\windows\\system32\\winebrowser.exe \"%1\""
REG
  sed -i "s/@DESKTOP@/${VELMORA_DESKTOP:-800x700}/" "$reg"
  wine reg import "$(winepath -w "$reg")" >/dev/null 2>&1
  if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  fi
  wineserver -w
}

# set_prefix_dpi N: the screen resolution the prefix's programs see (96 is
# 100 %); takes effect for programs started after it.
set_prefix_dpi() {
  local dpi=$1
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wineserver -k 2>/dev/null || true
  wineserver -w
}

#!/usr/bin/env bash
# Benchmark, not a test: the time of one month of navigation under Wine (the
# next-month command until its repaint is done), median of many repeats,
# against the floor of a bare window replaying the same pages' drawing
# operations (velmora-bare-replay.exe), both running side by side and timed
# in interleaved rounds; the driver prints both medians, their ratio (the
# median of the rounds' ratios) and the goal. Then the same navigation with
# the build that reads every key through GetPrivateProfileIntW /
# GetPrivateProfileStringW.
#
#   tools/wine/bench-navigation.sh [REPEATS [PLATFORM_REPEATS]]   (defaults 400 and 5)
#
# The platform reader keeps nothing, so every lookup is a call into the
# profile functions and every table derived from calendar.ini is built
# again; one repaint then takes seconds, hence its smaller default.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/wine/common.sh
repeats=${1:-400}
platform_repeats=${2:-5}
install_wine_packages
build_velmora windows
cmake --build --preset windows --target velmora-bare-replay
build_velmora windows-profile-reader

trap cleanup_wine EXIT
start_xvfb
make_prefix "$PWD/build-win/wine-prefix-bench" fresh

# The driver's lines go to standard error as they come; the median of
# Velmora's own repaint (not the bare replay's) is the result.
median() { sed -n 's/^next-month repaint:.*median \([0-9.]*\) us.*/\1/p'; }
run() {
  (cd "$1" && wine velmora-e2e-driver.exe --bench "$2") 2>&1 | tr -d '\r' | tee >(cat >&2) | median
}
echo "project reader:"
own=$(run build-win "$repeats")
echo "platform profile reader:"
platform=$(run build-win-profile-reader "$platform_repeats")
awk -v a="$own" -v b="$platform" \
  'BEGIN { printf "median next-month repaint: project reader %.1f us, platform reader %.1f us, ratio %.2f\n", a, b, b / a }'

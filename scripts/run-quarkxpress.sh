#!/usr/bin/env bash
# Starts the simulated QuarkXPress with a prepared copy of the example project (renewed every
# run, in build/quarkxpress-run). It loads the XTensions in its bundle's XTensions folder
# (build/bundles/QuarkXPress 2015.app/Contents/XTensions), where the build puts Orvella7 and
# its resource bundle; the calls the host made go to build/quarkxpress-run/calls.log.
# Installs packages and builds what it runs first (nothing when nothing changed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default
cmake --build --preset default --target SimQuarkXPress Orvella7 PrepareQuarkXPressExample
source scripts/runtime-folder.sh

work="$PWD/build/quarkxpress-run"
mapfile -t projects < <(build/bin/prepare-quarkxpress-example "$work")
[ "${#projects[@]}" -gt 0 ] || exit 1 # prepare-quarkxpress-example said why

# Without a display the window is drawn offscreen.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
fi

exec "build/bundles/QuarkXPress 2015.app/Contents/MacOS/SimQuarkXPress" \
  --call-log "$work/calls.log" "${projects[@]}"

#!/usr/bin/env bash
# Main job: installs packages, builds, prepares a working copy of the example documents in
# build/example-run (renewed every run) and starts the simulated InDesign with them, in the
# foreground. It quits when its window closes or on Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default
cmake --build --preset default

work="$PWD/build/example-run"
rm -rf "$work"
mapfile -t documents < <(build/bin/prepare-example "$work")

# Without a display the window is drawn offscreen; the program still answers Apple events.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
fi
exec "build/bundles/Adobe InDesign CC 2015.app/Contents/MacOS/SimInDesign" "${documents[@]}"

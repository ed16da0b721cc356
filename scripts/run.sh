#!/usr/bin/env bash
# Main job: installs packages, builds what it runs (Orvella7ID, the simulated InDesign and the
# example preparation), lays out a working copy of the example documents in build/example-run
# (renewed every run), starts the simulated InDesign with them in the background and, once it
# has registered, Orvella7ID in the foreground. The simulated InDesign is stopped when
# Orvella7ID quits (its window closed, Ctrl+C).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default
cmake --build --preset default --target Orvella7ID SimInDesign PrepareInDesignExample
source scripts/runtime-folder.sh

work="$PWD/build/example-run"
mapfile -t documents < <(build/bin/prepare-example "$work")
[ "${#documents[@]}" -gt 0 ] || exit 1 # prepare-example said why

# Without a display the windows are drawn offscreen; the programs still talk to each other.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
fi

"build/bundles/Adobe InDesign CC 2015.app/Contents/MacOS/SimInDesign" "${documents[@]}" &
indesign=$!
stop_indesign() {
  if kill -0 "$indesign" 2>/dev/null; then
    kill -TERM "$indesign" 2>/dev/null || true
    wait "$indesign" 2>/dev/null || true
  fi
}
trap stop_indesign EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The running-application registry the programs share.
registry="$XDG_RUNTIME_DIR/orvella-workspace"
registered() {
  compgen -G "$registry/$indesign-*.entry" >/dev/null
}
for _ in $(seq 300); do
  registered && break
  kill -0 "$indesign" 2>/dev/null || { echo "The simulated InDesign ended before it registered." >&2; exit 1; }
  sleep 0.1
done
registered || { echo "The simulated InDesign did not register within 30 seconds." >&2; exit 1; }

"build/bundles/Orvella7ID.app/Contents/MacOS/Orvella7ID"

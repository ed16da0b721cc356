#!/usr/bin/env bash
# Main job: installs packages, builds what it runs (the program, the simulated InDesign and the
# example preparation), lays out a working copy of the example documents in build/example-run
# (renewed every run), starts the simulated InDesign with them in the background and, once it
# has registered, the program in the foreground: Orvella7ID, or the one named
# (scripts/run.sh Orvella31ID). The simulated InDesign is stopped when the program quits (its
# window closed, Ctrl+C).
set -euo pipefail
program="${1:-Orvella7ID}"
case "$program" in
  Orvella7ID|Orvella31ID) ;;
  *) echo "usage: scripts/run.sh [Orvella7ID|Orvella31ID]" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default
cmake --build --preset default --target "$program" SimInDesign PrepareInDesignExample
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

"build/bundles/$program.app/Contents/MacOS/$program"

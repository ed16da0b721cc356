#!/usr/bin/env bash
# Main job: installs packages, builds, and starts what the system has so far.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default
cmake --build --preset default
echo "Orvella: the platform and browser libraries are built; no program to start yet." >&2

#!/usr/bin/env bash
# Fresh set-up and full test run: installs packages, configures and builds from scratch, runs ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
rm -rf build
cmake --preset default
cmake --build --preset default
ctest --preset default

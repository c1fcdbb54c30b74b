#!/bin/sh
# Installs what is needed, builds, and runs every test headless.
set -eu
cd "$(dirname "$0")/.."
sh scripts/setup.sh
sh scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# A test that hangs fails after five minutes instead of holding the run.
ctest --test-dir build --output-on-failure --timeout 300 -j "$(nproc)"

#!/bin/sh
# Installs what is needed, builds, and starts the tool from its program folder.
set -eu
cd "$(dirname "$0")/.."
sh scripts/setup.sh
sh scripts/build.sh
exec ./build/bin/zq4105 "$@"

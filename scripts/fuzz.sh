#!/bin/sh
# Builds the fuzz targets with clang (address and undefined-behaviour checks) and runs each for a while.
# Usage: sh scripts/fuzz.sh [seconds per target]
set -eu
cd "$(dirname "$0")/.."
sh scripts/setup.sh
if ! command -v clang++ >/dev/null 2>&1; then
    apt-get install -y --no-install-recommends clang libclang-rt-14-dev
fi
# Sanitizers only on the fuzz targets: the libraries get coverage instrumentation through the flags below.
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DZQ_BUILD_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
cmake --build build-fuzz --target fuzz_ini -j "$(nproc)"
mkdir -p build-fuzz/corpus/ini
cp tests/core/data/default_GamingMouse build-fuzz/corpus/ini/ 2>/dev/null || true
./build-fuzz/tests/fuzz_ini -max_total_time="${1:-60}" -max_len=65536 build-fuzz/corpus/ini

#!/bin/sh
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into ./build-sanitize, then runs every test
# and every benchmark there; any finding fails the run.
# Usage: sh scripts/sanitize.sh
set -eu
cd "$(dirname "$0")/.."
sh scripts/setup.sh
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZQ_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$(pwd)/tests/sanitize/lsan.supp:print_suppressions=0"

ctest --test-dir build-sanitize --output-on-failure --timeout 600 -j "$(nproc)"

# Each benchmark once, briefly: the figures do not matter here, the code paths do.
for bench in build-sanitize/tests/bench_*; do
    case "$bench" in
    *main_window_start*)
        QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" "$bench" --benchmark_min_time=0.01 >/dev/null ;;
    *) "$bench" --benchmark_min_time=0.01 >/dev/null ;;
    esac
done
echo "sanitize: every test and benchmark ran clean"

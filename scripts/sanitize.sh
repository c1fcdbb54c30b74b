#!/bin/sh
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into ./build-sanitize, then runs every test
# and every benchmark there; then builds the tests whose code runs threads of the tool's own (composing the backdrops,
# decoding ahead) with ThreadSanitizer into ./build-tsan and runs them. Any finding fails the run.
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
# The skin art generator runs during the build on Qt's thread pool, which is not built for the sanitizer and would be
# reported there; the tests run with every report on.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZQ_THREAD_SANITIZE=ON >/dev/null
TSAN_OPTIONS="report_bugs=0" cmake --build build-tsan -j "$(nproc)" --target test_ui_skin test_ui_main
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$(pwd)/tests/sanitize/tsan.supp"
build-tsan/tests/test_ui_skin --gtest_brief=1
build-tsan/tests/test_ui_main --gtest_brief=1 --gtest_filter='MainWindowTest.*:LanguageSwitchTest.*'

echo "sanitize: every test and benchmark ran clean"

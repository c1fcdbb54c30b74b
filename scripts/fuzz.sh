#!/bin/sh
# Builds every libFuzzer target with clang (AddressSanitizer and UndefinedBehaviorSanitizer, stopping at the first
# report) into ./build-fuzz and runs each for a bounded time on a copy of its seed corpus, two at a time. Any finding
# (a crash, a leak, a sanitizer report, a broken property, a timeout, running out of memory) fails the run, naming the
# target and the input that shows it; a table of what each run did comes last.
# Usage: sh scripts/fuzz.sh [seconds per target, default 60]
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-60}"

sh scripts/setup.sh
fuzzer_library="libclang_rt.fuzzer-$(uname -m).a"
fuzzer_library_found() {
    command -v clang++ >/dev/null 2>&1 && [ -f "$(clang++ -print-file-name="$fuzzer_library")" ]
}
if ! fuzzer_library_found; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends clang libclang-rt-14-dev
fi
if ! fuzzer_library_found; then
    echo "fuzz: clang++ does not find $fuzzer_library (libclang-rt-14-dev)" >&2
    exit 1
fi

launcher=""
if command -v ccache >/dev/null 2>&1; then launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"; fi
# shellcheck disable=SC2086
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DZQ_BUILD_FUZZ=ON \
    $launcher >/dev/null
cmake --build build-fuzz --target fuzz_targets -j "$(nproc)"

# target, longest input in bytes, dictionary
TARGETS="
ini 4096 ini
skin_line 256 skin_line
settings 16384 profile
profile_exchange 16384 profile
macro_library 8192 macro
macro_exchange 4096 macro
recoil_library 8192 recoil
recoil_exchange 4096 recoil
message_frame 512 message_frame
"
names=$(echo "$TARGETS" | awk 'NF == 3 { print $1 }')
work="build-fuzz/fuzz"
rm -rf "$work"
mkdir -p "$work"
# Every save flushes its file to disk; on a memory file system that costs nothing.
scratch=$(mktemp -d /dev/shm/zq-fuzz.XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT INT TERM

# Freed memory is held back from reuse far longer than one input needs, and new memory is filled with a pattern; both
# cost a third of the time of the file targets.
asan_options="quarantine_size_mb=16:max_malloc_fill_size=0"

run_target() {
    name=$1
    max_len=$2
    dictionary=$3
    corpus="$work/corpus/$name"
    artefacts="$work/artefacts/$name"
    mkdir -p "$corpus" "$artefacts" "$scratch/$name"
    cp tests/fuzz/corpus/"$name"/* "$corpus"/
    start=$(date +%s)
    status=0
    TMPDIR="$scratch/$name" ASAN_OPTIONS="$asan_options" ./build-fuzz/tests/fuzz_"$name" \
        -max_total_time="$seconds" -max_len="$max_len" -dict=tests/fuzz/dict/"$dictionary".dict -timeout=30 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artefacts/" "$corpus" >"$work/$name.log" 2>&1 ||
        status=$?
    echo "$status $(($(date +%s) - start))" >"$work/$name.result"
}

# Two queues, one per core, each running its targets one after the other.
queue() {
    echo "$TARGETS" | awk -v q="$1" 'NF == 3 && (++n % 2) == q' | while read -r name max_len dictionary; do
        run_target "$name" "$max_len" "$dictionary"
    done
}
echo "fuzz: each target for $seconds s, two at a time; logs in $work"
queue 1 &
first=$!
queue 0 &
second=$!
wait "$first" "$second"

failed=0
printf '\n%-18s %12s %8s %8s %9s\n' target executions seconds corpus findings
for name in $names; do
    read -r status took <"$work/$name.result"
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name.log" | tail -n 1)
    entries=$(find "$work/corpus/$name" -type f | wc -l)
    findings=$(find "$work/artefacts/$name" -type f | wc -l)
    if [ "$status" -ne 0 ] && [ "$findings" -eq 0 ]; then findings=1; fi
    printf '%-18s %12s %8s %8s %9s\n' "$name" "${executions:-?}" "$took" "$entries" "$findings"
done
for name in $names; do
    read -r status took <"$work/$name.result"
    if [ "$status" -ne 0 ]; then
        failed=1
        artefact=$(find "$work/artefacts/$name" -type f | head -n 1)
        echo "fuzz: $name failed (libFuzzer exit $status): ${artefact:-no input kept}; log $work/$name.log" >&2
        grep -m 5 -E 'property failed|ERROR:|SUMMARY:' "$work/$name.log" >&2 || true
    fi
done
if [ "$failed" -ne 0 ]; then exit 1; fi
echo "fuzz: no findings"

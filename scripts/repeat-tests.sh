#!/usr/bin/env bash
# Runs the dev build's test suite again and again to show it gives the same answer every time.
#   scripts/repeat-tests.sh [runs N] [jobs J]   N ctest runs in a row, in random order (default 20, nproc)
#   scripts/repeat-tests.sh copies N            N times, two copies of the suite at once in one build tree
#   scripts/repeat-tests.sh shuffle N           N times, every test program as one process, shuffled
# Stops at the first failing run and exits 1; the log of each run is kept in build/dev/repeat-logs/.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=runs
count=20
jobs=$(nproc)
while [ $# -gt 0 ]; do
    case "$1" in
        runs | copies | shuffle) mode=$1; count=${2:?count expected}; shift 2 ;;
        jobs) jobs=${2:?count expected}; shift 2 ;;
        *) echo "usage: $0 [runs N | copies N | shuffle N] [jobs J]" >&2; exit 2 ;;
    esac
done

build=build/dev
logs=$build/repeat-logs
[ -d "$build" ] || { echo "no dev build: run make dev first" >&2; exit 2; }
mkdir -p "$logs"

one_ctest() {  # log file
    ctest --test-dir "$build" -j "$jobs" --schedule-random --output-on-failure >"$1" 2>&1
}

one_shuffle() {  # log file
    local failed=0
    : >"$1"
    while IFS= read -r program; do
        # The same environment as under ctest (no sound device, offscreen video).
        (cd "$(dirname "$program")" && ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen \
            "$program" --gtest_shuffle --gtest_brief=1) >>"$1" 2>&1 || failed=1
    done < <(find "$PWD/$build/tests" -type f -name '*_tests' -perm -u+x | sort)
    return $failed
}

for run in $(seq 1 "$count"); do
    case $mode in
        runs) one_ctest "$logs/run-$run.log" || { echo "run $run of $count failed: $logs/run-$run.log"; exit 1; } ;;
        shuffle) one_shuffle "$logs/shuffle-$run.log" || { echo "run $run of $count failed: $logs/shuffle-$run.log"; exit 1; } ;;
        copies)
            one_ctest "$logs/copy-a-$run.log" & first=$!
            one_ctest "$logs/copy-b-$run.log" & second=$!
            status=0
            wait $first || status=1
            wait $second || status=1
            [ $status -eq 0 ] || { echo "run $run of $count failed: $logs/copy-[ab]-$run.log"; exit 1; } ;;
    esac
    echo "run $run of $count passed"
done
echo "$count of $count $mode passed"

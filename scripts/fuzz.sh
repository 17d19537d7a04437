#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (the `fuzz` preset, clang 14) and runs each for FUZZ_SECONDS
# (default 60), seeded from the shipped content, the test fixtures and the JSON and glTF conformance suites. The
# corpus each one grows is kept in build/fuzz/corpus/<target>; an input that crashes, hangs or runs out of
# memory is written to build/fuzz/crashes/<target>/ and the script exits 1. Turn each into a fixture under
# tests/fixtures/fuzz/ with the problem line it must give. The targets run side by side, one process
# each; each one's output is kept in build/fuzz/<target>.log and its last status line (runs, coverage)
# is printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-60}"
cmake --preset fuzz
cmake --build --preset fuzz -j "${JOBS:-4}" --target scene_fuzzer input_script_fuzzer model_fuzzer store_file_fuzzer

conformance=tests/fixtures/conformance/jsontestsuite/test_parsing
run() {
  local target=$1
  shift
  local corpus=build/fuzz/corpus/$target crashes=build/fuzz/crashes/$target
  mkdir -p "$corpus" "$crashes"
  local seeds=()
  for folder in "$@"; do
    if [ -d "$folder" ]; then seeds+=("$folder"); fi
  done
  echo "== $target for ${seconds}s"
  "build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$crashes/" "$corpus" "${seeds[@]}" >"build/fuzz/$target.log" 2>&1
}
run scene_fuzzer content/scenes content/templates tests/fixtures/content tests/fixtures/player tests/fixtures/fuzz \
  "$conformance" &
scene=$!
run input_script_fuzzer tests/fixtures/player/move tests/fixtures/fuzz "$conformance" &
script=$!
run model_fuzzer content/models tests/fixtures/conformance/gltf-validator/cases tests/fixtures/fuzz/models &
model=$!
run store_file_fuzzer tests/fixtures/stores &
store=$!
status=0
wait "$scene" || status=1
wait "$script" || status=1
wait "$model" || status=1
wait "$store" || status=1
for target in scene_fuzzer input_script_fuzzer model_fuzzer store_file_fuzzer; do
  echo "== $target: $(grep -E '^#[0-9]+' "build/fuzz/$target.log" | tail -1)"
  grep -E 'ERROR|SUMMARY|Test unit written' "build/fuzz/$target.log" || true
done
exit "$status"

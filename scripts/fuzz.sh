#!/usr/bin/env bash
# Builds the state fuzzer with clang into ${BUILD_DIR:-build}-fuzz and fuzzes the restore for
# a bounded time: scripts/fuzz.sh [SECONDS, default 60] [more libFuzzer options].
# Starts from the seeds in tests/fuzz/seeds and keeps what it learns in the build folder's
# corpus; exits non-zero, with the input under artifacts/, when it finds a fault.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}-fuzz"
seconds="${1:-60}"
shift || true

source "$root/scripts/steps.sh"
name="$(basename "$build")"

step "Configuring $name" "$name-configure" cmake -S "$root" -B "$build" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUMBELO_FUZZ=ON
build_step "Building $name state_fuzzer" "$name-build" cmake --build "$build" -j "$(nproc)" --target state_fuzzer

mkdir -p "$build/corpus" "$build/artifacts"
# A restore takes milliseconds; 10 s is a hang. 2 GiB is far beyond what any state needs.
step "Fuzzing the restore for $seconds s" "$name-run" \
    "$build/tests/fuzz/state_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -dict="$root/tests/fuzz/xml.dict" -artifact_prefix="$build/artifacts/" -print_final_stats=1 \
    "$@" "$build/corpus" "$root/tests/fuzz/seeds"
sed -n 's/^stat::number_of_executed_units: */    inputs tried: /p; s/^stat::new_units_added: */    new inputs kept: /p' \
    "$RUMBELO_LOG_DIR/$name-run.log"

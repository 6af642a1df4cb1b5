#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; cross-builds the Windows
# deliverables and runs their tests under Wine; then builds everything once more under each
# sanitizer in RUMBELO_SANITIZERS (default "address thread": ASan with UBSan, then
# ThreadSanitizer), each in a folder of its own, and runs every test there again; last, fuzzes
# the restore for RUMBELO_FUZZ_SECONDS (default 60; 0 skips it). Each step prints a line or
# two; the full output is in the build folder's logs/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
sanitizers="${RUMBELO_SANITIZERS-address thread}"
fuzz_seconds="${RUMBELO_FUZZ_SECONDS:-60}"
export RUMBELO_LOG_DIR="${RUMBELO_LOG_DIR:-$build/logs}"
source "$root/scripts/steps.sh"

"$root/scripts/install-deps.sh" --windows
BUILD_DIR="$build" "$root/scripts/build.sh"
test_step "Testing $(basename "$build")" "$(basename "$build")-test" ctest --test-dir "$build" --output-on-failure

BUILD_DIR="$build-windows" "$root/scripts/build-windows.sh"
test_step "Testing $(basename "$build")-windows under Wine" "$(basename "$build")-windows-test" \
    ctest --test-dir "$build-windows" --output-on-failure

# ctest hands each test its sanitizer's options and the suppressions in tests/sanitizers/.
for sanitizer in $sanitizers; do
    folder="$build-$sanitizer"
    name="$(basename "$folder")"
    step "Configuring $name" "$name-configure" \
        cmake -S "$root" -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUMBELO_SANITIZER="$sanitizer" -DRUMBELO_BENCHMARKS=OFF
    build_step "Building $name (everything)" "$name-build" cmake --build "$folder" -j "$(nproc)"
    test_step "Testing $name" "$name-test" ctest --test-dir "$folder" --output-on-failure
done

if [ "$fuzz_seconds" -gt 0 ]; then
    BUILD_DIR="$build" "$root/scripts/fuzz.sh" "$fuzz_seconds"
fi
echo "All tests passed."

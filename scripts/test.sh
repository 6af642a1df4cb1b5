#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; cross-builds the Windows
# deliverables and runs their tests under Wine; then builds everything once more under each
# sanitizer in RUMBELO_SANITIZERS (default "address thread": ASan with UBSan, then
# ThreadSanitizer), each in a folder of its own, and runs every test there again; last, fuzzes
# the restore for RUMBELO_FUZZ_SECONDS (default 60; 0 skips it).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
sanitizers="${RUMBELO_SANITIZERS-address thread}"
fuzz_seconds="${RUMBELO_FUZZ_SECONDS:-60}"

"$root/scripts/install-deps.sh" --windows
BUILD_DIR="$build" "$root/scripts/build.sh"
(cd "$build" && ctest --output-on-failure)

BUILD_DIR="$build-windows" "$root/scripts/build-windows.sh"
(cd "$build-windows" && ctest --output-on-failure)

# ctest hands each test its sanitizer's options and the suppressions in tests/sanitizers/.
for sanitizer in $sanitizers; do
    cmake -S "$root" -B "$build-$sanitizer" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUMBELO_SANITIZER="$sanitizer" >/dev/null
    cmake --build "$build-$sanitizer" -j "$(nproc)"
    (cd "$build-$sanitizer" && ctest --output-on-failure)
done

if [ "$fuzz_seconds" -gt 0 ]; then
    BUILD_DIR="$build" "$root/scripts/fuzz.sh" "$fuzz_seconds"
fi

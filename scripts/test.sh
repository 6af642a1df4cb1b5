#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds everything once
# more under each sanitizer in RUMBELO_SANITIZERS (default "address thread": ASan with UBSan,
# then ThreadSanitizer), each in a folder of its own, and runs every test there again.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
sanitizers="${RUMBELO_SANITIZERS-address thread}"

"$root/scripts/install-deps.sh"
BUILD_DIR="$build" "$root/scripts/build.sh"
(cd "$build" && ctest --output-on-failure)

# ctest hands each test its sanitizer's options and the suppressions in tests/sanitizers/.
for sanitizer in $sanitizers; do
    cmake -S "$root" -B "$build-$sanitizer" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUMBELO_SANITIZER="$sanitizer" >/dev/null
    cmake --build "$build-$sanitizer" -j "$(nproc)"
    (cd "$build-$sanitizer" && ctest --output-on-failure)
done

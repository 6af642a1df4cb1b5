#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, then the engine's tests
# once more under AddressSanitizer and UBSan; then cross-builds the Windows deliverables
# and runs their tests under Wine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh" --windows
BUILD_DIR="$build" "$root/scripts/build.sh"

cmake -S "$root" -B "$build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUMBELO_SANITIZE=ON >/dev/null
cmake --build "$build-sanitize" -j "$(nproc)" --target engine_tests
"$build-sanitize/tests/engine_tests" --gtest_brief=1

(cd "$build" && ctest --output-on-failure)

BUILD_DIR="$build-windows" "$root/scripts/build-windows.sh"
cd "$build-windows"
ctest --output-on-failure

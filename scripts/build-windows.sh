#!/usr/bin/env bash
# Cross-builds the Windows x64 deliverables, their zip and their tests with MinGW-w64 into
# ${BUILD_DIR:-build-windows}; extra arguments are build targets. The image libraries are
# built first, from Debian's sources, into the same folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build-windows}"

source "$root/scripts/steps.sh"
name="$(basename "$build")"

step "Building libpng and libjpeg for Windows from Debian's sources" "$name-libs" \
    "$root/scripts/windows-libs.sh" "$build/windows-libs"
step "Configuring $name" "$name-configure" cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MinGW-w64-x86_64.cmake" \
    -DRUMBELO_WINDOWS_LIBS="$build/windows-libs/prefix"
targets=()
for target in "$@"; do targets+=(--target "$target"); done
build_step "Building $name ${*:-(everything)}" "$name-build" cmake --build "$build" -j "$(nproc)" "${targets[@]}"

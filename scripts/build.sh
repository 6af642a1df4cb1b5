#!/usr/bin/env bash
# Configures and builds into ${BUILD_DIR:-build}; extra arguments are build targets.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
source "$root/scripts/steps.sh"
name="$(basename "$build")"

step "Configuring $name" "$name-configure" cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release
targets=()
for target in "$@"; do targets+=(--target "$target"); done
build_step "Building $name ${*:-(everything)}" "$name-build" cmake --build "$build" -j "$(nproc)" "${targets[@]}"

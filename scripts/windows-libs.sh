#!/usr/bin/env bash
# Builds the image libraries that Debian's JUCE takes from the system, libpng and
# libjpeg-turbo, for 64-bit Windows from Debian's own source packages: static, into
# FOLDER/prefix. Debian packages only zlib for MinGW. Idempotent: a library already built
# from its source is left alone, and a source already fetched is not fetched again.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mkdir -p "${1:?usage: windows-libs.sh FOLDER}" && cd "$1" && pwd)"
prefix="$work/prefix"
toolchain="$root/cmake/MinGW-w64-x86_64.cmake"

# The source package's versions, newest first.
versions_of() {
    local sorted=() version i
    for version in $(apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -u); do
        i=${#sorted[@]}
        while ((i > 0)) && dpkg --compare-versions "$version" gt "${sorted[i - 1]}"; do
            sorted[i]="${sorted[i - 1]}"
            i=$((i - 1))
        done
        sorted[i]="$version"
    done
    printf '%s\n' "${sorted[@]}"
}

# Unpacks the source package into FOLDER/src/PACKAGE. A new version reaches the index a
# little before its files reach the mirror, so an older one that is still there serves.
fetch_source() {
    local package="$1" target="$work/src/$1" version download
    [ -f "$target/.fetched" ] && return

    for version in $(versions_of "$package"); do
        download="$work/src/download-$package"
        rm -rf "$download" "$target"
        mkdir -p "$download"

        if (cd "$download" && apt-get source -qq "$package=$version" >/dev/null 2>&1); then
            mv "$download/$(cd "$download" && ls -d "$package"-*/ | head -n 1)" "$target"
            rm -rf "$download"
            echo "$version" > "$target/.fetched"
            return
        fi

        echo "Source of $package $version not available, trying an older one" >&2
    done

    echo "No source of $package could be fetched (are deb-src entries set up? scripts/install-deps.sh --windows)" >&2
    exit 1
}

build_with_cmake() {
    local package="$1"
    shift
    cmake -S "$work/src/$package" -B "$work/build/$package" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@" >/dev/null
    cmake --build "$work/build/$package" -j "$(nproc)" >/dev/null
    cmake --install "$work/build/$package" >/dev/null
}

# Runs "build_PACKAGE" once per fetched source version.
build_once() {
    local package="$1" stamp
    fetch_source "$package"
    stamp="$prefix/.built-$package-$(cat "$work/src/$package/.fetched")"
    [ -f "$stamp" ] && return

    echo "Building $package $(cat "$work/src/$package/.fetched") for Windows"
    "build_${package//[.-]/_}"
    touch "$stamp"
}

build_libpng1_6() {
    build_with_cmake libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF
}

# Plain C without the SIMD paths, which would need an assembler: the editor decodes no JPEG.
build_libjpeg_turbo() {
    build_with_cmake libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF

    # JUCE's loader includes the library's internals too.
    cp "$work/src/libjpeg-turbo/jpegint.h" "$prefix/include/"

    # The Windows configuration skips its own "boolean" when <windows.h> came first, but
    # JUCE includes the library inside a namespace of its own, where the name must exist
    # whatever came before. The same typedef twice is no conflict.
    local config="$prefix/include/jconfig.h"
    sed -i 's|^#ifndef __RPCNDR_H__.*$|#if 1 /* boolean in every namespace */|' "$config"
    grep -q "boolean in every namespace" "$config" || {
        echo "$config: the guard of its boolean typedef has changed" >&2
        exit 1
    }
}

build_once libpng1.6
build_once libjpeg-turbo

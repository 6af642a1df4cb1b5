#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need; with --windows
# also what cross-building for Windows and testing under Wine need, and the source-package
# entries from which scripts/windows-libs.sh builds the image libraries.
# Idempotent: when everything is present it changes nothing and asks no registry.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/steps.sh"

packages=(
    build-essential cmake pkg-config ccache
    juce-modules-source juce-tools
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxext-dev libxinerama-dev
    libxrandr-dev libxcursor-dev libxcomposite-dev libgl-dev
    xvfb xauth xdotool x11-apps imagemagick sox patch
    locales clang libclang-rt-14-dev
)

windows_packages=(
    mingw-w64 g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
    wine wine64 python3 python3-pefile dpkg-dev
)

# Only Debian's own sources: the one sources file of this project, beside the system's.
source_list=/etc/apt/sources.list.d/rumbelos-haven-src.sources
source_entries="Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"

if [ "${1:-}" = "--windows" ]; then
    packages+=("${windows_packages[@]}")
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
apt_get=(env DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

needs_update=$((${#missing[@]} > 0))

if [ "${1:-}" = "--windows" ] && ! apt-cache showsrc libpng1.6 2>/dev/null | grep "^Package:" >/dev/null; then
    if [ "$(cat "$source_list" 2>/dev/null)" != "$source_entries" ]; then
        echo "Adding Debian's source packages: $source_list"
        echo "$source_entries" | $sudo tee "$source_list" >/dev/null
    fi
    needs_update=1
fi

if ((needs_update)); then
    step "Updating the package lists" apt-update "${apt_get[@]}" update
fi

if ((${#missing[@]} > 0)); then
    step "Installing ${#missing[@]} Debian packages (${missing[*]})" apt-install "${apt_get[@]}" install -y "${missing[@]}"
else
    echo "Debian packages: all ${#packages[@]} installed"
fi

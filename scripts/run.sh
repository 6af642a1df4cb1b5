#!/usr/bin/env bash
# Installs what is missing, builds the standalone instrument and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
export RUMBELO_LOG_DIR="${RUMBELO_LOG_DIR:-$build/logs}"

"$root/scripts/install-deps.sh"
BUILD_DIR="$build" "$root/scripts/build.sh" RumbelosHaven_Standalone

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Rumbelos Haven needs a graphical display (DISPLAY is not set); start it from a desktop session." >&2
    exit 1
fi
exec "$build/RumbelosHaven_artefacts/Release/Standalone/RumbelosHaven" "$@"

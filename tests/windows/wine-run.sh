#!/usr/bin/env bash
# Runs a Windows test program under Wine: wine-run.sh PREFIX PROGRAM.exe [ARGS...], or
# wine-run.sh PREFIX --host COMMAND [ARGS...] for a build-machine command that starts Wine
# programs itself.
#
# - Wine's own prefix PREFIX in the build folder, made on first use (and anew when this
#   script changes); never the user's.
# - A virtual X display of its own (1280 × 1024), as the Linux GUI tests have.
# - No crash dialog and no debugger: a crash ends the program with its exception code
#   instead of waiting for a click that never comes.
# - No audio driver: the tests hand audio to the plug-in themselves, and the program need
#   not find the build machine's sound devices.
# - A time limit (RUMBELO_WINE_TIMEOUT seconds, 600 by default) on every Wine step, and
#   every Wine process of the prefix ended afterwards, so that nothing lingers or hangs.
# - One run at a time per prefix, since ending the prefix's processes ends them all.
set -euo pipefail

if [ -z "${RUMBELO_WINE_DISPLAY:-}" ]; then
    RUMBELO_WINE_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

export WINEPREFIX="$(mkdir -p "$1" && cd "$1" && pwd)"
shift
# No downloads of Wine's .NET and browser engines into a fresh prefix; only Wine's errors.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG="${WINEDEBUG:--all,err+module}"
limit="${RUMBELO_WINE_TIMEOUT:-600}"

exec 9>"$WINEPREFIX.lock"
flock 9

end_wine() {
    timeout 30 wineserver -k 2>/dev/null || true
    timeout 30 wineserver -w 2>/dev/null || true
}
trap end_wine EXIT

made="$WINEPREFIX/.made-by-wine-run-$(md5sum < "$0" | cut -c 1-12)"
if [ ! -f "$made" ]; then
    echo "Making the Wine prefix $WINEPREFIX"
    find "$WINEPREFIX" -mindepth 1 -delete
    timeout 300 wineboot --init >/dev/null 2>&1
    set_value() { timeout 60 wine reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null; }
    set_value 'HKCU\Software\Wine\WineDbg' ShowCrashDialog REG_DWORD 0
    set_value 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' Debugger REG_SZ ""
    set_value 'HKCU\Software\Wine\Drivers' Audio REG_SZ ""
    timeout 60 wineserver -w
    touch "$made"
fi

status=0
if [ "$1" = "--host" ]; then
    shift
    timeout --kill-after=10 "$limit" "$@" || status=$?
else
    timeout --kill-after=10 "$limit" wine "$@" || status=$?
fi

if [ "$status" -eq 124 ]; then
    echo "wine-run.sh: $* did not finish within $limit s" >&2
fi
exit "$status"

#!/bin/sh
# Runs a Windows program under Wine: WineRun.sh PREFIX PROGRAM [ARGUMENTS...]. The build's
# emulator for its Windows programs (cmake/Windows.cmake). The prefix is made on first use,
# once, under a lock, so programs started in parallel do not each try to make it.
set -e
prefix=$1
shift
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
# No Mono or Gecko install prompt: the programs use neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$(dirname "$prefix")"
    flock "$prefix.lock" sh -c '[ -f "$WINEPREFIX/system.reg" ] || wineboot --init >/dev/null 2>&1'
fi
# Folders of DLLs the program loads (Qt's, the compiler runtime's), host paths separated
# by ":", reached through drive Z:.
if [ -n "${VUZ_WINE_DLL_DIRS:-}" ]; then
    WINEPATH=$(printf '%s' "$VUZ_WINE_DLL_DIRS" | sed 's|:/|;Z:/|g; s|^/|Z:/|; s|/|\\|g')
    export WINEPATH
fi
exec wine "$@"

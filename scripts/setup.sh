#!/usr/bin/env bash
# Installs what building and testing need on a Debian 12 machine (run as root).
# Packages already present are left alone, so a second run costs nothing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    clang libclang-rt-14-dev clang-format  # clang-format: scripts/format.sh --check
    zlib1g-dev libjpeg62-turbo-dev libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev xvfb xauth desktop-file-utils
    ccache
    locales-all  # a decimal-comma locale, so the tests can show numbers keep their point
    # The Windows build: the cross compiler, zlib for it, GoogleTest's sources, and Wine to
    # run its tests (dpkg-dev unpacks libjpeg-turbo's source package, fetched below).
    g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev googletest wine wine64
    # The fonts the window tests measure text in, on both hosts (tests/CMakeLists.txt).
    fonts-wine fonts-dejavu-core
    dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "Run as root (or with sudo) to install the packages above." >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    # Quiet unless it fails: then the whole log is shown.
    log=$(mktemp)
    if ! { apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}"; } \
        >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        exit 1
    fi
    rm -f "$log"
fi

# Sources built into the programs from Debian's source packages, unpacked once into
# /usr/src/vellumark: libjpeg-turbo for the Windows build of the TA:Kingdoms demo (the
# release the host's libjpeg62-turbo comes from, so both builds write the same JPEG bytes),
# and libdeflate, whose decompressor reads the archives on both hosts.
sources=/usr/src/vellumark
wanted=()
compgen -G "$sources/libjpeg-turbo-*/jpeglib.h" >/dev/null || wanted+=(libjpeg-turbo)
compgen -G "$sources/libdeflate-*/libdeflate.h" >/dev/null || wanted+=(libdeflate)
if ((${#wanted[@]})); then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Run as root (or with sudo) to fetch the sources of: ${wanted[*]}." >&2
        exit 1
    fi
    echo "Fetching the sources of ${wanted[*]} into $sources"
    log=$(mktemp)
    # Source packages come from the archives the machine already uses for binaries.
    src_list=/etc/apt/sources.list.d/vellumark-deb-src.sources
    if [ ! -f "$src_list" ] && ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list \
        /etc/apt/sources.list.d/; then
        for f in /etc/apt/sources.list.d/*.sources; do
            [ -f "$f" ] && sed -n '/^Types:/s/^Types:.*/Types: deb-src/;p' "$f" && echo
        done >"$src_list"
        if [ -f /etc/apt/sources.list ]; then
            sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list \
                >/etc/apt/sources.list.d/vellumark-deb-src.list
        fi
    fi
    mkdir -p "$sources"
    if ! { apt-get update -qq && (cd "$sources" && apt-get source -qq "${wanted[@]}"); } \
        >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        exit 1
    fi
    rm -f "$log"
fi

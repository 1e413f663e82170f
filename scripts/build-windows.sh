#!/usr/bin/env bash
# Builds the Windows release of Vuz and Kelvrin on a Debian 12 machine:
#
#   qt        Qt for Windows, cross-built once from Debian's own qt6-base source package
#             (the host's Qt version, so the host's moc, rcc and uic serve the cross build)
#             into ~/.cache/vellumark/qt-6.4.2-windows-x64; skipped when it is there.
#   programs  the `windows-gui` preset: vuz.exe, kelvrin.exe and everything of `windows`.
#   test      everything of `windows-gui`, and its tests (window tests offscreen) under Wine.
#   package   build/windows-gui/dist/Dravik-VERSION-windows-x64.zip (portable) and
#             Dravik-VERSION-setup-x64.exe (NSIS installer, per user).
#
# `bash scripts/build-windows.sh` runs qt and package (which builds the programs first);
# name stages to run only those. Installing packages needs root (as scripts/setup.sh).
# Each stage prints how long it took.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

qt_version=6.4.2
cache=$HOME/.cache/vellumark
qt_prefix=$cache/qt-$qt_version-windows-x64
qt_sources=$cache/qt-src
qt_build=$cache/qt-build
triplet=x86_64-w64-mingw32
jobs=$(nproc 2>/dev/null || echo 2)

stages=("$@")
((${#stages[@]})) || stages=(qt package)

elapsed() {  # elapsed START_SECONDS -> "12 min 3 s"
    local s=$(($(date +%s) - $1))
    echo "$((s / 60)) min $((s % 60)) s"
}

install_packages() {
    bash scripts/setup.sh
    local missing=() p
    # The installer compiler, the zip archiver, and Wine's own fonts (Tahoma, MS Sans Serif)
    # so the programs look as on Windows when tried under Wine.
    for p in nsis zip xz-utils fonts-wine fonts-dejavu-core; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if ((${#missing[@]})); then
        if [ "$(id -u)" -ne 0 ]; then
            echo "Run as root (or with sudo) to install: ${missing[*]}" >&2
            exit 1
        fi
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# Qt for Windows ---------------------------------------------------------------------------

# The plugin's Wintab tablet support includes headers Debian leaves out of its source
# package: compile it only where they exist (pen input through WM_POINTER stays).
# The DirectWrite font database is part of Qt Gui only when Direct2D is built; the plugin
# must not use it otherwise (else linking qwindows.dll fails).
patch_qt_sources() {
    local src=$1
    [ -f "$src/.vellumark-patched" ] && return 0
    python3 - "$src/src/plugins/platforms" <<'EOF'
import pathlib, sys
platforms = pathlib.Path(sys.argv[1])

def edit(name, old, new, count=1):
    path = platforms / name
    text = path.read_text()
    if text.count(old) < count:
        sys.exit(f"{path}: expected text not found: {old!r}")
    path.write_text(text.replace(old, new))

# The Windows plugin and the Direct2D one (built from the same sources).
for folder, plugin in (("windows", "QWindowsIntegrationPlugin"),
                       ("direct2d", "QWindowsDirect2DIntegrationPlugin")):
    edit(f"{folder}/CMakeLists.txt",
         f"qt_internal_extend_target({plugin} CONDITION QT_FEATURE_tabletevent\n",
         f"qt_internal_extend_target({plugin} CONDITION QT_FEATURE_tabletevent\n"
         "    AND EXISTS ${QtBase_SOURCE_DIR}/src/3rdparty/wintab/wintab.h\n"
         "    DEFINES QT_WINDOWS_WINTAB\n")
# Every tablet guard of the context is Wintab's; the pointer handler only includes it.
edit("windows/qwindowscontext.cpp", "#if QT_CONFIG(tabletevent)",
     "#if QT_CONFIG(tabletevent) && defined(QT_WINDOWS_WINTAB)", count=8)
edit("windows/qwindowspointerhandler.cpp",
     "#if QT_CONFIG(tabletevent)\n#  include \"qwindowstabletsupport.h\"",
     "#if QT_CONFIG(tabletevent) && defined(QT_WINDOWS_WINTAB)\n#  include \"qwindowstabletsupport.h\"")
edit("windows/qwindowsintegration.cpp", "#if QT_CONFIG(directwrite3)",
     "#if QT_CONFIG(directwrite3) && QT_CONFIG(direct2d)", count=2)
EOF
    touch "$src/.vellumark-patched"
}

build_qt() {
    if [ -f "$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" ]; then
        echo "=== Qt $qt_version for Windows: already in $qt_prefix"
        return 0
    fi
    local start
    start=$(date +%s)
    echo "=== Qt $qt_version for Windows: source"
    mkdir -p "$qt_sources"
    local orig=$qt_sources/qt6-base_$qt_version+dfsg.orig.tar.xz
    if [ ! -f "$orig" ]; then
        # scripts/setup.sh has added the deb-src entry apt needs for this.
        (cd "$qt_sources" && apt-get source --download-only -qq qt6-base) ||
            { echo "Cannot fetch the qt6-base source package (is there a deb-src entry?)" >&2; exit 1; }
    fi
    local src=$qt_sources/qtbase-everywhere-src-$qt_version
    if [ ! -f "$src/.vellumark-patched" ]; then
        rm -rf "$src"
        tar -xf "$orig" -C "$qt_sources"
    fi
    patch_qt_sources "$src"

    # The compilers of our own toolchain file, with the runtime as DLLs (Qt is shared), kept
    # beside Qt: Qt's qt.toolchain.cmake chains the file it was built with.
    mkdir -p "$qt_prefix"
    cat >"$qt_prefix/mingw-w64-x86_64.cmake" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $triplet-gcc-posix)
set(CMAKE_CXX_COMPILER $triplet-g++-posix)
set(CMAKE_RC_COMPILER $triplet-windres)
list(APPEND CMAKE_FIND_ROOT_PATH /usr/$triplet)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF

    echo "=== Qt $qt_version for Windows: configure"
    rm -rf "$qt_build"
    mkdir -p "$qt_build"
    # Core, Gui, Widgets and Test; the Windows, offscreen and JPEG plugins; nothing else.
    (cd "$qt_build" && "$src/configure" -prefix "$qt_prefix" -release -shared \
        -xplatform win32-g++ -qt-host-path /usr \
        -nomake examples -nomake tests -nomake benchmarks \
        -no-opengl -no-dbus -no-icu -no-feature-vulkan -no-feature-network -no-feature-sql \
        -no-feature-xml -no-feature-printsupport -no-feature-concurrent \
        -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre \
        -qt-doubleconversion \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/mingw-w64-x86_64.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >"$qt_build/configure.log" 2>&1 ||
        { tail -40 "$qt_build/configure.log" >&2; echo "Qt's configure failed: $qt_build/configure.log" >&2; exit 1; }

    echo "=== Qt $qt_version for Windows: build (about 30 minutes on 2 cores)"
    # Qt's own headers draw thousands of harmless "redeclared without dllimport" warnings:
    # the log keeps them, the terminal gets the failure only.
    cmake --build "$qt_build" -j "$jobs" >"$qt_build/build.log" 2>&1 ||
        { grep -n "error" "$qt_build/build.log" | tail -20 >&2; echo "Qt's build failed: $qt_build/build.log" >&2; exit 1; }
    cmake --install "$qt_build" >"$qt_build/install.log" 2>&1
    echo "=== Qt $qt_version for Windows: built in $(elapsed "$start") into $qt_prefix"
}

# The programs -------------------------------------------------------------------------------

gui_build=$root/build/windows-gui

require_qt() {
    if [ ! -f "$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" ]; then
        echo "No Qt for Windows in $qt_prefix: run  bash scripts/build-windows.sh qt" >&2
        exit 1
    fi
}

build_programs() {
    require_qt
    local start
    start=$(date +%s)
    echo "=== windows-gui: configure and build the programs"
    cmake --preset windows-gui >/dev/null
    cmake --build --preset windows-gui -j "$jobs" --target vuz kelvrin vuz-cli kelvrin-cli
    echo "=== windows-gui: programs built in $(elapsed "$start")"
}

# Everything of the preset, with the window tests run offscreen under Wine.
test_programs() {
    require_qt
    local start
    start=$(date +%s)
    echo "=== windows-gui: configure and build everything"
    cmake --preset windows-gui >/dev/null
    cmake --build --preset windows-gui -j "$jobs"
    echo "=== windows-gui: test (under Wine)"
    ctest --preset windows-gui -j "$jobs"
    echo "=== windows-gui: built and tested in $(elapsed "$start")"
}

# The packages -------------------------------------------------------------------------------

version=$(sed -n 's/^project(Vellumark VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
dist=$gui_build/dist
runtime_dlls=(libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
qt_dlls=(Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll)
# Plugins: the Windows platform, the Windows 10 look, JPEG for Kelvrin's pictures.
qt_plugins=(platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qjpeg.dll)

runtime_dll() {  # the path of one of the compiler's runtime DLLs
    local found
    found=$($triplet-g++-posix -print-file-name="$1")
    [ -f "$found" ] || found=/usr/$triplet/lib/$1
    [ -f "$found" ] || { echo "No $1 for $triplet" >&2; exit 1; }
    echo "$found"
}

crlf() {  # crlf SOURCE TARGET: a text file with Windows line ends
    sed 's/\r$//; s/$/\r/' "$1" >"$2"
}

# stage_programs FOLDER: the programs with everything they load, stripped.
stage_programs() {
    local to=$1 f
    mkdir -p "$to"
    cp "$gui_build/vuz/shell/vuz.exe" "$gui_build/kelvrin/shell/kelvrin.exe" \
        "$gui_build/tools/vuz-cli.exe" "$gui_build/tools/kelvrin/kelvrin-cli.exe" "$to/"
    for f in "${qt_dlls[@]}"; do cp "$qt_prefix/bin/$f" "$to/"; done
    for f in "${qt_plugins[@]}"; do
        mkdir -p "$to/$(dirname "$f")"
        cp "$qt_prefix/plugins/$f" "$to/$f"
    done
    for f in "${runtime_dlls[@]}"; do cp "$(runtime_dll "$f")" "$to/"; done
    find "$to" -name '*.exe' -o -name '*.dll' | while read -r f; do
        $triplet-strip --strip-unneeded "$f"
    done
}

# stage_texts FOLDER: licence, credits, read-me and third-party notice as Windows text.
stage_texts() {
    local to=$1
    mkdir -p "$to/licenses"
    crlf LICENSE "$to/LICENSE.txt"
    crlf assets/CREDITS "$to/CREDITS.txt"
    crlf assets/packaging/windows/README.txt "$to/README.txt"
    crlf assets/packaging/windows/THIRD-PARTY.txt "$to/THIRD-PARTY.txt"
    local qt_licenses=$qt_sources/qtbase-everywhere-src-$qt_version/LICENSES
    crlf "$qt_licenses/LGPL-3.0-only.txt" "$to/licenses/LGPL-3.0.txt"
    crlf "$qt_licenses/GPL-3.0-only.txt" "$to/licenses/GPL-3.0.txt"
}

# Vuz's delivered files: the game palette and the unit viewer's test units.
vuz_files=(palette.dat armZORVunit.fbi corZORVunit.fbi)

package_zip() {
    local name=Dravik-$version-windows-x64
    local stage=$dist/$name
    rm -rf "$stage" "$dist/$name.zip"
    # Portable: the program folder is the programs' own, with the delivered files beside.
    stage_programs "$stage"
    stage_texts "$stage"
    for f in "${vuz_files[@]}"; do cp "assets/$f" "$stage/"; done
    (cd "$dist" && TZ=UTC zip -q -r -X -9 "$name.zip" "$name")
    echo "$dist/$name.zip: $(du -k "$dist/$name.zip" | cut -f1) KiB"
}

package_installer() {
    local name=Dravik-$version-setup-x64
    local stage=$dist/installer
    rm -rf "$stage" "$dist/$name.exe"
    # Installed: bin\ beside share\vellumark\, so the programs keep the user's files in
    # %LOCALAPPDATA%\Vellumark and take the delivered files from share\vellumark\vuz.
    stage_programs "$stage/bin"
    stage_texts "$stage/share/vellumark"
    mkdir -p "$stage/share/vellumark/vuz" "$stage/share/vellumark/kelvrin"
    for f in "${vuz_files[@]}"; do cp "assets/$f" "$stage/share/vellumark/vuz/"; done
    # The uninstaller deletes exactly these files, then the folders left empty.
    local uninstall=$dist/uninstall-files.nsh
    (cd "$stage" &&
        find . -type f | sed 's|^\./||; s|/|\\|g; s|.*|    Delete "$INSTDIR\\&"|' &&
        find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|    RMDir "$INSTDIR\\&"|') \
        >"$uninstall"
    makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DUNINSTALL="$uninstall" \
        -DOUTFILE="$dist/$name.exe" -DICONS="$root/assets/vuz" \
        assets/packaging/windows/installer.nsi
    echo "$dist/$name.exe: $(du -k "$dist/$name.exe" | cut -f1) KiB"
}

package() {
    require_qt
    local start
    start=$(date +%s)
    [ -f "$gui_build/vuz/shell/vuz.exe" ] || build_programs
    echo "=== packages"
    mkdir -p "$dist"
    package_zip
    package_installer
    echo "=== packages made in $(elapsed "$start")"
}

for stage in "${stages[@]}"; do
    case $stage in
        qt) install_packages; build_qt ;;
        programs) build_programs ;;
        test) test_programs ;;
        package) install_packages; build_programs; package ;;
        *) echo "Unknown stage '$stage' (qt, programs, test, package)" >&2; exit 2 ;;
    esac
done

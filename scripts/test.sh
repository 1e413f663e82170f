#!/usr/bin/env bash
# Sets up, checks the C++ files' format (scripts/format.sh --check), builds and runs every
# test: once in a debug build, once under AddressSanitizer + UndefinedBehaviorSanitizer, then
# the core (everything but the windows) built for Windows with mingw-w64 and tested under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

echo "=== format"
bash scripts/format.sh --check

jobs=$(nproc 2>/dev/null || echo 2)
for preset in dev asan windows; do
    echo "=== $preset: configure and build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    echo "=== $preset: test"
    ctest --preset "$preset" -j "$jobs"
done

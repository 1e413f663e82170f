#!/usr/bin/env bash
# Sets up, builds and runs the program's main job: writes the bundled demo installation of
# the game (made by our own code, no game files) and shows the unit catalogue Vuz reads
# from it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc 2>/dev/null || echo 2)" --target vuz-cli

cli=build/dev/tools/vuz-cli
demo=build/demo
if [ ! -f "$demo/vuz/ov.ini" ]; then
    "$cli" demo "$demo"
fi

echo "=== vuz-cli catalogue (program folder $demo/vuz)"
VUZ_HOME="$demo/vuz" "$cli" catalogue

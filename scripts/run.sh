#!/usr/bin/env bash
# Sets up, builds and starts Vuz on the bundled demo installation of the game (made by our
# own code, no game files). Without a display it does the job headless instead: it shows
# the demo catalogue and writes the demo's AI text with vuz-cli.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc 2>/dev/null || echo 2)" --target vuz vuz-cli

cli=build/dev/tools/vuz-cli
demo=build/demo
if [ ! -f "$demo/vuz/ov.ini" ]; then
    "$cli" demo "$demo"
fi
export VUZ_HOME="$PWD/$demo/vuz"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec build/dev/vuz/shell/vuz
fi

echo "No display found: running the demo headless instead."
echo "To see the window, run:  VUZ_HOME=$VUZ_HOME xvfb-run -a build/dev/vuz/shell/vuz"
echo
echo "=== vuz-cli catalogue (program folder $VUZ_HOME)"
"$cli" catalogue
echo
echo "=== vuz-cli ai $demo/demo-ai.txt"
"$cli" ai "$demo/demo-ai.txt"
cat "$demo/demo-ai.txt"

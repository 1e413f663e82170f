#!/usr/bin/env bash
# Sets up, builds and starts Vuz on the bundled demo installation of the game (made by our
# own code, no game files). Without a display it does the job headless instead: it shows
# the demo catalogue and writes the demo's AI text with vuz-cli.
# `bash scripts/run.sh kelvrin` does the same for Kelvrin on the TA:Kingdoms demo
# installation (build/demo-tak), headless through kelvrin-cli scan and units.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset dev >/dev/null

if [ "${1:-}" = "kelvrin" ]; then
    cmake --build --preset dev -j "$(nproc 2>/dev/null || echo 2)" --target kelvrin kelvrin-cli
    kcli=build/dev/tools/kelvrin/kelvrin-cli
    kdemo=build/demo-tak
    if [ ! -f "$kdemo/kelvrin/ai.dat" ]; then
        "$kcli" demo "$kdemo"
    fi
    export KELVRIN_HOME="$PWD/$kdemo/kelvrin"
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        exec build/dev/kelvrin/shell/kelvrin
    fi
    echo "No display found: running the Kelvrin demo headless instead."
    echo "To see the window, run:  KELVRIN_HOME=$KELVRIN_HOME xvfb-run -a build/dev/kelvrin/shell/kelvrin"
    echo
    echo "=== kelvrin-cli scan (program folder $KELVRIN_HOME)"
    "$kcli" scan
    echo
    echo "=== kelvrin-cli profile import $KELVRIN_HOME/demo-profile.vuz (the demo player's profile)"
    "$kcli" profile import "$KELVRIN_HOME/demo-profile.vuz" >/dev/null
    echo
    echo "=== kelvrin-cli units"
    "$kcli" units
    exit 0
fi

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
echo "=== vuz-cli units (the demo player's profile: weights, limits, build chances)"
"$cli" units
echo
echo "=== vuz-cli ai $demo/demo-ai.txt"
"$cli" ai "$demo/demo-ai.txt"
cat "$demo/demo-ai.txt"

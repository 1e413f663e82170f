#!/usr/bin/env bash
# Sets up, builds and runs the program's main job.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc 2>/dev/null || echo 2)" --target vuz-cli

cli=build/dev/tools/vuz-cli
work=build/run
rm -rf "$work"
mkdir -p "$work/source/units" "$work/source/download"
printf '[UNITINFO]\r\n{\r\n\tUnitName=ARMCOM;\r\n\tName=Commander;\r\n\tSide=ARM;\r\n}\r\n' \
    > "$work/source/units/ARMCOM.FBI"
printf '[MENUENTRY1]\r\n{\r\n\tUNITMENU=ARMCOM;\r\n\tMENU=1;\r\n\tBUTTON=0;\r\n\tUNITNAME=ARMSOLAR;\r\n}\r\n' \
    > "$work/source/download/ARMCOMDL.TDF"

echo "=== vuz-cli hpi create $work/demo.hpi $work/source"
"$cli" hpi create "$work/demo.hpi" "$work/source"
echo "=== vuz-cli hpi list $work/demo.hpi"
"$cli" hpi list "$work/demo.hpi"
echo "=== vuz-cli hpi extract $work/demo.hpi units\\armcom.fbi -"
"$cli" hpi extract "$work/demo.hpi" 'units\armcom.fbi' "$work/armcom.fbi"
cat "$work/armcom.fbi"

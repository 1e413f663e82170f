#!/usr/bin/env bash
# The catalogue process bench and the Kelvrin scan bench, built for Linux (preset release)
# and for Windows (preset windows-release) and run in one go on the same generated
# installations: each Linux bench writes its installation into a folder, the Windows bench
# (under Wine, which sees the folder as Z:) then uses it as it is. Prints both outputs and,
# for every figure in milliseconds, the ratio Windows under Wine / Linux. Wine adds its own
# cost (above all to a process's start); a ratio far above the others points at a slow path
# of the Windows build. Not part of the test command.
#   scripts/bench-windows.sh [WORK_FOLDER]   (default: a fresh folder under /tmp, removed)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)
benches=(catalogue_process_bench kelvrin_bench)
for preset in release windows-release; do
    echo "=== $preset: configure and build ${benches[*]}"
    cmake --preset "$preset" >/dev/null
    if ! cmake --build "build/$preset" --target "${benches[@]}" -j "$jobs" >"/tmp/bench-build-$preset.log" 2>&1; then
        tail -n 30 "/tmp/bench-build-$preset.log"
        exit 1
    fi
done

if [ $# -gt 0 ]; then
    work=$(realpath -m "$1")
    mkdir -p "$work"
else
    work=$(mktemp -d /tmp/vellumark-bench.XXXXXX)
    trap 'rm -rf "$work"' EXIT
fi
# The same folder as Windows programs under Wine see it (drive Z: is the Linux root).
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
wine_run() { cmake/WineRun.sh "$PWD/build/windows-release/wine-prefix" "$@"; }
wine_run cmd /c exit 0 >/dev/null 2>&1 || true # the prefix's first start, outside the figures

# Pairs the lines of two outputs by their text without numbers and prints each figure
# followed by "ms" of the Linux line, the Windows one and their ratio.
ratios() {
    python3 - "$1" "$2" <<'EOF'
import re, sys
def figures(path):
    lines = {}
    for line in open(path, encoding="utf-8", errors="replace"):
        line = line.rstrip("\r\n")
        values = [float(v) for v in re.findall(r"(\d+(?:\.\d+)?) ms\b", line)]
        if values:
            key = " ".join(re.sub(r"\d+(?:\.\d+)?", "#", line).split())
            lines[key] = (line.split(":")[0], values)
    return lines
linux, windows = figures(sys.argv[1]), figures(sys.argv[2])
for key, (label, ours) in linux.items():
    if key not in windows:
        continue
    for i, (lin, win) in enumerate(zip(ours, windows[key][1])):
        name = label if len(ours) == 1 else f"{label} [{i + 1}]"
        ratio = f"{win / lin:6.2f}" if lin > 0 else "     -"
        print(f"  {name[:44]:<44} {lin:9.1f} ms {win:9.1f} ms  {ratio}")
EOF
}

for bench in "${benches[@]}"; do
    folder="$work/$bench"
    echo
    echo "=== $bench, Linux"
    "build/release/bench/$bench" "$folder" | tee "$work/$bench.linux.txt"
    echo "=== $bench, Windows under Wine"
    wine_run "build/windows-release/bench/$bench.exe" "$(windows_path "$folder")" |
        tr -d '\r' | tee "$work/$bench.windows.txt"
    echo "=== $bench: figure, Linux, Windows under Wine, Windows / Linux"
    ratios "$work/$bench.linux.txt" "$work/$bench.windows.txt"
done

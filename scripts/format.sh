#!/usr/bin/env bash
# Formats every tracked C++ file with the root .clang-format (clang-format 14, Debian 12's).
#   scripts/format.sh           formats the files in place
#   scripts/format.sh --check   changes nothing; lists each file that is not formatted and
#                               fails when there is one (the test command runs this)
set -euo pipefail
cd "$(dirname "$0")/.."

mode=format
case "${1:-}" in
    "") ;;
    --check) mode=check ;;
    *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac

if ! command -v clang-format >/dev/null; then
    echo "clang-format is missing: run scripts/setup.sh as root" >&2
    exit 2
fi

# The seed corpora of the fuzzers are data, not code.
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' ':!:fuzz/corpus/**')
if [ "${#files[@]}" -eq 0 ]; then
    echo "no C++ files found" >&2
    exit 2
fi

if [ "$mode" = format ]; then
    printf '%s\0' "${files[@]}" | xargs -0 -n 50 clang-format -i
    exit 0
fi

# One clang-format per 50 files; each misplaced line is reported as FILE:LINE:COL: warning.
report=$(printf '%s\0' "${files[@]}" |
    xargs -0 -n 50 -P "$(nproc 2>/dev/null || echo 2)" clang-format --dry-run 2>&1 >/dev/null || true)
bad=$(printf '%s\n' "$report" | grep -o '^[^:]*:[0-9]*:[0-9]*: warning' | cut -d: -f1 | sort -u || true)
if [ -n "$bad" ]; then
    printf 'not formatted: %s\n' $bad >&2
    echo "run scripts/format.sh to format them" >&2
    exit 1
fi
if printf '%s\n' "$report" | grep -q 'error'; then
    printf '%s\n' "$report" >&2
    exit 1
fi
echo "format: ${#files[@]} files formatted as .clang-format says"

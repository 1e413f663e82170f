#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the layout, makes bin/ unwritable and
# runs the installed command-line tools on the demo installations as a user who may not
# write bin/: their program folder must be the user's own, created and seeded with the
# delivered files, and bin/ must stay as installed.
#
# installed_programs.sh BUILD_DIR PROGRAMS...   (PROGRAMS: the programs this build has)
# Exit 77 (skipped) only when, run as root, no ordinary user can be taken on.
set -euo pipefail

build=$1
shift
programs=" $* "
has() { [[ $programs == *" $1 "* ]]; }

work=$(mktemp -d)
prefix=$work/prefix
cleanup() {
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
expect_file() { [[ -f $1 ]] || fail "missing $1"; }
expect_same() { cmp -s "$1" "$2" || fail "$2 differs from $1"; }

cmake --install "$build" --prefix "$prefix" >/dev/null

# --- layout ---------------------------------------------------------------------------
for program in vuz vuz-cli kelvrin kelvrin-cli; do
    if has "$program"; then
        [[ -x $prefix/bin/$program ]] || fail "bin/$program is not installed"
    fi
done
share=$prefix/share/vellumark
for name in palette.dat armZORVunit.fbi corZORVunit.fbi; do expect_file "$share/vuz/$name"; done
expect_file "$share/LICENSE"
expect_file "$share/CREDITS"
for program in vuz kelvrin; do
    has "$program" || continue
    desktop=$prefix/share/applications/$program.desktop
    expect_file "$desktop"
    grep -qx "Exec=$program" "$desktop" || fail "$desktop does not start $program"
    grep -qx "Icon=$program" "$desktop" || fail "$desktop names no icon $program"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$desktop" || fail "$desktop does not validate"
    fi
    for size in 16 32 64; do
        icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$program.png
        expect_file "$icon"
        if command -v file >/dev/null && [[ -f $icon ]]; then
            file "$icon" | grep -q "$size x $size" || fail "$icon is not $size x $size"
        fi
    done
done
for tool in vuz-cli kelvrin-cli; do
    has "$tool" || continue
    page=$prefix/share/man/man1/$tool.1
    expect_file "$page"
    if command -v groff >/dev/null && [[ -f $page ]]; then
        warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1)
        [[ -z $warnings ]] || fail "$page: $warnings"
    fi
done

# --- the demo installations, written by the installed tools --------------------------
if has vuz-cli; then "$prefix/bin/vuz-cli" demo "$work/demo" >/dev/null; fi
if has kelvrin-cli; then "$prefix/bin/kelvrin-cli" demo "$work/kdemo" >/dev/null; fi

# The catalogue as the demo's own program folder gives it, to compare with.
if has vuz-cli; then
    VUZ_HOME=$work/demo/vuz "$prefix/bin/vuz-cli" catalogue --game-dir "$work/demo/TA" \
        >"$work/catalogue.expected"
fi

chmod a-w "$prefix/bin"
ls -la "$prefix/bin" >"$work/bin.before"

# Runs a command as a user who may not write bin/. As root a chmod stops nothing, so root
# takes on the user nobody; without a way to do that the check is skipped.
as_user=()
user_home=$work/home
mkdir -p "$user_home" "$work/out"
if [[ $(id -u) -eq 0 ]]; then
    if command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
        as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups --)
    elif command -v runuser >/dev/null && id nobody >/dev/null 2>&1; then
        as_user=(runuser -u nobody --)
    else
        echo "SKIP: run as root and no way (setpriv, runuser) to run as an ordinary user;" \
            "a chmod does not stop root writing bin/" >&2
        exit 77
    fi
    chmod 755 "$work"
    chown -R nobody "$user_home" "$work/out"
fi
run_user() {
    env -i PATH=/usr/bin:/bin HOME="$user_home" LANG=C.UTF-8 "${as_user[@]}" "$@"
}
# The user cannot write bin/ (a probe, as the user).
if run_user touch "$prefix/bin/probe" 2>/dev/null; then
    fail "the user can still write bin/"
fi

# --- vuz-cli: program folder of an installed copy -------------------------------------
if has vuz-cli; then
    folder=$user_home/.local/share/vellumark/vuz
    help=$(run_user "$prefix/bin/vuz-cli" --help)
    grep -qF "program folder: $folder (" <<<"$help" || fail "vuz-cli --help: $help"
    for name in palette.dat armZORVunit.fbi corZORVunit.fbi; do
        expect_same "$share/vuz/$name" "$folder/$name"
    done
    run_user "$prefix/bin/vuz-cli" catalogue --game-dir "$work/demo/TA" >"$work/catalogue.user" ||
        fail "vuz-cli catalogue failed"
    expect_same "$work/catalogue.expected" "$work/catalogue.user"
    run_user "$prefix/bin/vuz-cli" ai "$work/out/ai.txt" --game-dir "$work/demo/TA" >/dev/null ||
        fail "vuz-cli ai failed"
    expect_file "$work/out/ai.txt"

    # A file the user has is kept at the next start; a missing one comes back.
    run_user sh -c "printf 'mine' >'$folder/palette.dat' && rm '$folder/corZORVunit.fbi'"
    run_user "$prefix/bin/vuz-cli" --help >/dev/null
    [[ $(cat "$folder/palette.dat") == mine ]] || fail "the user's palette.dat was replaced"
    expect_same "$share/vuz/corZORVunit.fbi" "$folder/corZORVunit.fbi"

    # XDG_DATA_HOME moves the folder.
    help=$(run_user env XDG_DATA_HOME="$user_home/data" "$prefix/bin/vuz-cli" --help)
    grep -qF "program folder: $user_home/data/vellumark/vuz (" <<<"$help" ||
        fail "vuz-cli --help with XDG_DATA_HOME: $help"
    expect_same "$share/vuz/palette.dat" "$user_home/data/vellumark/vuz/palette.dat"

    # VUZ_HOME wins.
    help=$(run_user env VUZ_HOME="$work/demo/vuz" "$prefix/bin/vuz-cli" --help)
    grep -qF "program folder: $work/demo/vuz (from VUZ_HOME)" <<<"$help" ||
        fail "vuz-cli --help with VUZ_HOME: $help"
fi

# --- kelvrin-cli ------------------------------------------------------------------------
if has kelvrin-cli; then
    folder=$user_home/.local/share/vellumark/kelvrin
    help=$(run_user "$prefix/bin/kelvrin-cli" --help)
    grep -qF "program folder: $folder (" <<<"$help" || fail "kelvrin-cli --help: $help"
    [[ -d $folder ]] || fail "$folder was not created"
    run_user "$prefix/bin/kelvrin-cli" scan --tak-dir "$work/kdemo/TAK" >"$work/scan.out" ||
        fail "kelvrin-cli scan failed: $(cat "$work/scan.out")"
    grep -q " extracted" "$work/scan.out" || fail "kelvrin-cli scan: $(cat "$work/scan.out")"
    units=$(find "$folder/profiles/units" -type f 2>/dev/null | wc -l)
    [[ $units -gt 0 ]] || fail "kelvrin-cli scan extracted no unit into $folder/profiles/units"
fi

# --- bin/ is as installed: no store, no probe, no temporary --------------------------
ls -la "$prefix/bin" >"$work/bin.after"
diff "$work/bin.before" "$work/bin.after" >&2 || fail "bin/ changed"

# --- root runs an installed copy whose bin/ it could write: still the user's folder -----
if [[ $(id -u) -eq 0 ]] && has vuz-cli; then
    chmod u+w "$prefix/bin"
    help=$(env -i PATH=/usr/bin:/bin HOME="$work/root-home" "$prefix/bin/vuz-cli" --help)
    grep -qF "program folder: $work/root-home/.local/share/vellumark/vuz (" <<<"$help" ||
        fail "root's vuz-cli --help: $help"
fi

# --- a portable copy keeps its own folder ---------------------------------------------
if has vuz-cli; then
    mkdir -p "$work/portable"
    cp "$prefix/bin/vuz-cli" "$work/portable/"
    help=$(env -i PATH=/usr/bin:/bin HOME="$work/portable-home" "$work/portable/vuz-cli" --help)
    grep -qF "program folder: $work/portable (" <<<"$help" || fail "portable vuz-cli --help: $help"
fi

if [[ $failures -gt 0 ]]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "installed layout, per-user program folders and seeding: ok"

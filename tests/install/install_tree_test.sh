#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks the tree: every file
# a desktop and a player need, the game data exactly as the build's game
# folder holds it and no player file; validates the desktop entry and the
# metainfo; moves the tree to another prefix and starts the moved game from
# another working folder (SDL's dummy drivers, a temporary player folder),
# ends it with SIGTERM and expects exit 0 and nothing on standard error; and
# without its data the moved game names both places and exits 1. An install
# over an earlier one keeps the installed creator accounts.
#   install_tree_test.sh <build folder> <desktop id> <version>
set -euo pipefail
build=$(cd "$1" && pwd)
id=$2
version=$3

tmp=$(mktemp -d "${TMPDIR:-/tmp}/hx_install_XXXXXX")
game_pid=
manifest="$build/install_manifest.txt"
had_manifest=0
if [ -f "$manifest" ]; then
    cp -p "$manifest" "$tmp/manifest.kept"
    had_manifest=1
fi
cleanup() {
    if [ -n "$game_pid" ]; then kill -KILL "$game_pid" 2>/dev/null || true; fi
    # The build's own manifest (from a real install) is left as it was.
    if [ $had_manifest = 1 ]; then cp -p "$tmp/manifest.kept" "$manifest"; else rm -f "$manifest"; fi
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix=/opt/hx-install-test
DESTDIR="$tmp/stage" cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
    { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }
root="$tmp/stage$prefix"

# Every file, and nothing else.
expected=(
    bin/helixreach
    bin/helixreach-creatorhash
    share/applications/$id.desktop
    share/metainfo/$id.metainfo.xml
    share/man/man6/helixreach.6
    share/helixreach/creators.cfg
)
for s in 48 64 128 256; do expected+=("share/icons/hicolor/${s}x${s}/apps/$id.png"); done
for f in "${expected[@]}"; do [ -f "$root/$f" ] || fail "not installed: $f"; done
for f in bin/helixreach bin/helixreach-creatorhash; do [ -x "$root/$f" ] || fail "not executable: $f"; done
unexpected=$(cd "$root" && find . -type f ! -path './share/helixreach/data/*' ! -path './share/helixreach/resources/*' |
    sed 's|^\./||' | sort | grep -vxF -f <(printf '%s\n' "${expected[@]}") || true)
[ -z "$unexpected" ] || fail "installed but not expected: $unexpected"
[ "$(find "$tmp/stage" -mindepth 1 -maxdepth 1)" = "$tmp/stage/opt" ] || fail "files outside the prefix"

# The icons are PNGs of their size.
for s in 48 64 128 256; do
    png="$root/share/icons/hicolor/${s}x${s}/apps/$id.png"
    [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is no PNG"
    size=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$size" = "${s}x${s}" ] || fail "$png is $size"
done

# The game data: exactly what the build's game folder holds beside the program.
data="$root/share/helixreach"
[ "$(ls -A "$data" | tr '\n' ' ')" = "creators.cfg data resources " ] || fail "share/helixreach holds: $(ls -A "$data")"
[ "$(ls -A "$data/data" | tr '\n' ' ')" = "game loading menu " ] || fail "share/helixreach/data holds: $(ls -A "$data/data")"
for d in data/game data/menu data/loading resources; do
    diff -r "$build/game/$d" "$data/$d" >"$tmp/diff.log" || { head -20 "$tmp/diff.log" >&2; fail "$d differs from the build's"; }
done
cmp -s "$build/game/creators.cfg" "$data/creators.cfg" || fail "creators.cfg differs from the build's"
# No player file anywhere: profiles, per-user files, scenarios, temporaries.
players=$(find "$tmp/stage" \( -iname profiles -o -iname settings -o -iname scenarios -o -iname last.dt \
    -o -iname '*prestige*.dat' -o -iname '*stats.dat' -o -iname '*.tmp[0-9]*' -o -iname '*.scn' \) -print)
[ -z "$players" ] || fail "player files installed: $players"

# The desktop entry and the metainfo name the game, its id and this version.
desktop="$root/share/applications/$id.desktop"
metainfo="$root/share/metainfo/$id.metainfo.xml"
man="$root/share/man/man6/helixreach.6"
for line in "Exec=helixreach" "Icon=$id" "Terminal=false"; do grep -qxF "$line" "$desktop" || fail "$desktop: no $line"; done
grep -q '^Categories=Game;' "$desktop" || fail "$desktop: not in the games category"
grep -qF "<id>$id</id>" "$metainfo" || fail "$metainfo: no id $id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "$metainfo: no launchable"
grep -qF "<release version=\"$version\"" "$metainfo" || fail "$metainfo: no release $version"
for sh in NAME SYNOPSIS OPTIONS ENVIRONMENT FILES "EXIT STATUS"; do
    grep -qx "\.SH \"*$sh\"*" "$man" || fail "$man: no section $sh"
done
for word in HELIXREACH_HOME XDG_DATA_HOME HOME '\\-\\-window' '\\-\\-version'; do
    grep -q "$word" "$man" || fail "$man: does not name $word"
done

skipped=0
validate() { # tool, then its command
    local tool=$1
    shift
    if ! command -v "$tool" >/dev/null; then
        [ "${CI:-}" = true ] && fail "$tool is not installed (scripts/install-deps.sh installs it)"
        echo "$tool is not installed: not validated" >&2
        skipped=1
        return
    fi
    "$@" >"$tmp/validate.log" 2>&1 || { cat "$tmp/validate.log" >&2; fail "$* failed"; }
}
validate desktop-file-validate desktop-file-validate "$desktop"
validate appstreamcli appstreamcli validate --no-net "$metainfo"
# desktop-file-validate passes some faults with a message only.
if [ $skipped = 0 ]; then
    desktop-file-validate "$desktop" >"$tmp/validate.log" 2>&1
    [ ! -s "$tmp/validate.log" ] || { cat "$tmp/validate.log" >&2; fail "desktop-file-validate complained"; }
fi

# The installed account tool makes an account line.
line=$(printf 'some pass\n' | "$root/bin/helixreach-creatorhash" admiral 2>/dev/null) || fail "helixreach-creatorhash failed"
[[ "$line" == admiral$'\t'* ]] || fail "helixreach-creatorhash printed: $line"

# An install over this one keeps the installation's own creator accounts.
printf '%s\n' "$line" >>"$data/creators.cfg"
DESTDIR="$tmp/stage" cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
    { cat "$tmp/install.log" >&2; fail "the second cmake --install failed"; }
[ "$(cat "$data/creators.cfg")" = "$line" ] || fail "a new install replaced the installed creators.cfg"

# Moved to another prefix and started from another working folder.
mkdir -p "$tmp/elsewhere" "$tmp/cwd"
moved="$tmp/elsewhere/games"
mv "$root" "$moved"
cd "$tmp/cwd"
HELIXREACH_HOME="$tmp/careers" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$moved/bin/helixreach" >"$tmp/game.out" 2>"$tmp/game.err" &
game_pid=$!
# The player folder is made once the window is up and the data was found.
for _ in $(seq 1200); do
    [ -d "$tmp/careers/profiles" ] && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
done
[ -d "$tmp/careers/profiles" ] || { cat "$tmp/game.err" >&2; fail "the moved game did not start"; }
sleep 1 # into the intro
kill -0 "$game_pid" 2>/dev/null || { cat "$tmp/game.err" >&2; fail "the moved game stopped by itself"; }
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=
[ $status = 0 ] || { cat "$tmp/game.err" >&2; fail "the moved game ended with $status after SIGTERM"; }
[ ! -s "$tmp/game.err" ] || { cat "$tmp/game.err" >&2; fail "the moved game wrote on standard error"; }
[ ! -s "$tmp/game.out" ] || fail "the moved game wrote on standard output: $(cat "$tmp/game.out")"
[ "$(ls -A "$tmp/careers" | tr '\n' ' ')" = "profiles scenarios settings " ] || fail "player folder holds: $(ls -A "$tmp/careers")"
[ -z "$(find "$moved" -newer "$tmp/game.out" -print -quit)" ] || fail "the game wrote into its installation"

# Without its data: both places named, exit 1, no window, no player folder.
mv "$moved/share/helixreach" "$moved/share/helixreach.away"
status=0
HELIXREACH_HOME="$tmp/careers2" SDL_VIDEODRIVER=hx-no-such-driver \
    "$moved/bin/helixreach" >"$tmp/nodata.out" 2>"$tmp/nodata.err" || status=$?
mv "$moved/share/helixreach.away" "$moved/share/helixreach"
[ $status = 1 ] || { cat "$tmp/nodata.err" >&2; fail "without data the game ended with $status"; }
grep -qF "$moved/bin/ " "$tmp/nodata.err" || fail "the message does not name $moved/bin/: $(cat "$tmp/nodata.err")"
grep -qF "$moved/share/helixreach/ " "$tmp/nodata.err" ||
    fail "the message does not name $moved/share/helixreach/: $(cat "$tmp/nodata.err")"
grep -q "display" "$tmp/nodata.err" && fail "without data the game went on to the display"
[ ! -e "$tmp/careers2" ] || fail "without data the game made a player folder"
[ ! -s "$tmp/nodata.out" ] || fail "without data the game wrote on standard output"

echo "install tree checked: $(cd "$moved" && find . -type f | wc -l) files"
[ $skipped = 0 ] || exit 77

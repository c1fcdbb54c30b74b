#!/bin/bash
# Installs the build tree into a temporary prefix and checks what a desktop finds there: the program folder as the
# build tree's bin/ holds it, launchers that find it, valid desktop entries naming the installed programs and an icon
# drawn at the size of each of its folders, valid AppStream metainfo of the same id and version, and the tool running
# from there with the companion its autostart entry starts.
# Usage: install_prefix.sh <build tree> <app id> <version> <program folder> <bindir> <datadir> <sysconfdir>, the last
# four relative to the prefix.
set -u
build=$1 app_id=$2 version=$3 program_folder=$4 bindir=$5 datadir=$6 sysconfdir=$7
source "$(dirname "$0")/installed_tool.sh"

work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT
prefix=$work/prefix
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi
folder=$prefix/$program_folder

# The program folder: the build tree's bin/ without the skin generator's stamp, its programs executable and its data
# files unchanged (installing may rewrite a binary's run path).
listing() { (cd "$1" && find . ! -name .generated | LC_ALL=C sort); }
if ! diff <(listing "$build/bin") <(listing "$folder") >"$work/layout.diff"; then
    fail "the program folder differs from the build tree's bin/ (< build, > installed):"
    cat "$work/layout.diff"
fi
for program in zq4105 hid zq4105-ctl; do
    [[ -x $folder/$program ]] || fail "$program is not executable in the program folder"
done
while IFS= read -r file; do
    [[ ! -e $folder/$file || $(head -c 4 "$build/bin/$file") == $'\x7fELF' ]] && continue
    cmp -s "$build/bin/$file" "$folder/$file" || fail "$file differs from the build tree's"
done < <(cd "$build/bin" && find . -type f ! -name .generated)

for program in zq4105 zq4105-ctl; do
    [[ $(readlink -f "$prefix/$bindir/$program") == "$(readlink -f "$folder/$program")" ]] ||
        fail "$bindir/$program does not lead to the program folder's $program"
done
"$prefix/$bindir/zq4105-ctl" --help >/dev/null || fail "zq4105-ctl --help exited with $?"

# Desktop entries: valid, and naming what was installed.
entry=$prefix/$datadir/applications/$app_id.desktop
autostart=$prefix/$sysconfdir/xdg/autostart/$app_id.Companion.desktop
mapfile -t entries < <(find "$prefix" -name '*.desktop' | sort)
[[ ${#entries[@]} -eq 2 && -f $entry && -f $autostart ]] ||
    fail "expected the desktop entry and the autostart entry, found: ${entries[*]}"
desktop-file-validate "${entries[@]}" || fail "desktop-file-validate"
value() { sed -n "s/^$2=//p" "$1"; }
[[ $(value "$entry" Exec) == "$prefix/$bindir/zq4105" ]] || fail "the desktop entry runs '$(value "$entry" Exec)'"
[[ $(readlink -f "$(value "$autostart" Exec)") == "$(readlink -f "$folder/hid")" ]] ||
    fail "the autostart entry runs '$(value "$autostart" Exec)', not the program folder's hid"
for file in "$entry" "$autostart"; do
    [[ $(value "$file" Icon) == "$app_id" ]] || fail "$file names icon '$(value "$file" Icon)'"
done

# The icon: drawn at the size its folder names, in the sizes desktops ask for.
for size in 16 24 32 48 64 128 256; do
    [[ -f $prefix/$datadir/icons/hicolor/${size}x$size/apps/$app_id.png ]] || fail "no ${size}x$size icon"
done
while IFS= read -r png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    file -b "$png" | grep -q "PNG image data, ${size/x/ x }," || fail "$png is $(file -b "$png")"
done < <(find "$prefix/$datadir/icons" -name '*.png')

# The metainfo: valid, of the desktop entry's id, its newest release the project's version.
metainfo=$prefix/$datadir/metainfo/$app_id.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate"
grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app_id.desktop"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
[[ $newest == "$version" ]] || fail "the newest release in the metainfo is '$newest', the project's version $version"
while IFS= read -r binary; do
    [[ -x $prefix/$bindir/$binary ]] || fail "the metainfo provides $binary, which is not in $bindir"
done < <(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo")

run_installed_tool "$prefix/$bindir/zq4105" "$prefix/$bindir/zq4105-ctl" "$autostart"

if ((failures > 0)); then
    echo "$failures failures"
    exit 1
fi
echo "installed into a prefix: layout, entries, icon, metainfo and the running tool hold"

#!/bin/bash
# The Debian package's round trip on this system: cpack makes it, dpkg installs it (twice, as an upgrade to the same
# version does), the tool and the companion run from /usr/bin and the autostart entry, and dpkg -r leaves nothing
# of it behind. Needs root and dpkg; skipped (77) without them, and when a zq4105 package is installed already, which
# this test did not install and so must not remove.
# Usage: debian_package.sh <build tree> <cpack> <app id> <program folder relative to /usr>
set -u
build=$1 cpack=$2 app_id=$3 program_folder=/usr/$4
source "$(dirname "$0")/installed_tool.sh"

skip() {
    echo "SKIP: $*"
    exit 77
}
[[ $(id -u) -eq 0 ]] || skip "installing a package needs root"
for command in dpkg dpkg-deb dpkg-query; do
    command -v "$command" >/dev/null || skip "no $command"
done
state=$(dpkg-query -W -f '${db:Status-Status}' zq4105 2>/dev/null)
[[ -z $state || $state == not-installed ]] || skip "a zq4105 package is on this system ($state); remove it first"

work=$(mktemp -d)
installed=0
cleanup() {
    stop_started
    ((installed)) && dpkg -r zq4105 >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack"
    exit 1
fi
deb=$(compgen -G "$work/zq4105_*.deb") || { echo "FAIL: cpack made no zq4105_*.deb"; exit 1; }
[[ $(dpkg-deb -f "$deb" Package) == zq4105 ]] || fail "the package is named $(dpkg-deb -f "$deb" Package)"
# dpkg-shlibdeps found the libraries the programs link.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6core6 libqt6widgets6; do
    [[ $depends == *"$library "* ]] || fail "Depends lacks $library: $depends"
done
# Every path of the package, without the leading "." and a link's target.
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\.||; s|/$||' | grep -v '^$' >"$work/paths"

for pass in install reinstall; do
    if ! dpkg -i "$deb" >"$work/dpkg.log" 2>&1; then
        cat "$work/dpkg.log"
        echo "FAIL: dpkg -i ($pass)"
        exit 1
    fi
    installed=1
done
[[ $(dpkg-query -S /usr/bin/zq4105 2>/dev/null) == "zq4105: /usr/bin/zq4105" ]] || fail "/usr/bin/zq4105 is not the package's"
/usr/bin/zq4105-ctl --help >/dev/null || fail "/usr/bin/zq4105-ctl --help exited with $?"
run_installed_tool /usr/bin/zq4105 /usr/bin/zq4105-ctl "/etc/xdg/autostart/$app_id.Companion.desktop"

if ! dpkg -r zq4105 >"$work/dpkg.log" 2>&1; then
    cat "$work/dpkg.log"
    echo "FAIL: dpkg -r"
    exit 1
fi
installed=0
state=$(dpkg-query -W -f '${db:Status-Status}' zq4105 2>/dev/null)
[[ -z $state || $state == not-installed ]] || fail "after dpkg -r the package is $state"
# Files and links are gone; a folder may stay only while another package owns it or it holds what is not ours. The
# program folder is ours alone and must be gone with whatever the programs might have written into it.
while IFS= read -r path; do
    if [[ -L $path || -f $path ]]; then
        fail "$path is still there"
    elif [[ -d $path && $path == "$program_folder"* ]]; then
        fail "$path is still there, holding: $(ls -A "$path" | head -5 | tr '\n' ' ')"
    elif [[ -d $path ]] && ! dpkg-query -S "$path" >/dev/null 2>&1 && [[ -z $(ls -A "$path") ]]; then
        fail "the empty folder $path, owned by no package, is still there"
    fi
done <"$work/paths"

if ((failures > 0)); then
    echo "$failures failures"
    exit 1
fi
echo "the package installs, reinstalls, runs and is removed without a trace"

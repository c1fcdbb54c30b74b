#!/bin/bash
# Holds the code to its layers: a folder includes only from the layers below it, no two units (a header with its
# source) include each other however indirectly, and the programs and tests of the layers without a display link no
# Qt Gui or Widgets library.
# Usage: check_layers.sh <source folder> <file to check with ldd>...
set -u
source_dir=$1
shift

# Each layer and the layers it may include from (itself included).
declare -A allowed=(
    [platform]="platform"
    [platform/gui]="platform/gui platform"
    [core]="core platform"
    [macro]="macro core platform"
    [recoil]="recoil macro core platform"
    [session]="session recoil macro core platform"
    [companion]="companion session recoil macro core platform"
    [ctl]="ctl session recoil macro core platform"
    [ui/skin]="ui/skin session recoil macro core platform"
    [ui/controls]="ui/controls ui/skin session recoil macro core platform/gui platform"
    [ui/dialogs]="ui/dialogs ui/controls ui/skin session recoil macro core platform/gui platform"
    [macro/ui]="macro/ui ui/dialogs ui/controls ui/skin session recoil macro core platform/gui platform"
    [recoil/ui]="recoil/ui macro/ui ui/dialogs ui/controls ui/skin session recoil macro core platform/gui platform"
    [ui/main]="ui/main recoil/ui macro/ui ui/dialogs ui/controls ui/skin session recoil macro core platform/gui platform"
    [hook]="hook macro platform/gui"
    [app]="app ui/main recoil/ui macro/ui ui/dialogs ui/controls ui/skin session recoil macro core platform/gui platform"
)

# The layer of a path inside the source tree: the longest layer name it starts with.
layer_of() {
    local path=$1 best=""
    for layer in "${!allowed[@]}"; do
        if [[ $path == "$layer"/* && ${#layer} -gt ${#best} ]]; then
            best=$layer
        fi
    done
    echo "$best"
}

failures=0
cd "$source_dir" || exit 2
for layer in "${!allowed[@]}"; do
    for file in "$layer"/*.cpp "$layer"/*.h; do
        [[ -e $file ]] || continue
        [[ $(layer_of "$file") == "$layer" ]] || continue
        while IFS= read -r included; do
            target=$(layer_of "$included")
            [[ -z $target ]] && continue
            if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
                echo "$file includes $included: $layer may not use $target"
                failures=$((failures + 1))
            fi
        done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
    done
done

# Include cycles between units: tsort names the units of any loop.
cycles=$(for layer in "${!allowed[@]}"; do
    for file in "$layer"/*.cpp "$layer"/*.h; do
        [[ -e $file ]] || continue
        unit=${file%.*}
        sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file" | while IFS= read -r included; do
            [[ ${included%.*} != "$unit" ]] && echo "$unit ${included%.*}"
        done
    done
done | tsort 2>&1 >/dev/null)
if [[ -n $cycles ]]; then
    echo "include cycle: $cycles"
    failures=$((failures + 1))
fi

for binary in "$@"; do
    if ldd "$binary" | grep -E 'libQt6(Gui|Widgets)' >/dev/null; then
        echo "$binary links a Qt Gui or Widgets library"
        failures=$((failures + 1))
    fi
done

if [[ $failures -gt 0 ]]; then
    echo "$failures layer violations"
    exit 1
fi
echo "layers hold"

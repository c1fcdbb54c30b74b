#!/bin/bash
# Holds the code to its layers:
# - every source file lies in a folder of the layer table, and includes only from folders the table lets it use;
# - no include cycle between folders or between units (a header with its source);
# - a layer's files (headers and sources alike) include only the Qt modules the layer may use;
# - no source is compiled into a target of another folder (read from the build's compile_commands.json);
# - each binary named links only the Qt libraries of the layer it stands on, and is there to be read.
# Usage: check_layers.sh <source folder> <build folder> <Qt include folder> [<layer>[+<Qt module>...]=<binary>]...
# A binary stands on a layer: it may link the Qt libraries of that layer and of the layers it uses, Qt Test and the
# modules named after the layer.
set -u
if [[ $# -lt 3 ]]; then
    echo "usage: $0 <source folder> <build folder> <Qt include folder> [<layer>[+<Qt module>...]=<binary>]..." >&2
    exit 2
fi
source_dir=$(cd "$1" && pwd -P) || exit 2
build_dir=$(cd "$2" && pwd -P) || exit 2
qt_headers=$3
shift 3

# The stack, top row first. A folder uses its own row and the rows below it; folders of one row may use each other
# in one direction only (the folder cycle check below holds that).
stack=(
    "app"
    "ui/main"
    "macro/ui recoil/ui"
    "ui/dialogs"
    "ui/controls"
    "ui/skin"
    "platform/gui"
    "session"
    "macro recoil"
    "core"
    "platform"
)
# The folders beside the stack and what each stands on: it uses itself and the named folders with everything they
# use. A folder is named only after the folders it stands on.
beside=(
    "companion/engine: session"
    "companion: companion/engine session"
    "ctl: session"
    "hook: platform/gui"
    "tools: app companion"
    "tests: app tools companion ctl hook"
)
# The Qt modules a folder's own files may include; a folder not named here may include any.
declare -A qt_modules=(
    [platform]="Core Network"
    [platform/gui]="Core Gui Widgets"
    [core]="Core"
    [macro]="Core"
    [recoil]="Core"
    [session]="Core"
    [ui/skin]="Core Gui"
    [companion/engine]="Core"
    [ctl]="Core"
)
# Sources compiled into a target of another folder that stay for now, as "<target's folder>:<source>", each with why
# in a comment above it; none today.
declare -A shared_sources_kept=(
)

declare -A allowed
below=""
for ((row = ${#stack[@]} - 1; row >= 0; row--)); do
    for folder in ${stack[row]}; do
        allowed[$folder]="${stack[row]} $below"
    done
    below="${stack[row]} $below"
done
for line in "${beside[@]}"; do
    folder=${line%%:*}
    uses=$folder
    for base in ${line#*:}; do
        if [[ -z ${allowed[$base]+set} ]]; then
            echo "layer table: $folder stands on $base, which is not named before it" >&2
            exit 2
        fi
        uses+=" ${allowed[$base]}"
    done
    allowed[$folder]=$uses
done

failures=0
fail() {
    echo "$*"
    failures=$((failures + 1))
}

# The folder of the table a path lies in (the longest that holds it), or nothing; into $layer, as this runs for
# every include.
layer_of() {
    local candidate
    layer=""
    for candidate in "${!allowed[@]}"; do
        if [[ $1 == "$candidate"/* && ${#candidate} -gt ${#layer} ]]; then
            layer=$candidate
        fi
    done
}

uses() { [[ " ${allowed[$1]} " == *" $2 "* ]]; }

# The Qt module a header of an angle-bracket include belongs to, or nothing; into $module. Qt Widgets still ships
# a few headers of classes that moved to Qt Gui, so the modules without such leftovers are asked first.
declare -A module_of_header
qt_module_folders=()
for name in Core Gui Network DBus; do
    [[ -d $qt_headers/Qt$name ]] && qt_module_folders+=("Qt$name")
done
for path in "$qt_headers"/Qt*/; do
    path=${path%/}
    name=${path##*/}
    [[ " ${qt_module_folders[*]} " == *" $name "* ]] || qt_module_folders+=("$name")
done
if [[ ${#qt_module_folders[@]} -eq 0 ]]; then
    echo "no Qt modules under $qt_headers" >&2
    exit 2
fi
qt_module_of() {
    local header=$1 folder
    if [[ -z ${module_of_header[$header]+set} ]]; then
        module_of_header[$header]=""
        if [[ $header == Qt*/* && -d $qt_headers/${header%%/*} ]]; then
            module_of_header[$header]=${header%%/*}
        else
            for folder in "${qt_module_folders[@]}"; do
                if [[ -f $qt_headers/$folder/$header ]]; then
                    module_of_header[$header]=$folder
                    break
                fi
            done
        fi
    fi
    module=${module_of_header[$header]#Qt}
}

# The source files: everything but hidden folders and build trees.
build_inside=""
[[ $build_dir == "$source_dir"/* ]] && build_inside=./${build_dir#"$source_dir"/}
mapfile -t files < <(cd "$source_dir" && find . \( -path './.*' -o -path "${build_inside:-./.}" \
    -o -type d -exec test -e '{}/CMakeCache.txt' ';' \) -prune -o -type f \
    \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.cxx' \) -print |
    sed 's|^\./||' | sort)

unit_edges=()
declare -A folder_edges
for file in "${files[@]}"; do
    layer_of "$file"
    [[ -z $layer ]] && fail "$file lies in a folder the layer table does not know"
done
# One pass over all files: "<file>:<include with its quotes or brackets>".
while IFS= read -r line; do
    file=${line%%:*}
    layer_of "$file"
    from=$layer
    [[ -z $from ]] && continue
    here=${file%/*}
    include=${line#*:}
    include=${include#*include}
    include=${include#"${include%%[<\"]*}"}
    name=${include:1:${#include}-2}
    if [[ $include == \<* ]]; then
        # An angle-bracket include of our own tree starts with one of its folders.
        if [[ $name != */* || ! -d $source_dir/${name%%/*} ]]; then
            qt_module_of "$name"
            if [[ -n $module && -n ${qt_modules[$from]+set} && " ${qt_modules[$from]} " != *" $module "* ]]; then
                fail "$file includes <$name> of Qt $module: $from may include Qt ${qt_modules[$from]// / and } only"
            fi
            continue
        fi
    elif [[ -e $source_dir/$here/$name ]]; then
        name=$here/$name
        [[ $name == *./* ]] && name=$(realpath -m --relative-to="$source_dir" "$source_dir/$name")
    elif [[ $name != */* ]]; then
        continue # made by the build for this folder (moc)
    fi
    layer_of "$name"
    if [[ -z $layer ]]; then
        fail "$file includes $name, in a folder the layer table does not know"
    elif ! uses "$from" "$layer"; then
        fail "$file includes $name: $from may not use $layer"
    fi
    # A use the table forbids is reported above; among the allowed ones, only neighbours in a row can close a loop.
    [[ -n $layer && $layer != "$from" ]] && uses "$from" "$layer" && folder_edges["$from $layer"]=1
    [[ ${name%.*} != "${file%.*}" ]] && unit_edges+=("${file%.*} ${name%.*}")
done < <(cd "$source_dir" && [[ ${#files[@]} -gt 0 ]] &&
    grep -HoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*(<[^>]*>|"[^"]*")' -- "${files[@]}")

# tsort names the members of any loop.
for graph in folder unit; do
    if [[ $graph == folder ]]; then
        edges=$(printf '%s\n' "${!folder_edges[@]}")
    else
        edges=$(printf '%s\n' "${unit_edges[@]}")
    fi
    loop=$(tsort <<<"$edges" 2>&1 >/dev/null | grep -v 'input contains a loop' | sed 's/^tsort: //' | paste -sd ' ')
    [[ -n $loop ]] && fail "include cycle between ${graph}s: $loop"
done

# Sources compiled into a target of another folder: the object's folder in the build tree is the target's folder.
commands=$build_dir/compile_commands.json
if [[ ! -r $commands ]]; then
    fail "cannot read which sources the build compiles: no $commands"
    compiled=""
elif ! compiled=$(cmake -DCOMMANDS="$commands" -P "$(dirname "$0")/compiled_sources.cmake" 2>&1); then
    fail "cannot read which sources the build compiles from $commands: $(tr -s '\n ' ' ' <<<"$compiled")"
    compiled=""
fi
while IFS=$'\t' read -r folder object source; do
    [[ -z $source ]] && continue
    [[ $source == "$source_dir"/* && $source != "$build_dir"/* ]] || continue # made by the build
    source=${source#"$source_dir"/}
    [[ $object == /* ]] || object=$folder/$object
    object=${object#"$build_dir"/}
    target_folder=""
    [[ $object == */CMakeFiles/* ]] && target_folder=${object%%/CMakeFiles/*}
    target=${object#*CMakeFiles/}
    target=${target%%.dir/*}
    layer_of "$source"
    source_layer=$layer
    layer_of "$target_folder/"
    if [[ $layer != "$source_layer" && -z ${shared_sources_kept[$target_folder:$source]+set} ]]; then
        fail "$source is compiled into $target, a target of ${target_folder:-the top folder}"
    fi
done <<<"$compiled"

# The Qt libraries a binary may link: those of the layer it stands on and of every layer that one uses.
for entry in "$@"; do
    binary=${entry#*=}
    stands_on=${entry%%=*}
    layer=${stands_on%%+*}
    extra=""
    [[ $stands_on == *+* ]] && extra=${stands_on#*+}
    if [[ -z ${allowed[$layer]+set} || $entry != *=* ]]; then
        fail "$entry: no layer of the table named before the binary"
        continue
    fi
    may_link=" "
    for module in ${extra//+/ } Test $(for used in ${allowed[$layer]}; do echo "${qt_modules[$used]-any}"; done); do
        [[ $may_link == *" $module "* ]] || may_link+="$module "
    done
    if [[ ! -f $binary || ! -r $binary ]]; then
        fail "$binary, which stands on $layer, is missing or unreadable"
        continue
    fi
    if ! linked=$(ldd "$binary" 2>&1); then
        fail "$binary, which stands on $layer, cannot be read by ldd: $linked"
        continue
    fi
    [[ $may_link == *" any "* ]] && continue
    for library in $(grep -oE 'libQt6[A-Za-z]+' <<<"$linked" | sort -u); do
        if [[ $may_link != *" ${library#libQt6} "* ]]; then
            fail "$binary links $library: what stands on $layer may link Qt${may_link% } only"
        fi
    done
done

if [[ $failures -gt 0 ]]; then
    echo "$failures layer violations"
    exit 1
fi
echo "layers hold"

#!/bin/bash
# Plants one breach at a time into a small tree that holds its layers and expects the layer check to fail on it
# with the message that names it; the tree as it is passes.
# Usage: check_layers_test.sh <check_layers.sh> <Qt include folder> <Qt Core library> <Qt Widgets library>
set -u
checker=$1 qt_headers=$2 qt_core=$3 qt_widgets=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Appends an include line to a file of the tree, making the file if needed.
include() {
    mkdir -p "$(dirname "root/$1")"
    echo "#include $2" >>"root/$1"
}
# Records in the build's compile_commands.json that the target of a folder compiles a source; @TREE@ stands for the
# folder of the tree's copy.
compile() {
    local folder=$1 target=$2 source=$3 entries
    entries=$(sed '1d;$d' build/compile_commands.json)
    {
        echo "["
        [[ -n $entries ]] && echo "$entries,"
        echo "{ \"directory\": \"@TREE@/build/$folder\","
        echo "  \"command\": \"/usr/bin/c++ -I@TREE@/root -o CMakeFiles/$target.dir/${source##*/}.o -c @TREE@/root/$source\","
        echo "  \"file\": \"@TREE@/root/$source\" }"
        echo "]"
    } >build/compile_commands.json.new
    mv build/compile_commands.json.new build/compile_commands.json
}

# The tree: a few files per folder, each using what its layer may; recoil uses macro, its neighbour on the same row;
# a test includes a helper beside it and a widget.
fixture=$scratch/fixture
mkdir -p "$fixture/build"
(
    cd "$fixture" || exit 1
    echo "[" >build/compile_commands.json
    echo "]" >>build/compile_commands.json
    include platform/Clock.h '<QtGlobal>'
    include platform/Clock.h '<QLocalSocket>'
    include core/Store.h '"platform/Clock.h"'
    include core/Store.h '<QString>'
    include core/Store.cpp '"core/Store.h"'
    include macro/Keys.h '"core/Store.h"'
    include macro/Keys.cpp '"macro/Keys.h"'
    include macro/Keys.cpp '<QtCore/qnamespace.h>'
    include recoil/Bullet.h '"macro/Keys.h"'
    include session/Live.h '"recoil/Bullet.h"'
    include ui/skin/Skin.h '"session/Live.h"'
    include ui/skin/Skin.h '<QImage>'
    include companion/engine/Engine.h '"session/Live.h"'
    include companion/Device.cpp '"companion/engine/Engine.h"'
    include ctl/main.cpp '"session/Live.h"'
    include hook/Hook.cpp '"macro/Keys.h"'
    include tests/session/LiveTest.cpp '"session/Live.h"'
    include tests/session/LiveTest.cpp '"Helper.h"'
    include tests/session/LiveTest.cpp '"LiveTest.moc"'
    include tests/session/LiveTest.cpp '<QWidget>'
    include tests/session/Helper.h '<vector>'
    compile core core core/Store.cpp
    compile macro macro macro/Keys.cpp
    compile hook KBHook hook/Hook.cpp
    compile tests/session test_session tests/session/LiveTest.cpp
) || exit 1
binaries=("platform=$qt_core" "session=$qt_core")

# name | what plants the breach (run inside a copy of the tree) | binaries instead of the tree's | expected message
cases=(
    "the tree as it is | : | | ^layers hold"
    "an include of a layer above | include core/Audit.cpp '\"session/Live.h\"' | |
        ^core/Audit.cpp includes session/Live.h: core may not use session$"
    "the client uses the companion | include ctl/main.cpp '\"companion/engine/Engine.h\"' | |
        ^ctl/main.cpp includes companion/engine/Engine.h: ctl may not use companion/engine$"
    "the engine uses a device backend | include companion/engine/Engine.h '\"companion/Backend.h\"' | |
        ^companion/engine/Engine.h includes companion/Backend.h: companion/engine may not use companion$"
    "an include into a folder the table does not know | include session/Live.h '\"model/Thing.h\"' | |
        ^session/Live.h includes model/Thing.h, in a folder the layer table does not know$"
    "an include into a folder under ui/ that is no layer | include ui/skin/Skin.h '\"ui/widgets/Knob.h\"' | |
        ^ui/skin/Skin.h includes ui/widgets/Knob.h, in a folder the layer table does not know$"
    "a source in a folder the table does not know | include model/Thing.cpp '<QString>' | |
        ^model/Thing.cpp lies in a folder the layer table does not know$"
    "a widget header in a Qt Core layer | include session/Live.h '<QWidget>' | |
        ^session/Live.h includes <QWidget> of Qt Widgets: session may include Qt Core only$"
    "a widget header by its module in the skin | include ui/skin/Skin.h '<QtWidgets/QLabel>' | |
        ^ui/skin/Skin.h includes <QtWidgets/QLabel> of Qt Widgets: ui/skin may include Qt Core and Gui only$"
    "a network header in the engine | include companion/engine/Engine.h '<QTcpSocket>' | |
        ^companion/engine/Engine.h includes <QTcpSocket> of Qt Network: companion/engine may include Qt Core only$"
    "a source compiled into a target of another folder | compile hook KBHook macro/Keys.cpp | |
        ^macro/Keys.cpp is compiled into KBHook, a target of hook$"
    "a production source compiled into a test | compile tests/session test_session session/Live.cpp | |
        ^session/Live.cpp is compiled into test_session, a target of tests/session$"
    "no compile_commands.json | rm build/compile_commands.json | |
        ^cannot read which sources the build compiles: no .*/build/compile_commands.json$"
    "a compile_commands.json that is no JSON | echo '[ {' >build/compile_commands.json | |
        ^cannot read which sources the build compiles from .*/build/compile_commands.json: CMake Error"
    "a missing binary | : | session=$scratch/missing |
        ^$scratch/missing, which stands on session, is missing or unreadable$"
    "a file that is no binary | echo text >notes.txt | session=notes.txt |
        ^notes.txt, which stands on session, cannot be read by ldd"
    "a binary linking Qt Gui where Qt Core is the limit | : | session=$qt_widgets |
        links libQt6(Gui|DBus): what stands on session may link Qt Test Core Network only$"
    "a binary standing on a folder the table does not know | : | model=$qt_core |
        ^model=.*: no layer of the table named before the binary$"
    "a folder cycle within a row | include macro/Fire.cpp '\"recoil/Bullet.h\"' | |
        ^include cycle between folders: (macro recoil|recoil macro)$"
    "a unit cycle | include core/Store.cpp '\"core/Other.h\"'; include core/Other.h '\"core/Store.h\"' | |
        ^include cycle between units: "
)

trim() {
    local text=$1
    text=${text#"${text%%[![:space:]]*}"}
    echo "${text%"${text##*[![:space:]]}"}"
}

failed=0
number=0
for row in "${cases[@]}"; do
    IFS='|' read -r name plant swapped expected <<<"${row//$'\n'/ }"
    name=$(trim "$name") swapped=$(trim "$swapped") expected=$(trim "$expected")
    number=$((number + 1))
    copy=$scratch/$number
    cp -r "$fixture" "$copy"
    (cd "$copy" && eval "$plant" && sed -i "s|@TREE@|$copy|g" build/compile_commands.json 2>/dev/null || true) ||
        { echo "case '$name': cannot plant the breach"; failed=1; continue; }
    if [[ -n $swapped ]]; then
        read -ra given <<<"$swapped"
    else
        given=("${binaries[@]}")
    fi
    output=$(cd "$copy" && bash "$checker" root build "$qt_headers" "${given[@]}" 2>&1)
    status=$?
    want_status=1
    [[ $expected == "^layers hold" ]] && want_status=0
    if [[ $status -ne $want_status ]] || ! grep -qE -- "$expected" <<<"$output"; then
        echo "case '$name': expected exit $want_status and a line matching '$expected', got exit $status:"
        echo "$output" | sed 's/^/    /'
        failed=1
    elif [[ $want_status -ne 0 ]] && grep -vE -- "$expected|^[0-9]+ layer violations$" <<<"$output" | grep -q .; then
        echo "case '$name': expected this breach only, got:"
        echo "$output" | sed 's/^/    /'
        failed=1
    else
        echo "ok: $name"
    fi
done
exit $failed

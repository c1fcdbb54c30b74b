#!/bin/sh
# Runs a command as a client of its own headless Wayland compositor: weston with a memory output of a common laptop
# size, drawn by its CPU renderer so whole-output screenshots can be taken (--debug lets weston-screenshooter in), in
# a private runtime folder. The command's exit status is the script's.
# Usage: on_weston.sh <command> [arguments...]
set -u

runtime=$(mktemp -d "${TMPDIR:-/tmp}/zq-weston.XXXXXX") || exit 1
chmod 700 "$runtime"
cat > "$runtime/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff20242a
INI

XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman --width=1280 --height=800 \
    --socket=wayland-zq --debug --config="$runtime/weston.ini" >"$runtime/weston.log" 2>&1 &
weston_pid=$!

stop() {
    kill "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap stop EXIT
trap 'exit 130' INT TERM

# The socket appears once the compositor listens; its desktop shell starts right after.
tries=0
while [ ! -S "$runtime/wayland-zq" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ] || ! kill -0 "$weston_pid" 2>/dev/null; then
        echo "weston did not start:" >&2
        cat "$runtime/weston.log" >&2
        exit 1
    fi
    sleep 0.1
done
sleep 0.5

# The socket by its full path: tests give their programs private runtime folders, and those must still reach it.
export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$runtime/wayland-zq" QT_QPA_PLATFORM=wayland
# A compositor without a seat has no keyboard, and Qt's Wayland text input then fails in every line edit; the compose
# input context (the one X11 uses) stands in.
export QT_IM_MODULE=compose
"$@"

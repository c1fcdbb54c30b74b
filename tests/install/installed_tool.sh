# Shared by the installation tests (sourced by bash): reporting, waiting, and a run of an installed tool as a desktop
# session runs it. The caller makes $work, removes it at exit and calls stop_started there.

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Waits up to $2 seconds for the shell condition $1 to hold.
wait_for() {
    local tries=$(($2 * 10))
    while ((tries-- > 0)); do
        eval "$1" && return 0
        sleep 0.1
    done
    return 1
}

# The processes this script started, ended by their ids.
started_pids=()
stop_started() {
    local pid
    for pid in "${started_pids[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    started_pids=()
}

# Usage: run_installed_tool <tool launcher> <ctl launcher> <autostart entry>
# The companion starts from the autostart entry's command as at login, and a second start of it leaves at once. The
# tool starts through its launcher with folders of its own: it must find the companion running, paint its first frame
# with the skin of its program folder without a warning, and end when zq4105-ctl, through its launcher, tells it to.
run_installed_tool() {
    local tool=$1 ctl=$2 autostart=$3
    local home
    home=$(mktemp -d "$work/home.XXXX")
    mkdir -p "$home/config" "$home/state" && mkdir -m 700 "$home/runtime"
    local -x HOME=$home XDG_CONFIG_HOME=$home/config XDG_STATE_HOME=$home/state XDG_RUNTIME_DIR=$home/runtime
    local -x QT_QPA_PLATFORM=offscreen

    local command
    command=$(sed -n 's/^Exec=//p' "$autostart")
    [[ -n $command ]] || { fail "$autostart has no Exec line"; return; }
    $command >"$home/hid.log" 2>&1 &
    local hid=$!
    started_pids+=("$hid")
    if ! wait_for 'compgen -G "$XDG_RUNTIME_DIR/*Hid*.sock" >/dev/null' 10; then
        fail "the companion started by $autostart opened no socket"
        stop_started
        return
    fi
    local status=0
    timeout 10 $command >>"$home/hid.log" 2>&1 || status=$?
    ((status == 0)) || fail "a second companion exited with $status instead of leaving at once"
    kill -0 "$hid" 2>/dev/null || fail "the first companion ended when a second one started"

    ZQ4105_REPORT_FIRST_PAINT=1 "$tool" >"$home/tool.out" 2>"$home/tool.err" &
    local pid=$!
    started_pids+=("$pid")
    if wait_for 'grep -q first-paint "$home/tool.out"' 30; then
        # The tool used the running companion rather than starting one: the companion's lock is still the first's.
        grep -qx "$hid" "$XDG_RUNTIME_DIR"/*Hid*.lock || fail "the companion's lock changed hands"
        "$ctl" send quit || fail "$ctl send quit exited with $?"
        if wait_for '! kill -0 $pid 2>/dev/null' 10; then
            status=0
            wait "$pid" || status=$?
            ((status == 0)) || fail "$tool exited with $status"
        else
            fail "$tool did not end on send quit"
        fi
    else
        fail "$tool painted no first frame"
    fi
    if [[ -s $home/tool.err ]]; then
        fail "$tool warned (as it does when its program folder has no skin):"
        head -5 "$home/tool.err"
    fi
    stop_started
}

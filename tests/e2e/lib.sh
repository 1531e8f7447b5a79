# Shared fixture of the end-to-end tests: the real binaries in a program folder of their own, on
# a virtual X display with a window manager (openbox) and a tray host (trayer), inside a private
# D-Bus session. Everything started here is ended by its process id when the script exits.
#
# Use from a test script (ctest sets MORVANE_BIN, MORVANE_SOURCE and MORVANE_E2E_LIB):
#
#   #!/bin/bash
#   set -euo pipefail
#   source "${MORVANE_E2E_LIB:?}"
#   e2e_begin "$@"            # re-runs the script inside dbus-run-session, then sets everything up
#   e2e_start_morvane /V:Home # the program, from the program folder; its pid in MORVANE_PID
#   win=$(e2e_main_window "$MORVANE_PID")
#   ...
#   e2e_pass
#
# What e2e_begin provides:
#   E2E_WORK      a temporary folder, removed at exit (kept when E2E_KEEP=1)
#   E2E_PROGRAM   the program folder: morvane, morvane-dialup and the help documents copied in
#   DISPLAY, HOME, XDG_RUNTIME_DIR, XDG_CONFIG_HOME, XDG_DATA_HOME: private to this test, so tests
#                 can run in parallel (the single-instance lock lives in XDG_RUNTIME_DIR)
#   E2E_SCREEN_WIDTH, E2E_SCREEN_HEIGHT   the virtual screen (1024 x 768)
#
# e2e_begin_wayland does the same on Weston's headless compositor with Xwayland.
#
# Helpers: e2e_spawn, e2e_wait_for, e2e_fail, e2e_pass, e2e_log, e2e_main_window, e2e_geometry,
# e2e_tray_holds, e2e_tray_icon, e2e_viewable, e2e_popup_menu, e2e_screenshot, e2e_wait_exit. Each is described where it is defined.

E2E_SCREEN_WIDTH=1024
E2E_SCREEN_HEIGHT=768
E2E_PIDS=()

e2e_log() { echo "[e2e $(date +%T)] $*" >&2; }

# Ends the test with a failure, showing the logs of the servers and the program.
e2e_fail() {
    echo "FAIL: $*" >&2
    local f
    for f in "$E2E_WORK"/*.log; do
        [ -s "$f" ] || continue
        echo "--- $(basename "$f")" >&2
        tail -n 30 "$f" >&2
    done
    exit 1
}

e2e_pass() {
    echo "PASS: $(basename "$0")"
    exit 0
}

# e2e_spawn LOGNAME COMMAND [ARGS...]: starts a background process whose output goes to
# $E2E_WORK/LOGNAME.log and which is killed at exit. Its pid is in E2E_LAST_PID.
e2e_spawn() {
    local log=$1
    shift
    "$@" >"$E2E_WORK/$log.log" 2>&1 &
    E2E_LAST_PID=$!
    E2E_PIDS+=("$E2E_LAST_PID")
}

# e2e_wait_for SECONDS COMMAND [ARGS...]: polls until COMMAND succeeds; false after SECONDS.
e2e_wait_for() {
    local seconds=$1
    shift
    local end=$((SECONDS + seconds))
    while ((SECONDS < end)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    "$@" >/dev/null 2>&1
}

# e2e_wait_exit PID SECONDS: waits for a process this shell started to end and puts its exit code
# in E2E_EXIT_CODE. False when it still runs after SECONDS. Call it directly, not in $(...): a
# subshell cannot wait for this shell's children.
e2e_wait_exit() {
    local pid=$1 end=$((SECONDS + $2)) state
    E2E_EXIT_CODE=""
    while ((SECONDS < end)); do
        state=$(ps -o stat= -p "$pid" 2>/dev/null || true)
        if [ -z "$state" ] || [[ $state == Z* ]]; then
            E2E_EXIT_CODE=0
            wait "$pid" 2>/dev/null || E2E_EXIT_CODE=$?
            _e2e_forget "$pid"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

_e2e_cleanup() {
    local i
    # Last started first: the program before the tray host, the window manager and the display.
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        kill "${E2E_PIDS[i]}" 2>/dev/null || true
    done
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        wait "${E2E_PIDS[i]}" 2>/dev/null || true
    done
    if [ "${E2E_KEEP:-0}" = 1 ]; then
        echo "kept: $E2E_WORK" >&2
    else
        rm -rf "$E2E_WORK"
    fi
}

_e2e_has_wm() { grep -q "window id" <<<"$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)"; }
_e2e_has_tray() { xdotool search --classname '^panel$' >/dev/null 2>&1; }

# Starts Xvfb on a free display number and openbox on it; false (with both ended again) when
# that fails, for example when another test's server took the same number a moment earlier: Xvfb
# then ends at once, as its lock file exists.
_e2e_start_display() {
    local n xvfb wm
    n=$((100 + RANDOM % 900))
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((100 + RANDOM % 900)); done
    e2e_spawn xvfb Xvfb ":$n" -screen 0 "${E2E_SCREEN_WIDTH}x${E2E_SCREEN_HEIGHT}x24" -nolisten tcp
    xvfb=$E2E_LAST_PID
    export DISPLAY=":$n"
    _e2e_our_display() { kill -0 "$xvfb" 2>/dev/null && xdpyinfo >/dev/null 2>&1; }
    if e2e_wait_for 30 _e2e_our_display && sleep 0.2 && kill -0 "$xvfb" 2>/dev/null; then
        e2e_spawn openbox openbox --sm-disable
        wm=$E2E_LAST_PID
        e2e_wait_for 30 _e2e_has_wm && kill -0 "$wm" 2>/dev/null && return 0
        _e2e_end "$wm"
    fi
    _e2e_end "$xvfb"
    return 1
}

# Ends a process started with e2e_spawn now and forgets it, so its number is never killed again
# after the system has given it to another process.
_e2e_end() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
    _e2e_forget "$1"
}

_e2e_forget() {
    local p kept=()
    for p in "${E2E_PIDS[@]}"; do [ "$p" = "$1" ] || kept+=("$p"); done
    E2E_PIDS=("${kept[@]}")
}

# The private session and the program folder, without a display (e2e_begin adds Xvfb, openbox
# and trayer; a test of another display server starts its own).
_e2e_prepare() {
    : "${MORVANE_BIN:?MORVANE_BIN must name the folder of the built program}"
    E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/morvane-e2e.XXXXXX")
    trap _e2e_cleanup EXIT

    export HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
    export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
    mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

    E2E_PROGRAM="$E2E_WORK/program"
    mkdir -p "$E2E_PROGRAM"
    cp "$MORVANE_BIN/morvane" "$MORVANE_BIN/morvane-gui.so" "$E2E_PROGRAM/"
    [ -x "$MORVANE_BIN/morvane-dialup" ] && cp "$MORVANE_BIN/morvane-dialup" "$E2E_PROGRAM/"
    cp "$MORVANE_BIN"/*.htm "$E2E_PROGRAM/" 2>/dev/null || true
}

# e2e_begin "$@": call first. Re-runs the script inside dbus-run-session, makes the program
# folder and starts Xvfb, openbox and trayer.
e2e_begin() {
    if [ -z "${E2E_IN_SESSION:-}" ]; then
        export E2E_IN_SESSION=1
        exec dbus-run-session -- bash "$0" "$@"
    fi
    _e2e_prepare
    local attempt
    for attempt in 1 2 3 4 5; do
        _e2e_start_display && break
        ((attempt < 5)) || e2e_fail "no display with a window manager"
        e2e_log "display not usable, starting another one"
    done
    e2e_spawn trayer trayer --edge top --align right --widthtype request --height 24 \
        --SetDockType true --transparent false
    e2e_wait_for 30 _e2e_has_tray || e2e_fail "trayer did not start"
    e2e_log "display $DISPLAY ready, program folder $E2E_PROGRAM"
}

# e2e_begin_wayland "$@": e2e_begin for a Wayland session: Weston's headless compositor with
# Xwayland in place of Xvfb. WAYLAND_DISPLAY is set and E2E_XWAYLAND names Xwayland's X
# display; DISPLAY and QT_QPA_PLATFORM are unset, so each test says what the program is given.
e2e_begin_wayland() {
    if [ -z "${E2E_IN_SESSION:-}" ]; then
        export E2E_IN_SESSION=1
        exec dbus-run-session -- bash "$0" "$@"
    fi
    _e2e_prepare
    unset QT_QPA_PLATFORM DISPLAY
    # The socket lives in this test's own XDG_RUNTIME_DIR: no other test sees it.
    export WAYLAND_DISPLAY=wayland-e2e
    e2e_spawn weston weston --backend=headless-backend.so --xwayland --idle-time=0 \
        --socket="$WAYLAND_DISPLAY"
    _e2e_xwayland() { grep -q 'xserver listening on display :' "$E2E_WORK/weston.log"; }
    e2e_wait_for 30 _e2e_xwayland || e2e_fail "weston did not start Xwayland"
    E2E_XWAYLAND=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$E2E_WORK/weston.log" | head -1)
    e2e_log "weston on $WAYLAND_DISPLAY, Xwayland on $E2E_XWAYLAND, program folder $E2E_PROGRAM"
}

# e2e_start_morvane [ARGS...]: starts the program from the program folder; MORVANE_PID.
e2e_start_morvane() {
    e2e_spawn morvane "$E2E_PROGRAM/morvane" "$@"
    MORVANE_PID=$E2E_LAST_PID
}

# e2e_main_window PID [SECONDS]: waits for the program's visible main window (titled
# "Morvane Pro", 49 pixels high) and prints its id.
e2e_main_window() {
    local pid=$1 seconds=${2:-30} end w
    end=$((SECONDS + seconds))
    while ((SECONDS < end)); do
        for w in $(xdotool search --all --onlyvisible --pid "$pid" --name '^Morvane Pro$' 2>/dev/null); do
            if [ "$(e2e_geometry "$w" | cut -d' ' -f4)" = 49 ]; then
                echo "$w"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# e2e_geometry WINDOW: prints "x y width height", x and y on the screen.
e2e_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $4 }
        /Absolute upper-left Y:/ { y = $4 }
        /^ *Width:/ { w = $2 }
        /^ *Height:/ { h = $2 }
        END { print x, y, w, h }'
}

# e2e_tray_holds CLASS: true when trayer has embedded a window whose WM_CLASS instance is CLASS
# (the program's is "morvane").
e2e_tray_holds() { e2e_tray_icon "$1" 0 >/dev/null; }

# e2e_tray_icon CLASS [SECONDS]: prints the id of the icon window of class CLASS that trayer
# holds, waiting up to SECONDS (default 10) for it. Searches are retried: a window that goes away
# while xdotool looks makes a single search fail.
e2e_tray_icon() {
    local end=$((SECONDS + ${2:-10})) panel tree line
    while :; do
        for panel in $(xdotool search --classname '^panel$' 2>/dev/null || true); do
            tree=$(xwininfo -tree -id "$panel" 2>/dev/null) || continue
            line=$(grep -m1 "(\"$1\" " <<<"$tree" || true)
            [ -n "$line" ] || continue
            awk '{ print $1 }' <<<"$line"
            return 0
        done
        ((SECONDS < end)) || return 1
        sleep 0.1
    done
}

# e2e_open_menu WINDOW: opens the program's popup menu with a right click on its main window.
# A click that comes while the menu before is still closing can be swallowed by it; a user would
# click again, and so does the test.
e2e_open_menu() {
    local x y w h try
    read -r x y w h <<<"$(e2e_geometry "$1")"
    xdotool mousemove $((x + 100)) $((y + 42))
    for try in 1 2 3 4 5; do
        xdotool click 3
        e2e_wait_for 3 e2e_popup_menu "$MORVANE_PID" && return 0
    done
    e2e_popup_menu "$MORVANE_PID" >/dev/null || e2e_fail "the menu did not open"
}

# e2e_viewable WINDOW: true while the window is mapped and shown.
e2e_viewable() { grep -q "Map State: IsViewable" <<<"$(xwininfo -id "$1" 2>/dev/null)"; }

# e2e_popup_menu PID: prints the id of a popup menu the process shows; false when none is open.
# A Qt menu is a viewable override-redirect window straight under the root window.
e2e_popup_menu() {
    local w top
    top=$(xwininfo -root -children)
    for w in $(xdotool search --all --onlyvisible --pid "$1" 2>/dev/null); do
        grep -q "^ *$(printf '0x%x' "$w") " <<<"$top" || continue
        if grep -q "Override Redirect State: yes" <<<"$(xwininfo -id "$w")"; then
            echo "$w"
            return 0
        fi
    done
    return 1
}

# e2e_screenshot FILE: the whole screen as PNG.
e2e_screenshot() { import -window root "$1"; }

# A notification service on the test's own session bus (python3-dbusmock's template) that logs
# what it receives to $E2E_WORK/notify.log; the test is skipped where dbusmock is missing.
e2e_notification_service() {
    /usr/bin/python3 -c 'import dbusmock' 2>/dev/null || {
        e2e_log "python3-dbusmock missing"
        exit 77
    }
    e2e_spawn notifications /usr/bin/python3 -m dbusmock --session -t notification_daemon \
        -l "$E2E_WORK/notify.log"
    _e2e_has_notifications() {
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications | grep -q true
    }
    e2e_wait_for 20 _e2e_has_notifications || e2e_fail "the notification service did not start"
}

# The session's accessibility bus (at-spi2-core), switched on as a screen reader does it.
e2e_accessibility_bus() {
    e2e_spawn atspi /usr/libexec/at-spi-bus-launcher --launch-immediately
    _e2e_a11y_bus() { gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress; }
    e2e_wait_for 30 _e2e_a11y_bus || e2e_fail "the accessibility bus did not start"
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null
}

# e2e_open_spending: "S&pending..." from the main window's menu of $MORVANE_PID, until its window
# shows.
e2e_open_spending() {
    local win
    win=$(e2e_main_window "$MORVANE_PID") || e2e_fail "the main window went"
    e2e_open_menu "$win"
    xdotool key p
    _e2e_has_spending() {
        [ -n "$(xdotool search --all --onlyvisible --pid "$MORVANE_PID" --name '^Spending$')" ]
    }
    e2e_wait_for 20 _e2e_has_spending || e2e_fail "\"S&pending...\" opened no window"
}

# e2e_accessible_tree: the program's accessible objects with their extents, in $E2E_WORK/tree.txt.
e2e_accessible_tree() {
    /usr/bin/python3 "$MORVANE_SOURCE/tests/e2e/atspi_tree.py" "$MORVANE_PID" --extents \
        >"$E2E_WORK/tree.txt"
}

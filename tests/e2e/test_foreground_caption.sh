#!/bin/bash
# The figures in the caption of the focused program's window on a real X display: moved when
# the focus moves, written to a dialog's owner, never to this program's own windows, and the
# captions given back.
set -euo pipefail

helper="${MORVANE_BIN:?}/../tests/caption_helper"
work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/display.err" ] && cat "$work/display.err" >&2
    exit 1
}

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || fail "openbox did not start"

# Both caption properties of a window, as "net|wm"; a program may keep no _NET_WM_NAME (xterm).
title_of() {
    local net wm
    net=$(xprop -id "$1" -notype _NET_WM_NAME | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p')
    wm=$(xprop -id "$1" -notype WM_NAME | sed -n 's/^WM_NAME = "\(.*\)"$/\1/p')
    echo "$net|$wm"
}
expect_title() {
    local got
    for _ in $(seq 100); do
        got=$(title_of "$1")
        [ "$got" = "$2|$2" ] || [ "$got" = "|$2" ] && return 0
        sleep 0.1
    done
    fail "window $1: expected \"$2\", got \"$got\""
}
activate() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
    for _ in $(seq 100); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "window $1 did not become active"
}

xterm -T "Editor one" -e sleep 600 &
pids+=($!)
editor=$(xdotool search --sync --name "^Editor one$" | head -1)

"$helper" window "Mail main" "Mail dialog" >"$work/mail.out" &
mail_pid=$!
pids+=("$mail_pid")
for _ in $(seq 300); do grep -q "^dialog" "$work/mail.out" 2>/dev/null && break; sleep 0.1; done
mail=$(sed -n 's/^window //p' "$work/mail.out")
dialog=$(sed -n 's/^dialog //p' "$work/mail.out")
[ -n "$mail" ] && [ -n "$dialog" ] || fail "no mail windows: $(cat "$work/mail.out")"
xdotool search --sync --name "^Mail dialog$" >/dev/null

coproc display { "$helper" display 2>"$work/display.err"; }
pids+=("$display_PID")
ask() {
    local answer
    echo "$1" >&"${display[1]}"
    read -r -t 20 answer <&"${display[0]}" || fail "no answer to: $1"
    echo "$answer"
}

activate "$editor"
[ "$(ask "show 0.12 / 0:00:05")" = "caption $editor" ] || fail "editor not chosen"
expect_title "$editor" "0.12 / 0:00:05    Editor one"
ask "show 0.24 / 0:00:06" >/dev/null
expect_title "$editor" "0.24 / 0:00:06    Editor one"
# Once the window is known, new figures cost the write of WM_NAME alone (xterm keeps no
# _NET_WM_NAME): nothing is read from the server.
[ "$(ask requests)" = "requests 1" ] || fail "a tick in the same window: $(ask requests)"
[ "$(xdotool getwindowname "$editor")" = "0.24 / 0:00:06    Editor one" ] ||
    fail "window name: $(xdotool getwindowname "$editor")"
# Neither the write coming back nor the window manager's answer to it (a title of its own)
# wakes the program: they wait on the shell's own connection for the next tick.
sleep 0.5
[ "$(ask events)" = "events 0" ] || fail "events of the written window: $(ask events)"

# The focus moves to a dialog of another program: its main window carries the figures.
activate "$dialog"
got=$(ask "show 0.36 / 0:00:07")
[ "$got" = "caption $mail" ] || fail "dialog owner not chosen: $got (mail $mail, dialog $dialog)"
expect_title "$editor" "Editor one"
expect_title "$mail" "0.36 / 0:00:07    Mail main"
[[ "$(title_of "$mail")" == "0.36 / 0:00:07    Mail main|"* ]] || fail "_NET_WM_NAME not written"
expect_title "$dialog" "Mail dialog"
ask "show 0.37 / 0:00:07" >/dev/null
expect_title "$mail" "0.37 / 0:00:07    Mail main"
[ "$(ask requests)" = "requests 2" ] || fail "a tick in the mail window: $(ask requests)"

# This program's own window has the focus: nothing is written, the last caption is given back.
# (No pipeline around ask: its subshells lose the coprocess's descriptors.)
own=$(ask "own Morvane Pro")
own=${own#own }
xdotool search --sync --name "^Morvane Pro$" >/dev/null
activate "$own"
[ "$(ask "show 0.48 / 0:00:08")" = "caption 0" ] || fail "own window chosen"
expect_title "$mail" "Mail main"
expect_title "$own" "Morvane Pro"

# The session ends.
activate "$editor"
ask "show 0.60 / 0:00:09" >/dev/null
expect_title "$editor" "0.60 / 0:00:09    Editor one"
[ "$(ask restore)" = "restored" ] || fail "restore"
expect_title "$editor" "Editor one"

# The other program renames its window while it carries the figures: the new name is kept
# behind them and given back, and the window keeps being written without a read.
activate "$editor"
ask "show 0.61 / 0:00:10" >/dev/null
expect_title "$editor" "0.61 / 0:00:10    Editor one"
xprop -id "$editor" -f WM_NAME 8s -set WM_NAME "Editor two"
sleep 0.5 # the event reaches the display before the next tick
ask "show 0.62 / 0:00:10" >/dev/null
expect_title "$editor" "0.62 / 0:00:10    Editor two"
ask "show 0.63 / 0:00:10" >/dev/null
expect_title "$editor" "0.63 / 0:00:10    Editor two"
[ "$(ask requests)" = "requests 1" ] || fail "a tick after the rename: $(ask requests)"
[ "$(ask restore)" = "restored" ] || fail "restore after the rename"
expect_title "$editor" "Editor two"

# A window that has gone is left alone.
activate "$mail"
ask "show 0.72 / 0:00:10" >/dev/null
kill "$mail_pid"
wait "$mail_pid" 2>/dev/null || true
kept=()
for pid in "${pids[@]}"; do [ "$pid" = "$mail_pid" ] || kept+=("$pid"); done
pids=("${kept[@]}")
gone=""
for _ in $(seq 100); do
    xwininfo -id "$mail" >/dev/null 2>&1 || { gone=1; break; }
    sleep 0.1
done
[ -n "$gone" ] || fail "the mail window stayed after its program ended"
[ "$(ask restore)" = "restored" ] || fail "restore after the window went"
# Forgotten: the next window is taken up as if the gone one had never been.
activate "$editor"
[ "$(ask "show 0.84 / 0:00:11")" = "caption $editor" ] || fail "editor not chosen after the gone window"
expect_title "$editor" "0.84 / 0:00:11    Editor two"

echo quit >&"${display[1]}"
if grep -q "XCB error" "$work/display.err"; then fail "X errors: $(cat "$work/display.err")"; fi
echo "foreground caption ok"

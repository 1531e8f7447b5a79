#!/bin/bash
# The main window keeps its X window over the settings dialog, the tariff editor, a change of its
# layout and a minimise to the tray: the same id, and the same _NET_WM_STATE (no taskbar or pager
# entry, above the others). While a modal window is open it is not above the others.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
e2e_begin "$@"

e2e_start_morvane --dialup=sim
win=$(e2e_main_window "$MORVANE_PID") || e2e_fail "no main window"

# The window manager's state atoms of the window, sorted, one line.
state() {
    xprop -id "$win" _NET_WM_STATE 2>/dev/null | sed -n 's/^_NET_WM_STATE(ATOM) = //p' |
        tr -d ' ' | tr ',' '\n' | sort | tr '\n' ' '
}
wants() { [ "$(state)" = "$1" ]; }
above() { [[ $(state) == *_NET_WM_STATE_ABOVE* ]]; }
not_above() { ! above; }
start_state="_NET_WM_STATE_ABOVE _NET_WM_STATE_SKIP_PAGER _NET_WM_STATE_SKIP_TASKBAR "
e2e_wait_for 10 wants "$start_state" || e2e_fail "the window starts with the state: $(state)"

# The same window as at the start, shown, with the state of the start.
same_window() {
    local now
    now=$(e2e_main_window "$MORVANE_PID" 10) || e2e_fail "no main window after $1"
    [ "$now" = "$win" ] || e2e_fail "the main window is a new X window after $1: $win, now $now"
    e2e_wait_for 10 wants "$start_state" || e2e_fail "after $1 the main window's state is: $(state)"
}
window_named() { xdotool search --all --onlyvisible --pid "$MORVANE_PID" --name "^$1\$" | head -n1; }
has_window() { [ -n "$(window_named "$1")" ]; }
no_menu() { ! e2e_popup_menu "$MORVANE_PID"; }
# modal KEY TITLE: the menu item of KEY opens the window TITLE; Esc closes it again.
modal() {
    e2e_wait_for 10 no_menu || e2e_fail "a menu stayed open"
    e2e_open_menu "$win"
    xdotool key "$1"
    e2e_wait_for 30 has_window "$2" || e2e_fail "no window \"$2\""
    e2e_wait_for 10 not_above || e2e_fail "the main window stays above \"$2\": $(state)"
    local dlg title=$2
    dlg=$(window_named "$title")
    xdotool windowactivate --sync "$dlg" >/dev/null 2>&1 || true
    active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$dlg" ]; }
    e2e_wait_for 10 active || e2e_fail "\"$2\" did not get the focus"
    xdotool key Escape
    gone() { ! has_window "$title"; }
    e2e_wait_for 20 gone || e2e_fail "Esc did not close \"$2\""
}

modal e Settings
same_window "the settings dialog"
modal r "Tariff editor"
same_window "the tariff editor"
modal e Settings
same_window "the settings dialog a second time"

# A double click on the window switches it to the layout without the Start/Stop button and back.
width() { e2e_geometry "$win" | cut -d' ' -f3; }
read -r x y _ _ <<<"$(e2e_geometry "$win")"
xdotool mousemove $((x + 60)) $((y + 20)) click --repeat 2 --delay 80 1
narrow() { [ "$(width)" = 171 ]; }
e2e_wait_for 10 narrow || e2e_fail "a double click left the window $(width) wide"
same_window "the narrow layout"
read -r x y _ _ <<<"$(e2e_geometry "$win")"
xdotool mousemove $((x + 40)) $((y + 20)) click --repeat 2 --delay 80 1
wide() { [ "$(width)" = 200 ]; }
e2e_wait_for 10 wide || e2e_fail "a second double click left the window $(width) wide"
same_window "the wide layout"

# "Mi&nimize" hides it in the tray; a double click on the tray icon brings it back.
e2e_wait_for 10 no_menu || e2e_fail "a menu stayed open"
e2e_open_menu "$win"
xdotool key n
hidden() { ! e2e_viewable "$win"; }
e2e_wait_for 10 hidden || e2e_fail "\"Mi&nimize\" did not hide the window"
icon=$(e2e_tray_icon morvane) || e2e_fail "no tray icon"
read -r ix iy iw ih <<<"$(e2e_geometry "$icon")"
xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2))
xdotool click --repeat 2 --delay 80 1
e2e_wait_for 10 e2e_viewable "$win" || e2e_fail "the window did not come back from the tray"
same_window "a minimise to the tray"

kill -TERM "$MORVANE_PID"
e2e_wait_exit "$MORVANE_PID" 30 || e2e_fail "the program did not end on SIGTERM"
e2e_pass

#!/bin/bash
# The tariff editor and the overview of the real program: opened from the main window's menu, a
# tariff made with one row by keyboard through the row dialog, written when the editor closes,
# and drawn by the overview.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
e2e_begin "$@"

e2e_start_morvane --dialup=sim
win=$(e2e_main_window "$MORVANE_PID") || e2e_fail "no main window appeared"

# Right click on the main window, then the item's letter.
menu_item() {
    no_menu() { ! e2e_popup_menu "$MORVANE_PID"; }
    e2e_wait_for 10 no_menu || e2e_fail "a menu stayed open"
    win=$(e2e_main_window "$MORVANE_PID") || e2e_fail "the main window went"
    e2e_open_menu "$win"
    xdotool key "$1"
}
# window_named TITLE: the id of the program's visible window of that title.
window_named() { xdotool search --all --onlyvisible --pid "$MORVANE_PID" --name "^$1\$" | head -n1; }
has_window() { [ -n "$(window_named "$1")" ]; }
# keys KEY...: to the window that has the focus.
keys() {
    xdotool key --clearmodifiers --delay 60 "$@"
}

menu_item r
e2e_wait_for 30 has_window "Tariff editor" || e2e_fail "\"Tariff edito&r...\" opened no editor"
editor=$(window_named "Tariff editor")
xdotool windowactivate --sync "$editor" 2>/dev/null || true
focused() { [ "$(xdotool getactivewindow)" = "$1" ]; }
e2e_wait_for 10 focused "$editor" || e2e_fail "the editor has no focus"

# Add Tariff, the name, then Insert in the row list (four fields further on).
keys ctrl+n alt+n ctrl+a
xdotool type --delay 60 "Evening"
keys Tab Tab Tab Tab Insert
e2e_wait_for 20 has_window "Edit Tariff" || e2e_fail "Insert opened no row dialog"
row=$(window_named "Edit Tariff")
e2e_wait_for 10 focused "$row" || e2e_fail "the row dialog has no focus"
xdotool type --delay 60 "Night"
keys alt+v ctrl+a 1 8 alt+c ctrl+a 6 alt+p ctrl+a 9 0 alt+y ctrl+a 9 0 alt+e
# A button's mnemonic clicks it a moment later, as the button is seen going down and up.
sleep 0.5
keys Return
row_gone() { ! has_window "Edit Tariff"; }
e2e_wait_for 20 row_gone || e2e_fail "OK did not close the row dialog"
e2e_wait_for 10 focused "$editor" || e2e_fail "the editor did not get the focus back"
keys Escape
editor_gone() { ! has_window "Tariff editor"; }
e2e_wait_for 20 editor_gone || e2e_fail "Esc did not close the editor"

tariff="$E2E_PROGRAM/Evening.MVT"
[ -f "$tariff" ] || e2e_fail "no Evening.MVT: $(ls "$E2E_PROGRAM")"
rows=$(awk '/^\[/ { in_rows = ($0 ~ /^\[Tarife\]/) } in_rows && /=/' "$tariff" | tr -d '\r')
[ "$rows" = "0=Night;18;24;6;90;90;2" ] || e2e_fail "the tariff holds: $(cat -A "$tariff")"

menu_item t
e2e_wait_for 30 has_window "Tariff overview" || e2e_fail "\"&Tariff overview...\" opened nothing"
overview=$(window_named "Tariff overview")
e2e_wait_for 10 e2e_viewable "$overview" || e2e_fail "the overview is not shown"
sleep 0.5 # the first painting
e2e_screenshot "$E2E_WORK/overview.png"
read -r ox oy ow oh <<<"$(e2e_geometry "$overview")"
convert "$E2E_WORK/overview.png" -crop "${ow}x${oh}+${ox}+${oy}" +repage "$E2E_WORK/overview-window.png"
# The view remembered by default is "Seconds per unit": Night's bar is red, from 18:00 to 24:00
# at full height, a fifth of the 24 hours across the chart.
red=$(convert "$E2E_WORK/overview-window.png" -fx 'r>0.9 && g<0.1 && b<0.1 ? 1 : 0' \
    -format '%[fx:mean*w*h]' info:)
red=${red%.*}
((red > 15000)) || e2e_fail "the overview shows $red red pixels, not Night's bar"
[ -n "${E2E_SHOT_TO:-}" ] && cp "$E2E_WORK/overview-window.png" "$E2E_SHOT_TO"
keys Escape
overview_gone() { ! has_window "Tariff overview"; }
e2e_wait_for 20 overview_gone || e2e_fail "Esc did not close the overview"

# Logout while the editor holds a change: the program ends without a question and the change is
# written.
menu_item r
e2e_wait_for 30 has_window "Tariff editor" || e2e_fail "the editor did not open again"
editor=$(window_named "Tariff editor")
xdotool windowactivate --sync "$editor" 2>/dev/null || true
e2e_wait_for 10 focused "$editor" || e2e_fail "the editor has no focus"
keys alt+e
xdotool type --delay 60 "late calls"
sleep 0.5 # the typed keys reach the program before the signal does
kill -TERM "$MORVANE_PID"
e2e_wait_exit "$MORVANE_PID" 30 || e2e_fail "the program did not end on SIGTERM"
grep -q $'^Bemerkung=late calls\r$' "$tariff" || e2e_fail "the remark was lost: $(cat -A "$tariff")"
grep -q $'^0=Night;18;24;6;90;90;2\r$' "$tariff" || e2e_fail "the row was lost: $(cat -A "$tariff")"

e2e_pass

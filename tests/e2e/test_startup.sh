#!/bin/bash
# Start-up of the real program: the small window on top at its place, the tray icon, a second
# copy that ends at once, and "&Close" from the window's menu.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
e2e_begin "$@"

e2e_start_morvane
win=$(e2e_main_window "$MORVANE_PID") || e2e_fail "no main window appeared"

read -r x y w h <<<"$(e2e_geometry "$win")"
[ "$w x $h" = "200 x 49" ] || e2e_fail "window is $w x $h, expected 200 x 49"
[ "$x,$y" = "350,318" ] || e2e_fail "window is at $x,$y, expected 350,318"
grep -q _NET_WM_STATE_ABOVE <<<"$(xprop -id "$win" _NET_WM_STATE)" ||
    e2e_fail "window is not kept above others: $(xprop -id "$win" _NET_WM_STATE)"
grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$(xprop -id "$win" _NET_WM_STATE)" ||
    e2e_fail "window would get a taskbar button: $(xprop -id "$win" _NET_WM_STATE)"

e2e_wait_for 30 e2e_tray_holds morvane || e2e_fail "the tray host holds no icon of the program"

# A normal window over the same place, activated: ours stays above it.
e2e_spawn xmessage xmessage -geometry 400x200+300+280 "a normal window"
other=""
for _ in $(seq 300); do
    other=$(xdotool search --onlyvisible --class '^Xmessage$' 2>/dev/null || true)
    other=${other%%$'\n'*}
    [ -n "$other" ] && break
    sleep 0.1
done
[ -n "$other" ] || e2e_fail "the normal window did not appear"
xdotool windowactivate "$other" 2>/dev/null || true
above_other() {
    # _NET_CLIENT_LIST_STACKING lists the managed windows bottom to top.
    local list
    list=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    local pos_win=-1 pos_other=-1 i=0 id
    for id in $list; do
        [ $((id)) = $((win)) ] && pos_win=$i
        [ $((id)) = $((other)) ] && pos_other=$i
        i=$((i + 1))
    done
    ((pos_win > pos_other && pos_other >= 0))
}
e2e_wait_for 10 above_other || e2e_fail "a normal window covers the main window"

# A second copy ends at once with exit code 0 and shows nothing.
start=$SECONDS
"$E2E_PROGRAM/morvane" >"$E2E_WORK/second.log" 2>&1 &
second=$!
e2e_wait_exit "$second" 30 || { kill "$second"; e2e_fail "the second copy kept running"; }
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "the second copy ended with $E2E_EXIT_CODE"
e2e_log "second copy ended in $((SECONDS - start)) s"
kill -0 "$MORVANE_PID" || e2e_fail "the first copy ended too"

# "Mi&nimize" from the menu hides the window; a double click on the tray icon brings it back.
open_menu() {
    read -r x y w h <<<"$(e2e_geometry "$win")"
    e2e_popup_menu "$MORVANE_PID" >/dev/null && e2e_fail "a menu is open before the right click"
    xdotool mousemove $((x + 100)) $((y + 42))
    xdotool click 3
    e2e_wait_for 10 e2e_popup_menu "$MORVANE_PID" || e2e_fail "the menu did not open"
}
open_menu
xdotool key n
hidden() { ! e2e_viewable "$win"; }
e2e_wait_for 10 hidden || e2e_fail "\"Mi&nimize\" did not hide the window"
icon=$(e2e_tray_icon morvane) || { xwininfo -root -tree >&2; e2e_fail "no tray icon to double-click"; }
read -r ix iy iw ih <<<"$(e2e_geometry "$icon")"
xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2))
xdotool click --repeat 2 --delay 80 1
e2e_wait_for 10 e2e_viewable "$win" || e2e_fail "a double click on the tray icon did not restore the window"
read -r x y w h <<<"$(e2e_geometry "$win")"
[ "$x,$y" = "350,318" ] || e2e_fail "the restored window is at $x,$y"

# Dragged with the left button, in steps, the window follows the pointer.
xdotool mousemove 450 360 mousedown 1
for step in 1 2 3 4 5; do xdotool mousemove $((450 + 10 * step)) $((360 + 6 * step)); sleep 0.05; done
xdotool mouseup 1
dragged() { [ "$(e2e_geometry "$win" | cut -d' ' -f1,2)" = "400 348" ]; }
e2e_wait_for 10 dragged || e2e_fail "dragging moved the window to $(e2e_geometry "$win"), expected 400 348"

# Moved by the window manager, the window stays where it was put, tick after tick.
xdotool windowmove "$win" 120 140
at_new_place() { [ "$(e2e_geometry "$win" | cut -d' ' -f1,2)" = "120 140" ]; }
e2e_wait_for 10 at_new_place || e2e_fail "the window manager could not move the window"
sleep 2.5
at_new_place || e2e_fail "the window went back from where the window manager put it"

# "&Close" from the menu, all with the keyboard: Ctrl+Space opens it 25, 40 from the window's
# corner, C picks "&Close".
xdotool windowactivate "$win" 2>/dev/null || true
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$win" ]; }
e2e_wait_for 10 focused || e2e_fail "the main window did not get the focus"
xdotool key ctrl+space
menu=""
find_menu() { menu=$(e2e_popup_menu "$MORVANE_PID"); }
e2e_wait_for 10 find_menu || e2e_fail "Ctrl+Space did not open the menu"
find_menu
read -r mx my mw mh <<<"$(e2e_geometry "$menu")"
[ "$mx,$my" = "145,180" ] || e2e_fail "Ctrl+Space opened the menu at $mx,$my, expected 145,180"
xdotool key c
e2e_wait_exit "$MORVANE_PID" 20 || e2e_fail "the program did not end after \"&Close\""
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "the program ended with $E2E_EXIT_CODE"

# The name is free again.
rm -f "$E2E_PROGRAM/morvane.INI"
e2e_start_morvane
e2e_main_window "$MORVANE_PID" >/dev/null || e2e_fail "a copy started after the first did not run"

# Ended by the system (logout, shutdown): it still ends the ordinary way and saves its settings.
kill -TERM "$MORVANE_PID"
e2e_wait_exit "$MORVANE_PID" 20 || e2e_fail "the program did not end on SIGTERM"
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "the program ended with $E2E_EXIT_CODE on SIGTERM"
[ -s "$E2E_PROGRAM/morvane.INI" ] || e2e_fail "the settings were not saved on SIGTERM"

e2e_pass

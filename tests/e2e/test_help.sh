#!/bin/bash
# The Help menu opens each help document beside the program with the desktop's opener
# (xdg-open, played here by a script that writes down what it was given); on a German desktop
# the German ones, through the German menu.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
e2e_begin "$@"

mkdir -p "$E2E_WORK/bin"
cat >"$E2E_WORK/bin/xdg-open" <<SH
#!/bin/sh
echo "\$1" >>"$E2E_WORK/opened"
SH
chmod +x "$E2E_WORK/bin/xdg-open"
: >"$E2E_WORK/opened"
export PATH="$E2E_WORK/bin:$PATH"

e2e_start_morvane
win=$(e2e_main_window "$MORVANE_PID") || e2e_fail "no main window appeared"

# How many popup menus the program shows: the Help submenu opens beside the popup menu.
popup_menus() {
    local w top n=0
    top=$(xwininfo -root -children)
    for w in $(xdotool search --all --onlyvisible --pid "$MORVANE_PID" 2>/dev/null); do
        grep -q "^ *$(printf '0x%x' "$w") " <<<"$top" || continue
        grep -q "Override Redirect State: yes" <<<"$(xwininfo -id "$w" 2>/dev/null)" && n=$((n + 1))
    done
    echo "$n"
}
submenu_open() { [ "$(popup_menus)" -ge 2 ]; }

# Right click for the menu, H for "&Help", then the item's letter.
open_help() {
    local before
    before=$(wc -l <"$E2E_WORK/opened")
    no_menu() { ! e2e_popup_menu "$MORVANE_PID"; }
    e2e_wait_for 10 no_menu || e2e_fail "a menu stayed open"
    e2e_open_menu "$win"
    xdotool key h
    e2e_wait_for 10 submenu_open || e2e_fail "\"&Help\" did not open its menu"
    xdotool key "$1"
    opened_one_more() { [ "$(wc -l <"$E2E_WORK/opened")" -gt "$before" ]; }
    e2e_wait_for 20 opened_one_more || e2e_fail "\"$2\" opened nothing"
    local got
    got=$(tail -n1 "$E2E_WORK/opened")
    [ "$got" = "file://$E2E_PROGRAM/$2" ] || e2e_fail "\"$2\" opened $got"
    [ -s "$E2E_PROGRAM/$2" ] || e2e_fail "$2 is missing beside the program"
}
open_help h morvane.htm
open_help f faq.htm
open_help w whatsnew.htm

kill -TERM "$MORVANE_PID"
e2e_wait_exit "$MORVANE_PID" 10 || e2e_fail "the program did not end"
mkdir -p "$E2E_PROGRAM/de"
cp "$MORVANE_BIN"/de/*.htm "$E2E_PROGRAM/de/"
# The language alone: "&Hilfe", then "&Anleitung", "&Häufige Fragen", "&Neuigkeiten".
LANGUAGE=de e2e_start_morvane
win=$(e2e_main_window "$MORVANE_PID") || e2e_fail "no main window appeared in German"
open_help a de/morvane.htm
open_help h de/faq.htm
open_help n de/whatsnew.htm

e2e_pass

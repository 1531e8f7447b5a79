#!/bin/bash
# A screen reader's view: on the accessibility bus of the session (at-spi2-core), with
# accessibility switched on as a screen reader does it, the main window's figures are found by
# their names with what they show, and the tariff editor's fields by the labels that name them.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
e2e_begin "$@"

e2e_accessibility_bus

printf '[Tarife]\r\n0=Day rate;9;18;12;90;90;0\r\n' >"$E2E_PROGRAM/Evening.MVT"
e2e_start_morvane --dialup=sim
win=$(e2e_main_window "$MORVANE_PID") || e2e_fail "no main window"

tree() { /usr/bin/python3 "$MORVANE_SOURCE/tests/e2e/atspi_tree.py" "$MORVANE_PID" >"$E2E_WORK/tree.txt"; }
# has ROLE NAME: an object of that role and name is in the tree.
has() { tree && awk -F'\t' -v r="$1" -v n="$2" '$2 == r && ($3 == n || index($3, n " <- ") == 1) { f = 1 } END { exit !f }' "$E2E_WORK/tree.txt"; }
named() { tree && grep -qF "$1" "$E2E_WORK/tree.txt"; }

e2e_wait_for 30 has label "Fees: 0.00" || { cat "$E2E_WORK/tree.txt" >&2; e2e_fail "the fees are not read"; }
for figure in "Charged Units: 0" "Time Online: 0:00:00" "Remaining time for this cycle unit: 0:00" \
    "Morvane Pro"; do
    has label "$figure" || { cat "$E2E_WORK/tree.txt" >&2; e2e_fail "no label \"$figure\""; }
done
has "check box" "Start manually" || { cat "$E2E_WORK/tree.txt" >&2; e2e_fail "the start/stop button has no name"; }

# menu_item KEY: opens the main window's menu (right click) and picks an item by its key.
menu_item() {
    local x y w h
    # Found again: the window is made anew when it leaves and regains "on top".
    win=$(e2e_main_window "$MORVANE_PID") || e2e_fail "no main window"
    read -r x y w h <<<"$(e2e_geometry "$win")"
    xdotool mousemove $((x + 100)) $((y + 42))
    for _ in 1 2 3 4 5; do
        xdotool click 3
        e2e_wait_for 3 e2e_popup_menu "$MORVANE_PID" && break
    done
    e2e_popup_menu "$MORVANE_PID" >/dev/null || e2e_fail "the menu did not open"
    xdotool key "$1"
}
# fields NAME...: each is a field named so, by its own name or by the label that names it.
fields() {
    local field tab=$'\t'
    for field in "$@"; do
        grep -qE "${tab}${field}${tab}| <- ${field}\$" "$E2E_WORK/tree.txt" ||
            { cat "$E2E_WORK/tree.txt" >&2; e2e_fail "no field named \"$field\""; }
    done
}
closed() { tree && ! grep -qF "$1" "$E2E_WORK/tree.txt"; }

# The tariff editor ("Tariff edito&r..."): its fields by their labels.
menu_item r
e2e_wait_for 30 named "Tariff rows" || { cat "$E2E_WORK/tree.txt" >&2; e2e_fail "the tariff editor is not read"; }
fields "Provider/Tariff" "Name" "Remarks" "Free minutes per month" "Connection costs"
xdotool key Escape
e2e_wait_for 30 closed "Tariff rows" || e2e_fail "the tariff editor did not close"

# The log viewer ("&Log file..."): the records and the summary's fields.
menu_item l
e2e_wait_for 30 named "Log records" || { cat "$E2E_WORK/tree.txt" >&2; e2e_fail "the log viewer is not read"; }
fields "From" "To" "Duration" "Fees"
xdotool key Escape
e2e_wait_for 30 closed "Log records" || e2e_fail "the log viewer did not close"

# The settings dialog ("S&ettings..."): fields of its pages by their labels.
menu_item e
e2e_wait_for 30 named "Tariff for manual connections" ||
    { cat "$E2E_WORK/tree.txt" >&2; e2e_fail "the settings dialog is not read"; }
fields "Tariff for manual connections" "Path to Tessiva"
xdotool key Escape
e2e_pass

#!/bin/bash
# Dialing through the real program's popup menu on the simulated dial-up service, with the
# keyboard: Home (no stored password) asks for one, is timed and logged, its "when dialing"
# programs run during the session and the one flagged to close is gone after "Disconnect" while
# the other still runs, its "when dialing" program shows its window minimized and its "after
# login" program maximized; Busy fails with auto redial on, shows the "Error" window, counts
# down and dials again; and "/V:home" dials Home at start-up. The typed password is written
# nowhere.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
e2e_begin "$@"

dialup="$E2E_PROGRAM/morvane-dialup"
"$dialup" add Home --delay 1 >/dev/null
"$dialup" add Busy --delay 1 --fail 676 >/dev/null
printf '[Allgemein]\r\nFreiminuten=0\r\nEinmalig=0\r\n[Tarife]\r\n0=Normal;0;24;12;60;60;2\r\n' \
    >"$E2E_PROGRAM/ISP.MVT"
tools="$E2E_WORK/tools folder"
mkdir -p "$tools"
for name in close-me keep-me; do
    printf '#!/bin/sh\necho $$ >"%s/%s.pid"\nprintf "%%s\\n" "$@" >"%s/%s.args"\nexec sleep 600\n' \
        "$E2E_WORK" "$name" "$E2E_WORK" "$name" >"$tools/$name.sh"
    chmod +x "$tools/$name.sh"
done
password=Typed-Pw-4711
# Busy keeps the password "pw", scrambled as earlier versions stored it.
{
    printf '[Konfiguration]\r\nWahlWdh=1\r\nWahlWdhInt=2\r\n'
    printf '[Home]\r\n0=me\r\n1=\r\n2=ISP\r\n3=0\r\n4=(Default)\r\n'
    printf '5=%s\r\n6=0\r\n7=0\r\n8=1\r\n9=one "two words"\r\n' "$tools/close-me.sh"
    printf '10=%s\r\n11=0\r\n12=0\r\n13=0\r\n14=\r\n' "$tools/keep-me.sh"
    # After login, maximized, closed after the disconnect.
    printf '15=%s\r\n16=1\r\n17=2\r\n18=1\r\n19=-T "Max Term" -e sleep 600\r\n' "$(command -v xterm)"
    # When dialing, minimized, closed after the disconnect.
    printf '20=%s\r\n21=0\r\n22=1\r\n23=1\r\n24=-T "Min Term" -e sleep 600\r\n' "$(command -v xterm)"
    printf '[Busy]\r\n0=\r\n1=\xed\xea\r\n2=ISP\r\n3=0\r\n4=(Default)\r\n'
} >"$E2E_PROGRAM/morvane.INI"

start() {
    e2e_start_morvane --dialup=sim "$@"
    win=$(e2e_main_window "$MORVANE_PID") || e2e_fail "no main window"
}
no_menu() { ! e2e_popup_menu "$MORVANE_PID"; }
# menu KEY...: opens the popup menu with a right click on the window and types the keys.
menu() {
    e2e_wait_for 10 no_menu || e2e_fail "a menu stayed open"
    e2e_open_menu "$win"
    xdotool key --delay 150 "$@"
}
window_named() { xdotool search --all --onlyvisible --pid "$MORVANE_PID" --name "^$1\$" 2>/dev/null | head -1; }
has_window() { [ -n "$(window_named "$1")" ]; }
lacks_window() { [ -z "$(window_named "$1")" ]; }
type_password() {
    e2e_wait_for 20 has_window "Enter Password" || e2e_fail "no password prompt"
    local w
    w=$(window_named "Enter Password")
    xdotool windowactivate --sync "$w" >/dev/null 2>&1 || true
    xdotool type --delay 50 "$password"
    xdotool key Return
    e2e_wait_for 10 lacks_window "Enter Password" || e2e_fail "the password prompt stayed"
}
alive() { kill -0 "$1" 2>/dev/null && ! ps -o stat= -p "$1" | grep -q Z; }
gone() { ! alive "$1"; }
home_lines() { grep -c '"Home"$' <(tr -d '\r' <"$E2E_PROGRAM/morvane.mvl") || true; }
has_home_lines() { [ "$(home_lines)" -ge "$1" ]; }

start
# Connect (first item) > Home (its first entry).
menu Down Right Return
type_password
e2e_wait_for 20 test -e "$E2E_PROGRAM/morvane.err" || e2e_fail "Home was not timed"
"$dialup" status | grep -q "Home: connected" || e2e_fail "Home is not connected"
e2e_wait_for 10 test -s "$E2E_WORK/close-me.pid" || e2e_fail "the flagged program did not start"
e2e_wait_for 10 test -s "$E2E_WORK/keep-me.pid" || e2e_fail "the other program did not start"
close_pid=$(cat "$E2E_WORK/close-me.pid")
keep_pid=$(cat "$E2E_WORK/keep-me.pid")
E2E_PIDS+=("$keep_pid" "$close_pid")
[ "$(cat "$E2E_WORK/close-me.args")" = $'one\ntwo words' ] ||
    e2e_fail "parameters arrived as: $(cat "$E2E_WORK/close-me.args")"
max_term() { xdotool search --name '^Max Term$' 2>/dev/null | head -1; }
maximized() { xprop -id "$(max_term)" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
e2e_wait_for 20 maximized || e2e_fail "the after-login program's window is not maximized"
xterm_pid=$(xprop -id "$(max_term)" _NET_WM_PID | awk '{ print $3 }')
E2E_PIDS+=("$xterm_pid")
min_term() { xdotool search --name '^Min Term$' 2>/dev/null | head -1; }
iconic() { xprop -id "$(min_term)" WM_STATE 2>/dev/null | grep -q "window state: Iconic"; }
e2e_wait_for 20 iconic || e2e_fail "the when-dialing program's window is not minimized"
min_pid=$(xprop -id "$(min_term)" _NET_WM_PID | awk '{ print $3 }')
E2E_PIDS+=("$min_pid")
sleep 2
# Disconnect now stands first.
menu Down Return
e2e_wait_for 15 has_home_lines 1 || e2e_fail "no log line for Home"
e2e_wait_for 10 gone "$close_pid" || e2e_fail "the flagged program still runs"
alive "$keep_pid" || e2e_fail "the unflagged program was ended"
e2e_wait_for 10 gone "$xterm_pid" || e2e_fail "the flagged after-login program still runs"
e2e_wait_for 10 gone "$min_pid" || e2e_fail "the flagged minimized program still runs"
"$dialup" status | grep -q "Home:" && e2e_fail "Home is still connected"

e2e_log "redial"
# Busy (second entry) fails; the redial window counts 2 s down and dials again.
menu Down Right Down Return
e2e_wait_for 20 has_window Error || e2e_fail "no redial window"
e2e_wait_for 10 lacks_window Error || e2e_fail "the countdown did not end"
e2e_wait_for 20 has_window Error || e2e_fail "no second attempt"
xdotool windowactivate --sync "$(window_named Error)" >/dev/null 2>&1 || true
xdotool key Escape
e2e_wait_for 10 lacks_window Error || e2e_fail "Cancel did not close the redial window"
sleep 4
lacks_window Error || e2e_fail "dialed again after Cancel"

e2e_log "closing"
menu c
e2e_wait_exit "$MORVANE_PID" 20 || e2e_fail "the program did not close"
alive "$keep_pid" || e2e_fail "the program's exit ended a started program"

# At start-up, by a name in another case.
e2e_log "start-up dial"
# The dial runs as start-up ends, before the window shows: the prompt comes first.
e2e_start_morvane --dialup=sim /V:home
type_password
win=$(e2e_main_window "$MORVANE_PID") || e2e_fail "no main window"
e2e_wait_for 20 test -e "$E2E_PROGRAM/morvane.err" || e2e_fail "/V:home did not dial Home"
"$dialup" drop Home >/dev/null
e2e_wait_for 15 has_home_lines 2 || e2e_fail "no log line for the start-up dial"

if grep -rl -- "$password" "$E2E_WORK" 2>/dev/null; then e2e_fail "the typed password was written"; fi
e2e_pass

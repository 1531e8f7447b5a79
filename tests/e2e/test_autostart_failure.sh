#!/bin/bash
# An "After login" program that cannot start: its error box opens once the session has begun, so
# the session is timed from its start however long the box stays open, a SIGTERM meanwhile
# finishes the line with the time online, and a kill -9 meanwhile leaves a begun line and its
# tail file for the next start to complete.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
source "${MORVANE_SOURCE:?}/tests/e2e/crash_lib.sh"
e2e_begin "$@"
crash_setup
printf '5=/nonexistent/prog\r\n6=1\r\n7=0\r\n8=0\r\n9=\r\n' >>"$E2E_PROGRAM/morvane.INI"
"$dialup" connect Home >/dev/null

# box TITLE: the id of an open box of the program; the desktop may add the program's name to
# the title.
box() { xdotool search --all --onlyvisible --pid "$MORVANE_PID" --name "^$1( |\$)" 2>/dev/null | head -1; }
error_box() { [ -n "$(box Error)" ]; }
# start_with_box: starts the program; returns once the error box is open.
start_with_box() {
    crash_start_up 30 || e2e_fail "no main window"
    e2e_wait_for 20 error_box || e2e_fail "the program that cannot start was not reported"
}

# The box stays open for six seconds, then the user logs out.
start_with_box
e2e_wait_for 5 crash_session_open || e2e_fail "the session waits on the error box"
sleep 6
kill -TERM "$MORVANE_PID"
e2e_wait_exit "$MORVANE_PID" 5 || e2e_fail "SIGTERM did not end the program while the box was open"
line=$(sed -n 2p "$log" | tr -d '\r')
e2e_log "after SIGTERM: $line"
[[ $line =~ ^[1-7],[0-9]{2}-[A-Z]{3}-[0-9]{4},[0-9:]{8},[0-9:]{8},([0-9]+),\"ISP\",\"Second\",[0-9]+,\"[0-9.]+\",\"Home\"$ ]] ||
    e2e_fail "unexpected line: $line"
((BASH_REMATCH[1] >= 5)) || e2e_fail "the line lost the time the box was open: $line"

# kill -9 while the box is open: the session's line is begun and its tail file written, which
# the next start completes.
start_with_box
e2e_wait_for 5 crash_session_open || e2e_fail "the session waits on the error box"
kill -KILL "$MORVANE_PID"
e2e_wait_exit "$MORVANE_PID" 5 || e2e_fail "kill -9 did not end the program"
crash_session_open || e2e_fail "no line was begun: $(cat "$log")"
[ -s "$tail_file" ] || e2e_fail "no tail file for the next start to complete the line with"
[ "$(crash_lines_begun)" = 3 ] || e2e_fail "$(crash_lines_begun) lines begun, not 3: $(cat "$log")"
e2e_pass

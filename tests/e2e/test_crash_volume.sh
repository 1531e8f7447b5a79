#!/bin/bash
# kill -9 during a session with traffic: the next start completes the record and its volume in
# the companion file with what the last tail refresh counted.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
source "${MORVANE_SOURCE:?}/tests/e2e/crash_lib.sh"
e2e_begin "$@"
crash_setup
volumes="$E2E_PROGRAM/morvane.mvv"
volume_tail="$E2E_PROGRAM/morvane.mvr"
"$dialup" connect Home >/dev/null
crash_start_up 30 || e2e_fail "no main window"
e2e_wait_for 20 crash_session_open || e2e_fail "no session began"
"$dialup" traffic Home --rx 1048576 --tx 4096 >/dev/null
# The tail files are refreshed a minute after the session's start.
e2e_wait_for 90 grep -q ',1048576,4096' "$volume_tail" 2>/dev/null ||
    e2e_fail "the volume's tail file was not refreshed: $(cat "$volume_tail" 2>/dev/null)"
# Moved after the refresh: lost with the crash, as the minute's time is.
"$dialup" traffic Home --rx 999 >/dev/null
sleep 2
kill -KILL "$MORVANE_PID"
e2e_wait_exit "$MORVANE_PID" 10 || e2e_fail "kill -9 did not end the program"
"$dialup" drop Home >/dev/null
crash_start_up 30 || e2e_fail "no main window after the crash"
e2e_wait_for 10 test ! -e "$volume_tail" || e2e_fail "the volume's tail file was not used"
kill -TERM "$MORVANE_PID"
e2e_wait_exit "$MORVANE_PID" 5 || e2e_fail "SIGTERM did not end the program"
line=$(sed -n 2p "$log" | tr -d '\r')
volume=$(sed -n 2p "$volumes" | tr -d '\r')
e2e_log "recovered: $line / $volume"
[ "$(sed -n 1p "$volumes" | tr -d '\r')" = "Date,LogIn,LogOut,Received,Sent" ] ||
    e2e_fail "the companion has no header"
key=$(cut -d, -f2-4 <<<"$line")
[ "$volume" = "$key,1048576,4096" ] || e2e_fail "recovered volume $volume for the record $key"
[ "$(crash_lines_begun)" = 2 ] || e2e_fail "log has $(crash_lines_begun) lines"
e2e_pass

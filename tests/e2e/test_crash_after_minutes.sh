#!/bin/bash
# A crash loses at most a minute of a session: killed after three minutes online, the program's
# next start completes the line with at least two of them, and their fees.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
source "${MORVANE_SOURCE:?}/tests/e2e/crash_lib.sh"
e2e_begin "$@"
crash_setup
"$dialup" connect Home >/dev/null
crash_start_up 30 || e2e_fail "no main window"
e2e_wait_for 20 crash_session_open || e2e_fail "no session began"
sleep "${CRASH_AFTER_SECONDS:-185}"
kill -KILL "$MORVANE_PID"
e2e_wait_exit "$MORVANE_PID" 10 || e2e_fail "kill -9 did not end the program"
[ -e "$tail_file" ] || e2e_fail "no tail file after the crash"
e2e_log "tail file: $(tr -d '\r' <"$tail_file")"
"$dialup" drop Home >/dev/null
crash_start_up 30 || e2e_fail "no main window after the crash"
e2e_wait_for 10 test ! -e "$tail_file" || e2e_fail "the tail file was not used"
kill -TERM "$MORVANE_PID"
e2e_wait_exit "$MORVANE_PID" 5 || e2e_fail "SIGTERM did not end the program"
line=$(sed -n 2p "$log" | tr -d '\r')
e2e_log "recovered: $line"
[[ $line =~ ^[1-7],[0-9]{2}-[A-Z]{3}-[0-9]{4},[0-9:]{8},[0-9:]{8},([0-9]+),\"ISP\",\"Second\",[0-9]+,\"([0-9]+)\.([0-9]{2})\",\"Home\"$ ]] ||
    e2e_fail "unexpected recovered line: $line"
duration=${BASH_REMATCH[1]}
cents=$((10#${BASH_REMATCH[2]} * 100 + 10#${BASH_REMATCH[3]}))
((duration >= 120)) || e2e_fail "the recovered line keeps only $duration s"
((cents >= 120)) || e2e_fail "the recovered line keeps only $cents hundredths"
[ "$(crash_lines_begun)" = 2 ] || e2e_fail "log has $(crash_lines_begun) lines"
e2e_pass

#!/bin/bash
# The log survives the ends a meter meets. SIGTERM during a session (logout): one signal ends the
# program at once, without a question, and the line is finished with the session's real figures.
# kill -9 at random moments, over many sessions: every line of the log ends complete, there is one
# line per timed session, no tail file is left, and bytes written before are never changed.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
source "${MORVANE_SOURCE:?}/tests/e2e/crash_lib.sh"
e2e_begin "$@"
crash_setup
"$dialup" connect Home >/dev/null

# SIGTERM: the line carries the time online and its fees, 0.01 a second.
crash_start_up 30 || e2e_fail "no main window"
e2e_wait_for 20 crash_session_open || e2e_fail "no session began"
sleep 4
kill -TERM "$MORVANE_PID"
e2e_wait_exit "$MORVANE_PID" 3 || e2e_fail "one SIGTERM did not end the program within 3 s"
line=$(sed -n 2p "$log" | tr -d '\r')
e2e_log "after SIGTERM: $line"
[[ $line =~ ^[1-7],[0-9]{2}-[A-Z]{3}-[0-9]{4},[0-9:]{8},[0-9:]{8},([0-9]+),\"ISP\",\"Second\",[0-9]+,\"0\.([0-9]{2})\",\"Home\"$ ]] ||
    e2e_fail "unexpected line after SIGTERM: $line"
duration=${BASH_REMATCH[1]}
cents=$((10#${BASH_REMATCH[2]}))
((duration >= 3 && cents >= 3)) || e2e_fail "the line lost its figures: $line"
[ "$(crash_lines_begun)" = 2 ] || e2e_fail "log has $(crash_lines_begun) lines after SIGTERM"
[ ! -e "$tail_file" ] || e2e_fail "tail file left after SIGTERM"

# kill -9 at a random moment of each run; the connection stays up, so each run times a session
# unless it dies before its second tick. The moments span eight seconds, so that a loaded machine,
# whose second tick comes late, still has most runs reach a session.
cycles=${CRASH_CYCLES:-30}
timed=0
for ((cycle = 1; cycle <= cycles; cycle++)); do
    complete=$(stat -c %s "$log")
    head -c "$complete" "$log" >"$E2E_WORK/before"
    crash_session_open && e2e_fail "cycle $cycle began on a log with an open line"
    begun=$(crash_lines_begun)
    crash_start_up 30 || e2e_fail "cycle $cycle: no main window"
    sleep "$((RANDOM % 8)).$((RANDOM % 10))"
    kill -KILL "$MORVANE_PID"
    e2e_wait_exit "$MORVANE_PID" 10 || e2e_fail "cycle $cycle: kill -9 did not end the program"
    cmp -s -n "$complete" "$E2E_WORK/before" "$log" ||
        e2e_fail "cycle $cycle changed bytes written before"
    now=$(crash_lines_begun)
    ((now - begun <= 1)) || e2e_fail "cycle $cycle began $((now - begun)) lines"
    timed=$((timed + now - begun))
    # The next start completes the open line; here it starts at once to check that.
    if crash_session_open || [ -e "$tail_file" ]; then
        crash_start_up 30 || e2e_fail "cycle $cycle: no main window after the crash"
        kill -TERM "$MORVANE_PID"
        e2e_wait_exit "$MORVANE_PID" 5 || e2e_fail "cycle $cycle: SIGTERM did not end the program"
        # That run timed a session too, if it came so far, and finished it.
        timed=$((timed + $(crash_lines_begun) - now))
    fi
    crash_session_open && e2e_fail "cycle $cycle: an open line after a clean end"
    [ ! -e "$tail_file" ] || e2e_fail "cycle $cycle: tail file left after a clean end"
    cmp -s -n "$complete" "$E2E_WORK/before" "$log" ||
        e2e_fail "cycle $cycle: the recovery changed bytes written before"
done
e2e_log "$cycles runs killed, $timed sessions timed"
((timed >= cycles / 2)) || e2e_fail "only $timed sessions were timed in $cycles runs"
lines=$(($(crash_lines_begun) - 2))
((lines == timed)) || e2e_fail "$lines lines for $timed timed sessions"
# Every line after the header is a whole record.
bad=$(tail -n +2 "$log" | tr -d '\r' | grep -cvE '^[1-7],[0-9]{2}-[A-Z]{3}-[0-9]{4},[0-9:]{8},[0-9:]{8},[0-9]+,"ISP","Second",[0-9]+,"[0-9]+\.[0-9]{2}","Home"$' || true)
[ "$bad" = 0 ] || { cat "$log" >&2; e2e_fail "$bad lines are not whole records"; }
e2e_pass

#!/bin/bash
# SIGTERM (logout) while the budget reads a long log: a session starts on a tariff whose budget
# was set while the program ran, so the cycle's logs are read again, on their thread, as it
# begins. One signal during that read ends the program at once, and the session's line and its
# volume are finished as after any SIGTERM.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
e2e_begin "$@"

dialup="$E2E_PROGRAM/morvane-dialup"
"$dialup" add Home >/dev/null
tariff='[Allgemein]\r\nFreiminuten=0\r\nEinmalig=0\r\n[Tarife]\r\n0=Normal;0;24;1;1;1;2\r\n'
printf "$tariff" >"$E2E_PROGRAM/ISP.MVT"
printf '[Konfiguration]\r\nVer=900\r\nTitelleiste=0\r\n[Home]\r\n0=\r\n1=\r\n2=ISP\r\n3=0\r\n4=(Default)\r\n' \
    >"$E2E_PROGRAM/morvane.INI"
# 2,000,000 sessions of this year, each with its volume: a read of some seconds.
records=2000000
year=$(date +%Y)
awk -v n="$records" -v y="$year" -v logfile="$E2E_PROGRAM/morvane.mvl" -v vol="$E2E_PROGRAM/morvane.mvv" 'BEGIN {
    printf "DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection\r\n" >logfile
    printf "Date,LogIn,LogOut,Received,Sent\r\n" >vol
    for (i = 0; i < n; i++) {
        s = int(i / 28) % 86000
        t = sprintf("%02d:%02d:%02d,%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60,
                    (s + 60) / 3600, (s + 60) / 60 % 60, (s + 60) % 60)
        d = sprintf("%02d-JAN-%s", i % 28 + 1, y)
        printf "2,%s,%s,60,\"ISP\",\"Normal\",60,\"0.60\",\"Home\"\r\n", d, t >logfile
        printf "%s,%s,1048576,4096\r\n", d, t >vol
    }
}'
log=$E2E_PROGRAM/morvane.mvl
lines_before=$(wc -l <"$log")

e2e_start_morvane --dialup=sim
e2e_main_window "$MORVANE_PID" >/dev/null || e2e_fail "no main window"
threads() { ls "/proc/$MORVANE_PID/task" | wc -l; }
# No budget yet: the read after the window showed had nothing to count.
sleep 2
idle_threads=$(threads)
printf "${tariff}[Budget]\r\nZyklustag=1\r\nGeldlimit=1000000,00\r\nDatenlimit=100000000\r\n" \
    >"$E2E_PROGRAM/ISP.MVT"
"$dialup" connect Home >/dev/null
"$dialup" traffic Home --rate 100000 >/dev/null 2>&1 || true
session_open() { tail -c 64 "$log" | grep -qP ',[0-9:]{8},$'; }
e2e_wait_for 20 session_open || e2e_fail "no session began"
reading=$(threads)
e2e_log "threads: $idle_threads idle, $reading as the session began"
((reading > idle_threads)) || e2e_fail "the logs were not being read as the session began"
kill -TERM "$MORVANE_PID"
e2e_wait_exit "$MORVANE_PID" 3 || e2e_fail "one SIGTERM during the read did not end the program within 3 s"
[ "$(wc -l <"$log")" = $((lines_before + 1)) ] || e2e_fail "the log lost or gained lines"
line=$(tail -n 1 "$log" | tr -d '\r')
e2e_log "after SIGTERM: $line"
[[ $line =~ ^[1-7],[0-9]{2}-[A-Z]{3}-[0-9]{4},[0-9:]{8},[0-9:]{8},[0-9]+,\"ISP\",\"Normal\",[0-9]+,\"[0-9]+\.[0-9]{2}\",\"Home\"$ ]] ||
    e2e_fail "unexpected line after SIGTERM: $line"
[ ! -e "$E2E_PROGRAM/morvane.err" ] || e2e_fail "tail file left after SIGTERM"
e2e_pass

#!/bin/bash
# A tariff's data cap near what the cycle's volume file already holds, with the hang-up on: the
# simulated connection's traffic crosses 80, 90 and 100 % of the data cap. Each level reaches the
# notification service once, the session is hung up at the cap and logged with its volume, and
# the spending window reads the data used against the cap to a screen reader.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
e2e_begin "$@"

e2e_notification_service

e2e_accessibility_bus

dialup="$E2E_PROGRAM/morvane-dialup"
"$dialup" add Home >/dev/null
# A data cap of 10 MB and no money cap; 7 MB of it logged today, 6 received and 1 sent.
printf '[Allgemein]\r\nFreiminuten=0\r\nEinmalig=0\r\n[Tarife]\r\n0=Normal;0;24;1;60;60;2\r\n[Budget]\r\nZyklustag=1\r\nDatenlimit=10\r\nAuflegen=1\r\n' \
    >"$E2E_PROGRAM/ISP.MVT"
today=$(LC_ALL=C date +%d-%b-%Y | tr '[:lower:]' '[:upper:]')
printf 'DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection\r\n1,%s,00:00:01,00:10:00,599,"ISP","Normal",10,"0.10","Home"\r\n' \
    "$today" >"$E2E_PROGRAM/morvane.mvl"
printf 'Date,LogIn,LogOut,Received,Sent\r\n%s,00:00:01,00:10:00,6291456,1048576\r\n' "$today" \
    >"$E2E_PROGRAM/morvane.mvv"
printf '[Konfiguration]\r\nTitelleiste=0\r\n[Home]\r\n0=\r\n1=\r\n2=ISP\r\n3=0\r\n4=(Default)\r\n' \
    >"$E2E_PROGRAM/morvane.INI"

e2e_start_morvane --dialup=sim
e2e_main_window "$MORVANE_PID" >/dev/null || e2e_fail "no main window"
"$dialup" connect Home >/dev/null
connected() { "$dialup" status | grep -q "Home: connected"; }
e2e_wait_for 20 connected || e2e_fail "the simulated connection did not come up"
# 256 KB a second: a level every four seconds or so, each in a tick of its own.
"$dialup" traffic Home --rate 262144 >/dev/null

notices() { grep -c ' Notify ' "$E2E_WORK/notify.log" 2>/dev/null || true; }
three_notices() { [ "$(notices)" -ge 3 ]; }
e2e_wait_for 60 three_notices || e2e_fail "$(notices) notifications: $(cat "$E2E_WORK/notify.log")"
e2e_wait_for 20 grep -q '"Home"' <(sed -n 3p "$E2E_PROGRAM/morvane.mvl") ||
    e2e_fail "the session was not logged"
e2e_log "notifications: $(cat "$E2E_WORK/notify.log")"
for level in 80 90 100; do
    [ "$(grep -c "\"Budget: $level % of the data cap reached\"" "$E2E_WORK/notify.log")" = 1 ] ||
        e2e_fail "level $level of the data cap not notified once"
done
grep -q '"Budget: [0-9]* % reached"' "$E2E_WORK/notify.log" &&
    e2e_fail "a level of a money cap the tariff does not have"
grep -A1 '"Budget: 100 % of the data cap reached"' "$E2E_WORK/notify.log" |
    grep -q 'Hung up: the data cap' || e2e_fail "the last notification does not say why"
connected && e2e_fail "the connection is still up"
# The session's volume is in the volume file, at least the 3 MB that took it to the cap.
e2e_wait_for 10 grep -q '^[^,]*,[^,]*,[^,]*,[0-9]*,[0-9]*' <(sed -n 3p "$E2E_PROGRAM/morvane.mvv") ||
    e2e_fail "no volume logged: $(cat "$E2E_PROGRAM/morvane.mvv")"
volume=$(sed -n 3p "$E2E_PROGRAM/morvane.mvv" | tr -d '\r')
e2e_log "volume: $volume"
IFS=, read -r _ _ _ received sent <<<"$volume"
[ $((received + sent)) -ge 3145728 ] || e2e_fail "the logged volume is below the cap: $volume"
sleep 3
[ "$(notices)" = 3 ] || e2e_fail "more notifications after the hang-up: $(notices)"

# "S&pending..." from the main window's menu: the data used, read from the logs again.
e2e_open_spending
data_read() { e2e_accessible_tree && grep -qP '\tlabel\tData: 1[0-9]\.[0-9] MB of 10\.0 MB \(1[0-9][0-9] %\)\t' "$E2E_WORK/tree.txt"; }
e2e_wait_for 20 data_read || { cat "$E2E_WORK/tree.txt" >&2; e2e_fail "the data used is not read"; }
grep -qP '\tprogress bar\tData used of the data cap\t' "$E2E_WORK/tree.txt" ||
    e2e_fail "no bar of the data used"
e2e_pass

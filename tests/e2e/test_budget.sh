#!/bin/bash
# A tariff's money cap near what the cycle's log already holds, with the hang-up on: a session on
# the simulated service crosses 80, 90 and 100 %. Each level reaches the notification service on
# the test's own session bus once, with the program's name and icon; at 100 % the session is hung
# up and logged, and the notification says why. The spending window then shows the bar full and
# its figures to a screen reader.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
e2e_begin "$@"

e2e_notification_service

e2e_accessibility_bus

dialup="$E2E_PROGRAM/morvane-dialup"
"$dialup" add Home >/dev/null
# 20 hundredths a second, charged by the second; 7.00 of the cap of 10.00 logged today.
printf '[Allgemein]\r\nFreiminuten=0\r\nEinmalig=0\r\n[Tarife]\r\n0=Normal;0;24;20;1;1;2\r\n[Budget]\r\nZyklustag=1\r\nGeldlimit=10,00\r\nAuflegen=1\r\n' \
    >"$E2E_PROGRAM/ISP.MVT"
today=$(LC_ALL=C date +%d-%b-%Y | tr '[:lower:]' '[:upper:]')
printf 'DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection\r\n1,%s,00:00:01,00:10:00,599,"ISP","Normal",599,"7.00","Home"\r\n' \
    "$today" >"$E2E_PROGRAM/morvane.mvl"
printf '[Konfiguration]\r\nTitelleiste=0\r\n[Home]\r\n0=\r\n1=\r\n2=ISP\r\n3=0\r\n4=(Default)\r\n' \
    >"$E2E_PROGRAM/morvane.INI"

e2e_start_morvane --dialup=sim
e2e_main_window "$MORVANE_PID" >/dev/null || e2e_fail "no main window"
"$dialup" connect Home >/dev/null

notices() { grep -c ' Notify ' "$E2E_WORK/notify.log" 2>/dev/null || true; }
three_notices() { [ "$(notices)" -ge 3 ]; }
e2e_wait_for 60 three_notices || e2e_fail "$(notices) notifications: $(cat "$E2E_WORK/notify.log")"
e2e_wait_for 20 grep -q '"Home"' <(sed -n 3p "$E2E_PROGRAM/morvane.mvl") ||
    e2e_fail "the session was not logged"
e2e_log "notifications: $(cat "$E2E_WORK/notify.log")"
for level in 80 90 100; do
    [ "$(grep -c "\"Budget: $level % reached\"" "$E2E_WORK/notify.log")" = 1 ] ||
        e2e_fail "level $level not notified once"
done
grep ' Notify ' "$E2E_WORK/notify.log" | grep -qv "\"Morvane Pro\" 0 \"${MORVANE_APP_ID:?}\"" &&
    e2e_fail "a notification without the program's name and icon"
grep -A1 '"Budget: 100 % reached"' "$E2E_WORK/notify.log" | grep -q 'Hung up: the cap' ||
    e2e_fail "the last notification does not say why the session was hung up"
"$dialup" status | grep -q "Home: connected" && e2e_fail "the connection is still up"
line=$(sed -n 3p "$E2E_PROGRAM/morvane.mvl" | tr -d '\r')
e2e_log "log: $line"
[[ $line =~ ,\"ISP\",\"Normal\",[0-9]+,\"([0-9]+\.[0-9]{2})\",\"Home\"$ ]] ||
    e2e_fail "unexpected log line: $line"
fees=${BASH_REMATCH[1]}
# Hung up at the tick that reached 10.00: 3.00 or a tick's fees more.
awk -v f="$fees" 'BEGIN { exit !(f >= 3.00 && f <= 3.60) }' || e2e_fail "fees $fees"
sleep 3
[ "$(notices)" = 3 ] || e2e_fail "more notifications after the hang-up: $(notices)"

# "S&pending..." from the main window's menu.
e2e_open_spending
spent_read() { e2e_accessible_tree && grep -qP '\tlabel\tSpent: 10\.[0-9]{2} of 10\.00 \(10[0-9] %\)\t' "$E2E_WORK/tree.txt"; }
e2e_wait_for 20 spent_read || { cat "$E2E_WORK/tree.txt" >&2; e2e_fail "the spending is not read"; }
grep -qP '\tlabel\tAllowance: 0\.00 a day for [0-9]+ days\t' "$E2E_WORK/tree.txt" ||
    e2e_fail "no allowance read"
read -r bx by bw bh < <(awk -F'\t' '$2 == "progress bar" && $3 == "Spent of the cap" { print $5 }' "$E2E_WORK/tree.txt")
[ -n "${bh:-}" ] || e2e_fail "no bar of the spending"
sleep 1
e2e_screenshot "$E2E_WORK/spending.png"
# The bar's far end carries the bar's colour, not the groove's: it is full.
pixel=$(convert "$E2E_WORK/spending.png" -crop "1x1+$((bx + bw - 4))+$((by + bh / 2))" -depth 8 txt:- |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' | head -1)
read -r pr pg pb <<<"$pixel"
e2e_log "bar at $bx,$by ${bw}x$bh, its end $pixel"
[ "$pb" -gt $((pr + 60)) ] || e2e_fail "the bar's end is not filled: $pixel"
e2e_pass

#!/bin/bash
# On a session bus opened to every user (a bus configured wider than the usual one, which admits
# its own user only), another user may read the running program's figures but its method calls
# are refused; the same call from the program's own user is taken. Needs root to act as another
# user; skipped (77) otherwise.
set -euo pipefail
if [ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null; then
    echo "SKIP: acting as another user needs root and setpriv" >&2
    exit 77
fi
if [ -z "${E2E_IN_SESSION:-}" ]; then
    export E2E_IN_SESSION=1
    E2E_BUS_CONF=$(mktemp "${TMPDIR:-/tmp}/morvane-open-bus.XXXXXX")
    export E2E_BUS_CONF
    sed 's|<allow own="\*"/>|<allow own="*"/>\n    <allow user="*"/>|' \
        /usr/share/dbus-1/session.conf >"$E2E_BUS_CONF"
    exec dbus-run-session --config-file="$E2E_BUS_CONF" -- bash "$0" "$@"
fi
rm -f "${E2E_BUS_CONF:-}" # read by the bus at its start
source "${MORVANE_E2E_LIB:?}"
e2e_begin "$@"

name=${MORVANE_APP_ID:-org.example.MorvanePro}
path=/${name//.//}
# nobody, without this test's private folders.
as_nobody() {
    env -u XDG_RUNTIME_DIR HOME=/ setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
}
call() { "${@:2}" gdbus call --session --dest "$name" --object-path "$path" --method "$name.$1"; }

printf '[Allgemein]\r\nFreiminuten=0\r\nEinmalig=0\r\n[Tarife]\r\n0=Normal;0;24;12;60;60;2\r\n' \
    >"$E2E_PROGRAM/ISP.MVT"
printf '[Konfiguration]\r\nTarifManuell=ISP\r\n' >"$E2E_PROGRAM/morvane.INI"
e2e_start_morvane --dialup=sim
e2e_main_window "$MORVANE_PID" >/dev/null || e2e_fail "no main window"
on_bus() { gdbus introspect --session --dest "$name" --object-path "$path" >/dev/null; }
e2e_wait_for 20 on_bus || e2e_fail "the program is not on the session bus"

as_nobody gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetId >/dev/null || e2e_fail "the bus refuses other users"
figures=$(as_nobody gdbus call --session --dest "$name" --object-path "$path" \
    --method org.freedesktop.DBus.Properties.Get "$name" Online) ||
    e2e_fail "another user cannot read the figures"
[ "$figures" = "(<false>,)" ] || e2e_fail "Online read as $figures"

err=$(call StartManual as_nobody 2>&1) && e2e_fail "another user started a manual session"
grep -q "AccessDenied" <<<"$err" || e2e_fail "another user's call said: $err"
sleep 1.5
out=$(env -u DISPLAY "$E2E_PROGRAM/morvane" --status --json)
grep -q '"Online": false' <<<"$out" || e2e_fail "a session runs after the refused call: $out"

call StartManual env >/dev/null || e2e_fail "the program's own user was refused"
online() { env -u DISPLAY "$E2E_PROGRAM/morvane" --status --json | grep -q '"Online": true'; }
e2e_wait_for 10 online || e2e_fail "the manual session did not start"
call StopManual env >/dev/null || e2e_fail "StopManual was refused"
e2e_wait_for 10 grep -q '"ISP","No tariff file found\|"ISP","Normal"' "$E2E_PROGRAM/morvane.mvl" ||
    e2e_fail "no log line: $(cat "$E2E_PROGRAM/morvane.mvl")"
e2e_pass

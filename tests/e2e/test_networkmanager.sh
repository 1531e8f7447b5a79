#!/bin/bash
# The real program on NetworkManager (played by the dbusmock template of the platform tests, on a
# private system bus): another dialer activates a mobile broadband profile, the program times the
# session once it is activated, and when NetworkManager vanishes mid-session the session ends
# with its log line while the program keeps running.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
e2e_begin "$@"

ctl=(/usr/bin/python3 "$MORVANE_SOURCE/tests/platform/nm_mock_ctl.py")
printf '<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN" "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd"><busconfig><type>system</type><listen>unix:tmpdir=%s</listen><policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/><allow user="*"/></policy></busconfig>' \
    "$E2E_WORK" >"$E2E_WORK/system-bus.conf"
e2e_spawn system-bus dbus-daemon --config-file="$E2E_WORK/system-bus.conf" --nofork \
    --print-address=3 3>"$E2E_WORK/system-bus.address"
_address_known() { [ "$(wc -l <"$E2E_WORK/system-bus.address")" -ge 1 ]; }
e2e_wait_for 20 _address_known || e2e_fail "the system bus did not start"
export DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 "$E2E_WORK/system-bus.address")

e2e_spawn networkmanager /usr/bin/python3 -m dbusmock --template \
    "$MORVANE_SOURCE/tests/platform/nm_dialup_template.py"
nm_pid=$E2E_LAST_PID
"${ctl[@]}" wait || e2e_fail "the NetworkManager mock did not start"
profile=$("${ctl[@]}" add-profile Mobile gsm)
"${ctl[@]}" add-profile "Wired" 802-3-ethernet >/dev/null

printf '[Allgemein]\r\nFreiminuten=0\r\nEinmalig=0\r\n[Tarife]\r\n0=Normal;0;24;12;60;60;2\r\n' \
    >"$E2E_PROGRAM/ISP.MVT"
printf '[Mobile]\r\n0=\r\n1=\r\n2=ISP\r\n3=0\r\n4=(Default)\r\n' >"$E2E_PROGRAM/morvane.INI"

e2e_start_morvane --dialup=networkmanager
e2e_main_window "$MORVANE_PID" >/dev/null || e2e_fail "no main window"

active=$("${ctl[@]}" activate "$profile")
sleep 2 # a few ticks while it is still activating: no session yet
[ ! -e "$E2E_PROGRAM/morvane.err" ] || e2e_fail "a session started before the activation was up"
"${ctl[@]}" set-state "$active" 2 1
# A running session keeps the tail of its log line in the tail file.
e2e_wait_for 15 test -e "$E2E_PROGRAM/morvane.err" || e2e_fail "no session once activated"
sleep 2

_e2e_end "$nm_pid" # and forgotten: its number is not killed again at exit
e2e_wait_for 15 grep -q '"Mobile"' "$E2E_PROGRAM/morvane.mvl" ||
    e2e_fail "no log line after NetworkManager vanished"
e2e_wait_for 10 bash -c "! test -e '$E2E_PROGRAM/morvane.err'" || e2e_fail "tail file left behind"
line=$(grep '"Mobile"' "$E2E_PROGRAM/morvane.mvl" | tr -d '\r')
e2e_log "log: $line"
[[ $line =~ \"ISP\",\"Normal\",[0-9]+,\"[0-9.]+\",\"Mobile\"$ ]] || e2e_fail "unexpected log line: $line"
sleep 1
kill -0 "$MORVANE_PID" 2>/dev/null || e2e_fail "the program ended when NetworkManager vanished"
e2e_pass

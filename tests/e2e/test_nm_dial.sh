#!/bin/bash
# Dialing a NetworkManager profile whose password is not saved (the NetworkManager mock of the
# platform tests, on a private system bus) from the program's menu: the password typed at the
# prompt reaches NetworkManager through the program's secret agent for that activation, the
# session is timed, "Disconnect" deactivates it, and the password is written nowhere.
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
"${ctl[@]}" wait || e2e_fail "the NetworkManager mock did not start"
# password-flags 2: not saved, so NetworkManager asks the agents.
"${ctl[@]}" add-profile Mobile gsm 2 >/dev/null

printf '[Allgemein]\r\nFreiminuten=0\r\nEinmalig=0\r\n[Tarife]\r\n0=Normal;0;24;12;60;60;2\r\n' \
    >"$E2E_PROGRAM/ISP.MVT"
printf '[Mobile]\r\n0=\r\n1=\r\n2=ISP\r\n3=0\r\n4=(Default)\r\n' >"$E2E_PROGRAM/morvane.INI"

e2e_start_morvane --dialup=networkmanager
win=$(e2e_main_window "$MORVANE_PID") || e2e_fail "no main window"
password=Mock-Pw-0815

no_menu() { ! e2e_popup_menu "$MORVANE_PID"; }
menu() {
    e2e_wait_for 10 no_menu || e2e_fail "a menu stayed open"
    e2e_open_menu "$win"
    xdotool key --delay 150 "$@"
}
prompt() { xdotool search --all --onlyvisible --pid "$MORVANE_PID" --name '^Enter Password$' 2>/dev/null | head -1; }
has_prompt() { [ -n "$(prompt)" ]; }
answered() { "${ctl[@]}" secrets | grep -q "gsm.password=$password"; }
one_active() { [ "$("${ctl[@]}" active | wc -l)" -eq 1 ]; }
none_active() { [ "$("${ctl[@]}" active | wc -l)" -eq 0 ]; }

menu Down Right Return
e2e_wait_for 20 has_prompt || e2e_fail "no password prompt"
xdotool windowactivate --sync "$(prompt)" >/dev/null 2>&1 || true
xdotool type --delay 50 "$password"
xdotool key Return
e2e_wait_for 20 answered || e2e_fail "NetworkManager did not get the password: $("${ctl[@]}" secrets)"
e2e_wait_for 10 one_active || e2e_fail "no activation"
active=$("${ctl[@]}" active)
"${ctl[@]}" set-state "$active" 2 1
e2e_wait_for 15 test -e "$E2E_PROGRAM/morvane.err" || e2e_fail "no session once activated"
sleep 2
menu Down Return
e2e_wait_for 15 none_active || e2e_fail "Disconnect did not deactivate"
"${ctl[@]}" deactivations | grep -qx "$active" || e2e_fail "not deactivated by the program"
e2e_wait_for 15 grep -q '"Mobile"' "$E2E_PROGRAM/morvane.mvl" || e2e_fail "no log line"
if grep -rl -- "$password" "$E2E_WORK" 2>/dev/null; then e2e_fail "the typed password was written"; fi
e2e_pass

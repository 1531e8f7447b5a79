#!/bin/bash
# The real program on the real NetworkManager daemon, isolated in namespaces of its own (network,
# mounts, host name, processes) with a private system bus, so the machine's networking is never
# touched. A metered ethernet profile on a veth pair activates for real; a PPPoE profile fails at
# once (no PPP here), which is the dial-error path. Covered: a session made with nmcli is
# detected, timed and logged; dial and hang-up from the program's menu; the PPPoE failure shows
# the device's reason; NetworkManager stopped and started again mid-run takes the program's
# secret agent again and a dial still works; a session that sends 20 MB across the pair logs the
# volume the device counted, charged per megabyte.
set -euo pipefail

skip() {
    echo "SKIP: $*"
    exit 77
}

if [ -z "${E2E_IN_SESSION:-}" ] && [ -z "${MORVANE_IN_NETNS:-}" ]; then
    command -v NetworkManager >/dev/null || skip "NetworkManager is not installed"
    command -v nmcli >/dev/null || skip "nmcli is not installed"
    # As root the namespaces are made directly; otherwise (or where that is refused) inside a user
    # namespace of our own in which we are root.
    spaces=(--net --mount --uts --pid --fork --mount-proc)
    if [ "${MORVANE_NETNS_USERNS:-0}" = 1 ] || ! unshare "${spaces[@]}" true 2>/dev/null; then
        spaces=(--user --map-root-user "${spaces[@]}")
    fi
    why=$(unshare "${spaces[@]}" true 2>&1) || skip "unshare is not permitted here: $why"
    export MORVANE_IN_NETNS=1
    exec unshare "${spaces[@]}" bash "$0" "$@"
fi

if [ -z "${E2E_IN_SESSION:-}" ]; then
    # Inside the namespaces, once: NetworkManager's state, configuration and runtime files in
    # memory, and the new network namespace's own sysfs.
    mount --make-rprivate /
    mount -t tmpfs tmpfs /run
    mount -t tmpfs tmpfs /var/lib/NetworkManager
    mount -t tmpfs tmpfs /etc/NetworkManager
    mount -t sysfs -o ro sysfs /sys
    hostname morvane-test
fi

source "${MORVANE_E2E_LIB:?}"
e2e_begin "$@"

# The system bus of this test: Debian's configuration with its socket in the test's folder.
sed -e "s|<listen>.*</listen>|<listen>unix:path=$E2E_WORK/system_bus_socket</listen>|" \
    -e 's|<user>messagebus</user>||' -e 's|<pidfile>.*</pidfile>||' \
    -e 's|<includedir>system.d</includedir>|<includedir>/usr/share/dbus-1/system.d</includedir>|' \
    /usr/share/dbus-1/system.conf >"$E2E_WORK/system.conf"
e2e_spawn system-bus dbus-daemon --config-file="$E2E_WORK/system.conf" --nofork
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$E2E_WORK/system_bus_socket"
e2e_wait_for 20 test -S "$E2E_WORK/system_bus_socket" || e2e_fail "the system bus did not start"

cat >/etc/NetworkManager/NetworkManager.conf <<CONF
[main]
dns=none
rc-manager=unmanaged
plugins=keyfile
auth-polkit=false
no-auto-default=*
[keyfile]
unmanaged-devices=interface-name:veth1
[logging]
level=INFO
CONF
ip link set lo up
ip link add veth0 type veth peer name veth1
# The far end in a network namespace of its own, so traffic to it really crosses the pair.
ip netns add peer || e2e_fail "no network namespace for the far end"
ip link set veth1 netns peer
ip -n peer link set lo up
ip -n peer addr add 10.91.0.2/24 dev veth1
ip -n peer link set veth1 up

nm_running() { nmcli -t -f RUNNING general >/dev/null 2>&1; }
start_nm() {
    # --debug: the log goes to its stderr, read below; the level stays at INFO.
    e2e_spawn "nm$1" NetworkManager --no-daemon --debug --log-level=INFO
    nm_pid=$E2E_LAST_PID
    e2e_wait_for 30 nm_running || e2e_fail "NetworkManager did not start"
}
start_nm 1
nmcli connection add type ethernet ifname veth0 con-name Home connection.metered yes \
    connection.autoconnect no ipv4.method manual ipv4.addresses 10.91.0.1/24 \
    ipv6.method disabled >/dev/null
nmcli connection add type pppoe ifname veth0 con-name DSL pppoe.username someone \
    pppoe.password-flags 2 connection.autoconnect no >/dev/null

printf '[Allgemein]\r\nFreiminuten=0\r\nEinmalig=0\r\n[Tarife]\r\n0=Normal;0;24;12;60;60;2\r\n' \
    >"$E2E_PROGRAM/ISP.MVT"
# Home's tariff charges its data too: 0.10 a whole megabyte begun.
printf '[Allgemein]\r\nFreiminuten=0\r\nEinmalig=0\r\nPreisMB=10\r\nTaktKB=1024\r\n' \
    >"$E2E_PROGRAM/Data.MVT"
printf '[Tarife]\r\n0=Normal;0;24;12;60;60;2\r\n' >>"$E2E_PROGRAM/Data.MVT"
{
    printf '[Konfiguration]\r\nWahlWdh=0\r\nFehlerZeigen=1\r\n'
    # Home keeps the password "pw", scrambled as earlier versions stored it; DSL keeps none.
    printf '[Home]\r\n0=\r\n1=\xed\xea\r\n2=Data\r\n3=0\r\n4=(Default)\r\n'
    printf '[DSL]\r\n0=\r\n1=\r\n2=ISP\r\n3=0\r\n4=(Default)\r\n'
} >"$E2E_PROGRAM/morvane.INI"

e2e_start_morvane --dialup=networkmanager
win=$(e2e_main_window "$MORVANE_PID") || e2e_fail "no main window"
password=Daemon-Pw-2468

no_menu() { ! e2e_popup_menu "$MORVANE_PID"; }
menu() {
    e2e_wait_for 10 no_menu || e2e_fail "a menu stayed open"
    e2e_open_menu "$win"
    xdotool key --delay 150 "$@"
}
window_named() { xdotool search --all --onlyvisible --pid "$MORVANE_PID" --name "^$1\$" 2>/dev/null | head -1; }
has_window() { [ -n "$(window_named "$1")" ]; }
lacks_window() { [ -z "$(window_named "$1")" ]; }
home_state() { nmcli -g GENERAL.STATE connection show Home 2>/dev/null; }
home_up() { [ "$(home_state)" = activated ]; }
home_down() { [ -z "$(home_state)" ]; }
home_lines() { grep -c '"Home"$' <(tr -d '\r' <"$E2E_PROGRAM/morvane.mvl") || true; }
has_home_lines() { [ "$(home_lines)" -ge "$1" ]; }
timing() { test -e "$E2E_PROGRAM/morvane.err"; }
not_timing() { ! timing; }
# Dials DSL (the first entry), types the password and reads the error box's text by copying it.
dial_dsl_error() {
    menu Down Right Return
    e2e_wait_for 20 has_window "Enter Password" || e2e_fail "no password prompt for DSL"
    xdotool windowactivate --sync "$(window_named "Enter Password")" >/dev/null 2>&1 || true
    xdotool type --delay 50 "$password"
    xdotool key Return
    e2e_wait_for 30 has_window Error || e2e_fail "no error box for the failed PPPoE dial"
    local box
    box=$(window_named Error)
    xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
    # A triple click on the text selects it, which puts it in the primary selection.
    local bx by bw bh
    read -r bx by bw bh <<<"$(e2e_geometry "$box")"
    copied() { xclip -o -selection primary 2>/dev/null | grep -q PPP; }
    local try
    for try in 1 2 3; do
        xdotool mousemove $((bx + 120)) $((by + 17)) click --repeat 3 --delay 60 1
        e2e_wait_for 3 copied && break
    done
    copied || e2e_fail "the error box's text could not be selected: $(xclip -o -selection primary 2>&1)"
    error_text=$(xclip -o -selection primary)
    xdotool key Return
    e2e_wait_for 10 lacks_window Error || e2e_fail "the error box stayed"
}

# A session made by another dialer.
nmcli connection up Home >/dev/null || e2e_fail "nmcli could not activate Home"
e2e_wait_for 20 timing || e2e_fail "the nmcli session was not timed"
sleep 2
nmcli connection down Home >/dev/null
e2e_wait_for 20 has_home_lines 1 || e2e_fail "no log line for the nmcli session"
e2e_wait_for 10 not_timing || e2e_fail "tail file left behind"

# Dial and hang up from the menu: DSL, Home.
menu Down Right Down Return
e2e_wait_for 30 home_up || e2e_fail "the menu's dial did not activate Home: $(home_state)"
e2e_wait_for 20 timing || e2e_fail "the dialed session was not timed"
sleep 2
menu Down Return
e2e_wait_for 20 home_down || e2e_fail "Disconnect did not deactivate Home: $(home_state)"
e2e_wait_for 20 has_home_lines 2 || e2e_fail "no log line for the dialed session"

# The PPPoE failure, in the words of its device.
dial_dsl_error
e2e_log "PPPoE error: $error_text"
grep -Eq 'PPP .*\(NetworkManager device reason 1[234]\)' <<<"$error_text" ||
    e2e_fail "the error did not give the device's reason: $error_text"

# NetworkManager restarts: the program's agent registers with the new one, and dialing works.
_e2e_end "$nm_pid"
start_nm 2
registered() { grep -qF "/${MORVANE_APP_ID:?}/0]: agent registered" "$E2E_WORK/nm2.log"; }
e2e_wait_for 30 registered || e2e_fail "the secret agent did not register with the new NetworkManager"
entries_back() { nmcli -t -f NAME connection show | grep -qx DSL; }
e2e_wait_for 20 entries_back || e2e_fail "the profiles did not come back"
sleep 2
dial_dsl_error
grep -Eq 'PPP .*\(NetworkManager device reason 1[234]\)' <<<"$error_text" ||
    e2e_fail "after the restart the dial failed otherwise: $error_text"

# Data volume: a session on Home sends 20 MB to the far end. The logged volume is what the
# device's counters (those of `ip -s link`) counted, and the tariff charges it to the cent.
veth_bytes() { ip -s -j link show veth0 | /usr/bin/python3 -c \
    'import json,sys; s=json.load(sys.stdin)[0]["stats64"]; print(s["rx"]["bytes"], s["tx"]["bytes"])'; }
e2e_spawn sink ip netns exec peer /usr/bin/python3 -c '
import socket
s = socket.create_server(("10.91.0.2", 5001))
while True:
    c, _ = s.accept()
    n = 0
    while True:
        b = c.recv(1 << 16)
        if not b:
            break
        n += len(b)
    c.sendall(str(n).encode())
    c.close()'
lines_before=$(home_lines)
nmcli connection up Home >/dev/null || e2e_fail "nmcli could not activate Home for the transfer"
e2e_wait_for 20 timing || e2e_fail "the transfer's session was not timed"
sleep 3 # the counters are kept current for the session from now on
read -r rx0 tx0 <<<"$(veth_bytes)"
moved=$(/usr/bin/python3 -c '
import socket, time
for attempt in range(50):
    try:
        c = socket.create_connection(("10.91.0.2", 5001), timeout=5)
        break
    except OSError:
        time.sleep(0.2)
block = bytes(1 << 20)
for _ in range(20):
    c.sendall(block)
c.shutdown(socket.SHUT_WR)
print(c.recv(64).decode())') || e2e_fail "the transfer failed"
[ "$moved" = $((20 << 20)) ] || e2e_fail "the far end received $moved bytes"
sleep 4 # a refresh of the counters and a tick
read -r rx1 tx1 <<<"$(veth_bytes)"
nmcli connection down Home >/dev/null
e2e_wait_for 20 has_home_lines $((lines_before + 1)) || e2e_fail "no log line for the transfer"
e2e_wait_for 10 not_timing || e2e_fail "tail file left behind after the transfer"
line=$(tr -d '\r' <"$E2E_PROGRAM/morvane.mvl" | tail -1)
volume=$(tr -d '\r' <"$E2E_PROGRAM/morvane.mvv" | tail -1)
e2e_log "transfer: $line / $volume; ip -s link: rx $((rx1 - rx0)) tx $((tx1 - tx0))"
IFS=, read -r vdate vin vout vrx vtx <<<"$volume"
[ "$vdate,$vin,$vout" = "$(cut -d, -f2-4 <<<"$line")" ] ||
    e2e_fail "the volume's key does not match the record: $volume / $line"
counted=$((rx1 - rx0 + tx1 - tx0))
logged=$((vrx + vtx))
((vtx >= 20 << 20)) || e2e_fail "logged $vtx bytes sent for 20 MB"
((logged * 100 >= counted * 95 && logged * 100 <= counted * 105)) ||
    e2e_fail "logged $logged bytes where the device counted $counted"
[[ $line =~ ,([0-9]+),\"([0-9]+)\.([0-9]{2})\",\"Home\"$ ]] || e2e_fail "unexpected line: $line"
units=${BASH_REMATCH[1]}
cents=$((10#${BASH_REMATCH[2]} * 100 + 10#${BASH_REMATCH[3]}))
megabytes=$(((logged + (1 << 20) - 1) >> 20))
((cents == units * 12 + megabytes * 10)) ||
    e2e_fail "fees of $cents hundredths for $units units and $megabytes MB begun"

if grep -rl -- "$password" "$E2E_WORK" /var/lib/NetworkManager /etc/NetworkManager 2>/dev/null; then
    e2e_fail "the typed password was written"
fi
e2e_pass

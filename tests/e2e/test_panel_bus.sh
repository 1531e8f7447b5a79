#!/bin/bash
# The running program on the session bus: gdbus introspects its object; while a panel listens
# (it read the figures once), a monitor sees PropertiesChanged (at most once a second, only what
# changed) during a session on the simulated service; `morvane --status` reads the figures,
# Disconnect() ends the session as the menu does and the log has its line; a method the menu does
# not offer now is refused. With the panel gone, a manual session sends nothing. With no copy
# running, --status ends with 3.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
e2e_begin "$@"

name=${MORVANE_APP_ID:-org.example.MorvanePro}
path=/${name//.//}
bare() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$E2E_PROGRAM/morvane" "$@"; }
call() { gdbus call --session --dest "$name" --object-path "$path" --method "$name.$1" "${@:2}"; }

rc=0
bare --status >/dev/null 2>&1 || rc=$?
[ "$rc" = 3 ] || e2e_fail "--status without a running copy ended with $rc"

dialup="$E2E_PROGRAM/morvane-dialup"
"$dialup" add Home >/dev/null
printf '[Allgemein]\r\nFreiminuten=0\r\nEinmalig=0\r\n[Tarife]\r\n0=Normal;0;24;12;60;60;2\r\n' \
    >"$E2E_PROGRAM/ISP.MVT"
printf '[Konfiguration]\r\nTarifManuell=ISP\r\n[Home]\r\n0=\r\n1=\r\n2=ISP\r\n3=0\r\n4=(Default)\r\n' \
    >"$E2E_PROGRAM/morvane.INI"

e2e_start_morvane --dialup=sim
e2e_main_window "$MORVANE_PID" >/dev/null || e2e_fail "no main window"
introspected() { gdbus introspect --session --dest "$name" --object-path "$path" >"$E2E_WORK/introspect.txt"; }
e2e_wait_for 20 introspected || e2e_fail "the program is not on the session bus"
for p in "b Online" "s Connection" "s Tariff" "s Row" "d Fees" "s FeesText" "u Units" \
    "u SecondsOnline" "u SecondsLeftInUnit" "t BytesReceived" "t BytesSent" \
    "d CycleSpent" "d CycleCap"; do
    grep -q "readonly $p = " "$E2E_WORK/introspect.txt" ||
        e2e_fail "introspection lacks $p: $(cat "$E2E_WORK/introspect.txt")"
done
for m in "Connect(in  s name)" "Disconnect()" "StartManual()" "StopManual()"; do
    grep -qF "$m;" "$E2E_WORK/introspect.txt" || e2e_fail "introspection lacks $m"
done

out=$(bare --status --json) || e2e_fail "--status --json ended with $?"
e2e_log "idle status: $out"
python3 -c 'import json,sys; o=json.loads(sys.argv[1]); assert o["Online"] is False, o' "$out" ||
    e2e_fail "idle status: $out"

# Nothing to disconnect while idle: refused, with the reason.
err=$(call Disconnect 2>&1) && e2e_fail "Disconnect while idle was accepted"
grep -q "no connection to disconnect" <<<"$err" || e2e_fail "Disconnect while idle said: $err"

e2e_spawn monitor busctl --user monitor "$name"
monitor=$E2E_LAST_PID
e2e_spawn listener "${MORVANE_BUILD_DIR:?}/tests/bus_listener_helper" "$name"
listener=$E2E_LAST_PID
e2e_wait_for 10 grep -q '^ready 13$' "$E2E_WORK/listener.log" || e2e_fail "the panel could not read"
sleep 1
"$dialup" connect Home --after 1 >/dev/null
online() { bare --status --json | python3 -c 'import json,sys; sys.exit(0 if json.load(sys.stdin)["Online"] else 1)'; }
e2e_wait_for 20 online || e2e_fail "the session did not start: $(bare --status --json)"
ticking() { [ "$(grep -c 'Member=PropertiesChanged' "$E2E_WORK/monitor.log")" -ge 4 ]; }
e2e_wait_for 20 ticking || e2e_fail "the monitor saw no PropertiesChanged"
grep -q '"SecondsOnline"' "$E2E_WORK/monitor.log" || e2e_fail "SecondsOnline never changed"
status=$(bare --status) || e2e_fail "--status ended with $?"
e2e_log "status: $status"
[[ $status =~ ^0\.[0-9]{2}\ ·\ 0?0:00:[0-9]{2}$ ]] || e2e_fail "--status printed: $status"

call Disconnect >/dev/null || e2e_fail "Disconnect() was refused"
e2e_wait_for 15 grep -q '"Home"' "$E2E_PROGRAM/morvane.mvl" || e2e_fail "no log line after Disconnect()"
line=$(sed -n 2p "$E2E_PROGRAM/morvane.mvl" | tr -d '\r')
e2e_log "log: $line"
[[ $line =~ ,\"ISP\",\"Normal\",1,\"0.12\",\"Home\"$ ]] || e2e_fail "unexpected log line: $line"
offline() { ! online; }
e2e_wait_for 10 offline || e2e_fail "still online after Disconnect()"
"$dialup" status | grep -q "Home: connected" && e2e_fail "the connection still stands"
sleep 2
grep -c 'Member=PropertiesChanged' "$E2E_WORK/monitor.log" >&2

# At most one PropertiesChanged a second, each naming only figures that changed, as the panel
# got them.
python3 - "$E2E_WORK/listener.log" <<'PY' || e2e_fail "PropertiesChanged broke its rules (above)"
import sys
signals = []
for line in open(sys.argv[1]):
    if line.startswith("ready"):
        continue
    ms, *pairs = line.split()
    signals.append((int(ms), dict(p.split("=", 1) for p in pairs)))
assert len(signals) >= 4, signals
gaps = [b[0] - a[0] for a, b in zip(signals, signals[1:])]
assert min(gaps) >= 995, f"two signals {min(gaps)} ms apart"
seen = {}
for ms, changed in signals:
    for key, value in changed.items():
        assert seen.get(key) != value, f"{key} announced unchanged as {value!r} at {ms} ms"
        seen[key] = value
assert seen.get("Online") == "false", seen
print(f"{len(signals)} PropertiesChanged, the closest {min(gaps)} ms apart", file=sys.stderr)
PY

# No panel listens any more: a whole manual session sends nothing.
_e2e_end "$listener"
sleep 1
before=$(grep -c 'Member=PropertiesChanged' "$E2E_WORK/monitor.log" || true)
call StartManual >/dev/null || e2e_fail "StartManual() was refused"
sleep 4
call StopManual >/dev/null || e2e_fail "StopManual() was refused: the manual session did not run"
e2e_wait_for 10 bash -c "[ \$(grep -c '\"ISP\",\"Normal\"' '$E2E_PROGRAM/morvane.mvl') -ge 2 ]" ||
    e2e_fail "no log line of the manual session"
sleep 1
after=$(grep -c 'Member=PropertiesChanged' "$E2E_WORK/monitor.log" || true)
[ "$before" = "$after" ] || e2e_fail "$((after - before)) PropertiesChanged with no one listening"
_e2e_end "$monitor"
e2e_pass

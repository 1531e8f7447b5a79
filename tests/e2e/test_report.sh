#!/bin/bash
# `morvane --report` beside a running copy and without a display: on a generated log of three
# months, the JSON of December is valid JSON (python3 -m json.tool) and holds the totals the log
# viewer shows for December, a session started before midnight of the 31st included; the CSV and
# the table say the same; bad arguments end with 1, a log that cannot be read with 2.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
e2e_begin "$@"

helper="${MORVANE_BUILD_DIR:?}/tests/viewer_totals_helper"
[ -x "$helper" ] || e2e_fail "viewer_totals_helper is not built"
bare() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$E2E_PROGRAM/morvane" "$@"; }

python3 - "$E2E_PROGRAM/Gen.mvl" <<'PY'
import datetime, random, sys
random.seed(30)
months = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]
tariffs = ["ISP1", "City Net", 'Tele ""Nord""', "Smart, Co"]
connections = ["Home", "Office dial-in", ""]
lines = ["DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection"]
t = datetime.datetime(2026, 11, 1, 0, 30)
new_year = False
while t < datetime.datetime(2027, 1, 31):
    seconds = random.randrange(30, 7200)
    if t.date() >= datetime.date(2026, 12, 31) and not new_year:
        t = datetime.datetime(2026, 12, 31, 23, 50)  # over midnight into the new year
        seconds = 2400
        new_year = True
    end = t + datetime.timedelta(seconds=seconds)
    units = seconds // 60 + 1
    dow = (t.isoweekday() % 7) + 1
    lines.append(f'{dow},{t.day:02d}-{months[t.month - 1]}-{t.year},{t:%H:%M:%S},{end:%H:%M:%S},'
                 f'{seconds},"{random.choice(tariffs)}","Normal",{units},"{units * 12 // 100}.'
                 f'{units * 12 % 100:02d}","{random.choice(connections)}"')
    t = end + datetime.timedelta(minutes=random.randrange(10, 900))
open(sys.argv[1], "wb").write(("\r\n".join(lines) + "\r\n").encode("cp1252"))
PY
grep -q '^[1-7],31-DEC-2026,23:50:00,00:30:00,2400,' "$E2E_PROGRAM/Gen.mvl" ||
    e2e_fail "the generated log lacks its session over the new year"

# Beside a running copy: the report neither waits for it nor stops it.
e2e_start_morvane
e2e_main_window "$MORVANE_PID" >/dev/null || e2e_fail "no main window"
bare --report --month 2026-12 --json >"$E2E_WORK/report.json" || e2e_fail "--report --json ended with $?"
kill -0 "$MORVANE_PID" || e2e_fail "the running copy ended"
python3 -m json.tool "$E2E_WORK/report.json" >/dev/null || e2e_fail "not JSON: $(cat "$E2E_WORK/report.json")"

mapfile -t viewer < <("$helper" "$E2E_PROGRAM/Gen.mvl" 2026-12-01 2026-12-31)
e2e_log "viewer: ${viewer[*]}"
python3 - "$E2E_WORK/report.json" "${viewer[@]}" <<'PY' || e2e_fail "the report differs from the viewer"
import json, sys
r = json.load(open(sys.argv[1]))
entries, duration, units, fees = sys.argv[2:6]
t = r["total"]
s = t["seconds"]
shown = f"{s // 3600}:{s % 3600 // 60:02d}:{s % 60:02d}"
assert (r["from"], r["to"]) == ("2026-12-01", "2026-12-31"), r
assert r["logs"] == ["Gen", "morvane"], r["logs"]
assert str(t["sessions"]) == entries, (t, entries)
assert shown == duration, (shown, duration)
assert str(t["units"]) == units, (t, units)
assert f'{t["fees"]:.2f}' == fees and isinstance(t["fees"], float), (t, fees)
for key in ("tariffs", "connections"):
    groups = r[key]
    assert sum(g["sessions"] for g in groups) == t["sessions"], key
    assert round(sum(g["fees"] for g in groups), 2) == t["fees"], key
assert any(g["name"] == 'Tele "Nord"' for g in r["tariffs"]), r["tariffs"]
assert any(g["name"] == "" for g in r["connections"]), r["connections"]
print("december:", t, file=sys.stderr)
PY

csv_total=$(bare --report --month 2026-12 --csv --log Gen | sed -n 2p | tr -d '\r')
json_total=$(python3 -c 'import json,sys; t=json.load(open(sys.argv[1]))["total"]; print("total,,%d,%d,%d,%.2f" % (t["sessions"], t["seconds"], t["units"], t["fees"]))' "$E2E_WORK/report.json")
[ "$csv_total" = "$json_total" ] || e2e_fail "CSV total $csv_total, JSON total $json_total"
table=$(bare --report --month 2026-12) || e2e_fail "--report ended with $?"
grep -q '^Total ' <<<"$table" && grep -q '^Per tariff' <<<"$table" || e2e_fail "table: $table"

rc=0
bare --report --month 13-2026 2>"$E2E_WORK/err" >/dev/null || rc=$?
[ "$rc" = 1 ] && grep -q -- '--month' "$E2E_WORK/err" || e2e_fail "bad month: $rc $(cat "$E2E_WORK/err")"
rc=0
bare --report --cycle 2>"$E2E_WORK/err" >/dev/null || rc=$?
[ "$rc" = 1 ] && grep -q 'cycle yet' "$E2E_WORK/err" || e2e_fail "--cycle: $rc $(cat "$E2E_WORK/err")"
rc=0
bare --report --log Missing 2>"$E2E_WORK/err" >/dev/null || rc=$?
[ "$rc" = 2 ] && grep -q 'Missing.mvl' "$E2E_WORK/err" || e2e_fail "missing log: $rc $(cat "$E2E_WORK/err")"
kill -0 "$MORVANE_PID" || e2e_fail "the running copy ended"
e2e_pass

#!/bin/bash
# `morvane --report` beside a running copy and without a display: on a generated log of three
# months, the JSON of December is valid JSON (python3 -m json.tool) and holds the totals the log
# viewer shows for December, a session started before midnight of the 31st included; the CSV and
# the table say the same; --cycle counts a budgeted tariff's cycle beside the month of the others;
# the report loads no GUI library; bad arguments end with 1, a log that cannot be read with 2.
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

csv_total=$(bare --report --month 2026-12 --csv --log Gen | sed -n 2p | tr -d '\r' | cut -d, -f1-6)
json_total=$(python3 -c 'import json,sys; t=json.load(open(sys.argv[1]))["total"]; print("total,,%d,%d,%d,%.2f" % (t["sessions"], t["seconds"], t["units"], t["fees"]))' "$E2E_WORK/report.json")
[ "$csv_total" = "$json_total" ] || e2e_fail "CSV total $csv_total, JSON total $json_total"
table=$(bare --report --month 2026-12) || e2e_fail "--report ended with $?"
grep -q '^Total ' <<<"$table" && grep -q '^Per tariff' <<<"$table" || e2e_fail "table: $table"

# The report runs without loading the GUI libraries, which the windows' module brings.
LD_DEBUG=files bare --report --log Gen --json >/dev/null 2>"$E2E_WORK/loaded.log" ||
    e2e_fail "--report under LD_DEBUG ended with $?"
grep -q 'libQt6Core' "$E2E_WORK/loaded.log" || e2e_fail "LD_DEBUG=files shows no libraries"
! grep -qE 'libQt6(Gui|Widgets|Charts)|morvane-gui' "$E2E_WORK/loaded.log" ||
    e2e_fail "the report loads the GUI: $(grep -oE 'file=[^ ]*(Qt6(Gui|Widgets|Charts)|morvane-gui)[^ ]*' "$E2E_WORK/loaded.log" | sort -u)"

# A copy of the executable alone reports; without the module beside it the windows cannot start,
# and it says so.
alone="$E2E_WORK/alone"
mkdir -p "$alone"
cp "$E2E_PROGRAM/morvane" "$E2E_PROGRAM/Gen.mvl" "$alone/"
env -u DISPLAY -u WAYLAND_DISPLAY "$alone/morvane" --report --month 2026-12 --json >"$alone/report.json" ||
    e2e_fail "the executable alone does not report"
python3 - "$alone/report.json" "$E2E_WORK/report.json" <<'PY' || e2e_fail "the copy alone reports otherwise"
import json, sys
alone, beside = (json.load(open(p)) for p in sys.argv[1:3])
assert alone["logs"] == ["Gen"], alone["logs"]
assert alone["total"] == beside["total"], (alone["total"], beside["total"])
PY
rc=0
env -u DISPLAY -u WAYLAND_DISPLAY "$alone/morvane" --version >/dev/null 2>"$E2E_WORK/err" || rc=$?
[ "$rc" = 1 ] && grep -q "cannot load the program's windows from .*morvane-gui.so" "$E2E_WORK/err" ||
    e2e_fail "without its module: $rc $(cat "$E2E_WORK/err")"

rc=0
bare --report --month 13-2026 2>"$E2E_WORK/err" >/dev/null || rc=$?
[ "$rc" = 1 ] && grep -q -- '--month' "$E2E_WORK/err" || e2e_fail "bad month: $rc $(cat "$E2E_WORK/err")"
# --cycle: ISP1's budget starts its cycle on the 15th, City Net has none and counts this month;
# the figures are those of the log's records by the day each began, as a script adds them.
printf '[Tarife]\r\n0=Day;0;24;9;60;60;2\r\n[Budget]\r\nZyklustag=15\r\nGeldlimit=30\r\n' \
    >"$E2E_PROGRAM/ISP1.MVT"
printf '[Tarife]\r\n0=Day;0;24;9;60;60;2\r\n' >"$E2E_PROGRAM/City Net.MVT"
bare --report --cycle --log Gen --json >"$E2E_WORK/cycle.json" || e2e_fail "--report --cycle ended with $?"
python3 - "$E2E_WORK/cycle.json" "$E2E_PROGRAM/Gen.mvl" <<'PY' || e2e_fail "the cycle's figures differ"
import csv, datetime, json, sys
r = json.load(open(sys.argv[1]))
today = datetime.date.today()
first = today.replace(day=15) if today.day >= 15 else (today.replace(day=1) - datetime.timedelta(days=1)).replace(day=15)
following = (first.replace(day=1) + datetime.timedelta(days=32)).replace(day=15)
month = (today.replace(day=1), (today.replace(day=1) + datetime.timedelta(days=32)).replace(day=1) - datetime.timedelta(days=1))
periods = {"ISP1": (first, following - datetime.timedelta(days=1), True), "City Net": month + (False,)}
rows = list(csv.reader(open(sys.argv[2], encoding="cp1252", newline="")))[1:]
assert r["cycles"] is True, r
for name, (start, end, cycle) in periods.items():
    t = next(g for g in r["tariffs"] if g["name"] == name)
    assert (t["from"], t["to"], t["cycle"]) == (start.isoformat(), end.isoformat(), cycle), (name, t)
    mine = [row for row in rows if row[5] == name and
            start <= datetime.datetime.strptime(row[1].title(), "%d-%b-%Y").date() <= end]
    assert t["sessions"] == len(mine), (name, t, len(mine))
    assert t["seconds"] == sum(int(row[4]) for row in mine), (name, t)
    assert f'{t["fees"]:.2f}' == f'{sum(round(float(row[8]) * 100) for row in mine) / 100:.2f}', (name, t)
    print(name, t, file=sys.stderr)
PY
bare --report --cycle --log Gen | grep -q '^  ISP1 .*  cycle ' || e2e_fail "the table does not say ISP1's cycle"
rc=0
bare --report --cycle --month 2026-12 2>"$E2E_WORK/err" >/dev/null || rc=$?
[ "$rc" = 1 ] && grep -q -- '--cycle cannot be given with' "$E2E_WORK/err" ||
    e2e_fail "--cycle --month: $rc $(cat "$E2E_WORK/err")"
rc=0
bare --report --log Missing 2>"$E2E_WORK/err" >/dev/null || rc=$?
[ "$rc" = 2 ] && grep -q 'Missing.mvl' "$E2E_WORK/err" || e2e_fail "missing log: $rc $(cat "$E2E_WORK/err")"
kill -0 "$MORVANE_PID" || e2e_fail "the running copy ended"
e2e_pass

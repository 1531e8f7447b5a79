#!/bin/bash
# The log viewer on a log of 100,000 sessions: opened from the main window's menu, every row
# marked from the keyboard, copied to the clipboard and read back, closed.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
e2e_begin "$@"

records=100000
python3 - "$E2E_PROGRAM/morvane.mvl" "$records" <<'PY'
import datetime, sys
months = "JAN FEB MAR APR MAY JUN JUL AUG SEP OCT NOV DEC".split()
start = datetime.datetime(2016, 1, 1, 8, 0)
with open(sys.argv[1], "wb") as f:
    f.write(b"DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection\r\n")
    for i in range(int(sys.argv[2])):
        t = start + datetime.timedelta(minutes=50 * i)
        e = t + datetime.timedelta(seconds=600 + i % 3000)
        dow = (t.isoweekday() % 7) + 1
        line = '%d,%02d-%s-%04d,%s,%s,%d,"ISP1","Normal",%d,"%d.%02d","Home"\r\n' % (
            dow, t.day, months[t.month - 1], t.year, t.strftime("%H:%M:%S"),
            e.strftime("%H:%M:%S"), 600 + i % 3000, 5 + i % 30, (5 + i % 30) // 10, (5 + i % 30) * 12 % 100)
        f.write(line.encode())
PY

e2e_start_morvane
win=$(e2e_main_window "$MORVANE_PID") || e2e_fail "no main window appeared"

# Qt adds the program's name to the caption: "Logfile — Morvane Pro".
viewer_window() { xdotool search --all --onlyvisible --pid "$MORVANE_PID" --name '^Logfile' | head -1; }

# Right click for the menu, then L for "&Log file...".
e2e_open_menu "$win"
xdotool key l
e2e_wait_for 30 viewer_window || e2e_fail "the log viewer did not open"
# The list has the focus once the log is loaded: mark every row, copy.
sleep 2
viewer=$(viewer_window)
e2e_log "viewer window $viewer"
xdotool windowactivate --sync "$viewer" 2>/dev/null || true
xdotool key ctrl+a
sleep 0.5
xdotool key ctrl+c
clip="$E2E_WORK/clipboard.txt"
copied() {
    xclip -o -selection clipboard >"$clip" 2>/dev/null || return 1
    [ "$(wc -l <"$clip")" -eq $((records + 1)) ]
}
if ! e2e_wait_for 60 copied; then
    e2e_fail "the clipboard holds $(wc -l <"$clip" 2>/dev/null || echo no) lines, not $((records + 1))"
fi
head -1 "$clip" | cat -A | grep -q '^WD^IDate^ILogIn^ILogOut^IDuration^IProvider^ITariff^IUnits^IFees^IConnection^M\$$' ||
    e2e_fail "header line: $(head -1 "$clip" | cat -A)"
# The date in the system's short date format.
sed -n 2p "$clip" | grep -qP '^Fri\t[^\t]*2016[^\t]*\t08:00:00\t08:10:00\t0:10:00\tISP1\tNormal\t5\t0.6\tHome\r$' ||
    e2e_fail "first row: $(sed -n 2p "$clip" | cat -A)"
[ "$(grep -c $'\r$' "$clip")" -eq $((records + 1)) ] || e2e_fail "not every line ends in CR LF"

# Esc closes the viewer; the main window stays.
xdotool key Escape
gone() { [ -z "$(viewer_window)" ]; }
e2e_wait_for 20 gone || e2e_fail "the viewer did not close"
e2e_main_window "$MORVANE_PID" >/dev/null || e2e_fail "the main window went with the viewer"
e2e_pass

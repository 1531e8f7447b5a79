#!/bin/bash
# Another program cuts the log short while the viewer shows it: painting the lost rows leaves
# the program running, and the viewer shows the log as it is now.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
e2e_begin "$@"

log=$E2E_PROGRAM/morvane.mvl
python3 - "$log" <<'PY'
import sys
with open(sys.argv[1], "wb") as f:
    f.write(b"DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection\r\n")
    for i in range(100000):
        f.write(b'2,21-DEC-2026,14:00:00,15:02:00,3720,"ISP1","Normal",31,"3.72","Home"\r\n')
PY

e2e_start_morvane
win=$(e2e_main_window "$MORVANE_PID") || e2e_fail "no main window appeared"
viewer_window() { xdotool search --all --onlyvisible --pid "$MORVANE_PID" --name '^Logfile' | head -1; }
e2e_open_menu "$win"
xdotool key l
e2e_wait_for 30 viewer_window || e2e_fail "the log viewer did not open"
sleep 2
viewer=$(viewer_window)
xdotool windowactivate --sync "$viewer" 2>/dev/null || true
# Five records stay. A larger window paints more of the last rows, all of them past the cut
# (keys such as Ctrl+End are not in the test server's key map).
truncate -s $((70 + 5 * 71)) "$log"
xdotool windowsize "$viewer" 700 500
sleep 2
kill -0 "$MORVANE_PID" 2>/dev/null || e2e_fail "the program ended when the viewer read the cut log"
[ -n "$(viewer_window)" ] || e2e_fail "the viewer went away"

# The viewer read the log again: "All" then copy gives the five records.
xdotool key ctrl+a
sleep 0.5
xdotool key ctrl+c
clip="$E2E_WORK/clipboard.txt"
copied() {
    xclip -o -selection clipboard >"$clip" 2>/dev/null || return 1
    [ "$(wc -l <"$clip")" -eq 6 ]
}
e2e_wait_for 20 copied || e2e_fail "the clipboard holds $(wc -l <"$clip" 2>/dev/null || echo no) lines, not 6"

xdotool key Escape
gone() { [ -z "$(viewer_window)" ]; }
e2e_wait_for 20 gone || e2e_fail "the viewer did not close"
kill -0 "$MORVANE_PID" 2>/dev/null || e2e_fail "the program ended"
e2e_main_window "$MORVANE_PID" >/dev/null || e2e_fail "the main window went with the viewer"
e2e_pass

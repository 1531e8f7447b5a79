#!/bin/bash
# Settings files that cannot be used. One that cannot be read (here a folder in its place): the
# error box, no main window, and the program ends, whether the box is answered or the system ends
# the program while it is open; the folder is left as it was. One that cannot be written at exit:
# the error box, which a further signal closes, and the file keeps its content.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
e2e_begin "$@"

mkdir "$E2E_PROGRAM/morvane.INI"
touch "$E2E_PROGRAM/morvane.INI/keep"

error_box() {
    box=$(xdotool search --all --onlyvisible --pid "$MORVANE_PID" --name '^Error' 2>/dev/null)
    box=${box%%$'\n'*}
    [ -n "$box" ]
}
untouched() {
    [ -d "$E2E_PROGRAM/morvane.INI" ] && [ "$(ls -A "$E2E_PROGRAM/morvane.INI")" = keep ] ||
        e2e_fail "the folder in place of the settings file was changed"
}

# Answered with OK: the program ends, without a main window.
e2e_start_morvane
box=""
e2e_wait_for 30 error_box || e2e_fail "no error box appeared"
e2e_main_window "$MORVANE_PID" 1 >/dev/null && e2e_fail "the main window showed with the error box"
ended() { [[ $(ps -o stat= -p "$MORVANE_PID" 2>/dev/null || echo Z) == Z* ]]; }
# The key goes to the box once the window manager has given it the focus.
for _ in $(seq 10); do
    if error_box; then
        xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
        xdotool key Return >/dev/null 2>&1 || true
    fi
    e2e_wait_for 1 ended && break
done
e2e_wait_exit "$MORVANE_PID" 10 || e2e_fail "the program kept running after the error box"
[ "$E2E_EXIT_CODE" != 0 ] || e2e_fail "the program reported success after a read error"
untouched

# Ended by the system (logout, Ctrl+C) while the box is open: it ends all the same.
e2e_start_morvane
e2e_wait_for 30 error_box || e2e_fail "no error box appeared the second time"
kill -TERM "$MORVANE_PID"
e2e_wait_exit "$MORVANE_PID" 10 || e2e_fail "SIGTERM did not end the program while the error box was open"
untouched

# Read-only: read at start-up, refused at exit. Ended by the system, the program shows the error
# and a second signal (Ctrl+C pressed again) ends it.
rm -rf "$E2E_PROGRAM/morvane.INI"
printf '[Fenster]\r\nXPos=40\r\nYPos=60\r\n' >"$E2E_PROGRAM/morvane.INI"
chmod 444 "$E2E_PROGRAM/morvane.INI"
e2e_start_morvane
win=$(e2e_main_window "$MORVANE_PID") || e2e_fail "no main window with a read-only settings file"
[ "$(e2e_geometry "$win" | cut -d' ' -f1,2)" = "40 60" ] ||
    e2e_fail "the read-only settings were not read: window at $(e2e_geometry "$win")"
kill -TERM "$MORVANE_PID"
e2e_wait_for 20 error_box || e2e_fail "no error box for the settings that could not be written"
kill -TERM "$MORVANE_PID"
e2e_wait_exit "$MORVANE_PID" 10 || e2e_fail "a second SIGTERM did not end the program"
[ "$(cat "$E2E_PROGRAM/morvane.INI")" = "$(printf '[Fenster]\r\nXPos=40\r\nYPos=60\r\n')" ] ||
    e2e_fail "the read-only settings file was changed"

e2e_pass

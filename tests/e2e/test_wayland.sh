#!/bin/bash
# A Wayland session (Weston, headless, with Xwayland): with an X server the program runs as an
# X11 client, its window on Xwayland's display and nothing said; without one it runs natively,
# shows its window as a Wayland toplevel and says once which features the session does not allow.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
e2e_begin_wayland "$@"

notice='runs as a Wayland client here'

# Xwayland present: an X11 client, even with the Wayland plugin installed.
DISPLAY=$E2E_XWAYLAND e2e_spawn x11 "$E2E_PROGRAM/morvane" --dialup=sim
x11=$E2E_LAST_PID
on_xwayland() {
    local w
    for w in $(DISPLAY=$E2E_XWAYLAND xdotool search --all --onlyvisible --pid "$x11" --name '^Morvane Pro$'); do
        [ "$(DISPLAY=$E2E_XWAYLAND xwininfo -id "$w" | sed -n 's/^ *Height: //p')" = 49 ] && return 0
    done
    return 1
}
e2e_wait_for 30 on_xwayland || e2e_fail "no main window on Xwayland's display $E2E_XWAYLAND"
grep -q "$notice" "$E2E_WORK/x11.log" && e2e_fail "the X11 client said it runs on Wayland"
kill "$x11"
e2e_wait_exit "$x11" 30 || e2e_fail "the X11 client did not end on SIGTERM"

# No X server: native, with the notice once. WAYLAND_DEBUG shows the requests it makes.
WAYLAND_DEBUG=client e2e_spawn native "$E2E_PROGRAM/morvane" --dialup=sim
native=$E2E_LAST_PID
toplevel() { grep -q 'xdg_toplevel@[0-9]*\.set_title("Morvane Pro")' "$E2E_WORK/native.log"; }
e2e_wait_for 30 toplevel || e2e_fail "no Wayland toplevel titled Morvane Pro"
sleep 2 # a second notice would come with the first ticks
kill -0 "$native" || e2e_fail "the native client ended"
count=$(grep -c "$notice" "$E2E_WORK/native.log" || true)
[ "$count" = 1 ] || e2e_fail "the notice was given $count times"
for feature in position '"Always on top"' '"Jumping" window' '"Display in caption"'; do
    grep "$notice" "$E2E_WORK/native.log" | grep -qF "$feature" || e2e_fail "the notice does not name $feature"
done
kill "$native"
e2e_wait_exit "$native" 30 || e2e_fail "the native client did not end on SIGTERM"
e2e_pass

#!/bin/bash
# The settings dialog of the real program, driven by the keyboard: a setting changed and saved
# with OK changes that one line of the settings file (Windows-1252, CR LF); Cancel leaves the file
# as it was; a password typed on the connection page goes into the keyring and into no file; text
# typed into a focused edit and left with Esc is kept nowhere; and a manual session with "Name for
# manual connections" on asks for its name, which its log line then carries, but not at a logout.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
e2e_begin "$@"

password="Pw-$RANDOM-$RANDOM-z"
e2e_spawn keyring bash -c 'exec gnome-keyring-daemon --foreground --unlock --components=secrets <<<"e2e-unlock"'
keyring_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets | grep -q true
}
e2e_wait_for 30 keyring_up || e2e_fail "no keyring on the session bus"

dialup="$E2E_PROGRAM/morvane-dialup"
"$dialup" add Work >/dev/null
printf '[Allgemein]\r\nFreiminuten=0\r\nEinmalig=0\r\n[Tarife]\r\n0=Normal;0;24;12;60;60;2\r\n' \
    >"$E2E_PROGRAM/ISP.MVT"
ini="$E2E_PROGRAM/morvane.INI"

start() {
    e2e_start_morvane --dialup=sim
    win=$(e2e_main_window "$MORVANE_PID") || e2e_fail "no main window"
}
stop() {
    kill -TERM "$MORVANE_PID"
    e2e_wait_exit "$MORVANE_PID" 30 || {
        e2e_screenshot "$E2E_WORK/no-exit.png"
        e2e_fail "the program did not end on SIGTERM (screen in no-exit.png)"
    }
}
settings_window() { xdotool search --all --onlyvisible --pid "$MORVANE_PID" --name '^Settings( |$)' | head -1; }
settings_gone() { [ -z "$(settings_window 2>/dev/null)" ]; }
# Right click on the window, E for "S&ettings...": the dialog, active, its page tabs focused.
open_settings() {
    win=$(e2e_main_window "$MORVANE_PID") || e2e_fail "no main window"
    e2e_open_menu "$win"
    xdotool key e
    if ! e2e_wait_for 20 settings_window; then
        e2e_screenshot "$E2E_WORK/no-dialog.png"
        e2e_fail "the settings dialog did not open (screen in no-dialog.png)"
    fi
    dlg=$(settings_window)
    settings_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$dlg" ]; }
    if ! e2e_wait_for 5 settings_active; then
        xdotool windowactivate "$dlg" >/dev/null 2>&1 || true
        e2e_wait_for 10 settings_active || e2e_fail "the settings dialog did not get the focus"
    fi
    sleep 0.3
}
close_with() {
    xdotool key "$1"
    e2e_wait_for 20 settings_gone || e2e_fail "the dialog did not close with $1"
}
crlf_only() { [ "$(grep -c $'\r$' "$ini")" = "$(wc -l <"$ini")" ]; }

# A first run writes every setting at its end.
start
stop
[ -s "$ini" ] || e2e_fail "no settings file after the first run"
cp "$ini" "$E2E_WORK/first.INI"

# OK: "Always on top" switched off from the keyboard on the General page.
start
open_settings
xdotool key alt+g Tab space
close_with Return
e2e_wait_for 10 grep -q $'^ImmerVorne=0\r$' "$ini" || e2e_fail "OK did not save the change"
changed=$(diff "$E2E_WORK/first.INI" "$ini" | grep -c '^[<>]' || true)
[ "$changed" = 2 ] || e2e_fail "OK changed more than the one line: $(diff "$E2E_WORK/first.INI" "$ini")"
crlf_only || e2e_fail "the settings file has lines without CR LF"
iconv -f WINDOWS-1252 -t UTF-8 "$ini" >/dev/null || e2e_fail "the settings file is not Windows-1252"
cp "$ini" "$E2E_WORK/ok.INI"

# Cancel: the dialog opens on the page shown last; the change is undone and nothing is written.
open_settings
xdotool key Tab space
close_with Escape
sleep 1
cmp -s "$E2E_WORK/ok.INI" "$ini" || e2e_fail "Cancel changed the settings file"

# A password on the connection page: Tab runs down the monitoring group to the password edit.
open_settings
xdotool key alt+c Tab Tab Tab Tab Tab Tab Tab Tab
xdotool type --delay 30 "$password"
close_with Return
in_keyring() { [ "$(secret-tool lookup server "Morvane Pro" user Work)" = "$password" ]; }
e2e_wait_for 20 in_keyring || e2e_fail "the password is not in the keyring"

# Typed with the cursor still in the edit, then Esc: nothing of it is kept, neither in the
# keyring nor at the next save (the program's end writes every setting).
cp "$ini" "$E2E_WORK/before-cancel.INI"
open_settings
xdotool key Tab Tab Tab Tab Tab Tab Tab Tab
xdotool type --delay 30 "cancelled-$password"
close_with Escape
open_settings
xdotool key Tab Tab Tab Tab Tab Tab Tab
xdotool type --delay 30 "cancelled-user"
close_with Escape
sleep 1
cmp -s "$E2E_WORK/before-cancel.INI" "$ini" || e2e_fail "Cancel changed the settings file"
in_keyring || e2e_fail "a cancelled password went into the keyring"
stop
cmp -s "$E2E_WORK/before-cancel.INI" "$ini" ||
    e2e_fail "text typed before Esc was saved at the end: $(diff "$E2E_WORK/before-cancel.INI" "$ini")"
in_keyring || e2e_fail "a cancelled password went into the keyring at the end"
if grep -rqF -e "$password" "$E2E_WORK"; then e2e_fail "the password stands in a file"; fi

# A manual session that asks for its name.
sed -i -e 's/^NameManuell=0\r$/NameManuell=1\r/' -e 's/^TarifManuell=\r$/TarifManuell=ISP\r/' "$ini"
grep -q $'^NameManuell=1\r$' "$ini" || e2e_fail "NameManuell not set up"
start
read -r x y _ _ <<<"$(e2e_geometry "$win")"
xdotool mousemove $((x + 16)) $((y + 16)) click 1
sleep 2
xdotool mousemove $((x + 16)) $((y + 16)) click 1
prompt_window() { xdotool search --all --onlyvisible --pid "$MORVANE_PID" --name '^Connection name( |$)' | head -1; }
e2e_wait_for 20 prompt_window || e2e_fail "no name prompt after the manual session"
prompt=$(prompt_window)
xdotool windowactivate --sync "$prompt" >/dev/null 2>&1 || true
sleep 0.3
xdotool type --delay 30 "Office"
xdotool key Return
e2e_wait_for 10 grep -q '"Office"' "$E2E_PROGRAM/morvane.mvl" || e2e_fail "the log line has no name"
line=$(sed -n 2p "$E2E_PROGRAM/morvane.mvl" | tr -d '\r')
e2e_log "log: $line"
[[ $line == *',"ISP",'*',"Office"' ]] || e2e_fail "unexpected log line: $line"
e2e_wait_for 10 grep -q $'^0=Office\r$' "$ini" || e2e_fail "the name is not remembered"

# Logout during a manual session: the program ends without asking, the line complete and unnamed.
xdotool mousemove $((x + 16)) $((y + 16)) click 1
sleep 1.5
stop
line=$(sed -n 3p "$E2E_PROGRAM/morvane.mvl" | tr -d '\r')
e2e_log "log at logout: $line"
[[ $line == *',"ISP",'*',""' ]] || e2e_fail "unexpected log line at logout: $line"
e2e_pass

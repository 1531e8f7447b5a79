#!/bin/bash
# A whole session through the real program on the simulated dial-up service: another dialer
# connects, the window shows "Connecting..." and then the running figures, the focused program's
# title carries them, the login sound reaches the sound server, and after the drop the log holds
# the session's line and the title is given back.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
source "${MORVANE_SOURCE:?}/tests/e2e/sound_lib.sh"
e2e_begin "$@"

dialup="$E2E_PROGRAM/morvane-dialup"
"$dialup" add Home >/dev/null
printf '[Allgemein]\r\nFreiminuten=0\r\nEinmalig=0\r\n[Tarife]\r\n0=Normal;0;24;12;60;60;2\r\n' \
    >"$E2E_PROGRAM/ISP.MVT"
sound_start "$E2E_WORK" || e2e_fail "no sound server"
E2E_PIDS+=("$SOUND_PID")
sound_make_tone "$E2E_PROGRAM/login.wav"
printf '[Konfiguration]\r\nTitelleiste=1\r\nTitelformatLang=0\r\nSignalAnmldg=2\r\nSoundAnmldg=%s\r\n[Home]\r\n0=\r\n1=\r\n2=ISP\r\n3=0\r\n4=(Default)\r\n' \
    "$E2E_PROGRAM/login.wav" >"$E2E_PROGRAM/morvane.INI"

e2e_spawn xterm xterm -T "Work Title" -e sleep 600
xterm_win=$(xdotool search --sync --name '^Work Title$' | head -1)

e2e_start_morvane --dialup=sim
win=$(e2e_main_window "$MORVANE_PID") || e2e_fail "no main window"
read -r wx wy ww wh < <(e2e_geometry "$win")

# The status label (bottom left of the window): its red pixels, and the shape of its text.
status_shot() {
    import -window root -crop "120x14+$((wx + 2))+$((wy + 34))" +repage "$E2E_WORK/$1.png"
    convert "$E2E_WORK/$1.png" -colorspace gray -threshold 50% "$E2E_WORK/$1-mask.png"
}
status_red() {
    status_shot status
    convert "$E2E_WORK/status.png" -fx 'r>0.6 && g<0.3 && b<0.3 ? 1 : 0' \
        -format '%[fx:round(mean*w*h)]' info:
}
# How many pixels of the text's shape differ between two shots.
shape_diff() { compare -metric AE "$E2E_WORK/$1-mask.png" "$E2E_WORK/$2-mask.png" null: 2>&1 || true; }
title() { xprop -id "$xterm_win" -notype WM_NAME | sed -n 's/^WM_NAME = "\(.*\)"$/\1/p'; }
title_is() { [ "$(title)" = "$1" ]; }
status_idle() { [ "$(status_red)" -eq 0 ]; }
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
activate() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
    e2e_wait_for 10 is_active "$1"
}

status_shot idle
idle_red=$(status_red)
[ "$idle_red" -eq 0 ] || e2e_fail "status is red while idle ($idle_red)"
activate "$xterm_win" || e2e_fail "xterm did not get the focus"

sound_record_start "$E2E_WORK"
E2E_PIDS+=("$SOUND_REC_PID")
"$dialup" connect Home --after 8 >/dev/null
# The first tick that sees the connection shows "Connecting..." in red, long before it is up.
connecting_red=0
red_while_connecting() {
    connecting_red=$(status_red)
    [ "$connecting_red" -gt 0 ]
}
e2e_wait_for 6 red_while_connecting || e2e_fail "no red status while connecting"
status_shot connecting
e2e_log "red pixels while connecting: $connecting_red"
"$dialup" status | grep -q "Home: connecting" ||
    e2e_fail "the connection was up before the status was seen connecting"

# Online: the figures (fees / time) stand in front of the xterm's own title.
e2e_wait_for 20 bash -c "xprop -id $xterm_win WM_NAME | grep -q '0.12 / .*    Work Title'" ||
    e2e_fail "xterm title did not carry the figures: $(title)"
online_red=$(status_red)
status_shot online
# "Connecting..." first, then the product name again, now in red.
to_connecting=$(shape_diff idle connecting)
to_online=$(shape_diff idle online)
e2e_log "online: $online_red red pixels; text changed by $to_connecting, then $to_online pixels"
[ "$online_red" -gt 0 ] || e2e_fail "status not red online"
[ $((to_online * 3)) -lt "$to_connecting" ] ||
    e2e_fail "status did not read Connecting... and then the product name"
recorder=$SOUND_REC_PID
sound_record_peak "$E2E_WORK" 1000
_e2e_forget "$recorder"
peak=$SOUND_PEAK
e2e_log "login sound peak: $peak"
[ "$peak" -gt 1000 ] || e2e_fail "the login sound did not reach the sink (peak $peak)"

e2e_screenshot "$E2E_WORK/online.png"
sleep 2
"$dialup" drop Home >/dev/null
e2e_wait_for 10 title_is "Work Title" || e2e_fail "title not given back: $(title)"
e2e_wait_for 10 grep -q '"Home"' "$E2E_PROGRAM/morvane.mvl" || e2e_fail "no log line"
line=$(sed -n 2p "$E2E_PROGRAM/morvane.mvl" | tr -d '\r')
e2e_log "log: $line"
[[ $line =~ ^[1-7],[0-9]{2}-[A-Z]{3}-[0-9]{4},[0-9:]{8},[0-9:]{8},[0-9]+,\"ISP\",\"Normal\",1,\"0.12\",\"Home\"$ ]] ||
    e2e_fail "unexpected log line: $line"
[ ! -e "$E2E_PROGRAM/morvane.err" ] || e2e_fail "tail file left behind"
e2e_wait_for 10 status_idle || e2e_fail "status still red after the drop"
e2e_pass

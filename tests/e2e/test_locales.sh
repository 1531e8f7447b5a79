#!/bin/bash
# The real program in three locales whose formats carry more than its files can (a time zone in
# brackets, an ideographic time separator, an Arabic decimal separator): each session gives a
# complete log line in Windows-1252 and the fee sound, and the files hold no "?" for a separator.
# The glibc locales need not be installed: Qt takes the locale from the variable's name.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
source "${MORVANE_SOURCE:?}/tests/e2e/sound_lib.sh"
e2e_begin "$@"

dialup="$E2E_PROGRAM/morvane-dialup"
"$dialup" add Home >/dev/null
# One unit of 0.12 a minute, charged at the start: the fees pass the threshold of 0.10 at once.
printf '[Allgemein]\r\nFreiminuten=0\r\nEinmalig=0\r\n[Tarife]\r\n0=Normal;0;24;12;60;60;2\r\n' \
    >"$E2E_PROGRAM/ISP.MVT"
sound_start "$E2E_WORK" || e2e_fail "no sound server"
E2E_PIDS+=("$SOUND_PID")
sound_make_tone "$E2E_PROGRAM/fee.wav"

# locale, the threshold as the program writes it there, the fee field of the log line, and the
# short date (for date(1)) of the start date it stores, which shows that the locale was taken.
for run in "es_ES.UTF-8 0,1 0,12 %-d/%-m/%y" "ja_JP.UTF-8 0.1 0.12 %Y/%m/%d" \
    "ar_EG.UTF-8 0.1 0.12 %-d/%-m/%Y"; do
    read -r locale threshold fees dateFormat <<<"$run"
    dayBefore=$(date "+$dateFormat")
    e2e_log "--- $locale"
    rm -f "$E2E_PROGRAM"/*.mvl "$E2E_PROGRAM"/*.err
    # Only the fee sound is on.
    printf '[Konfiguration]\r\nTitelleiste=0\r\nSignal=0\r\nSignalAnmldg=0\r\nSignalDM=0\r\nSignalAuflegen=0\r\nSignalZeit=2\r\nSoundZeit=%s\r\nSoundFee=%s\r\n[Home]\r\n0=\r\n1=\r\n2=ISP\r\n3=0\r\n4=(Default)\r\n' \
        "$E2E_PROGRAM/fee.wav" "$threshold" >"$E2E_PROGRAM/morvane.INI"

    e2e_spawn "morvane-$locale" env LC_ALL="$locale" LANG="$locale" "$E2E_PROGRAM/morvane" --dialup=sim
    MORVANE_PID=$E2E_LAST_PID
    e2e_main_window "$MORVANE_PID" >/dev/null || e2e_fail "$locale: no main window"

    sound_record_start "$E2E_WORK"
    E2E_PIDS+=("$SOUND_REC_PID")
    recorder=$SOUND_REC_PID
    "$dialup" connect Home >/dev/null
    sound_record_peak "$E2E_WORK" 1000
    _e2e_forget "$recorder"
    e2e_log "$locale: fee sound peak $SOUND_PEAK"
    [ "$SOUND_PEAK" -gt 1000 ] || e2e_fail "$locale: the fee sound did not reach the sink"

    sleep 2
    "$dialup" drop Home >/dev/null
    e2e_wait_for 20 grep -q '"Home"' "$E2E_PROGRAM/morvane.mvl" || e2e_fail "$locale: no log line"
    line=$(sed -n 2p "$E2E_PROGRAM/morvane.mvl" | tr -d '\r')
    e2e_log "$locale: $line"
    [[ $line =~ ^[1-7],[0-9]{2}-[A-Z]{3}-[0-9]{4},([0-9]{2}):([0-9]{2}):([0-9]{2}),([0-9]{2}):([0-9]{2}):([0-9]{2}),([0-9]+),\"ISP\",\"Normal\",1,\"$fees\",\"Home\"$ ]] ||
        e2e_fail "$locale: unexpected log line: $line"
    r=("${BASH_REMATCH[@]}")
    in=$((10#${r[1]} * 3600 + 10#${r[2]} * 60 + 10#${r[3]}))
    out=$((10#${r[4]} * 3600 + 10#${r[5]} * 60 + 10#${r[6]}))
    [ $(((out - in + 86400) % 86400)) = "${r[7]}" ] ||
        e2e_fail "$locale: LogIn, LogOut and Duration disagree: $line"
    [ "${r[7]}" -ge 1 ] && [ "${r[7]}" -lt 60 ] || e2e_fail "$locale: duration ${r[7]}"
    [ ! -e "$E2E_PROGRAM/morvane.err" ] || e2e_fail "$locale: tail file left behind"

    kill -TERM "$MORVANE_PID"
    e2e_wait_exit "$MORVANE_PID" 20 || e2e_fail "$locale: the program did not end on SIGTERM"
    ! grep -q '?' "$E2E_PROGRAM/morvane.mvl" || e2e_fail "$locale: a ? in the log"
    ! grep -q '?' "$E2E_PROGRAM/morvane.INI" ||
        e2e_fail "$locale: a ? in the settings: $(grep '?' "$E2E_PROGRAM/morvane.INI")"
    grep -q "^SoundFee=$threshold"$'\r'"$" "$E2E_PROGRAM/morvane.INI" ||
        e2e_fail "$locale: the threshold was not stored back as $threshold"
    stored=$(sed -n 's/^Datum=\(.*\)\r$/\1/p' "$E2E_PROGRAM/morvane.INI")
    [ "$stored" = "$dayBefore" ] || [ "$stored" = "$(date "+$dateFormat")" ] ||
        e2e_fail "$locale: start date stored as \"$stored\", not in the locale's short date"
done
e2e_pass

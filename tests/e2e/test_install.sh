#!/bin/bash
# An installed copy: `cmake --install` into a temporary prefix, its desktop files valid, and the
# installed program started with a fresh home. The first start makes the user's program folder
# with the example tariffs, the Help menu opens the installed document, the settings file is
# written there at the end, and a second start changes nothing in the folder. Autostart on and
# off write and remove a valid entry.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
e2e_begin "$@"
: "${MORVANE_BUILD_DIR:?}" "${MORVANE_APP_ID:?}"
id=$MORVANE_APP_ID

prefix="$E2E_WORK/prefix"
cmake --install "$MORVANE_BUILD_DIR" --prefix "$prefix" >"$E2E_WORK/install.log" 2>&1 ||
    e2e_fail "cmake --install failed: $(tail -5 "$E2E_WORK/install.log")"
share="$prefix/share"
module=$(cd "$prefix" && find . -path '*/morvane-pro/morvane-gui.so' -printf '%P\n' | head -n1)
[ -n "$module" ] || e2e_fail "the module of the windows is not installed: $(cd "$prefix" && find . -name '*.so')"
for f in bin/morvane bin/morvane-dialup "$module" share/applications/$id.desktop \
    share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
    share/man/man1/morvane.1.gz share/man/man1/morvane-dialup.1.gz share/man/de/man1/morvane.1.gz \
    share/morvane-pro/morvane.htm share/morvane-pro/faq.htm share/morvane-pro/whatsnew.htm \
    share/morvane-pro/de/morvane.htm share/morvane-pro/de/faq.htm share/morvane-pro/de/whatsnew.htm \
    share/morvane-pro/examples/Standard.MVT share/morvane-pro/examples/morvane.INI; do
    [ -s "$prefix/$f" ] || e2e_fail "not installed: $f"
done
for size in 16 22 24 32 48 64 128 256; do
    png="$share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x${size}" ] ||
        e2e_fail "icon $png is not $size pixels"
done

# The desktop files and the manual pages as the desktop's and Debian's tools read them.
out=$(desktop-file-validate "$share/applications/$id.desktop" 2>&1) ||
    e2e_fail "desktop file: $out"
[ -z "$out" ] || e2e_fail "desktop file: $out"
out=$(appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" 2>&1) ||
    e2e_fail "metainfo: $out"
grep -q '<screenshot' "$share/metainfo/$id.metainfo.xml" || e2e_fail "metainfo has no screenshot"
grep -q '<release ' "$share/metainfo/$id.metainfo.xml" || e2e_fail "metainfo has no release"
# German beside English: the menu entry, the AppStream description and the manual page.
grep -q '^Comment\[de\]=' "$share/applications/$id.desktop" || e2e_fail "desktop file has no German comment"
grep -q '<p xml:lang="de">' "$share/metainfo/$id.metainfo.xml" || e2e_fail "metainfo has no German description"
for page in man1/morvane man1/morvane-dialup de/man1/morvane; do
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$share/man/$page.1.gz" 2>&1 >/dev/null) ||
        e2e_fail "man $page failed: $out"
    [ -z "$out" ] || e2e_fail "man $page warns: $out"
done
# Every option of the program's help is in its manual pages.
for page in man1/morvane de/man1/morvane; do
    manual=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$share/man/$page.1.gz" 2>/dev/null)
    for option in $("$prefix/bin/morvane" --help | grep -oE -- '(--[a-z]+|/[A-Z]:)' | sort -u); do
        grep -qF -- "$option" <<<"$manual" || e2e_fail "$page lacks $option"
    done
done
dialup_manual=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$share/man/man1/morvane-dialup.1.gz" 2>/dev/null)
for command in add remove connect fail drop status --folder --delay --fail --after; do
    grep -qw -- "$command" <<<"$dialup_manual" || e2e_fail "morvane-dialup(1) lacks $command"
done

# The desktop opener, played by a script that writes down what it was given.
mkdir -p "$E2E_WORK/bin"
cat >"$E2E_WORK/bin/xdg-open" <<SH
#!/bin/sh
echo "\$1" >>"$E2E_WORK/opened"
SH
chmod +x "$E2E_WORK/bin/xdg-open"
: >"$E2E_WORK/opened"
export PATH="$E2E_WORK/bin:$prefix/bin:$PATH"
export XDG_DATA_DIRS="$share:/usr/local/share:/usr/share"

folder="$XDG_DATA_HOME/morvane-pro"
[ ! -e "$HOME/.local" ] || e2e_fail "the fresh home already has .local"

start_installed() {
    e2e_spawn morvane morvane "$@"
    MORVANE_PID=$E2E_LAST_PID
    win=$(e2e_main_window "$MORVANE_PID") || e2e_fail "no main window appeared"
}
end_installed() {
    kill -TERM "$MORVANE_PID"
    e2e_wait_exit "$MORVANE_PID" 20 || e2e_fail "the program did not end on SIGTERM"
    [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "the program ended with $E2E_EXIT_CODE"
}
# Names, modes and contents of everything in the folder.
snapshot() {
    (cd "$folder" && find . -printf '%p %m\n' | sort && find . -type f -print0 | sort -z |
        xargs -0 -r sha1sum)
}

start_installed
[ -d "$folder" ] || e2e_fail "no program folder $folder"
[ "$(stat -c %a "$folder")" = 700 ] || e2e_fail "program folder has mode $(stat -c %a "$folder")"
for f in "$share"/morvane-pro/examples/*; do
    cmp -s "$f" "$folder/$(basename "$f")" || e2e_fail "$(basename "$f") was not copied"
done
[ -z "$(find "$prefix" -newer "$E2E_WORK/install.log" -type f)" ] ||
    e2e_fail "the program wrote into its prefix: $(find "$prefix" -newer "$E2E_WORK/install.log" -type f)"
e2e_wait_for 30 e2e_tray_holds morvane || e2e_fail "the tray host holds no icon of the program"

# The first session, timed by hand, is charged by the example tariff the settings chose.
read -r x y w h <<<"$(e2e_geometry "$win")"
xdotool mousemove $((x + 16)) $((y + 15)) click 1
sleep 1.5
xdotool mousemove $((x + 16)) $((y + 15)) click 1
logged() { grep -q '"Standard"' "$folder/morvane.mvl"; }
e2e_wait_for 10 logged || e2e_fail "no session of the tariff Standard logged: $(cat "$folder/morvane.mvl")"
line=$(grep '"Standard"' "$folder/morvane.mvl" | tr -d '\r')
e2e_log "log: $line"
[[ $line =~ ,\"Standard\",\"(Day|Evening|Night|Weekend)\",1,\"0\.0[1-6]\", ]] ||
    e2e_fail "the first session was not charged: $line"

# "&How to..." from the Help menu opens the installed document.
no_menu() { ! e2e_popup_menu "$MORVANE_PID"; }
e2e_open_menu "$win"
xdotool key h
sleep 0.5
xdotool key h
opened() { [ -s "$E2E_WORK/opened" ]; }
e2e_wait_for 20 opened || e2e_fail "\"&How to...\" opened nothing"
[ "$(head -n1 "$E2E_WORK/opened")" = "file://$share/morvane-pro/morvane.htm" ] ||
    e2e_fail "\"&How to...\" opened $(head -n1 "$E2E_WORK/opened")"
e2e_wait_for 10 no_menu || xdotool key Escape Escape

end_installed
grep -q '^TarifManuell=Standard' "$folder/morvane.INI" ||
    e2e_fail "the settings file lost its tariff: $(cat "$folder/morvane.INI")"
grep -q '^ImmerVorne=' "$folder/morvane.INI" ||
    e2e_fail "the settings were not saved at the end: $(cat "$folder/morvane.INI")"

# A folder that exists is the user's: a deleted example stays deleted.
rm "$folder/PerSecond.MVT"
before=$(snapshot)
start_installed
end_installed
after=$(snapshot)
[ "$before" = "$after" ] || e2e_fail "the second start changed the folder: $(diff <(echo "$before") <(echo "$after"))"

# Starting with the desktop session.
entry="$XDG_CONFIG_HOME/autostart/$id.desktop"
morvane --autostart=on || e2e_fail "--autostart=on failed"
[ -f "$entry" ] || e2e_fail "--autostart=on wrote no $entry"
out=$(desktop-file-validate "$entry" 2>&1) || e2e_fail "autostart entry: $out"
[ -z "$out" ] || e2e_fail "autostart entry: $out"
grep -qx "Exec=$prefix/bin/morvane" "$entry" || e2e_fail "autostart entry starts $(grep Exec= "$entry")"
morvane --autostart=off || e2e_fail "--autostart=off failed"
[ ! -e "$entry" ] || e2e_fail "--autostart=off left $entry"
rc=0
morvane --autostart=maybe 2>"$E2E_WORK/autostart.err" || rc=$?
[ "$rc" = 2 ] || e2e_fail "--autostart=maybe ended with $rc"

e2e_pass

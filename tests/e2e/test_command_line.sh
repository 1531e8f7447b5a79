#!/bin/bash
# The command line of the real program: --help and --version answer without a display and beside
# a running copy; a long option without its value is refused; "/I:" and "/L:" (any letter case)
# name the settings file and the log beside the program, folders dropped. The commands speak the
# windows' language.
set -euo pipefail
source "${MORVANE_E2E_LIB:?}"
e2e_begin "$@"

bare() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$E2E_PROGRAM/morvane" "$@"; }

out=$(bare --help) || e2e_fail "--help ended with $?"
grep -q '^Usage: morvane ' <<<"$out" || e2e_fail "--help printed: $out"
grep -q -- '/I:NAME, --settings=NAME' <<<"$out" || e2e_fail "--help lacks /I:: $out"
out=$(bare --version) || e2e_fail "--version ended with $?"
[[ $out == "Morvane Pro "* ]] || e2e_fail "--version printed: $out"
rc=0
err=$(bare --settings 2>&1 >/dev/null) || rc=$?
[ "$rc" = 2 ] || e2e_fail "--settings without a value ended with $rc"
grep -q -- '--settings=NAME' <<<"$err" || e2e_fail "--settings without a value said: $err"

# In German where the desktop speaks it, or where the setting asks for it; the report's JSON is
# the same in every language.
out=$(LANGUAGE=de bare --help) || e2e_fail "German --help ended with $?"
grep -q '^Aufruf: morvane ' <<<"$out" || e2e_fail "German --help printed: $out"
err=$(LANGUAGE=de bare --settings 2>&1 >/dev/null) || true
grep -q -- '--settings braucht einen Wert: --settings=NAME' <<<"$err" ||
    e2e_fail "German --settings without a value said: $err"
grep -q -- 'morvane --help“ gibt weitere Informationen' <<<"$err" || e2e_fail "no German hint: $err"
printf '[Konfiguration]\r\nSprache=de\r\n' >"$E2E_PROGRAM/morvane.INI"
out=$(LANGUAGE=en bare --report --month 2026-12) || e2e_fail "German report ended with $?"
grep -q '^Zeitraum: ' <<<"$out" || e2e_fail "the setting's German report printed: $out"
german=$(bare --report --json --month 2026-12) || e2e_fail "German JSON report ended with $?"
rm "$E2E_PROGRAM/morvane.INI"
english=$(LANGUAGE=en bare --report --json --month 2026-12) || e2e_fail "JSON report ended with $?"
[ "$german" = "$english" ] || e2e_fail "the JSON differs in German: $german"

e2e_start_morvane /i:../other.cfg /l:sub/Work.txt
e2e_main_window "$MORVANE_PID" >/dev/null || e2e_fail "no main window appeared"
out=$(bare --version) || e2e_fail "--version beside a running copy ended with $?"
[[ $out == "Morvane Pro "* ]] || e2e_fail "--version beside a running copy printed: $out"

kill -TERM "$MORVANE_PID"
e2e_wait_exit "$MORVANE_PID" 20 || e2e_fail "the program did not end on SIGTERM"
[ -s "$E2E_PROGRAM/other.INI" ] || e2e_fail "the settings did not go to other.INI: $(ls "$E2E_PROGRAM")"
[ ! -e "$E2E_PROGRAM/morvane.INI" ] || e2e_fail "the settings went to morvane.INI too"
[ ! -e "$E2E_WORK/other.cfg" ] && [ ! -e "$E2E_WORK/other.INI" ] ||
    e2e_fail "a settings file was written outside the program folder"
[ -e "$E2E_PROGRAM/Work.mvl" ] || e2e_fail "the log Work.mvl was not prepared: $(ls "$E2E_PROGRAM")"
[ ! -e "$E2E_PROGRAM/sub" ] || e2e_fail "the log's folder part was used"
grep -q '^LogFile=Work.mvl' "$E2E_PROGRAM/other.INI" || e2e_fail "LogFile: $(grep LogFile "$E2E_PROGRAM/other.INI")"

e2e_pass

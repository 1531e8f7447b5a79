# Helpers of the crash and termination tests: a session on the simulated service, charged by the
# second, and the log's state as lines.

# crash_setup: the connection Home, the tariff ISP at 0.01 a second, the settings naming both.
crash_setup() {
    dialup="$E2E_PROGRAM/morvane-dialup"
    log="$E2E_PROGRAM/morvane.mvl"
    tail_file="$E2E_PROGRAM/morvane.err"
    "$dialup" add Home >/dev/null
    printf '[Allgemein]\r\nFreiminuten=0\r\nEinmalig=0\r\n[Tarife]\r\n0=Second;0;24;1;1;1;2\r\n' \
        >"$E2E_PROGRAM/ISP.MVT"
    printf '[Konfiguration]\r\nVer=900\r\n[Home]\r\n0=\r\n1=\r\n2=ISP\r\n3=0\r\n4=(Default)\r\n' \
        >"$E2E_PROGRAM/morvane.INI"
}

# Lines begun in the log: every line end, and a last line without one (a session's lone head).
crash_lines_begun() {
    [ -s "$log" ] || { echo 0; return; }
    local n
    n=$(tr -cd '\n' <"$log" | wc -c)
    [ "$(tail -c 1 "$log" | od -An -c | tr -d ' ')" = '\n' ] || n=$((n + 1))
    echo "$n"
}

# True while the log ends in a lone head: a session is being timed.
crash_session_open() { [ -s "$log" ] && [ "$(tail -c 1 "$log" | od -An -c | tr -d ' ')" != '\n' ]; }

crash_info_box() {
    box=$(xdotool search --all --onlyvisible --pid "$MORVANE_PID" --name '^Information$' 2>/dev/null)
    box=${box%%$'\n'*}
    [ -n "$box" ]
}

# crash_answer_box: answers the crash notice when it is open; true when it was.
crash_answer_box() {
    crash_info_box || return 1
    xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
    xdotool key --window "$box" Return >/dev/null 2>&1 || true
    return 0
}

# crash_start_up SECONDS: starts the program and waits up to SECONDS for its main window,
# answering the crash notice on the way; the window's id in win.
crash_start_up() {
    local end=$((SECONDS + $1))
    e2e_start_morvane --dialup=sim
    win=""
    while ((SECONDS < end)); do
        crash_answer_box || true
        win=$(e2e_main_window "$MORVANE_PID" 1) && return 0
    done
    return 1
}

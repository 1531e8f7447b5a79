#!/bin/bash
# Dial passwords in the desktop's secret store: with an unlocked GNOME Keyring on a private
# session bus a password round-trips and a password of an earlier version's settings file moves
# into it; without a store answering nothing is written anywhere. No password is ever printed.
set -euo pipefail

helper="${MORVANE_BIN:?}/../tests/secret_store_helper"
work=$(mktemp -d)
cleanup() { rm -rf "$work"; }
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME" "$work/prog" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY
export LC_ALL=C # the settings file is Windows-1252
password="Pw-$RANDOM-$RANDOM-x"

# 1. No secret store: a session bus address that leads nowhere.
(
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
    rc=0
    echo "$password" | timeout 60 "$helper" write ISP 2>/dev/null || rc=$?
    [ "$rc" = 2 ] || fail "write without a store gave $rc, expected 2"
)
[ -z "$(find "$HOME" "$XDG_RUNTIME_DIR" "$work/prog" -mindepth 1 -print -quit)" ] ||
    fail "something was written without a secret store: $(find "$HOME" "$XDG_RUNTIME_DIR" "$work/prog" -mindepth 1)"

# 2. GNOME Keyring, unlocked, on a bus of its own.
export HELPER="$helper" PASSWORD="$password" WORK="$work"
timeout 120 dbus-run-session -- bash -c '
    set -euo pipefail
    fail() { echo "FAIL: $*" >&2; exit 1; }
    echo -n keyring-unlock | gnome-keyring-daemon --foreground --unlock --components=secrets \
        >"$WORK/keyring.log" 2>&1 &
    keyring=$!
    trap "kill $keyring 2>/dev/null; wait $keyring 2>/dev/null || true" EXIT
    for _ in $(seq 300); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
            grep -q true && break
        sleep 0.1
    done

    echo "$PASSWORD" | "$HELPER" write ISP || fail "write to the keyring failed"
    echo "$PASSWORD" | "$HELPER" check ISP || fail "the stored password did not come back"
    rc=0; echo "not-it" | "$HELPER" check ISP || rc=$?
    [ "$rc" = 1 ] || fail "a wrong password matched ($rc)"

    # A settings file of an earlier version with the password scrambled in it.
    echo "$PASSWORD-old" | "$HELPER" legacy "$WORK/prog" Legacy || fail "legacy file not written"
    grep -q "^1=..*" "$WORK/prog/morvane.INI" || fail "legacy file has no password field"
    "$HELPER" migrate "$WORK/prog" Legacy || fail "settings not loaded and saved"
    echo "$PASSWORD-old" | "$HELPER" check Legacy || fail "legacy password not in the keyring"
    tr -d "\r" <"$WORK/prog/morvane.INI" | grep -qx "1=" || fail "password field not emptied"
    tr -d "\r" <"$WORK/prog/morvane.INI" | grep -qx "0=anna" || fail "user name lost"
'

# The keyring holds the passwords encrypted: no file anywhere shows them.
if grep -rqF -e "$password" "$work"; then fail "a password stands in the clear in a file"; fi
echo "secret store: ok"

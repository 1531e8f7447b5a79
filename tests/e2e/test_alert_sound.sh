#!/bin/bash
# Alert sounds through the real sound output: a wave file reaches the sound server; a missing or
# broken file, or no sound server at all, gives the bell instead.
set -euo pipefail
source "${MORVANE_SOURCE:?}/tests/e2e/sound_lib.sh"

helper="${MORVANE_BIN:?}/../tests/alert_sound_helper"
work=$(mktemp -d)
cleanup() {
    [ -n "$SOUND_REC_PID" ] && kill "$SOUND_REC_PID" 2>/dev/null || true
    [ -n "$SOUND_PID" ] && kill "$SOUND_PID" 2>/dev/null && wait "$SOUND_PID" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
sound_start "$work" || { cat "$work/pulse.log" >&2; fail "sound server did not start"; }
sound_make_tone "$work/tone.wav"
echo "not a wave file" >"$work/broken.wav"

# helper <choice> [file]: prints each step of playing the alert.
sound_record_start "$work"
timeout 30 "$helper" 2 "$work/tone.wav" >"$work/tone.out"
sound_record_peak "$work" 3000
peak=$SOUND_PEAK
echo "peak of the tone: $peak"
grep -qx "wave started" "$work/tone.out" || fail "tone did not start: $(cat "$work/tone.out")"
grep -qx "finished played" "$work/tone.out" || fail "tone did not finish: $(cat "$work/tone.out")"
! grep -qx beep "$work/tone.out" || fail "a playable file gave the beep"
[ "$peak" -gt 3000 ] || fail "the tone did not reach the sink (peak $peak)"

sound_record_start "$work"
timeout 30 "$helper" 2 "$work/missing.wav" >"$work/missing.out"
sound_record_peak "$work" 300
peak=$SOUND_PEAK
echo "peak of the bell: $peak"
grep -q "^wave failed" "$work/missing.out" || fail "missing file: $(cat "$work/missing.out")"
grep -qx beep "$work/missing.out" || fail "missing file gave no beep"
[ "$peak" -gt 300 ] || fail "the bell did not reach the sink (peak $peak)"

timeout 30 "$helper" 2 "$work/broken.wav" >"$work/broken.out"
grep -q "^wave failed" "$work/broken.out" && grep -qx beep "$work/broken.out" ||
    fail "broken file: $(cat "$work/broken.out")"

timeout 30 "$helper" 0 "$work/tone.wav" >"$work/none.out"
[ ! -s "$work/none.out" ] || fail "no sound chosen, yet: $(cat "$work/none.out")"

PULSE_SERVER="unix:$work/absent.sock" timeout 30 "$helper" 2 "$work/tone.wav" >"$work/noserver.out"
grep -q "^wave failed" "$work/noserver.out" && grep -qx beep "$work/noserver.out" ||
    fail "no sound server: $(cat "$work/noserver.out")"

# The default beeps of a session: the login beep opens the sound output, the session start finds
# it open, and the unit-end beep after it still reaches the sound server.
mkfifo "$work/go"
timeout 60 "$helper" sequence <"$work/go" >"$work/sequence.out" &
seq_pid=$!
exec 3>"$work/go"
for _ in $(seq 300); do
    grep -qx "session started" "$work/sequence.out" && break
    sleep 0.1
done
grep -qx "session started" "$work/sequence.out" || fail "sequence: $(cat "$work/sequence.out")"
sound_record_start "$work"
echo go >&3
exec 3>&-
wait "$seq_pid" || fail "sequence helper failed: $(cat "$work/sequence.out")"
sound_record_peak "$work" 300
echo "peak of the unit-end beep after the login beep: $SOUND_PEAK"
[ "$SOUND_PEAK" -gt 300 ] || fail "the unit-end beep did not reach the sink (peak $SOUND_PEAK)"

echo "alert sounds ok"

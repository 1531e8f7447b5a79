#!/bin/bash
# Alert sounds through the real sound output: a wave file reaches the sound server; a missing or
# broken file, or no sound server at all, gives the bell instead.
set -euo pipefail

helper="${MORVANE_BIN:?}/../tests/alert_sound_helper"
work=$(mktemp -d)
pa_pid=""
rec_pid=""
cleanup() {
    [ -n "$rec_pid" ] && kill "$rec_pid" 2>/dev/null || true
    [ -n "$pa_pid" ] && kill "$pa_pid" 2>/dev/null && wait "$pa_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" CANBERRA_DRIVER=pulse
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
export PULSE_SERVER="unix:$work/pulse.sock"

pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L "module-null-sink sink_name=morvane_null" \
    -L "module-native-protocol-unix socket=$work/pulse.sock auth-anonymous=1" \
    >"$work/pulse.log" 2>&1 &
pa_pid=$!
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { cat "$work/pulse.log" >&2; fail "sound server did not start"; }

# Half a second of a 440 Hz tone.
python3 - "$work/tone.wav" <<'PY'
import math, struct, sys, wave
w = wave.open(sys.argv[1], "wb")
w.setnchannels(1); w.setsampwidth(2); w.setframerate(22050)
w.writeframes(b"".join(struct.pack("<h", int(12000 * math.sin(2 * math.pi * 440 * i / 22050)))
                       for i in range(11025)))
w.close()
PY
echo "not a wave file" >"$work/broken.wav"

# Loudest sample that reached the sink while the helper played: helper <choice> [file]
play_and_record() {
    local out=$1; shift
    parec -d morvane_null.monitor --raw --format=s16le --channels=1 --rate=8000 \
        --latency-msec=50 >"$work/rec.raw" &
    rec_pid=$!
    for _ in $(seq 100); do
        [ -n "$(pactl list short source-outputs)" ] && break
        sleep 0.1
    done
    sleep 0.3
    timeout 30 "$helper" "$@" >"$out"
    sleep 0.5
    kill "$rec_pid"; wait "$rec_pid" 2>/dev/null || true
    rec_pid=""
    python3 -c '
import struct, sys
d = open(sys.argv[1], "rb").read()
n = len(d) // 2
print(max((abs(x) for x in struct.unpack("<%dh" % n, d[:2 * n])), default=0))' "$work/rec.raw"
}

peak=$(play_and_record "$work/tone.out" 2 "$work/tone.wav")
echo "peak tone $peak"
grep -qx "wave started" "$work/tone.out" || fail "tone did not start: $(cat "$work/tone.out")"
grep -qx "finished played" "$work/tone.out" || fail "tone did not finish: $(cat "$work/tone.out")"
! grep -qx beep "$work/tone.out" || fail "a playable file gave the beep"
[ "$peak" -gt 3000 ] || fail "the tone did not reach the sink (peak $peak)"

peak=$(play_and_record "$work/missing.out" 2 "$work/missing.wav")
echo "peak missing $peak"
grep -q "^wave failed" "$work/missing.out" || fail "missing file: $(cat "$work/missing.out")"
grep -qx beep "$work/missing.out" || fail "missing file gave no beep"
[ "$peak" -gt 300 ] || fail "the bell did not reach the sink (peak $peak)"

"$helper" 2 "$work/broken.wav" >"$work/broken.out"
grep -q "^wave failed" "$work/broken.out" && grep -qx beep "$work/broken.out" ||
    fail "broken file: $(cat "$work/broken.out")"

"$helper" 0 "$work/tone.wav" >"$work/none.out"
[ ! -s "$work/none.out" ] || fail "no sound chosen, yet: $(cat "$work/none.out")"

PULSE_SERVER="unix:$work/absent.sock" timeout 30 "$helper" 2 "$work/tone.wav" >"$work/noserver.out"
grep -q "^wave failed" "$work/noserver.out" && grep -qx beep "$work/noserver.out" ||
    fail "no sound server: $(cat "$work/noserver.out")"

echo "alert sounds ok"

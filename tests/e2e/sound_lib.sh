# Sound fixture of the end-to-end tests: a private PulseAudio server whose only sink is a null
# sink, and a recorder on that sink's monitor to tell whether a sound reached it.
#
#   source "$MORVANE_SOURCE/tests/e2e/sound_lib.sh"
#   sound_start "$work"          # exports PULSE_SERVER and CANBERRA_DRIVER; pid in SOUND_PID
#   sound_make_tone "$work/tone.wav"
#   sound_record_start "$work"   # pid in SOUND_REC_PID
#   ... play something ...
#   sound_record_peak "$work" 1000   # loudest sample in SOUND_PEAK
#
# The caller kills SOUND_PID (and SOUND_REC_PID, should it stop early) at exit.

SOUND_PID=""
SOUND_REC_PID=""
SOUND_PEAK=0

# sound_start WORKDIR: false when the server does not answer within thirty seconds.
sound_start() {
    local work=$1
    export PULSE_SERVER="unix:$work/pulse.sock" CANBERRA_DRIVER=pulse
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        -L "module-null-sink sink_name=morvane_null" \
        -L "module-native-protocol-unix socket=$work/pulse.sock auth-anonymous=1" \
        >"$work/pulse.log" 2>&1 &
    SOUND_PID=$!
    local _
    for _ in $(seq 300); do
        pactl info >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# sound_make_tone FILE [FRAMES]: a 440 Hz tone, 22050 frames a second (half a second by default).
sound_make_tone() {
    python3 - "$1" "${2:-11025}" <<'PY'
import math, struct, sys, wave
w = wave.open(sys.argv[1], "wb")
w.setnchannels(1); w.setsampwidth(2); w.setframerate(22050)
w.writeframes(b"".join(struct.pack("<h", int(12000 * math.sin(2 * math.pi * 440 * i / 22050)))
                       for i in range(int(sys.argv[2]))))
w.close()
PY
}

# sound_record_start WORKDIR: returns once the recorder is attached to the sink.
sound_record_start() {
    local work=$1 _
    parec -d morvane_null.monitor --raw --format=s16le --channels=1 --rate=8000 \
        --latency-msec=50 >"$work/sink.raw" &
    SOUND_REC_PID=$!
    for _ in $(seq 300); do
        [ -n "$(pactl list short source-outputs)" ] && break
        sleep 0.1
    done
    sleep 0.3
}

_sound_peak_so_far() {
    python3 -c '
import struct, sys
d = open(sys.argv[1], "rb").read()
n = len(d) // 2
print(max((abs(x) for x in struct.unpack("<%dh" % n, d[:2 * n])), default=0))' "$1/sink.raw"
}

# sound_record_peak WORKDIR [LOUDER_THAN]: stops the recorder and puts the loudest sample it
# heard (0 to 32768) in SOUND_PEAK; a sound reached the sink when it is well above 0. With
# LOUDER_THAN, it first waits (up to 20 seconds) for a sample above it, as the sound may still be
# on its way through a busy sound server. Call it directly, not in $(...): only this shell can
# reap the recorder, whose number must not be killed again once the system reuses it.
sound_record_peak() {
    local work=$1 want=${2:-} end=$((SECONDS + 20))
    if [ -n "$want" ]; then
        while ((SECONDS < end)) && [ "$(_sound_peak_so_far "$work")" -le "$want" ]; do
            sleep 0.1
        done
    fi
    sleep 0.5
    kill "$SOUND_REC_PID" 2>/dev/null || true
    wait "$SOUND_REC_PID" 2>/dev/null || true
    SOUND_REC_PID=""
    SOUND_PEAK=$(_sound_peak_so_far "$work")
}

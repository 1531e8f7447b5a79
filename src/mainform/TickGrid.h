#pragma once

#include <QtGlobal>

namespace morvane {

// Qt fires a coarse timer up to 5 % off its interval and spends that slack on firing timers
// together at whole and half seconds of the monotonic clock. The tray animation's 500 ms frames
// settle there by themselves; a 988 ms tick keeps whatever phase its start gave it, unless it once
// fired on the grid: then it stays there, and the two share one wake-up instead of three a second.
class TTickGrid {
public:
    static constexpr qint64 kGridMs = 500;
    // A tick this late after a grid point is still on it (the event loop was busy).
    static constexpr qint64 kSlackMs = 25;
    // Off the grid twice running: once may be a late tick of a timer that is on it.
    static constexpr int kOffGridTicks = 2;
    // Put back at most this often, should the timers keep missing the grid on a loaded machine.
    static constexpr qint64 kRetryMs = 60'000;

    // After a tick at steadyMs: 0 to go on as it is, else the time to the next grid point, where
    // the tick should run once more and its timer start again.
    qint64 AfterTick(qint64 steadyMs) {
        const qint64 phase = ((steadyMs % kGridMs) + kGridMs) % kGridMs;
        if (phase < kSlackMs) {
            offGrid_ = 0;
            return 0;
        }
        if (++offGrid_ < kOffGridTicks) return 0;
        if (aligned_ && steadyMs - alignedAt_ < kRetryMs) return 0;
        offGrid_ = 0;
        aligned_ = true;
        alignedAt_ = steadyMs;
        return kGridMs - phase;
    }

private:
    int offGrid_ = 0;
    bool aligned_ = false;
    qint64 alignedAt_ = 0;
};

} // namespace morvane

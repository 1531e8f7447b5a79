// The cost engine's unit steps: a row's unit length and price that change after some time
// online (tariffs/UnitSteps.h).
#include "session/CostEngine.h"

#include <algorithm>
#include <limits>

namespace morvane {

bool TCostEngine::AnyUnits() const {
    if (row_.cycleSeconds > 1) return true;
    if (rowSteps_) {
        for (const TUnitStep &step : *rowSteps_) {
            if (step.cycleSeconds > 1) return true;
        }
    }
    return false;
}

TCostEngine::TRate TCostEngine::RateAt(qint64 elapsedMs, qint64 &nextStepMs) const {
    TRate rate{row_.price, row_.perSeconds, row_.cycleSeconds};
    nextStepMs = std::numeric_limits<qint64>::max();
    for (const TUnitStep &step : *rowSteps_) {
        if (step.afterMs > elapsedMs) {
            nextStepMs = step.afterMs;
            break;
        }
        rate = {step.price, step.perSeconds, step.cycleSeconds};
    }
    return rate;
}

void TCostEngine::ChargeSteps() {
    // From the last tick to this one, segment by segment: a unit is charged in full at its
    // beginning with the length and price of the step in force then; a step that begins inside
    // a unit takes over at the unit's end. Each pass ends a segment, so the passes are bounded
    // by the number of steps.
    qint64 t = previousElapsedMs_;
    const qint64 now = elapsedMs_;
    const size_t passes = 2 * rowSteps_->size() + 4;
    for (size_t pass = 0; pass < passes; ++pass) {
        qint64 nextStepMs = 0;
        if (nextUnitBoundaryMs_) {
            const qint64 at = *nextUnitBoundaryMs_;
            if (now < at) break;
            const TRate rate = RateAt(at, nextStepMs);
            if (rate.cycleSeconds <= 1) {
                // The units are over: by the second from the end of the last one.
                nextUnitBoundaryMs_.reset();
                cycleInForce_ = rate.cycleSeconds;
                t = at;
                continue;
            }
            const qint64 cycleMs = static_cast<qint64>(rate.cycleSeconds) * 1000;
            const qint64 begun = (std::min(now, nextStepMs - 1) - at) / cycleMs + 1;
            units_ += begun;
            *nextUnitBoundaryMs_ += begun * cycleMs;
            fees_ += static_cast<double>(begun) * rate.cycleSeconds * rate.price / rate.perSeconds /
                     100.0;
            cycleInForce_ = rate.cycleSeconds;
            continue;
        }
        const TRate rate = RateAt(t, nextStepMs);
        cycleInForce_ = rate.cycleSeconds;
        if (rate.cycleSeconds > 1) {
            // Units begin here; the unit counted at a start by the second becomes this one.
            if (unitCharged_) ++units_;
            unitCharged_ = true;
            nextUnitBoundaryMs_ = t + static_cast<qint64>(rate.cycleSeconds) * 1000;
            fees_ += rate.cycleSeconds * rate.price / rate.perSeconds / 100.0;
            continue;
        }
        const qint64 end = std::min(now, nextStepMs);
        fees_ += (end - t) / 1000.0 * rate.price / rate.perSeconds / 100.0;
        t = end;
        if (t >= now) break;
    }
}

} // namespace morvane

#include "platform/Clock.h"

#include <chrono>
#include <limits>

namespace morvane {

namespace {
constexpr qint64 kMsPerDay = 86'400'000;
constexpr qint64 kUnixEpochDay = 25'569; // 1 January 1970 in days since 30 December 1899
} // namespace

qint64 TZoneOffset::LocalMs(qint64 utcMs) {
    if (utcMs < from_ || utcMs >= until_) {
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC);
        offsetMs_ = qint64(zone_.offsetFromUtc(at)) * 1000;
        from_ = std::numeric_limits<qint64>::min();
        until_ = std::numeric_limits<qint64>::max();
        if (zone_.hasTransitions()) {
            // The transition at this very moment is the one in force: previousTransition looks
            // strictly before it.
            const QTimeZone::OffsetData next = zone_.nextTransition(at);
            if (next.atUtc.isValid()) until_ = next.atUtc.toMSecsSinceEpoch();
            const QTimeZone::OffsetData previous = zone_.previousTransition(at.addMSecs(1));
            if (previous.atUtc.isValid()) from_ = previous.atUtc.toMSecsSinceEpoch();
        }
        // A zone whose rules do not say where this offset begins or ends: asked every time.
        if (from_ > utcMs || until_ <= utcMs) {
            from_ = 1;
            until_ = 0;
        }
    }
    return utcMs + offsetMs_;
}

TDateTime SystemClock::Now() const {
    const qint64 steady = SteadyMs();
    if (!zoneKnown_ || steady - zoneCheckedMs_ >= kZoneCheckMs) {
        zoneCheckedMs_ = steady;
        const QByteArray id = QTimeZone::systemTimeZoneId();
        if (!zoneKnown_ || id != zoneId_) {
            zoneId_ = id;
            zone_ = TZoneOffset(QTimeZone::systemTimeZone());
            zoneKnown_ = true;
        }
    }
    if (!zone_.zone().isValid()) return ToTDateTime(QDateTime::currentDateTime());
    const qint64 localMs = zone_.LocalMs(QDateTime::currentMSecsSinceEpoch());
    // As EncodeDateTime counts: whole days, then the milliseconds of the day.
    const qint64 days = localMs >= 0 ? localMs / kMsPerDay : -((-localMs + kMsPerDay - 1) / kMsPerDay);
    const qint64 msOfDay = localMs - days * kMsPerDay;
    return static_cast<double>(kUnixEpochDay + days) +
           static_cast<double>(msOfDay) / (kSecondsPerDay * 1000.0);
}

qint64 SystemClock::SteadyMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace morvane

#include "platform/Clock.h"

#include <chrono>

namespace morvane {

namespace {
constexpr qint64 kMsPerDay = 86'400'000;
constexpr qint64 kUnixEpochDay = 25'569; // 1 January 1970 in days since 30 December 1899
} // namespace

TDateTime SystemClock::Now() const {
    const qint64 steady = SteadyMs();
    if (!zoneKnown_ || steady - zoneCheckedMs_ >= kZoneCheckMs) {
        zoneCheckedMs_ = steady;
        const QByteArray id = QTimeZone::systemTimeZoneId();
        if (!zoneKnown_ || id != zoneId_) {
            zoneId_ = id;
            zone_ = QTimeZone::systemTimeZone();
            zoneKnown_ = true;
        }
    }
    if (!zone_.isValid()) return ToTDateTime(QDateTime::currentDateTime());
    const qint64 utcMs = QDateTime::currentMSecsSinceEpoch();
    const qint64 localMs =
        utcMs + qint64(zone_.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC))) * 1000;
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

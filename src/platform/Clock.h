#pragma once

#include "base/DateTime.h"

#include <QByteArray>
#include <QTimeZone>
#include <QtGlobal>

#include <utility>

namespace morvane {

class IClock {
public:
    virtual ~IClock() = default;
    // Local wall-clock time.
    virtual TDateTime Now() const = 0;
    // Milliseconds on a clock that never jumps (daylight-saving changes, clock corrections).
    virtual qint64 SteadyMs() const = 0;
};

// A zone's offset from UTC, kept between two of its transitions: asking the zone is a search of
// its rules each time.
class TZoneOffset {
public:
    explicit TZoneOffset(QTimeZone zone = {}) : zone_(std::move(zone)) {}
    const QTimeZone &zone() const { return zone_; }
    // UTC milliseconds since the epoch as local milliseconds in the zone.
    qint64 LocalMs(qint64 utcMs);

private:
    QTimeZone zone_;
    qint64 offsetMs_ = 0;
    // The offset holds for from_ <= utcMs < until_; nothing is known while from_ > until_.
    qint64 from_ = 1;
    qint64 until_ = 0;
};

// Local time from the system clock. The zone is kept and looked up again at most once a minute:
// the C library's local time looks at the zone file on every call, and the clock is read every
// tick.
class SystemClock final : public IClock {
public:
    static constexpr qint64 kZoneCheckMs = 60'000;

    TDateTime Now() const override;
    qint64 SteadyMs() const override;

private:
    mutable TZoneOffset zone_;
    mutable QByteArray zoneId_;
    mutable qint64 zoneCheckedMs_ = 0;
    mutable bool zoneKnown_ = false;
};

} // namespace morvane

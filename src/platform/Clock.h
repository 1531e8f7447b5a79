#pragma once

#include "base/DateTime.h"

#include <QByteArray>
#include <QTimeZone>
#include <QtGlobal>

namespace morvane {

class IClock {
public:
    virtual ~IClock() = default;
    // Local wall-clock time.
    virtual TDateTime Now() const = 0;
    // Milliseconds on a clock that never jumps (daylight-saving changes, clock corrections).
    virtual qint64 SteadyMs() const = 0;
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
    mutable QTimeZone zone_;
    mutable QByteArray zoneId_;
    mutable qint64 zoneCheckedMs_ = 0;
    mutable bool zoneKnown_ = false;
};

} // namespace morvane

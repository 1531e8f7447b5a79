#pragma once

#include "base/DateTime.h"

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

class SystemClock final : public IClock {
public:
    TDateTime Now() const override;
    qint64 SteadyMs() const override;
};

} // namespace morvane

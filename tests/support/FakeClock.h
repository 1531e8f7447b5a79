#pragma once

#include "platform/Clock.h"

#include <QDateTime>

namespace morvane::test {

// Wall clock and steady clock advance together, unless a test moves the wall clock alone.
class FakeClock final : public IClock {
public:
    // Local time in the process's time zone (TZ).
    explicit FakeClock(const QDateTime &start = QDateTime(QDate(2026, 12, 21), QTime(14, 0)))
        : epochMs_(start.toMSecsSinceEpoch()) {}

    TDateTime Now() const override {
        return ToTDateTime(QDateTime::fromMSecsSinceEpoch(epochMs_));
    }
    qint64 SteadyMs() const override { return steadyMs_; }

    void Advance(double seconds) {
        const auto ms = static_cast<qint64>(seconds * 1000.0);
        epochMs_ += ms;
        steadyMs_ += ms;
    }
    void AdvanceMs(qint64 ms) {
        epochMs_ += ms;
        steadyMs_ += ms;
    }
    void SetLocal(const QDateTime &local) { epochMs_ = local.toMSecsSinceEpoch(); }
    // A correction of the wall clock that the steady clock does not see.
    void JumpWall(qint64 ms) { epochMs_ += ms; }
    QDateTime Local() const { return QDateTime::fromMSecsSinceEpoch(epochMs_); }

private:
    qint64 epochMs_;
    qint64 steadyMs_ = 1'000'000;
};

} // namespace morvane::test

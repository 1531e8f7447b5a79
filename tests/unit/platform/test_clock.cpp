// The system clock's local time, which keeps its zone instead of asking the C library each time.
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace morvane;

namespace {

struct ZoneRow {
    const char *name;
    const char *tz;
};

class SystemClockZone : public ::testing::TestWithParam<ZoneRow> {
  protected:
    void SetUp() override {
        saved_ = qgetenv("TZ");
        hadTz_ = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", GetParam().tz);
        tzset();
    }
    void TearDown() override {
        if (hadTz_)
            qputenv("TZ", saved_);
        else
            qunsetenv("TZ");
        tzset();
    }
    QByteArray saved_;
    bool hadTz_ = false;
};

TEST_P(SystemClockZone, AgreesWithTheLibrarysLocalTime) {
    SystemClock clock;
    for (int i = 0; i < 3; ++i) {
        const TDateTime before = ToTDateTime(QDateTime::currentDateTime());
        const TDateTime now = clock.Now();
        const TDateTime after = ToTDateTime(QDateTime::currentDateTime());
        EXPECT_GE(now, before - kOneSecond / 1000);
        EXPECT_LE(now, after + kOneSecond / 1000);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zones, SystemClockZone,
    ::testing::Values(ZoneRow{"utc", "UTC"}, ZoneRow{"berlin", "Europe/Berlin"},
                      ZoneRow{"newYork", "America/New_York"}, ZoneRow{"kolkata", "Asia/Kolkata"},
                      ZoneRow{"chatham", "Pacific/Chatham"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

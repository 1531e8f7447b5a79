// The system clock's local time, which keeps its zone instead of asking the C library each time.
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

using namespace morvane;

namespace {

// The name becomes the suffix of the generated test name, so it may hold only letters, digits and
// underscores and must be unique within an instantiation. The tz string serves both as a TZ value
// and as a QTimeZone id.
struct ZoneRow {
    const char *name;
    const char *tz;
};

// TZ belongs to the whole process, so each test puts back what it found; otherwise later tests
// would run in the last row's zone.
class SystemClockZone : public ::testing::TestWithParam<ZoneRow> {
  protected:
    void SetUp() override {
        saved_ = qgetenv("TZ");
        // qgetenv gives an empty array for an unset variable as well as for an empty one, so this
        // flag tells TearDown whether to set or unset.
        hadTz_ = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", GetParam().tz);
        // The C library rereads TZ here; changing the variable alone need not reach its cached
        // zone.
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
        // Now() is bracketed by two Qt readings, since the clock moves on between the calls. The
        // slack of a thousandth of kOneSecond absorbs rounding.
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

class ZoneOffsetKept : public ::testing::TestWithParam<ZoneRow> {};

// The kept offset against the zone's own answer, walking a year forwards and back (the wall
// clock can be set back), with each transition and the milliseconds either side of it.
TEST_P(ZoneOffsetKept, MatchesTheZoneAcrossItsTransitions) {
    const QTimeZone zone(QByteArray(GetParam().tz));
    ASSERT_TRUE(zone.isValid());
    const qint64 begin = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    const qint64 end = QDateTime(QDate(2028, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    std::vector<qint64> moments;
    // A step of 193 minutes doesn't divide a day, so the samples drift through the hours.
    for (qint64 t = begin; t < end; t += (3 * 60 + 13) * 60'000)
        moments.push_back(t);
    int transitions = 0;
    for (const QTimeZone::OffsetData &d : zone.transitions(
             QDateTime::fromMSecsSinceEpoch(begin, Qt::UTC),
             QDateTime::fromMSecsSinceEpoch(end, Qt::UTC))) {
        const qint64 at = d.atUtc.toMSecsSinceEpoch();
        moments.insert(moments.end(), {at - 1, at, at + 1});
        ++transitions;
    }
    std::sort(moments.begin(), moments.end());
    const std::string tz = GetParam().tz;
    // UTC and Kolkata have no changes in this span; the others change twice a year, giving four
    // over the 730 days.
    if (tz != "UTC" && tz != "Asia/Kolkata") {
        EXPECT_GE(transitions, 4) << "the walk should cross the zone's changes";
    }

    const auto expected = [&](qint64 utcMs) {
        return utcMs +
               qint64(zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC))) * 1000;
    };
    TZoneOffset kept(zone);
    for (const qint64 t : moments) {
        ASSERT_EQ(kept.LocalMs(t), expected(t)) << QDateTime::fromMSecsSinceEpoch(t, Qt::UTC)
                                                       .toString(Qt::ISODateWithMs)
                                                       .toStdString();
    }
    // The same object is reused, so this walk starts with the offset kept for the latest moment.
    for (auto it = moments.rbegin(); it != moments.rend(); ++it) {
        ASSERT_EQ(kept.LocalMs(*it), expected(*it)) << "backwards at " << *it;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ZoneOffsetKept,
    ::testing::Values(ZoneRow{"utc", "UTC"}, ZoneRow{"berlin", "Europe/Berlin"},
                      ZoneRow{"newYork", "America/New_York"}, ZoneRow{"kolkata", "Asia/Kolkata"},
                      ZoneRow{"chatham", "Pacific/Chatham"}, ZoneRow{"lordHowe", "Australia/Lord_Howe"},
                      ZoneRow{"santiago", "America/Santiago"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

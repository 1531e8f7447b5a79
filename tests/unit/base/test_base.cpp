/*
 * Checks the date encoding that counts days from 30 December 1899, a fake clock whose steady and
 * wall time can move apart, and the conversion to and from Cp1252.
 */
#include "base/Cp1252.h"
#include "base/DateTime.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

using namespace morvane;

TEST(DateTime, EpochAndFractions) {
    EXPECT_DOUBLE_EQ(EncodeDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0);
    EXPECT_DOUBLE_EQ(EncodeDateTime(QDate(1899, 12, 31), QTime(12, 0)), 1.5);
    const TDateTime t = EncodeDateTime(QDate(2026, 12, 21), QTime(14, 0, 0));
    EXPECT_EQ(DateOf(t), QDate(2026, 12, 21));
    EXPECT_EQ(TimeOf(t), QTime(14, 0, 0));
    EXPECT_EQ(DayOfWeek(t), 2); // Monday
    EXPECT_EQ(DayOfWeek(0.0), 7); // 30 December 1899 was a Saturday
    // A value a hair below a whole second still reads as that second.
    EXPECT_EQ(TimeOf(EncodeDateTime(QDate(2026, 1, 1), QTime(0, 0, 1)) - 1e-12), QTime(0, 0, 1));
}

TEST(DateTime, BeforeTheEpoch) {
    // Negative values count back from midnight of day zero: -0.25 is six hours earlier, so both
    // the date and the time belong to the day before.
    EXPECT_EQ(DateOf(-0.25), QDate(1899, 12, 29));
    EXPECT_EQ(TimeOf(-0.25), QTime(18, 0));
}

TEST(FakeClock, SteadyIgnoresWallJumps) {
    test::FakeClock clock;
    const qint64 s0 = clock.SteadyMs();
    clock.Advance(60);
    clock.JumpWall(3600 * 1000);
    // Only the 60 seconds of Advance count here; the wall clock below also takes the jumped hour,
    // 61 minutes in all.
    EXPECT_EQ(clock.SteadyMs() - s0, 60000);
    EXPECT_EQ(TimeOf(clock.Now()), QTime(15, 1, 0));
}

TEST(Cp1252, RoundTripAndSpecials) {
    const QByteArray bytes("\x80\x8A\x9F\xE4\xFC\x41", 6);
    const QString text = FromCp1252(bytes);
    EXPECT_EQ(text, QString::fromUtf8("€ŠŸäüA"));
    EXPECT_EQ(ToCp1252(text), bytes);
    EXPECT_EQ(ToCp1252(QString::fromUtf8("日")), QByteArray("?"));
    // An undefined byte survives a round trip.
    EXPECT_EQ(ToCp1252(FromCp1252(QByteArray("\x81", 1))), QByteArray("\x81", 1));
}

// The class of day as the cost engine chooses it: weekends, holiday calendars and the change of
// day inside a session.
#include "session/CostEngine.h"
#include "support/CostEngineFixture.h"
#include "support/FakeClock.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace morvane;

namespace {

QString S(const char *text) { return QString::fromUtf8(text); }

QDateTime Local(int y, int mo, int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// The tariff has one row for each class of day, and both rows cover the whole day. The row name
// read back from the engine therefore shows which class it chose.
class CalendarFixture : public test::CostEngineFixture {
  protected:
    CalendarFixture() {
        armed = false;
        // 6 hundredths a minute on weekdays, 3 on weekends and holidays, in units of 60 s.
        tariffs.file.rows = {{S("0"), S("Weekday;0;24;6;60;60;0")},
                             {S("1"), S("Weekend;0;24;3;60;60;1")}};
    }
    // The clock is set before the tariff is loaded, because the search for the row goes by the
    // clock's time. A false return means that one of the two steps ended silently and costing was
    // not started.
    bool Start(const QDateTime &at, const char *holidays) {
        clock.SetLocal(at);
        if (engine.LoadSessionTariff(IspChoice(), armed, S(holidays)) == TCostStep::SilentAbort ||
            engine.FindTariffRow(armed) == TCostStep::SilentAbort)
            return false;
        engine.StartCosting(clock.Now(), freeMinutes);
        return true;
    }
    // Ticks up to the wall-clock time given.
    void RunTo(const QDateTime &until, qint64 tickMs = 988) {
        while (clock.Local() < until) {
            // The last step is cut to the time that is left, so a tick lands exactly on the end.
            // With 600'000 ms ticks and four minutes to go, it is 240'000 ms.
            clock.AdvanceMs(std::min(tickMs, clock.Local().msecsTo(until)));
            // A failed ASSERT leaves this helper but not the test that called it.
            ASSERT_EQ(engine.UpdateCosts(armed), TCostStep::Continue);
        }
    }
};

struct ClassCase {
    const char *name;
    QDateTime at;
    const char *holidays;
    const char *row;
    // GoogleTest finds this friend by the argument's type and prints the case's name on a failure
    // instead of its raw bytes.
    friend void PrintTo(const ClassCase &c, std::ostream *os) { *os << c.name; }
};

class DayClassChoice : public CalendarFixture, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(DayClassChoice, ChoosesTheRowOfTheDay) {
    const ClassCase &c = GetParam();
    ASSERT_TRUE(Start(c.at, c.holidays));
    EXPECT_EQ(engine.RowName(), S(c.row));
}

// 4 June 2026 and 26 November 2026 are Thursdays, so a Weekend row there can come only from the
// holiday calendar. 26 December 2026 is a Saturday and needs none.
INSTANTIATE_TEST_SUITE_P(
    Table, DayClassChoice,
    ::testing::Values(
        ClassCase{"corpusChristiInMunich", Local(2026, 6, 4, 10, 0), "DE-BY", "Weekend"},
        ClassCase{"corpusChristiInBerlin", Local(2026, 6, 4, 10, 0), "DE", "Weekday"},
        ClassCase{"corpusChristiWithoutCalendar", Local(2026, 6, 4, 10, 0), "", "Weekday"},
        ClassCase{"thanksgiving", Local(2026, 11, 26, 10, 0), "US", "Weekend"},
        ClassCase{"dayAfterThanksgiving", Local(2026, 11, 27, 10, 0), "US", "Weekday"},
        ClassCase{"saturdayWithoutCalendar", Local(2026, 12, 26, 10, 0), "", "Weekend"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CalendarFixture, ASessionOverMidnightIntoChristmasDayChangesItsRateAtMidnight) {
    ASSERT_TRUE(Start(Local(2026, 12, 24, 23, 58), "DE")); // a Thursday
    RunTo(Local(2026, 12, 24, 23, 59, 59));
    EXPECT_EQ(engine.RowName(), S("Weekday"));
    EXPECT_EQ(engine.Units(), 2);
    RunTo(Local(2026, 12, 25, 0, 2));
    EXPECT_EQ(engine.RowName(), S("Weekend"));
    // Units at 23:58 and 23:59 of the weekday; 0:00, 0:01 and 0:02 of Christmas Day.
    EXPECT_EQ(engine.Units(), 5);
    // Two units at 6 hundredths and three at 3 make 21 hundredths.
    EXPECT_NEAR(engine.Fees(), 0.21, 1e-9);
}

struct MidnightCase {
    const char *name;
    QDateTime before; // half a minute before midnight
    const char *rowBefore;
    const char *rowAfter;
    friend void PrintTo(const MidnightCase &c, std::ostream *os) { *os << c.name; }
};

class WeekendAtMidnight : public CalendarFixture,
                          public ::testing::WithParamInterface<MidnightCase> {};

// Saturday and Sunday are a range of days that runs past the week's end (Sunday is day 1).
TEST_P(WeekendAtMidnight, ChangesClassOnlyWhereTheWeekendBeginsOrEnds) {
    const MidnightCase &c = GetParam();
    ASSERT_TRUE(Start(c.before, ""));
    EXPECT_EQ(engine.RowName(), S(c.rowBefore));
    // A minute from half a minute before midnight ends at 0:00:30, when ticks on the new day have
    // chosen the row again.
    RunTo(c.before.addSecs(60));
    EXPECT_EQ(engine.RowName(), S(c.rowAfter));
}

// 8 January 2027 is a Friday. Saturday to Sunday must keep its class although the day number falls
// from 7 to 1 there.
INSTANTIATE_TEST_SUITE_P(
    Table, WeekendAtMidnight,
    ::testing::Values(
        MidnightCase{"fridayToSaturday", Local(2027, 1, 8, 23, 59, 30), "Weekday", "Weekend"},
        MidnightCase{"saturdayToSunday", Local(2027, 1, 9, 23, 59, 30), "Weekend", "Weekend"},
        MidnightCase{"sundayToMonday", Local(2027, 1, 10, 23, 59, 30), "Weekend", "Weekday"},
        MidnightCase{"mondayToTuesday", Local(2027, 1, 11, 23, 59, 30), "Weekday", "Weekday"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CalendarFixture, EasterIsWorkedOutForTheYearTheSessionHasReached) {
    // A session begun in 2026 and still running at Easter 2027, ticking once an hour.
    ASSERT_TRUE(Start(Local(2026, 12, 31, 22, 0), "DE"));
    EXPECT_EQ(engine.RowName(), S("Weekday"));
    // Hourly ticks keep the test short: at 988 ms, the three months to April would take about
    // eight million.
    RunTo(Local(2027, 1, 1, 0, 30), 3'600'000);
    EXPECT_EQ(engine.RowName(), S("Weekend")); // New Year's Day, a Friday
    RunTo(Local(2027, 1, 4, 10, 0), 3'600'000);
    EXPECT_EQ(engine.RowName(), S("Weekday"));
    RunTo(Local(2027, 3, 29, 10, 0), 3'600'000); // Easter Monday 2027
    EXPECT_EQ(engine.RowName(), S("Weekend"));
    RunTo(Local(2027, 3, 30, 10, 0), 3'600'000);
    EXPECT_EQ(engine.RowName(), S("Weekday"));
    // An engine that kept the holidays of 2026 would still choose the Weekend row here, and would
    // have missed 29 March.
    RunTo(Local(2027, 4, 6, 10, 0), 3'600'000); // Easter Monday 2026's date, a Tuesday now
    EXPECT_EQ(engine.RowName(), S("Weekday"));
}

TEST_F(CalendarFixture, APeriodAcrossTheYearsEndHoldsOnBothSidesOfNewYear) {
    // The period's first date is later in the year than its last, so a plain test for "between"
    // would match no day. Both end dates belong to it. The days checked inside it are Thursday,
    // Friday and Wednesday, so no weekend can hide a failure.
    tariffs.own = S("12-24..01-06;Christmas rate\n");
    ASSERT_TRUE(Start(Local(2026, 12, 23, 23, 59, 30), "own")); // a Wednesday
    EXPECT_EQ(engine.RowName(), S("Weekday"));
    RunTo(Local(2026, 12, 24, 0, 0, 30));
    EXPECT_EQ(engine.RowName(), S("Weekend"));
    RunTo(Local(2027, 1, 1, 0, 0, 30), 600'000);
    EXPECT_EQ(engine.RowName(), S("Weekend"));
    RunTo(Local(2027, 1, 6, 23, 59, 0), 600'000); // Wednesday, the period's last day
    EXPECT_EQ(engine.RowName(), S("Weekend"));
    RunTo(Local(2027, 1, 7, 0, 0, 30));
    EXPECT_EQ(engine.RowName(), S("Weekday"));
}

TEST_F(CalendarFixture, ACalendarThatCannotBeReadIsReportedOnceAndLeavesWeekdays) {
    armed = true;
    ASSERT_TRUE(Start(Local(2026, 6, 4, 10, 0), "XX"));
    EXPECT_EQ(engine.RowName(), S("Weekday"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, S("No holiday calendar is known for the region \"XX\"."));
    // The same engine starts again with the same region. The count of messages must stay at one.
    ASSERT_TRUE(Start(Local(2026, 6, 4, 11, 0), "XX"));
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

} // namespace

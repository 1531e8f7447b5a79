// The cycle of a budget, its projection and its allowance per day: one table.
#include "tariffs/BudgetCycle.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <vector>

using namespace morvane;

namespace {

// One row of the table: the arguments of CycleFiguresAt, then each figure expected back. MidCycle
// as an example: noon on December 26 is 11.5 days after midnight of December 15, so elapsed is
// 11.5 * 86400 = 993600.
struct CycleCase {
    const char *name;
    QDateTime now; // Europe/Berlin
    // 0 stands for the month's last day, and a day the month lacks falls on its last day: 31
    // begins the cycle on February 28, 2027.
    int cycleDay;
    double cap;
    double spent;
    QDate first;
    // The first day of the following cycle, so it is no longer part of this one.
    QDate next;
    qint64 elapsed;
    qint64 length;
    int daysLeft;
    double projection;
    double allowance;
};

// The zone is given explicitly, so the expected seconds hold whatever zone the machine running the
// test is set to.
QDateTime Berlin(int y, int m, int d, int h) {
    return QDateTime(QDate(y, m, d), QTime(h, 0), QTimeZone("Europe/Berlin"));
}

class CycleFigures : public ::testing::TestWithParam<CycleCase> {};

TEST_P(CycleFigures, FollowTheOneDefinition) {
    const CycleCase &c = GetParam();
    const TCycleFigures f = CycleFiguresAt(c.now, c.cycleDay, c.cap, c.spent);
    EXPECT_EQ(f.cycle.first, c.first);
    EXPECT_EQ(f.cycle.next, c.next);
    // Counted from local midnight of the cycle's first day in seconds that really passed, so a
    // clock change inside the cycle shifts it by an hour.
    EXPECT_EQ(f.elapsedSeconds, c.elapsed);
    EXPECT_EQ(f.lengthSeconds, c.length);
    // Calendar days from today up to the next cycle, today included: December 26 to January 15
    // gives 20. On the cycle's last day it is still 1, which keeps the division for the allowance
    // away from zero.
    EXPECT_EQ(f.daysLeft, c.daysLeft);
    // The spending scaled up to the whole cycle, spent * length / elapsed: 12.4 * 2678400 / 993600
    // = 33.426087. With nothing elapsed that quotient does not exist, and the spending itself is
    // expected. The tolerance is there because the table rounds some projections to six decimals.
    EXPECT_NEAR(f.projection, c.projection, 1e-6);
    // What is left of the cap shared out over the days left, (30 - 12.4) / 20 = 0.88. Spending 31
    // of 30 leaves 0, not a negative allowance.
    EXPECT_NEAR(f.allowancePerDay, c.allowance, 1e-6);
}

// A day of 24 hours. Cycles that hold a clock change need an hour taken off or added by hand:
// March 2027 lasts 31 * 86400 - 3600 = 2674800 seconds, October 2027 lasts 31 * 86400 + 3600 =
// 2682000.
constexpr qint64 kDay = 86400;

// Expected figures worked out apart from the code, from the zone's UTC offsets.
INSTANTIATE_TEST_SUITE_P(
    Table, CycleFigures,
    ::testing::Values(
        CycleCase{"MidCycle", Berlin(2026, 12, 26, 12), 15, 30, 12.4, QDate(2026, 12, 15),
                  QDate(2027, 1, 15), 993600, 31 * kDay, 20, 33.426087, 0.88},
        CycleCase{"AcrossTheYearsEnd", Berlin(2027, 1, 3, 6), 15, 30, 20, QDate(2026, 12, 15),
                  QDate(2027, 1, 15), 1663200, 31 * kDay, 12, 32.207792, 10.0 / 12},
        CycleCase{"February", Berlin(2027, 2, 14, 0), 1, 50, 10, QDate(2027, 2, 1),
                  QDate(2027, 3, 1), 13 * kDay, 28 * kDay, 15, 21.538462, 40.0 / 15},
        // This cycle and the next hold the change to summer time at the end of March.
        CycleCase{"The31stFallsOnFebruarysLastDay", Berlin(2027, 2, 28, 12), 31, 30, 1,
                  QDate(2027, 2, 28), QDate(2027, 3, 31), 43200, 31 * kDay - 3600, 31,
                  2674800.0 / 43200, 29.0 / 31},
        CycleCase{"TheDayBeforeItTheCycleOfJanuary31", Berlin(2027, 2, 27, 23), 31, 30, 29,
                  QDate(2027, 1, 31), QDate(2027, 2, 28), 2415600, 28 * kDay, 1, 29.043219, 1},
        CycleCase{"The30thInALeapFebruary", Berlin(2028, 2, 29, 8), 30, 30, 3, QDate(2028, 2, 29),
                  QDate(2028, 3, 30), 28800, 30 * kDay - 3600, 30, 3 * 2588400.0 / 28800, 0.9},
        CycleCase{"Day0IsTheMonthsLastDay", Berlin(2027, 4, 30, 10), 0, 30, 6, QDate(2027, 4, 30),
                  QDate(2027, 5, 31), 36000, 31 * kDay, 31, 446.4, 24.0 / 31},
        CycleCase{"ToDaylightSavingTime", Berlin(2027, 3, 31, 12), 1, 40, 20, QDate(2027, 3, 1),
                  QDate(2027, 4, 1), 2631600, 31 * kDay - 3600, 1, 20.328317, 20},
        CycleCase{"FromDaylightSavingTime", Berlin(2027, 10, 31, 12), 1, 40, 20, QDate(2027, 10, 1),
                  QDate(2027, 11, 1), 2638800, 31 * kDay + 3600, 1, 20.327422, 20},
        CycleCase{"OverspentAllowsNothing", Berlin(2026, 12, 26, 12), 15, 30, 31,
                  QDate(2026, 12, 15), QDate(2027, 1, 15), 993600, 31 * kDay, 20, 83.565217, 0},
        CycleCase{"AtTheFirstSecondTheProjectionIsTheSpending", Berlin(2026, 12, 15, 0), 15, 30, 5,
                  QDate(2026, 12, 15), QDate(2027, 1, 15), 0, 31 * kDay, 31, 5, 25.0 / 31}),
    [](const auto &info) { return std::string(info.param.name); });

// The chart's twelve cycles: each begins where the one before ends, the last holds today.
struct CyclesCase {
    const char *name;
    QDate today;
    int cycleDay;
    QDate firstOfAll;                 // the oldest cycle's first day
    // May be shorter than twelve; a case lists just the starts worth pinning down, such as those
    // around February.
    std::vector<QDate> someFirstDays; // the first days of the last cycles, oldest first
    QDate next;                       // the current cycle's end
};

// Bears the same name as the function under test, which is why the test body has to call that one
// with its namespace.
class LastCycles : public ::testing::TestWithParam<CyclesCase> {};

TEST_P(LastCycles, FollowOneAnotherUpToToday) {
    const CyclesCase &c = GetParam();
    // Without the qualifier the name would mean the fixture class here.
    const QList<TBudgetCycle> cycles = morvane::LastCycles(c.today, c.cycleDay, 12);
    // Has to stop the test on failure: first(), last() and the indexing below need a filled list.
    ASSERT_EQ(cycles.size(), 12);
    EXPECT_EQ(cycles.first().first, c.firstOfAll);
    EXPECT_EQ(cycles.last().next, c.next);
    EXPECT_TRUE(cycles.last().Contains(c.today));
    // Starts at 1 because each cycle is compared with the one before it. Equal dates mean neither
    // a gap nor an overlap, also where months differ in length.
    for (qsizetype i = 1; i < cycles.size(); ++i)
        EXPECT_EQ(cycles[i].first, cycles[i - 1].next) << i;
    // Lines the listed dates up with the end of the list: two dates are compared with cycles 10
    // and 11, four with 8 to 11. The size is made signed first, to match the list's own index
    // type.
    const qsizetype from = cycles.size() - qsizetype(c.someFirstDays.size());
    for (size_t i = 0; i < c.someFirstDays.size(); ++i)
        EXPECT_EQ(cycles[from + qsizetype(i)].first, c.someFirstDays[i]) << i;
}

// The oldest cycle begins eleven months before the current one, and the cycle day is applied to
// each month afresh. With day 31 and a current start of May 31, 2027, the oldest start is June 30,
// 2026. After February 28 the next start is March 31 again, so a short month does not pull the
// later ones down to its own last day.
INSTANTIATE_TEST_SUITE_P(Table, LastCycles,
                         ::testing::Values(CyclesCase{"OverTheYearsEnd",
                                                      QDate(2027, 1, 3),
                                                      15,
                                                      QDate(2026, 1, 15),
                                                      {QDate(2026, 11, 15), QDate(2026, 12, 15)},
                                                      QDate(2027, 1, 15)},
                                           CyclesCase{"TheFirstOfTheMonth",
                                                      QDate(2026, 12, 31),
                                                      1,
                                                      QDate(2026, 1, 1),
                                                      {QDate(2026, 11, 1), QDate(2026, 12, 1)},
                                                      QDate(2027, 1, 1)},
                                           CyclesCase{"Day0IsEachMonthsLastDay",
                                                      QDate(2027, 3, 30),
                                                      0,
                                                      QDate(2026, 3, 31),
                                                      {QDate(2027, 1, 31), QDate(2027, 2, 28)},
                                                      QDate(2027, 3, 31)},
                                           CyclesCase{"The29thFallsOnFebruarysLastDay",
                                                      QDate(2027, 3, 1),
                                                      29,
                                                      QDate(2026, 3, 29),
                                                      {QDate(2027, 1, 29), QDate(2027, 2, 28)},
                                                      QDate(2027, 3, 29)},
                                           CyclesCase{"The30thInALeapYear",
                                                      QDate(2028, 3, 29),
                                                      30,
                                                      QDate(2027, 3, 30),
                                                      {QDate(2028, 1, 30), QDate(2028, 2, 29)},
                                                      QDate(2028, 3, 30)},
                                           CyclesCase{"The31stInShortMonths",
                                                      QDate(2027, 5, 31),
                                                      31,
                                                      QDate(2026, 6, 30),
                                                      {QDate(2027, 2, 28), QDate(2027, 3, 31),
                                                       QDate(2027, 4, 30), QDate(2027, 5, 31)},
                                                      QDate(2027, 6, 30)}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CyclePercent, WholePerCentRoundedDown) {
    // 12.4 of 30 is 41.33 per cent.
    EXPECT_EQ(CyclePercent(12.4, 30), 41);
    EXPECT_EQ(CyclePercent(24, 30), 80); // 24/30 in binary is a hair below 0.8
    // 99.97 per cent stays at 99, so 100 is not reported while the cap is still unreached.
    EXPECT_EQ(CyclePercent(29.99, 30), 99);
    EXPECT_EQ(CyclePercent(30, 30), 100);
    // A cap of 0 means there is none; the answer is 0 instead of a division by zero.
    EXPECT_EQ(CyclePercent(5, 0), 0);
}

} // namespace

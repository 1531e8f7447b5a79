// What the spending window shows of a budget, and the numbers its chart reads.
#include "session/Spending.h"
#include "support/Formats.h"

#include <gtest/gtest.h>

using namespace morvane;

namespace {

// Checks how one budget cycle, seen at noon on December 26, 2026, turns into the texts, bar
// percentages and chart rows of the spending window. Spending() builds the logged part,
// SpendingViewOf combines it with the money spent so far and the time, and the two chart models
// read their rows from the resulting view.
QString S(const char *text) { return QString::fromUtf8(text); }

// Day entries count from the cycle's start, so index 0 is December 15 and index 6 is December 21.
// Their sum equals loggedCents, 440 + 800 = 1240; a total of 13.40 therefore leaves 1.00 for the
// running session.
TCycleSpending Spending() {
    TBudget budget;
    budget.cycleDay = 15;
    budget.moneyCap = 30;
    budget.dataCapMb = 5000;
    TCycleSpending s = NewCycleSpending(S("Isp"), budget, QDate(2026, 12, 26));
    s.dayCents[0] = 440;
    s.dayCents[6] = 800;
    s.loggedCents = 1240;
    s.loggedBytes = 1200ull << 20;
    s.earlier[10].cents = 2500; // the cycle before
    return s;
}

TEST(SpendingView, ShowsTheCycleTheCapTheProjectionAndTheAllowance) {
    const QDateTime now(QDate(2026, 12, 26), QTime(12, 0));
    // The running session has moved 100 MB more than what is logged.
    const TSpendingView v = SpendingViewOf(Spending(), 13.40, now, test::EnUs(), 1300ull << 20);
    EXPECT_EQ(v.cycleText, S("12/15/2026 to 1/14/2027"));
    // The percentage is cut, not rounded: 13.40 of 30 is 44.67 %.
    EXPECT_EQ(v.spentText, S("13.40 of 30.00 (44 %)"));
    EXPECT_EQ(v.barPercent, 44);
    EXPECT_EQ(v.projectionText, S("36.12")); // 13.40 / 11.5 days x 31 days
    // Today counts among the 20 days, December 26 to January 14: (30 - 13.40) / 20 = 0.83.
    EXPECT_EQ(v.allowanceText, S("0.83 a day for 20 days"));
    // Sizes divide by 1024, so 1300 MB is 1.27 GB and the cap of 5000 MB is 4.88 GB.
    EXPECT_EQ(v.dataText, S("1.27 GB of 4.88 GB (26 %)"));
    EXPECT_EQ(v.dataBarPercent, 26);
    // By each day's end up to today, the running session on today's.
    ASSERT_EQ(v.spentByDay.size(), 12);
    EXPECT_DOUBLE_EQ(v.spentByDay[0], 4.40);
    EXPECT_DOUBLE_EQ(v.spentByDay[5], 4.40);
    EXPECT_DOUBLE_EQ(v.spentByDay[6], 12.40);
    EXPECT_DOUBLE_EQ(v.spentByDay[11], 13.40);

    TSpendingChartModel model;
    model.SetView(v);
    ASSERT_EQ(model.rowCount(), 31);
    const auto at = [&](int row, int column) {
        return model.data(model.index(row, column)).toDouble();
    };
    EXPECT_EQ(at(0, TSpendingChartModel::Day), 0);
    EXPECT_DOUBLE_EQ(at(11, TSpendingChartModel::Spent), 13.40);
    // Row 20 is a day still to come, past the twelve entries of spentByDay, and reads 0, while the
    // cap runs through the whole cycle.
    EXPECT_DOUBLE_EQ(at(20, TSpendingChartModel::Spent), 0);
    EXPECT_DOUBLE_EQ(at(20, TSpendingChartModel::Cap), 30);
    EXPECT_NEAR(at(30, TSpendingChartModel::Projection), v.figures.projection, 1e-9);
    // The projection of 36.12 lies above the cap of 30, so it sets the chart's top.
    EXPECT_NEAR(model.MaxValue(), v.figures.projection, 1e-9);

    // The last twelve cycles, this one with the running session.
    TCycleChartModel cycles;
    cycles.SetView(v);
    ASSERT_EQ(cycles.rowCount(), 12);
    const auto cycle = [&](int row, int column) {
        return cycles.data(cycles.index(row, column)).toDouble();
    };
    EXPECT_EQ(cycles.Labels().first(), S("1/15/2026"));
    EXPECT_EQ(cycles.Labels().last(), S("12/15/2026"));
    // Row 10 comes from earlier[10]; the current cycle takes the last row.
    EXPECT_DOUBLE_EQ(cycle(10, TCycleChartModel::Spent), 25.00);
    EXPECT_DOUBLE_EQ(cycle(11, TCycleChartModel::Spent), 13.40);
    EXPECT_DOUBLE_EQ(cycle(0, TCycleChartModel::Cap), 30);
    EXPECT_EQ(cycle(4, TCycleChartModel::Place), 4);
    EXPECT_DOUBLE_EQ(cycles.MaxValue(), 30);
}

TEST(SpendingView, WithoutADataCapSaysSoAndDrawsNoDataBar) {
    TCycleSpending s = Spending();
    s.budget.dataCapMb = 0;
    const TSpendingView v =
        SpendingViewOf(s, 13.40, QDateTime(QDate(2026, 12, 26), QTime(12, 0)), test::EnUs());
    EXPECT_EQ(v.dataText, S("No data cap"));
    EXPECT_EQ(v.dataBarPercent, 0);
}

// Past the cap the bar stops at 100 while the text keeps the real 103 %. The allowance stays at
// zero instead of turning into (30 - 31) / 20 = -0.05.
TEST(SpendingView, AFullCapFillsTheBarAndAllowsNothing) {
    const QDateTime now(QDate(2026, 12, 26), QTime(12, 0));
    const TSpendingView v = SpendingViewOf(Spending(), 31.00, now, test::EnUs());
    EXPECT_EQ(v.barPercent, 100);
    EXPECT_EQ(v.spentText, S("31.00 of 30.00 (103 %)"));
    EXPECT_EQ(v.allowanceText, S("0.00 a day for 20 days"));
}

} // namespace

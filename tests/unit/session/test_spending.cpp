// What the spending window shows of a budget, and the numbers its chart reads.
#include "session/Spending.h"
#include "support/Formats.h"

#include <gtest/gtest.h>

using namespace morvane;

namespace {

QString S(const char *text) { return QString::fromUtf8(text); }

TCycleSpending Spending() {
    TBudget budget;
    budget.cycleDay = 15;
    budget.moneyCap = 30;
    budget.dataCapMb = 5000;
    TCycleSpending s = NewCycleSpending(S("Isp"), budget, QDate(2026, 12, 26));
    s.dayCents[0] = 440;
    s.dayCents[6] = 800;
    s.loggedCents = 1240;
    return s;
}

TEST(SpendingView, ShowsTheCycleTheCapTheProjectionAndTheAllowance) {
    const QDateTime now(QDate(2026, 12, 26), QTime(12, 0));
    const TSpendingView v = SpendingViewOf(Spending(), 13.40, now, test::EnUs());
    EXPECT_EQ(v.cycleText, S("12/15/2026 to 1/14/2027"));
    EXPECT_EQ(v.spentText, S("13.40 of 30.00 (44 %)"));
    EXPECT_EQ(v.barPercent, 44);
    EXPECT_EQ(v.projectionText, S("36.12")); // 13.40 / 11.5 days x 31 days
    EXPECT_EQ(v.allowanceText, S("0.83 a day for 20 days"));
    EXPECT_EQ(v.dataText, S("Data cap 5000 MB; volumes are not counted"));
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
    EXPECT_DOUBLE_EQ(at(20, TSpendingChartModel::Spent), 0);
    EXPECT_DOUBLE_EQ(at(20, TSpendingChartModel::Cap), 30);
    EXPECT_NEAR(at(30, TSpendingChartModel::Projection), v.figures.projection, 1e-9);
    EXPECT_NEAR(model.MaxValue(), v.figures.projection, 1e-9);
}

TEST(SpendingView, AFullCapFillsTheBarAndAllowsNothing) {
    const QDateTime now(QDate(2026, 12, 26), QTime(12, 0));
    const TSpendingView v = SpendingViewOf(Spending(), 31.00, now, test::EnUs());
    EXPECT_EQ(v.barPercent, 100);
    EXPECT_EQ(v.spentText, S("31.00 of 30.00 (103 %)"));
    EXPECT_EQ(v.allowanceText, S("0.00 a day for 20 days"));
}

} // namespace

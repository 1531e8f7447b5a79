#include "mainform/MainForm.h"
#include "mainform/TickGrid.h"
#include "support/FakeServices.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace morvane;

namespace {

struct GridRow {
    const char *name;
    std::vector<qint64> ticks;   // steady ms of each tick
    std::vector<qint64> answers; // what AfterTick says to each
};

class TickGridRows : public ::testing::TestWithParam<GridRow> {};

TEST_P(TickGridRows, PutsTheTickBackOnlyWhenItStaysOff) {
    TTickGrid grid;
    const GridRow &row = GetParam();
    ASSERT_EQ(row.ticks.size(), row.answers.size());
    for (size_t i = 0; i < row.ticks.size(); ++i)
        EXPECT_EQ(grid.AfterTick(row.ticks[i]), row.answers[i]) << "tick " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, TickGridRows,
    ::testing::Values(
        GridRow{"wholeSeconds", {1000, 2000, 3000, 4000}, {0, 0, 0, 0}},
        GridRow{"halfSeconds", {1500, 2500, 3500}, {0, 0, 0}},
        GridRow{"lateWithinTheSlack", {1024, 2003, 3024}, {0, 0, 0}},
        GridRow{"justPastTheSlack", {1025, 2025}, {0, 475}},
        GridRow{"offGrid", {1300, 2300, 3300}, {0, 200, 0}},
        // One late tick between good ones is the event loop's, not the timer's.
        GridRow{"oneLateTick", {1000, 2300, 3000, 4300, 5000}, {0, 0, 0, 0, 0}},
        // Missing again soon after being put back: the machine is too busy, left alone a while.
        GridRow{"missesAgain", {1300, 2300, 3300, 4300, 61'300, 62'300}, {0, 200, 0, 0, 0, 200}},
        GridRow{"beforeTheEpochOfTheClock", {-700, 300}, {0, 200}}),
    [](const auto &info) { return std::string(info.param.name); });

// A form whose timer started 300 ms past the grid and has ticked there twice.
class TickGridForm : public ::testing::Test {
protected:
    void SetUp() override {
        fakes.clock.AdvanceMs(300);
        form = std::make_unique<TMainForm>(fakes.services);
        ASSERT_TRUE(form->FormCreate());
        form->StartupDone();
        ASSERT_TRUE(form->Timer1.isActive());
        form->Timer1Timer();
        EXPECT_TRUE(form->Timer1.isActive()) << "once off the grid is left alone";
        fakes.clock.AdvanceMs(1000);
        form->Timer1Timer();
    }

    test::FakeServices fakes;
    std::unique_ptr<TMainForm> form;
};

TEST_F(TickGridForm, AnOffGridTimerIsRestartedOnTheGridWithOneTickMore) {
    EXPECT_FALSE(form->Timer1.isActive());
    ASSERT_TRUE(form->TmrTickGrid.isActive());
    EXPECT_EQ(form->TmrTickGrid.interval(), 200);

    // The fake clock stands still: the grid's tick comes on the real timer.
    fakes.clock.AdvanceMs(200);
    QElapsedTimer waited;
    waited.start();
    while (!form->Timer1.isActive() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(form->Timer1.isActive());
    EXPECT_EQ(form->Timer1.interval(), 988);
    EXPECT_FALSE(form->TmrTickGrid.isActive());
}

TEST_F(TickGridForm, ShutdownStopsAPendingRestart) {
    ASSERT_TRUE(form->TmrTickGrid.isActive());
    form->FormDestroy();
    EXPECT_FALSE(form->TmrTickGrid.isActive());
    EXPECT_FALSE(form->Timer1.isActive());
}

} // namespace

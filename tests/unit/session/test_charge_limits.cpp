// The minimum and the maximum charge per connection, with and without free minutes.
#include "session/CostEngine.h"
#include "session/CostFigures.h"
#include "support/CostEngineFixture.h"
#include "support/FakeCaptionShell.h"
#include "support/FakeClock.h"
#include "support/FakeSound.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace morvane;

namespace {

QString S(const char *text) { return QString::fromUtf8(text); }

constexpr double kCent = 1e-9;

class LimitFixture : public test::CostEngineFixture {
  protected:
    // row: the tariff's one row; minimum and maximum in hundredths, "" for none.
    void Start(const char *row, const char *minimum, const char *maximum, int freeOfTariff = 0,
               const char *oneOff = "0") {
        tariffs.file.rows = {{S("0"), S(row)}};
        tariffs.file.minimumCharge = S(minimum);
        tariffs.file.maximumCharge = S(maximum);
        tariffs.file.freeMinutes = freeOfTariff;
        tariffs.file.oneOffCost = S(oneOff);
        ASSERT_EQ(engine.LoadSessionTariff(IspChoice(), armed), TCostStep::Continue);
        ASSERT_EQ(engine.FindTariffRow(armed), TCostStep::Continue);
        engine.StartCosting(clock.Now(), freeMinutes);
    }
    void Run(double seconds) {
        qint64 left = std::llround(seconds * 1000);
        while (left > 0) {
            const qint64 step = std::min<qint64>(left, 988);
            clock.AdvanceMs(step);
            left -= step;
            ASSERT_EQ(engine.UpdateCosts(armed), TCostStep::Continue);
        }
    }
};

const char *const kUnits = "Mobile;0;24;6;60;60;2";    // 0.06 a unit of 60 s
const char *const kBySecond = "Mobile;0;24;60;60;1;2"; // 0.60 a minute, by the second

TEST_F(LimitFixture, AFiveSecondSessionCostsTheMinimumFromItsStart) {
    Start(kUnits, "20", "", 0, "5");
    EXPECT_NEAR(engine.Fees(), 0.20, kCent); // one unit and the one-off cost: 0.11
    Run(5);
    EXPECT_NEAR(engine.Fees(), 0.20, kCent);
    EXPECT_EQ(engine.Units(), 1);
    Run(175); // four units and the one-off cost: 0.29
    EXPECT_NEAR(engine.Fees(), 0.29, kCent);
    EXPECT_FALSE(engine.Capped());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(LimitFixture, ALongSessionStopsAtTheMaximumWhileItsUnitsGoOn) {
    Start(kUnits, "", "30");
    Run(239);
    EXPECT_NEAR(engine.Fees(), 0.24, kCent);
    EXPECT_FALSE(engine.Capped());
    Run(1); // the fifth unit reaches 0.30
    EXPECT_NEAR(engine.Fees(), 0.30, kCent);
    EXPECT_TRUE(engine.Capped());
    Run(3600);
    EXPECT_NEAR(engine.Fees(), 0.30, kCent);
    EXPECT_EQ(engine.Units(), 65);
    EXPECT_TRUE(engine.Capped());
}

TEST_F(LimitFixture, FreeMinutesAreFreeOfTheMinimum) {
    Start(kUnits, "20", "", 10);
    Run(5);
    EXPECT_NEAR(engine.Fees(), 0.0, kCent);
    Run(595);
    EXPECT_NEAR(engine.Fees(), 0.0, kCent);
    Run(1); // the free time is over: the connection is charged, at least the minimum
    EXPECT_NEAR(engine.Fees(), 0.20, kCent);
}

TEST_F(LimitFixture, TheMaximumCountsFromTheEndOfTheFreeTime) {
    Start(kBySecond, "", "30", 2);
    Run(120);
    EXPECT_NEAR(engine.Fees(), 0.0, kCent);
    EXPECT_FALSE(engine.Capped());
    Run(20);
    EXPECT_NEAR(engine.Fees(), 0.20, kCent);
    Run(40);
    EXPECT_NEAR(engine.Fees(), 0.30, kCent);
    EXPECT_TRUE(engine.Capped());
    TFreeMinutes used{0, S("2026-12")};
    engine.CountFreeMinutes(used);
    EXPECT_EQ(used.used, 2);
}

// The limits hold over what the connection costs in all: its time and its data volume.
TEST_F(LimitFixture, TheLimitsCoverTheVolumesFeesToo) {
    tariffs.file.volume = {S("100"), S("1024"), {}}; // 1.00 a begun megabyte
    Start(kUnits, "20", "150");
    TFreeMinutes included{0, S("2026-12")};
    engine.StartVolume(included);
    EXPECT_NEAR(engine.Fees(), 0.20, kCent); // one unit, no volume: the minimum
    engine.UpdateVolume(1);
    Run(1);
    EXPECT_NEAR(engine.Fees(), 1.06, kCent); // a unit and a begun megabyte
    EXPECT_FALSE(engine.Capped());
    engine.UpdateVolume(quint64(3) * 1024 * 1024);
    Run(1);
    EXPECT_NEAR(engine.Fees(), 1.50, kCent); // 3.06 held at the maximum
    EXPECT_TRUE(engine.Capped());
}

TEST_F(LimitFixture, ALimitThatIsNotANumberIsLeftOutAndReportedOnce) {
    Start(kUnits, "abc", "30");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, kUnreadableEntriesMessage);
    EXPECT_NEAR(engine.Fees(), 0.06, kCent);
}

TEST(ChargeLimitDisplay, TheTooltipSaysTheFeesStandAtTheMaximum) {
    TMainWindowModel model;
    test::FakeSound sound;
    test::FakeCaptionShell shell;
    TDisplay display(model, TFormatSettings::EnUs(), sound, shell);
    TAlertSettings settings;
    settings.ChkWindowDisplay = false;
    bool feeAlert = true;
    TDisplayFigures figures;
    figures.elapsedSeconds = 600;
    figures.fees = 0.30;
    display.UpdateDisplay(figures, settings, feeAlert);
    EXPECT_EQ(model.trayToolTip, S("0.30 / 0:10:00"));
    figures.capped = true;
    display.UpdateDisplay(figures, settings, feeAlert);
    EXPECT_EQ(model.trayToolTip, S("0.30 / 0:10:00 (maximum per connection reached)"));
}

} // namespace

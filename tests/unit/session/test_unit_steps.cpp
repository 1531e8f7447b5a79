// Unit lengths and prices that change after some time online, tick by tick.
#include "session/CostEngine.h"
#include "session/CostFigures.h"
#include "support/CostEngineFixture.h"
#include "support/FakeCaptionShell.h"
#include "support/FakeClock.h"
#include "support/FakeSound.h"
#include "support/ScriptedDialogs.h"
#include "tariffs/UnitSteps.h"

#include <gtest/gtest.h>

using namespace morvane;

namespace {

// Drives the cost engine with a fake clock and checks units, fees and the countdown when a
// tariff's unit length or price changes after some time online. A test gives Start a tariff row
// and a steps text, then moves the clock through Tick, which has the engine update its costs each
// time. Further tests follow the display's countdown and sound, and the parsing of the steps text
// itself.
QString S(const char *text) { return QString::fromUtf8(text); }

// Tolerance for comparing fees held as doubles; it absorbs rounding from summing and is far below
// a hundredth.
constexpr double kCent = 1e-9;

// Start has to run before any Tick: it loads the tariff, picks the row in force and starts the
// costing at the clock's present time.
class StepFixture : public test::CostEngineFixture {
  protected:
    // Both texts share the key "0", which ties the steps to their row. A step has four fields:
    // seconds online at which it begins, price in hundredths, the seconds that price covers, and
    // the unit length. "600;9;60;30" thus charges 9 * 30 / 60 = 4.5 hundredths a unit from 600 s
    // on.
    void Start(const char *row, const char *steps) {
        tariffs.file.rows = {{S("0"), S(row)}};
        tariffs.file.steps = {{S("0"), S(steps)}};
        ASSERT_EQ(engine.LoadSessionTariff(IspChoice(), armed), TCostStep::Continue);
        ASSERT_EQ(engine.FindTariffRow(armed), TCostStep::Continue);
        engine.StartCosting(clock.Now(), freeMinutes);
    }
    // One tick of the main timer.
    void Tick(qint64 ms = 988) {
        clock.AdvanceMs(ms);
        ASSERT_EQ(engine.UpdateCosts(armed), TCostStep::Continue);
    }
    // The last tick is shortened to land exactly on the target, since 988 ms ticks would overshoot
    // it and the expected values hold for that very moment.
    void RunTo(double seconds) {
        const auto until = std::llround(seconds * 1000);
        while (engine.ElapsedMs() < until)
            Tick(std::min<qint64>(988, until - engine.ElapsedMs()));
    }
};

// The mobile tariff: 9 hundredths a minute, in 60 s units for ten minutes, then 30 s units.
TEST_F(StepFixture, TenMinutesOfMinuteUnitsThenHalfMinutesAreMeteredToTheCent) {
    Start("Mobile;0;24;9;60;60;2", "600;9;60;30");
    EXPECT_EQ(engine.Units(), 1);
    EXPECT_NEAR(engine.Fees(), 0.09, kCent);
    // 1200 ticks of 988 ms reach 1185.6 s, well past the change at 600 s.
    for (int tick = 0; tick < 1200; ++tick) {
        Tick();
        const qint64 ms = engine.ElapsedMs();
        SCOPED_TRACE(ms);
        // A unit counts as soon as it begins, hence the + 1: at 600 s exactly the ten minute units
        // are over and the eleventh, a 30 s one, has begun.
        const qint64 units = ms < 600'000 ? ms / 60'000 + 1 : 10 + (ms - 600'000) / 30'000 + 1;
        const qint64 nextMs = ms < 600'000 ? (ms / 60'000 + 1) * 60'000
                                           : 600'000 + ((ms - 600'000) / 30'000 + 1) * 30'000;
        ASSERT_EQ(engine.Units(), units);
        ASSERT_NEAR(engine.Fees(),
                    std::min<qint64>(units, 10) * 0.09 + std::max<qint64>(units - 10, 0) * 0.045,
                    kCent);
        ASSERT_EQ(engine.CycleSeconds(), ms < 600'000 ? 60 : 30);
        ASSERT_NEAR(engine.SecondsLeftInUnit(), (nextMs - ms) / 1000.0, 1e-9);
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

struct StepCase {
    const char *name;
    const char *row;
    const char *steps;
    double at; // seconds online
    qint64 units;
    double fees;
    int cycle;
    double secondsLeft;
    // GoogleTest finds this by argument lookup and prints the case's name instead of its raw
    // bytes.
    friend void PrintTo(const StepCase &c, std::ostream *os) { *os << c.name; }
};

class Steps : public StepFixture, public ::testing::WithParamInterface<StepCase> {};

// A step applies from the first unit that begins at or after its time; a unit already running
// keeps its length and price.
TEST_P(Steps, FollowTheStepInForceAtEachUnitsBeginning) {
    const StepCase &c = GetParam();
    Start(c.row, c.steps);
    RunTo(c.at);
    EXPECT_EQ(engine.Units(), c.units);
    EXPECT_NEAR(engine.Fees(), c.fees, kCent);
    EXPECT_EQ(engine.CycleSeconds(), c.cycle);
    EXPECT_NEAR(engine.SecondsLeftInUnit(), c.secondsLeft, 1e-9);
}

// Each case gives row, steps, seconds online, then the expected units, fees, unit length and
// seconds left. In stepTakesOverAtTheUnitsEnd two minute units cost 0.12, and the 30 s units begun
// at 120 and 150 s add 0.03 each: 4 units, 0.18. Time metered by the second adds fees but no
// units: bySecondThenUnits has 1.20 for 120 s plus one unit of 0.06. The case names become part of
// the test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Table, Steps,
    ::testing::Values(
        // The step at 90 s begins inside the unit of 60 to 120 s: that unit runs out first.
        StepCase{"stepInsideAUnit", "U;0;24;6;60;60;2", "90;6;60;30", 119, 2, 0.12, 60, 1},
        StepCase{"stepTakesOverAtTheUnitsEnd", "U;0;24;6;60;60;2", "90;6;60;30", 150, 4, 0.18, 30,
                 30},
        StepCase{"twoSteps", "U;0;24;9;60;60;2", "600;9;60;30;1200;9;60;10", 1205, 31, 1.815, 10,
                 5},
        StepCase{"priceStepOnly", "U;0;24;10;60;60;2", "120;5;60;60", 180, 4, 0.30, 60, 60},
        // By the second for two minutes, then units of 60 s from exactly 120 s on.
        StepCase{"bySecondThenUnits", "S;0;24;60;60;1;2", "120;6;60;60", 130, 1, 1.26, 60, 50},
        StepCase{"bySecondThenUnitsLater", "S;0;24;60;60;1;2", "120;6;60;60", 185, 2, 1.32, 60, 55},
        // Units for five minutes, then by the second once the last unit has run out.
        StepCase{"unitsThenBySecond", "U;0;24;6;60;60;2", "300;3;60;1", 360, 5, 0.33, 1, 0},
        StepCase{"bySecondPriceStep", "S;0;24;60;60;1;2", "60;30;60;1", 120, 1, 0.90, 1, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// A single tick of an hour crosses the step, so the engine must split the time at 600 s rather
// than charge it all at one unit length.
TEST_F(StepFixture, ALongPauseOfTheTimerCatchesUpEveryStep) {
    Start("Mobile;0;24;9;60;60;2", "600;9;60;30");
    Tick(3'600'000);
    // 10 units of a minute, then 3000 s of 30 s units begun at 600 s: 101 more.
    EXPECT_EQ(engine.Units(), 111);
    EXPECT_NEAR(engine.Fees(), 0.90 + 101 * 0.045, kCent);
}

// The step lacks its fourth field. The session still runs on the plain row, so 900 s make 900 / 60
// + 1 = 16 minute units.
TEST_F(StepFixture, StepsThatCannotBeReadAreLeftOutAndReportedOnce) {
    Start("Mobile;0;24;9;60;60;2", "600;9;60");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, kUnreadableEntriesMessage);
    RunTo(900);
    EXPECT_EQ(engine.Units(), 16);
    EXPECT_EQ(engine.CycleSeconds(), 60);
}

TEST_F(StepFixture, TheCountdownAndTheUnitEndSoundFollowTheStep) {
    test::FakeSound sound;
    test::FakeCaptionShell shell;
    TDisplay display(model, TFormatSettings::EnUs(), sound, shell);
    TAlertSettings settings;
    // The warning is due 15 s before a unit ends, which also fits inside a 30 s unit.
    settings.UdWarnZeit = 15;
    settings.CbxSound1 = 1;
    settings.CbxSound2 = 0;
    settings.ChkWindowDisplay = false;
    bool feeAlert = true;
    Start("Mobile;0;24;9;60;60;2", "600;9;60;30");
    // Unlike the fixture's RunTo, this refreshes the display after every tick, because the sound
    // is triggered from there.
    const auto runTo = [&](double seconds) {
        const auto until = std::llround(seconds * 1000);
        while (engine.ElapsedMs() < until) {
            Tick(std::min<qint64>(988, until - engine.ElapsedMs()));
            display.UpdateDisplay(DisplayFiguresOf(engine), settings, feeAlert);
        }
    };
    runTo(600);
    EXPECT_EQ(sound.played.size(), 10); // one in each of the ten minute units
    runTo(605);
    // The unit begun at 600 s ends at 630 s, not at 660 s.
    EXPECT_EQ(model.LblCountDown, S("0:25"));
    runTo(900);
    EXPECT_EQ(sound.played.size(), 20); // and one in each 30 s unit from 600 to 900 s
}

TEST(UnitStepTexts, ReadAndChecked) {
    // Blanks around a field and a decimal comma are accepted; times come back in milliseconds.
    const auto two = ParseUnitSteps(S(" 600 ;9;60;30;1200;4,5;60;10"));
    ASSERT_TRUE(two);
    ASSERT_EQ(two->size(), 2u);
    EXPECT_EQ((*two)[1].afterMs, 1'200'000);
    EXPECT_DOUBLE_EQ((*two)[1].price, 4.5);
    // Empty text is valid and means no steps, unlike unreadable text, which yields no value at
    // all.
    EXPECT_TRUE(ParseUnitSteps(QString())->empty());
    // In turn: a missing field, a start at 0, a price per 0 seconds, two steps at the same time, a
    // price that is no number, a negative unit length.
    for (const char *bad : {"600;9;60", "0;9;60;30", "600;9;0;30", "600;9;60;30;600;9;60;10",
                            "600;x;60;30", "600;9;60;-1"})
        EXPECT_FALSE(ParseUnitSteps(S(bad))) << bad;
    EXPECT_EQ(CheckUnitSteps(S("600;9;60;30")), QString());
    EXPECT_FALSE(CheckUnitSteps(S("600;9")).isEmpty());
    // The row's own unit length comes first, then that of each step in order.
    EXPECT_EQ(UnitLengthsText(60, S("600;9;60;30;1200;9;60;10")), S("60/30/10"));
    EXPECT_EQ(UnitLengthsText(60, QString()), S("60"));
}

} // namespace

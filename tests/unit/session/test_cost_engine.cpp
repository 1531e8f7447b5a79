/*
 * Runs sessions of TCostEngine on a fake clock and checks the chosen row, the units, the fees, the
 * counted free minutes and volume, and the messages. A session has a fixed order:
 * LoadSessionTariff takes the tariff, FindTariffRow picks the row for the clock's time,
 * StartCosting sets the start, and UpdateCosts then charges what has passed since the last tick.
 * Tests store their tariffs and set the clock before that start. The armed flag is shared by test
 * and engine and decides whether a missing row may be reported. Tariff texts give prices in
 * hundredths, while fees come back in whole currency units.
 */
#include "session/CostEngine.h"
#include "session/CostFigures.h"
#include "support/FakeClock.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QHash>

#include <cmath>

using namespace morvane;

namespace {

// A macro and not a function, because QStringLiteral needs the literal itself at compile time.
#define S QStringLiteral

// Fees are sums of binary fractions, so they are compared within a margin far below a hundredth.
// Tests that need identical figures use EXPECT_EQ instead.
constexpr double kExact = 1e-9;

// Tariffs in memory, by name.
class MemoryTariffs : public ITariffSource {
public:
    // The tariff is returned by value, so a test can replace the stored file later without
    // touching what the caller was given. An unknown name gives nullopt, the case of a missing
    // file.
    std::optional<TTariffFile> ReadTariff(const QString &name) const override {
        const auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return *it;
    }
    QHash<QString, TTariffFile> files;
};

// A row's text holds its name, first hour, end hour, price in hundredths, the seconds that price
// covers, the cycle in seconds and the class of day (0 weekdays, 1 weekends, 2 daily).
// "Day;8;18;12;60;60;0" thus costs 12 hundredths for each begun minute from 8:00 until just before
// 18:00 on weekdays. Keys are numbered in the order given, which matters because the first
// matching row wins.
TTariffFile Tariff(std::initializer_list<const char *> rows, int freeMinutes = 0,
                   const char *oneOff = "0") {
    TTariffFile file;
    int key = 0;
    for (const char *row : rows)
        file.rows.append({QString::number(key++), QString::fromUtf8(row)});
    file.freeMinutes = freeMinutes;
    file.oneOffCost = QString::fromUtf8(oneOff);
    return file;
}

QDateTime Local(int y, int mo, int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// Monday 21 December 2026, 14:00.
const QDateTime kMonday = Local(2026, 12, 21, 14, 0);

class CostFixture : public ::testing::Test {
protected:
    test::FakeClock clock{kMonday};
    test::ScriptedDialogs dialogs;
    TMainWindowModel model;
    MemoryTariffs tariffs;
    bool otherWindow = false;
    // Declared after the members it is given, since members are built in the order of their
    // declaration. The lambda reads otherWindow when it is called, so a test can open and close
    // the other window in the middle of a session.
    TCostEngine engine{clock, dialogs, model, tariffs, [this] { return otherWindow; }};
    // While this is set, a missing row may be reported. The engine clears it when it shows the
    // message, which is what keeps the report to a single one.
    bool armed = false;
    // The month is that of kMonday, so a start at the default time keeps the count and does not
    // begin it anew.
    TFreeMinutes freeMinutes{0, QStringLiteral("2026-12")};

    // The fields are the manual flag, the manual tariff and the tariff of the connection. A manual
    // start can show a message and still go on where an automatic one is abandoned.
    TTariffChoice Manual(const char *name = "ISP") {
        return {true, QString::fromUtf8(name), std::nullopt};
    }
    TTariffChoice Automatic(const char *name = "ISP") {
        return {false, QString(), QString::fromUtf8(name)};
    }

    // The session start of the monitor; false when it ended silently.
    bool Start(const TTariffChoice &choice, double initiatingSeconds = 0) {
        // TDateTime counts in days, so the seconds are divided by the length of a day. 30
        // initiating seconds put the start 30 s before the clock's present time.
        const TDateTime startTime = clock.Now() - initiatingSeconds / kSecondsPerDay;
        // The row can be searched only once the tariff is loaded. If either step ends silently,
        // StartCosting is not reached and the caller sees false.
        if (engine.LoadSessionTariff(choice, armed) == TCostStep::SilentAbort) return false;
        if (engine.FindTariffRow(armed) == TCostStep::SilentAbort) return false;
        engine.StartCosting(startTime, freeMinutes);
        return true;
    }
    // Ticks of the main timer for the given time; the last tick lands on its end.
    void Run(double seconds, qint64 tickMs = 988) {
        qint64 left = std::llround(seconds * 1000);
        while (left > 0) {
            // The last step is shortened to what is left. 60 s at 988 ms are 60 full ticks,
            // together 59.28 s, and one of 720 ms.
            const qint64 step = std::min(left, tickMs);
            clock.AdvanceMs(step);
            left -= step;
            // Run expects each tick to go on. Tests of a tick that is abandoned call UpdateCosts
            // themselves.
            EXPECT_EQ(engine.UpdateCosts(armed), TCostStep::Continue);
        }
    }
};

// ---- Which row is in force --------------------------------------------------------------------

struct RowChoiceCase {
    const char *name;
    std::vector<const char *> rows;
    QDateTime at;
    const char *rowName;
    friend void PrintTo(const RowChoiceCase &c, std::ostream *os) { *os << c.name; }
};

class RowChoice : public CostFixture, public ::testing::WithParamInterface<RowChoiceCase> {};

TEST_P(RowChoice, FirstMatchingRowWins) {
    const auto &c = GetParam();
    TTariffFile file;
    for (size_t i = 0; i < c.rows.size(); ++i)
        file.rows.append({QString::number(i), QString::fromUtf8(c.rows[i])});
    tariffs.files[QStringLiteral("ISP")] = file;
    clock.SetLocal(c.at);
    ASSERT_TRUE(Start(Automatic()));
    EXPECT_EQ(engine.RowName(), QString::fromUtf8(c.rowName));
    // The label joins the tariff's name and the row's name with a carriage return. It names the
    // fallback row as well when no row matches.
    EXPECT_EQ(model.LblTarifHint, QStringLiteral("ISP\r") + QString::fromUtf8(c.rowName));
}

// The end hour is excluded: 17:59:59 still matches this row and 18:00:00 does not.
const std::vector<const char *> kOfficeHours{"Day;8;18;12;60;60;0"};

// The flag is not armed here, so a time without a row starts on the fallback row instead of
// abandoning the start. 25 December 2026 counts as a plain Friday because Start passes no holiday
// calendar. An end hour of 24 covers the day up to its last second, and class 3 matches no day.
INSTANTIATE_TEST_SUITE_P(
    Table, RowChoice,
    ::testing::Values(
        RowChoiceCase{"mondayAtEight", kOfficeHours, Local(2026, 12, 21, 8, 0, 0), "Day"},
        RowChoiceCase{"fridayLastSecond", kOfficeHours, Local(2026, 12, 25, 17, 59, 59), "Day"},
        RowChoiceCase{"mondayAtSix", kOfficeHours, Local(2026, 12, 21, 18, 0, 0),
                      "No tariff file found"},
        RowChoiceCase{"mondayBeforeEight", kOfficeHours, Local(2026, 12, 21, 7, 59, 59),
                      "No tariff file found"},
        RowChoiceCase{"saturdayWeekdayRowOnly", kOfficeHours, Local(2026, 12, 26, 10, 0),
                      "No tariff file found"},
        RowChoiceCase{"saturdayWeekendRow",
                      {"Day;8;18;12;60;60;0", "Weekend;0;24;6;60;60;1"},
                      Local(2026, 12, 26, 10, 0),
                      "Weekend"},
        RowChoiceCase{"sundayDailyRow", {"All;0;24;6;60;60;2"}, Local(2026, 12, 27, 3, 0), "All"},
        RowChoiceCase{"classThreeNever",
                      {"Odd;0;24;6;60;60;3"},
                      Local(2026, 12, 21, 9, 0),
                      "No tariff file found"},
        RowChoiceCase{"firstOfTwoMatching",
                      {"First;0;24;6;60;60;2", "Second;8;18;12;60;60;0"},
                      Local(2026, 12, 21, 9, 0),
                      "First"},
        RowChoiceCase{"lateEveningToMidnight",
                      {"Eve;18;24;6;60;60;2"},
                      Local(2026, 12, 21, 23, 59, 59),
                      "Eve"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Fees and units ---------------------------------------------------------------------------

struct CostCase {
    const char *name;
    const char *row;
    int freeMinutes;
    // Free minutes already used this month. With 30 in the tariff and 10 used, 20 are left for the
    // session.
    int used;
    const char *oneOff;
    double seconds; // time online after the start
    qint64 tickMs;
    // Stays at 1 for a row charged by the second, however long the session lasts.
    qint64 units;
    double fees;
    friend void PrintTo(const CostCase &c, std::ostream *os) { *os << c.name; }
};

class Costs : public CostFixture, public ::testing::WithParamInterface<CostCase> {};

TEST_P(Costs, AfterTimeOnline) {
    const auto &c = GetParam();
    tariffs.files[QStringLiteral("ISP")] = Tariff({c.row}, c.freeMinutes, c.oneOff);
    // Set before the start, because StartCosting works out from it how much free time the session
    // has left.
    freeMinutes.used = c.used;
    ASSERT_TRUE(Start(Automatic()));
    Run(c.seconds, c.tickMs);
    EXPECT_EQ(engine.Units(), c.units);
    EXPECT_NEAR(engine.Fees(), c.fees, kExact);
    EXPECT_TRUE(dialogs.shown.empty());
}

const char *const kUnitRow = "Unit;0;24;12;60;60;2";
const char *const kSecondRow = "Second;0;24;3,9;60;1;2";
const char *const kCentRow = "Cent;0;24;60;60;1;2"; // one hundredth per second

// The first unit is charged at the start and the next begins exactly 60 s later, so 59.999 s cost
// 0.12 and 60 s cost 0.24. One tick after a pause of 600 s adds the ten missed units: 11 * 0.12 =
// 1.32. With 20 free minutes left, 21 minutes by the second cost one minute, 0.60, and the one-off
// 0.05. By units, the one begun at 20:00 is free and the one at 21:00 is charged: 0.12 + 0.05 =
// 0.17.
INSTANTIATE_TEST_SUITE_P(
    Table, Costs,
    ::testing::Values(
        CostCase{"unitAtStart", kUnitRow, 0, 0, "0", 0, 988, 1, 0.12},
        CostCase{"unitJustBeforeBoundary", kUnitRow, 0, 0, "0", 59.999, 988, 1, 0.12},
        CostCase{"unitSixtySecondsLater", kUnitRow, 0, 0, "0", 60, 988, 2, 0.24},
        CostCase{"unitsCaughtUpAfterPause", kUnitRow, 0, 0, "0", 600, 600'000, 11, 1.32},
        CostCase{"bySecondAfterSixty", kSecondRow, 0, 0, "0", 60, 988, 1, 0.039},
        CostCase{"oneOffWithUnits", kUnitRow, 0, 0, "5", 60, 988, 2, 0.29},
        CostCase{"oneOffDecimalComma", kCentRow, 0, 0, "2,5", 10, 988, 1, 0.125},
        // Free time ends with the last tick inside it, so these tick on whole seconds.
        CostCase{"freeTimeOnlyOneOff", kCentRow, 30, 10, "5", 20 * 60, 1000, 1, 0.05},
        CostCase{"afterFreeTimeBySecond", kCentRow, 30, 10, "5", 21 * 60, 1000, 1, 0.65},
        CostCase{"freeTimeCountsUnits", kUnitRow, 30, 10, "5", 20 * 60, 1000, 21, 0.05},
        // The unit that begins as the free time ends is still free; the next one is charged.
        CostCase{"afterFreeTimeByUnits", kUnitRow, 30, 10, "5", 21 * 60, 1000, 22, 0.17},
        CostCase{"freeMinutesUsedUp", kCentRow, 30, 30, "5", 60, 988, 1, 0.65},
        // A cycle of 0 has no units: it is charged by the second.
        CostCase{"cycleZeroBySecond", "Zero;0;24;12;60;0;2", 0, 0, "0", 60, 988, 1, 0.12}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Data volume -------------------------------------------------------------------------------

struct VolumeCase {
    const char *name;
    const char *row;
    TVolumeTariff volume; // PreisMB, TaktKB, FreiMB
    TFreeMinutes includedUsed; // kilobytes, at the start
    quint64 bytes;             // moved over the session, spread over its ticks
    double seconds;
    qint64 units;
    double fees;
    int includedUsedAfter; // kilobytes, counted at the end
    friend void PrintTo(const VolumeCase &c, std::ostream *os) { *os << c.name; }
};

class VolumeCosts : public CostFixture, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeCosts, TimeFeesPlusVolumeFees) {
    const auto &c = GetParam();
    // Every case carries a one-off cost of 5 hundredths, which is the 0.05 in the expected fees.
    TTariffFile file = Tariff({c.row}, 0, "5");
    file.volume = c.volume;
    tariffs.files[QStringLiteral("ISP")] = file;
    // A copy, since the parameter is const and the engine changes the count: a new month resets it
    // and the session's end adds to it.
    TFreeMinutes included = c.includedUsed;
    ASSERT_TRUE(Start(Automatic()));
    // Comes after StartCosting and before the first volume, so that the volume already used this
    // month is known when bytes are charged.
    engine.StartVolume(included);
    const int ticks = int(std::llround(c.seconds));
    for (int i = 1; i <= ticks; ++i) {
        clock.AdvanceMs(1000);
        // UpdateVolume takes the running total and not the bytes of one tick. Multiplying before
        // dividing makes the last tick report exactly c.bytes. The call comes before UpdateCosts,
        // so the fees of this tick include its volume.
        engine.UpdateVolume(c.bytes * quint64(i) / quint64(ticks));
        ASSERT_EQ(engine.UpdateCosts(armed), TCostStep::Continue);
    }
    EXPECT_EQ(engine.Units(), c.units);
    EXPECT_NEAR(engine.Fees(), c.fees, kExact);
    engine.CountIncludedVolume(included);
    EXPECT_EQ(included.used, c.includedUsedAfter);
    EXPECT_TRUE(dialogs.shown.empty());
}

constexpr quint64 kMB = 1024 * 1024;
const TFreeMinutes kNothingUsed{0, QStringLiteral("2026-12")};

// The price is in hundredths a megabyte, so 2 MB at 9,5 cost 0.19. At 100 a megabyte, 150 KB in
// steps of 100 KB are charged as 200 KB, which is 200/1024 of 1.00. At 1024 a megabyte a kilobyte
// costs one hundredth, and 1025 bytes have begun two. With 9 of 10 included megabytes used, a
// session of 3 MB has one free and two charged at 0.50, and the count stops at 10 * 1024 KB.
INSTANTIATE_TEST_SUITE_P(
    Table, VolumeCosts,
    ::testing::Values(
        // 0.05 once, 0.60 a minute: the figures of a tariff without volume, however much moved.
        VolumeCase{"timeOnly", kCentRow, {}, kNothingUsed, 50 * kMB, 60, 1, 0.65, 0},
        VolumeCase{"volumeOnly", "Flat;0;24;0;60;1;2", {S("9,5"), {}, {}}, kNothingUsed,
                   2 * kMB, 30, 1, 0.05 + 0.19, 0},
        VolumeCase{"both", kUnitRow, {S("10"), {}, {}}, kNothingUsed, 3 * kMB, 60, 2,
                   0.05 + 0.24 + 0.30, 0},
        // A byte more than a megabyte, charged in whole megabytes: two.
        VolumeCase{"wholeMegabytesRoundUp", "Flat;0;24;0;60;1;2", {S("100"), S("1024"), {}},
                   kNothingUsed, kMB + 1, 10, 1, 0.05 + 2.00, 0},
        // 150 KB in steps of 100 KB: 200 KB.
        VolumeCase{"stepsOfAHundredKB", "Flat;0;24;0;60;1;2", {S("100"), S("100"), {}},
                   kNothingUsed, 150 * 1024, 10, 1, 0.05 + 200.0 / 1024.0, 0},
        // The default step: a kilobyte, each begun one charged.
        VolumeCase{"defaultStepIsAKilobyte", "Flat;0;24;0;60;1;2", {S("1024"), {}, {}},
                   kNothingUsed, 1025, 5, 1, 0.05 + 0.02, 0},
        VolumeCase{"includedCoversIt", "Flat;0;24;0;60;1;2", {S("50"), {}, S("10")},
                   kNothingUsed, 3 * kMB, 10, 1, 0.05, 3 * 1024},
        // 9 of 10 included megabytes used before: the session's third megabyte is its second
        // beyond them.
        VolumeCase{"includedUsedUpWithinTheSession", "Flat;0;24;0;60;1;2",
                   {S("50"), {}, S("10")}, {9 * 1024, S("2026-12")}, 3 * kMB, 10, 1,
                   0.05 + 1.00, 10 * 1024},
        // Included volume comes back in a new month.
        VolumeCase{"includedAgainInANewMonth", "Flat;0;24;0;60;1;2", {S("50"), {}, S("10")},
                   {10 * 1024, S("2026-11")}, 3 * kMB, 10, 1, 0.05, 3 * 1024}),
    [](const auto &info) { return std::string(info.param.name); });

// A tariff of time alone gives exactly the figures it gave before there was volume.
TEST_F(CostFixture, TimeTariffIgnoresTheVolumeExactly) {
    tariffs.files[QStringLiteral("ISP")] = Tariff({kSecondRow}, 0, "2,5");
    ASSERT_TRUE(Start(Automatic()));
    for (int i = 0; i < 100; ++i)
        Run(36);
    const double timeOnly = engine.Fees();
    // The same engine starts again, and its fees must begin anew for the two totals to agree.
    ASSERT_TRUE(Start(Automatic()));
    TFreeMinutes included = kNothingUsed;
    engine.StartVolume(included);
    for (int i = 0; i < 100; ++i) {
        engine.UpdateVolume(quint64(i) * 777'777);
        Run(36);
    }
    // Compared without a margin: volume on a tariff that has no price for it must not alter the
    // sum in its last bit.
    EXPECT_EQ(engine.Fees(), timeOnly);
}

TEST_F(CostFixture, UnreadableVolumeKeysAreReportedAndChargeNothing) {
    // The three faults are a price that is not a number, a step of zero and a negative included
    // volume. Each must switch the volume charge off, so that 100 MB and one second cost the
    // second's 0.01 alone.
    for (const TVolumeTariff &bad : {TVolumeTariff{S("ten"), {}, {}},
                                     TVolumeTariff{S("10"), S("0"), {}},
                                     TVolumeTariff{S("10"), {}, S("-1")}}) {
        TTariffFile file = Tariff({kCentRow});
        file.volume = bad;
        tariffs.files[QStringLiteral("ISP")] = file;
        // The dialogs outlive the round, so the list is emptied to count this round's message by
        // itself.
        dialogs.shown.clear();
        armed = true;
        ASSERT_TRUE(Start(Automatic()));
        engine.UpdateVolume(100 * kMB);
        Run(1);
        EXPECT_NEAR(engine.Fees(), 0.01, kExact);
        EXPECT_EQ(dialogs.Texts(), QStringList{kUnreadableEntriesMessage});
    }
}

TEST_F(CostFixture, FiguresForTheDisplay) {
    tariffs.files[QStringLiteral("ISP")] = Tariff({kUnitRow});
    ASSERT_TRUE(Start(Automatic()));
    EXPECT_EQ(engine.TariffName(), QStringLiteral("ISP"));
    EXPECT_EQ(engine.CycleSeconds(), 60);
    EXPECT_DOUBLE_EQ(engine.SecondsLeftInUnit(), 60);
    Run(0.988);
    EXPECT_DOUBLE_EQ(engine.ElapsedSeconds(), 0.988);
    EXPECT_DOUBLE_EQ(engine.SecondsLeftInUnit(), 59.012);
    Run(59.012);
    // At exactly 60 s the second unit has begun, so a full 60 s are left and not 0.
    EXPECT_DOUBLE_EQ(engine.SecondsLeftInUnit(), 60);
    const TDisplayFigures figures = DisplayFiguresOf(engine);
    EXPECT_EQ(figures.units, 2);
    EXPECT_DOUBLE_EQ(figures.elapsedSeconds, 60);
    EXPECT_DOUBLE_EQ(figures.secondsLeft, 60);
    EXPECT_EQ(figures.cycleSeconds, 60);
    EXPECT_NEAR(figures.fees, 0.24, kExact);
}

TEST_F(CostFixture, InitiatingTimeCountsFromTheEarlierStart) {
    tariffs.files[QStringLiteral("ISP")] = Tariff({kCentRow}, 30);
    // 29 of 30 minutes are used, so one free minute is left. The 30 initiating seconds use up half
    // of it before the first tick.
    freeMinutes.used = 29;
    ASSERT_TRUE(Start(Automatic(), 30));
    EXPECT_DOUBLE_EQ(engine.ElapsedSeconds(), 30);
    // Whole-second ticks put one exactly on the end of the free minute. Of the 61 s, one is left
    // to charge.
    Run(31, 1000);
    // 61 seconds online, of which the first minute was free.
    EXPECT_DOUBLE_EQ(engine.ElapsedSeconds(), 61);
    EXPECT_NEAR(engine.Fees(), 0.01, kExact);
}

struct FreeCountCase {
    const char *name;
    int freeMinutes;
    int used;
    double seconds;
    int usedAfter;
    friend void PrintTo(const FreeCountCase &c, std::ostream *os) { *os << c.name; }
};

class FreeMinuteCount : public CostFixture, public ::testing::WithParamInterface<FreeCountCase> {};

TEST_P(FreeMinuteCount, AtSessionEnd) {
    const auto &c = GetParam();
    tariffs.files[QStringLiteral("ISP")] = Tariff({kCentRow}, c.freeMinutes);
    freeMinutes.used = c.used;
    ASSERT_TRUE(Start(Automatic()));
    Run(c.seconds);
    // Adds the session's minutes to the count it is given, so it belongs once at the end of a
    // session.
    engine.CountFreeMinutes(freeMinutes);
    EXPECT_EQ(freeMinutes.used, c.usedAfter);
}

// The figures come from minutes rounded half to even, plus one. 150 s are 2.5 minutes, rounded to
// 2, so 10 + 2 + 1 = 13; 210 s are 3.5, rounded to 4, so 10 + 4 + 1 = 15. The count is held at the
// tariff's 30 minutes, and a tariff without free minutes leaves it as it was.
INSTANTIATE_TEST_SUITE_P(Table, FreeMinuteCount,
                         ::testing::Values(FreeCountCase{"cappedAtTheTariffsMinutes", 30, 10,
                                                         25 * 60 + 10, 30},
                                           FreeCountCase{"halfRoundsToEvenDown", 30, 10, 150, 13},
                                           FreeCountCase{"halfRoundsToEvenUp", 30, 10, 210, 15},
                                           FreeCountCase{"tariffWithoutFreeMinutes", 0, 7, 600, 7}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CostFixture, FreeMinutesComeBackInANewMonth) {
    tariffs.files[QStringLiteral("ISP")] = Tariff({kCentRow}, 30, "5");
    freeMinutes = {30, QStringLiteral("2026-11")};
    ASSERT_TRUE(Start(Automatic()));
    // The start itself empties last month's count and writes the new month, before any minute of
    // the session is counted.
    EXPECT_EQ(freeMinutes, (TFreeMinutes{0, QStringLiteral("2026-12")}));
    Run(60);
    // The minute falls within the renewed free time, so the one-off cost is all there is to pay.
    EXPECT_NEAR(engine.Fees(), 0.05, kExact);
    engine.CountFreeMinutes(freeMinutes);
    EXPECT_EQ(freeMinutes, (TFreeMinutes{2, QStringLiteral("2026-12")}));

    // The same month keeps counting.
    ASSERT_TRUE(Start(Automatic()));
    EXPECT_EQ(freeMinutes.used, 2);
}

struct MonthCase {
    const char *name;
    TFreeMinutes stored;
    TFreeMinutes expected;
    friend void PrintTo(const MonthCase &c, std::ostream *os) { *os << c.name; }
};

class FreeMinuteMonth : public ::testing::TestWithParam<MonthCase> {};

TEST_P(FreeMinuteMonth, ForASessionInDecember) {
    const auto &c = GetParam();
    EXPECT_EQ(FreeMinutesForSession(c.stored, QDate(2026, 12, 21)), c.expected);
}

// Only a readable earlier month empties the count. A missing or unreadable month keeps it and
// takes the session's month, so nobody gains free minutes from a damaged entry. A later month, as
// after the clock was set back, stays as it is stored.
INSTANTIATE_TEST_SUITE_P(
    Table, FreeMinuteMonth,
    ::testing::Values(
        MonthCase{"sameMonth", {12, QStringLiteral("2026-12")}, {12, QStringLiteral("2026-12")}},
        MonthCase{"earlierMonth", {30, QStringLiteral("2026-11")}, {0, QStringLiteral("2026-12")}},
        MonthCase{"earlierYear", {30, QStringLiteral("2025-12")}, {0, QStringLiteral("2026-12")}},
        MonthCase{"noMonthYet", {17, QString()}, {17, QStringLiteral("2026-12")}},
        MonthCase{"unreadableMonth", {17, QStringLiteral("Dez")}, {17, QStringLiteral("2026-12")}},
        MonthCase{"clockSetBack", {9, QStringLiteral("2027-01")}, {9, QStringLiteral("2027-01")}}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Row changes during a session ------------------------------------------------------------

TEST_F(CostFixture, MidnightFromFridayToSaturdayChangesRow) {
    tariffs.files[QStringLiteral("ISP")] =
        Tariff({"Week;0;24;60;60;1;0", "Weekend;0;24;30;60;1;1"});
    clock.SetLocal(Local(2026, 12, 25, 23, 59, 0));
    ASSERT_TRUE(Start(Automatic()));
    EXPECT_EQ(engine.RowName(), QStringLiteral("Week"));
    // Ticks of a whole second put one exactly on midnight, where the row changes.
    Run(120, 1000);
    EXPECT_EQ(engine.RowName(), QStringLiteral("Weekend"));
    EXPECT_EQ(model.LblTarifHint, QStringLiteral("ISP\rWeekend"));
    // A tick charges the second before it at the rate of its own time: 59 s on Friday, 61 s on
    // Saturday at half the price.
    EXPECT_NEAR(engine.Fees(), 0.59 + 0.305, kExact);
}

struct FirstUnitCase {
    const char *name;
    std::vector<const char *> rows;
    double feesBeforeUnit; // by the second until 8:00
    friend void PrintTo(const FirstUnitCase &c, std::ostream *os) { *os << c.name; }
};

class FirstUnitAfterSeconds : public CostFixture,
                              public ::testing::WithParamInterface<FirstUnitCase> {};

TEST_P(FirstUnitAfterSeconds, BeginsAtTheChange) {
    const auto &c = GetParam();
    TTariffFile file;
    for (size_t i = 0; i < c.rows.size(); ++i)
        file.rows.append({QString::number(i), QString::fromUtf8(c.rows[i])});
    tariffs.files[QStringLiteral("ISP")] = file;
    clock.SetLocal(Local(2026, 12, 21, 7, 59, 30));
    ASSERT_TRUE(Start(Automatic()));
    // A row charged by the second and the fallback row both report a cycle of 1, so the two cases
    // share this check.
    EXPECT_EQ(engine.CycleSeconds(), 1);
    Run(30, 1000); // the last tick is at 8:00:00
    EXPECT_EQ(engine.RowName(), QStringLiteral("Day"));
    EXPECT_EQ(engine.Units(), 1);
    EXPECT_DOUBLE_EQ(engine.SecondsLeftInUnit(), 60);
    // The tick at 8:00:00 charges the new unit and not the second before it. 30 s of the night row
    // therefore cost 0.29, and the fallback row costs nothing.
    EXPECT_NEAR(engine.Fees(), c.feesBeforeUnit + 0.12, kExact);
    // The unit counts from the change at 8:00:00: after 59 s it still runs, and one second later
    // the next begins.
    Run(59, 1000);
    EXPECT_EQ(engine.Units(), 1);
    Run(1, 1000);
    EXPECT_EQ(engine.Units(), 2);
    EXPECT_NEAR(engine.Fees(), c.feesBeforeUnit + 0.24, kExact);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FirstUnitAfterSeconds,
    ::testing::Values(
        FirstUnitCase{"fromBySecond", {"Night;0;8;60;60;1;2", "Day;8;24;12;60;60;2"}, 0.29},
        FirstUnitCase{"fromFallbackRow", {"Day;8;24;12;60;60;2"}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CostFixture, UnitRowAgainAfterBySecondStartsAFreshUnit) {
    // The first unit is left after 10 of its 60 s. If its start at 7:59:50 still counted at 9:00,
    // the engine would find an hour of missed units to catch up, so the return to units has to
    // begin a fresh one.
    tariffs.files[QStringLiteral("ISP")] =
        Tariff({"Day;0;8;12;60;60;2", "Noon;8;9;60;60;1;2", "Day;9;24;12;60;60;2"});
    clock.SetLocal(Local(2026, 12, 21, 7, 59, 50)); // 10 s of a unit row first
    ASSERT_TRUE(Start(Automatic()));
    Run(10, 1000); // 8:00:00, by the second
    EXPECT_EQ(engine.CycleSeconds(), 1);
    Run(3600, 1000); // 9:00:00: units again
    EXPECT_EQ(engine.Units(), 2);
    EXPECT_DOUBLE_EQ(engine.SecondsLeftInUnit(), 60);
    // The first unit; 3600 s by the second, from the tick at 8:00:00 to the one before 9:00:00,
    // which charges the second unit.
    EXPECT_NEAR(engine.Fees(), 0.12 + 36.00 + 0.12, 1e-9);
}

// ---- Daylight-saving time and clock corrections -----------------------------------------------

struct ClockChangeCase {
    const char *name;
    QDateTime start;
    QTime wallAtEnd;
    friend void PrintTo(const ClockChangeCase &c, std::ostream *os) { *os << c.name; }
};

class ClockChange : public CostFixture, public ::testing::WithParamInterface<ClockChangeCase> {};

TEST_P(ClockChange, ChargedByRealLength) {
    const auto &c = GetParam();
    // Both rows cover the whole week, so the first one is used and this tariff is charged by the
    // second.
    tariffs.files[QStringLiteral("ISP")] = Tariff({kCentRow, kUnitRow}); // by the second first
    tariffs.files[QStringLiteral("Units")] = Tariff({kUnitRow});
    clock.SetLocal(c.start);
    ASSERT_TRUE(Start(Automatic()));
    // A second engine on the same clock, so that charging by units and by the second go through
    // the same change of clocks.
    TCostEngine units(clock, dialogs, model, tariffs);
    ASSERT_EQ(units.LoadSessionTariff(Automatic("Units"), armed), TCostStep::Continue);
    ASSERT_EQ(units.FindTariffRow(armed), TCostStep::Continue);
    units.StartCosting(clock.Now(), freeMinutes);

    // 7200 ticks of one second are two real hours, whatever the wall shows.
    for (int tick = 0; tick < 7200; ++tick) {
        clock.Advance(1);
        ASSERT_EQ(engine.UpdateCosts(armed), TCostStep::Continue);
        ASSERT_EQ(units.UpdateCosts(armed), TCostStep::Continue);
    }
    EXPECT_EQ(TimeOf(clock.Now()), c.wallAtEnd);
    EXPECT_DOUBLE_EQ(engine.ElapsedSeconds(), 7200);
    // The margin is wider than elsewhere because 7200 small amounts are added up and their
    // rounding with them.
    EXPECT_NEAR(engine.Fees(), 72.0, 1e-6);
    // Two hours hold 120 full units, and one more begins with the last tick.
    EXPECT_EQ(units.Units(), 121);
    EXPECT_NEAR(units.Fees(), 121 * 0.12, 1e-9);
}

// The wall times hold in a time zone that changes its clocks on these dates in the central
// European way.
INSTANTIATE_TEST_SUITE_P(Table, ClockChange,
                         ::testing::Values(
                             // Clocks go forward at 2:00 to 3:00: the wall shows three hours more.
                             ClockChangeCase{"spring", Local(2026, 3, 29, 1, 30), QTime(4, 30)},
                             // Clocks go back at 3:00 to 2:00: the wall shows one hour more.
                             ClockChangeCase{"autumn", Local(2026, 10, 25, 1, 30), QTime(2, 30)}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(CostFixture, FreeMinutesCountedByRealLength) {
    // 1000 free minutes are far more than the session lasts, so the limit cannot hide a wrong
    // count.
    tariffs.files[QStringLiteral("ISP")] = Tariff({kCentRow}, 1000);
    clock.SetLocal(Local(2026, 3, 29, 1, 30));
    ASSERT_TRUE(Start(Automatic()));
    // No tick follows, so the count has to take the length from the clock. The real hour gives 60
    // + 1 = 61, while the two hours on the wall would give 121.
    clock.Advance(3600); // the wall shows 3:30
    engine.CountFreeMinutes(freeMinutes);
    EXPECT_EQ(freeMinutes.used, 61);
}

TEST_F(CostFixture, WallClockCorrectionDoesNotCharge) {
    tariffs.files[QStringLiteral("ISP")] = Tariff({kCentRow, kUnitRow});
    ASSERT_TRUE(Start(Automatic()));
    Run(10, 1000);
    // The wall clock goes back an hour during the session. Time online has to come from a measure
    // that this does not move, or the 20 s would turn into a negative length.
    clock.JumpWall(-3600 * 1000);
    Run(10, 1000);
    EXPECT_DOUBLE_EQ(engine.ElapsedSeconds(), 20);
    EXPECT_NEAR(engine.Fees(), 0.20, kExact);
}

// ---- Missing tariffs and rows -----------------------------------------------------------------

TEST_F(CostFixture, UncoveredHourFallsBackAndFeesStandStill) {
    tariffs.files[QStringLiteral("ISP")] = Tariff({"Day;8;15;60;60;1;2"});
    clock.SetLocal(Local(2026, 12, 21, 14, 59, 0));
    ASSERT_TRUE(Start(Automatic()));
    Run(60, 1000);
    EXPECT_EQ(engine.RowName(), QStringLiteral("No tariff file found"));
    const double fees = engine.Fees();
    // The row ends at 15:00, so the tick at 15:00:00 already finds the fallback row. 59 of the 60
    // seconds are charged.
    EXPECT_NEAR(fees, 0.59, kExact);
    Run(600);
    // The fallback row adds nothing at all, so the fees are compared without a margin.
    EXPECT_EQ(engine.Fees(), fees);
    EXPECT_EQ(engine.CycleSeconds(), 1);
    EXPECT_EQ(model.LblTarifHint, QStringLiteral("ISP\rNo tariff file found"));
    EXPECT_TRUE(dialogs.shown.empty()); // not armed: no message
}

TEST_F(CostFixture, MissingRowAbandonsAutomaticStartOnce) {
    tariffs.files[QStringLiteral("ISP")] = Tariff({"Day;8;9;60;60;1;2"});
    armed = true;
    // At 14:00 the row for 8:00 to 9:00 does not match. FindTariffRow shows the message, clears
    // the flag and ends the automatic start.
    EXPECT_FALSE(Start(Automatic()));
    EXPECT_EQ(dialogs.Texts(), QStringList{kMissingRowMessage});
    EXPECT_FALSE(armed);
    // The next tick's start goes on with the fallback row.
    ASSERT_TRUE(Start(Automatic()));
    EXPECT_EQ(engine.RowName(), kFallbackRowName);
    Run(60);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(CostFixture, MissingRowStartsManualSessionWithFallback) {
    tariffs.files[QStringLiteral("ISP")] = Tariff({"Day;8;9;60;60;1;2"});
    armed = true;
    // The same missing row as for the automatic start, but a manual session shows the message and
    // goes on at once.
    ASSERT_TRUE(Start(Manual()));
    EXPECT_EQ(dialogs.Texts(), QStringList{kMissingRowMessage});
    EXPECT_EQ(engine.RowName(), kFallbackRowName);
}

TEST_F(CostFixture, MissingRowDuringTickAbandonsItOnce) {
    tariffs.files[QStringLiteral("ISP")] = Tariff({"Day;8;15;60;60;1;2"});
    clock.SetLocal(Local(2026, 12, 21, 14, 59, 59));
    ASSERT_TRUE(Start(Automatic()));
    armed = true; // the program dialed again meanwhile
    clock.Advance(1);
    // 15:00:00 is outside the row, so this tick reports it and is abandoned. The flag is then
    // clear, and the next tick goes on with the fallback row.
    EXPECT_EQ(engine.UpdateCosts(armed), TCostStep::SilentAbort);
    EXPECT_EQ(engine.UpdateCosts(armed), TCostStep::Continue);
    EXPECT_EQ(engine.RowName(), kFallbackRowName);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(CostFixture, MissingRowWaitsWhileAnotherWindowIsOpen) {
    tariffs.files[QStringLiteral("ISP")] = Tariff({"Day;8;9;60;60;1;2"});
    armed = true;
    otherWindow = true;
    ASSERT_TRUE(Start(Automatic()));
    EXPECT_TRUE(dialogs.shown.empty());
    // The flag stays set while the other window is open, so the message is put off and not lost.
    // The first tick after that window has closed shows it.
    EXPECT_TRUE(armed);
    otherWindow = false;
    EXPECT_EQ(engine.UpdateCosts(armed), TCostStep::SilentAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{kMissingRowMessage});
}

TEST_F(CostFixture, NestedTickDuringTheMessageShowsNoSecond) {
    tariffs.files[QStringLiteral("ISP")] = Tariff({"Day;8;9;60;60;1;2"});
    ASSERT_TRUE(Start(Manual()));
    armed = true;
    int nested = 0;
    // Runs while the message box is open, as a timer does that fires inside a modal dialog. The
    // inner tick must not open a second box even though the flag is set again.
    dialogs.whileOpen = [&] {
        ++nested;
        armed = true; // a dial inside the dialog arms the warning again
        clock.Advance(1);
        EXPECT_EQ(engine.UpdateCosts(armed), TCostStep::Continue);
    };
    EXPECT_EQ(engine.UpdateCosts(armed), TCostStep::Continue);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    // The flag was set again inside the box, so the outer call must have cleared it before the box
    // opened. Clearing it afterwards would lose the new warning.
    EXPECT_TRUE(armed); // kept for when the box is closed
}

TEST_F(CostFixture, ManualSessionWithoutTariffFile) {
    armed = true;
    model.BtnStartStopDown = true;
    // LoadSessionTariff ends a manual start without a file: it shows the message, releases the
    // start button and clears the flag, and no row is searched.
    EXPECT_FALSE(Start(Manual("Gone")));
    EXPECT_EQ(dialogs.Texts(), QStringList{kNoTariffFileMessage});
    EXPECT_FALSE(model.BtnStartStopDown);
    EXPECT_FALSE(armed);
    // Reported once: the next try ends silently.
    model.BtnStartStopDown = true;
    EXPECT_FALSE(Start(Manual("Gone")));
    EXPECT_EQ(dialogs.shown.size(), 1u);
    // The button is released on the silent try too, or it would stay down with no session running.
    EXPECT_FALSE(model.BtnStartStopDown);
}

struct NoTariffCase {
    const char *name;
    TTariffChoice choice;
    friend void PrintTo(const NoTariffCase &c, std::ostream *os) { *os << c.name; }
};

class AutomaticWithoutTariff : public CostFixture,
                               public ::testing::WithParamInterface<NoTariffCase> {};

TEST_P(AutomaticWithoutTariff, IsFreeAndSilent) {
    // A tariff named like the connection's "0" or empty field must not be read.
    tariffs.files[QStringLiteral("0")] = Tariff({kCentRow}, 0, "100");
    // The price and the one-off cost of 1.00 would show up in the fees if either of these two were
    // read by mistake.
    tariffs.files[QString()] = Tariff({kCentRow}, 0, "100");
    armed = true;
    // Only the missing row is reported, not the missing file; the next start goes on.
    EXPECT_FALSE(Start(GetParam().choice));
    EXPECT_EQ(dialogs.Texts(), QStringList{kMissingRowMessage});
    ASSERT_TRUE(Start(GetParam().choice));
    Run(120);
    EXPECT_EQ(engine.Fees(), 0.0);
    EXPECT_EQ(engine.RowName(), kFallbackRowName);
    EXPECT_EQ(engine.FreeMinutes(), 0);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// Three ways to have no tariff: a name without a file, the entry "0" for none, and a connection
// that is not in the list.
INSTANTIATE_TEST_SUITE_P(
    Table, AutomaticWithoutTariff,
    ::testing::Values(NoTariffCase{"fileMissing", {false, QString(), QStringLiteral("Gone")}},
                      NoTariffCase{"noneChosen", {false, QString(), QStringLiteral("0")}},
                      NoTariffCase{"connectionNotListed", {false, QString(), std::nullopt}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SessionTariffName, FromTheSettings) {
    EXPECT_EQ(SessionTariffName({true, QStringLiteral("Man"), QStringLiteral("Con")}),
              QStringLiteral("Man"));
    EXPECT_EQ(SessionTariffName({false, QStringLiteral("Man"), QStringLiteral("Con")}),
              QStringLiteral("Con"));
    // "0" and a missing entry both give an empty name, and the manual tariff does not step in for
    // them.
    EXPECT_EQ(SessionTariffName({false, QStringLiteral("Man"), QStringLiteral("0")}), QString());
    EXPECT_EQ(SessionTariffName({false, QStringLiteral("Man"), std::nullopt}), QString());
}

TEST_F(CostFixture, SessionKeepsItsTariffWhenSettingsChange) {
    tariffs.files[QStringLiteral("ISP")] = Tariff({kUnitRow}, 0, "5");
    tariffs.files[QStringLiteral("Other")] = Tariff({kCentRow});
    TTariffChoice choice = Manual("ISP");
    ASSERT_TRUE(Start(choice));
    choice.manualTariff = QStringLiteral("Other");
    // Changed after the start, and so is the choice above. The session goes on with what it
    // loaded: two units of 0.12 and the one-off 0.05 make 0.29.
    tariffs.files[QStringLiteral("ISP")] = Tariff({kCentRow}, 0, "500");
    Run(60);
    EXPECT_EQ(engine.TariffName(), QStringLiteral("ISP"));
    EXPECT_EQ(engine.Units(), 2);
    EXPECT_NEAR(engine.Fees(), 0.29, kExact);
}

// ---- Entries that are not numbers -------------------------------------------------------------

TEST_F(CostFixture, UnreadableRowsAreSkippedAndReportedOnce) {
    // One row has a price that is not a number and one a price for 0 seconds, which gives no rate.
    // The one-off cost is unreadable and counts as 0. All three faults share a single message.
    tariffs.files[QStringLiteral("ISP")] =
        Tariff({"Bad;0;24;x;60;60;2", "NoRate;0;24;12;0;60;2", "Good;0;24;12;60;60;2"}, 0, "abc");
    armed = true;
    ASSERT_TRUE(Start(Manual()));
    Run(120);
    EXPECT_EQ(engine.RowName(), QStringLiteral("Good"));
    EXPECT_EQ(engine.OneOffFee(), 0.0);
    EXPECT_NEAR(engine.Fees(), 0.36, kExact);
    EXPECT_EQ(dialogs.Texts(), QStringList{kUnreadableEntriesMessage});
    // The row message may still follow once, not the same one again.
    EXPECT_TRUE(armed);
}

TEST_F(CostFixture, OnlyUnreadableRowsLeaveTheFallback) {
    tariffs.files[QStringLiteral("ISP")] = Tariff({"Bad;0;24;12;0;0;2"});
    armed = true;
    ASSERT_TRUE(Start(Manual()));
    Run(60);
    EXPECT_EQ(engine.RowName(), kFallbackRowName);
    EXPECT_EQ(engine.Fees(), 0.0);
    // The order shows the steps: loading reports the entries, then the search finds no usable row
    // and reports that. The session is manual, so it starts in spite of both.
    EXPECT_EQ(dialogs.Texts(), (QStringList{kUnreadableEntriesMessage, kMissingRowMessage}));
}

// ---- A whole session --------------------------------------------------------------------------

TEST_F(CostFixture, WholeSessionOnTheFakeClock) {
    // Office hours by units, evenings by the second, 30 free minutes of which 10 are used,
    // 5 hundredths per connection.
    tariffs.files[QStringLiteral("ISP")] = Tariff(
        {"Day;8;18;12;60;60;0", "Evening;18;24;3,9;60;1;2", "Weekend;0;24;6;60;60;1"}, 30, "5");
    freeMinutes.used = 10;
    clock.SetLocal(Local(2026, 12, 21, 17, 30, 0));
    ASSERT_TRUE(Start(Manual()));
    EXPECT_EQ(engine.Units(), 1);
    EXPECT_NEAR(engine.Fees(), 0.05, kExact);
    // The last tick lands on 17:50:00 and begins the 21st unit, which is still free.
    Run(20 * 60); // 17:50, free time ends
    EXPECT_EQ(engine.Units(), 21);
    EXPECT_NEAR(engine.Fees(), 0.05, kExact);
    Run(10 * 60 - 1); // 17:59:59: units of 17:51 to 17:59
    EXPECT_EQ(engine.Units(), 30);
    EXPECT_NEAR(engine.Fees(), 0.05 + 9 * 0.12, kExact);
    // The ticks go on from 17:59:59, so the next falls at 17:59:59.988 and 60.012 s are left until
    // 18:01:00. At 3.9 hundredths a minute, a second costs 0.00065.
    Run(61); // 18:01:00, evening by the second
    EXPECT_EQ(engine.RowName(), QStringLiteral("Evening"));
    // The tick at 17:59:59.988 still fell in the day; the evening charges from there on.
    EXPECT_NEAR(engine.Fees(), 0.05 + 9 * 0.12 + 60.012 * 0.00065, kExact);
    // The session lasted 31 minutes after 10 used ones, so the count is held at the tariff's 30.
    engine.CountFreeMinutes(freeMinutes);
    EXPECT_EQ(freeMinutes.used, 30);
    EXPECT_TRUE(dialogs.shown.empty());
}

} // namespace

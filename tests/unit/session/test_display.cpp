/*
 * Checks how TDisplay turns the figures of one tick and the alert settings into label texts, the
 * tray tooltip, alert sounds and the figures put in front of another window's title. A test
 * usually builds a TDisplayFigures, passes it to UpdateDisplay and reads the outcome from the
 * model and from the sound and shell fakes, which record what was played, written and released.
 * The order of ticks matters, since the display carries things over from one to the next, such as
 * the window in use and whether a sound was already given. The fee alert differs: its flag belongs
 * to the caller and is passed in each time. Table tests run one body over several named rows, and
 * the volume texts are also checked directly, without a display.
 */
#include "session/AlertSettings.h"
#include "session/Display.h"
#include "support/FakeCaptionShell.h"
#include "support/FakeSound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace morvane;
using morvane::test::FakeCaptionShell;
using morvane::test::FakeSound;

namespace {

// Choice 0 plays nothing, so a test switches on just the sounds it looks at. The fee limit stays
// at 99.99 unless a test sets its own, which keeps the small fees of a short session below it.
TAlertSettings Silent() {
    TAlertSettings s;
    s.CbxSound1 = s.CbxSound2 = s.CbxSound3 = s.CbxSound4 = s.CbxSound5 = 0;
    s.EdtSoundFee = QStringLiteral("99.99");
    return s;
}

// Only the time format and its separator differ from the German settings. The decimal comma stays,
// so a test can tell the two separators apart: 1.5 is still shown as "1,50".
TFormatSettings DotSeparated() {
    TFormatSettings f = TFormatSettings::DeDe();
    f.longTimeFormat = QStringLiteral("HH.mm.ss");
    f.timeSeparator = QLatin1Char('.');
    return f;
}

struct DisplayFixture : ::testing::Test {
    explicit DisplayFixture(const TFormatSettings &formats = TFormatSettings::EnUs())
        : display(model, formats, sound, shell) {}

    // A unit tariff as the cost engine runs it: the first unit is charged at the start, each
    // later one when it begins.
    TDisplayFigures Units(double t, int cycle, double pricePerUnit) const {
        // For t = 125, a cycle of 60 and a price of 0.12: floor(125 / 60) + 1 = 3 units, fees of
        // 0.36 and 60 - 5 = 55 seconds left.
        TDisplayFigures f;
        f.elapsedSeconds = t;
        f.cycleSeconds = cycle;
        f.units = static_cast<int>(std::floor(t / cycle)) + 1;
        f.fees = f.units * pricePerUnit;
        // On an exact boundary the remainder is 0, so the full cycle is left and never 0: t = 120
        // gives unit 3 with 60 seconds to go, in step with the unit count above.
        f.secondsLeft = cycle - std::fmod(t, cycle);
        return f;
    }
    // A cycle of one second stands for a tariff without real units. The fees grow with the time
    // itself, and secondsLeft keeps its default because there is no unit end to count down to.
    TDisplayFigures PerSecond(double t, double pricePerSecond) const {
        TDisplayFigures f;
        f.elapsedSeconds = t;
        f.cycleSeconds = 1;
        f.units = 1;
        f.fees = t * pricePerSecond;
        return f;
    }

    // The display writes to these three, so they are declared before it: members are built in the
    // order of declaration and destroyed in reverse, and the display must not outlive them.
    TMainWindowModel model;
    FakeSound sound;
    FakeCaptionShell shell;
    TDisplay display;
    TAlertSettings settings = Silent();
    // UpdateDisplay sets this once the fee limit is reached and gives no second fee sound while it
    // is true. It is never reset by the display, so a test that wants a new session clears it.
    bool feeAlertGiven = false;
};

} // namespace

TEST_F(DisplayFixture, UnitSessionShowsAllFiguresAndLongTooltip) {
    settings.RadTitleLong = true;
    display.UpdateDisplay(Units(125, 60, 0.12), settings, feeAlertGiven);
    EXPECT_EQ(model.LblZeit, QStringLiteral("0:02:05"));
    EXPECT_EQ(model.LblEinheiten, QStringLiteral("3"));
    EXPECT_EQ(model.LblBetrag, QStringLiteral("0.36"));
    EXPECT_EQ(model.LblCountDown, QStringLiteral("0:55"));
    EXPECT_EQ(model.trayToolTip, QStringLiteral("3 TE / 0.36 / 0:02:05 / 0:55"));

    settings.RadTitleLong = false;
    // The short tooltip keeps only fees and time. Second 126 is still in the third unit, so the
    // fees stay at 0.36.
    display.UpdateDisplay(Units(126, 60, 0.12), settings, feeAlertGiven);
    EXPECT_EQ(model.trayToolTip, QStringLiteral("0.36 / 0:02:06"));
}

TEST_F(DisplayFixture, PerSecondSessionShowsOnlyFeesAndTime) {
    settings.RadTitleLong = true;
    settings.CbxSound1 = 1;
    // With a warning time of 100 seconds and the unit sound on, any countdown would be red and
    // audible at once. The checks below therefore show that a one-second cycle switches the whole
    // unit warning off.
    settings.UdWarnZeit = 100;
    // 65 seconds at 0.065 per minute come to 0.0704, shown as 0.07. The figures say one unit, yet
    // the unit label must read 0 and the countdown 0:00.
    display.UpdateDisplay(PerSecond(65, 0.065 / 60), settings, feeAlertGiven);
    EXPECT_EQ(model.LblBetrag, QStringLiteral("0.07"));
    EXPECT_EQ(model.LblZeit, QStringLiteral("0:01:05"));
    EXPECT_EQ(model.LblEinheiten, QStringLiteral("0"));
    EXPECT_EQ(model.LblCountDown, QStringLiteral("0:00"));
    EXPECT_FALSE(model.LblCountDownRed);
    EXPECT_EQ(model.trayToolTip, QStringLiteral("0.07 / 0:01:05"));
    EXPECT_TRUE(sound.played.isEmpty());
}

// A session with counters adds its volume to the tooltip and so to the caption; the units stay.
TEST_F(DisplayFixture, VolumeJoinsTheTooltipAndTheCaption) {
    settings.RadTitleLong = true;
    settings.ChkWindowDisplay = true;
    shell.windows[1] = {QStringLiteral("notes - Editor"), 0, false, false};
    shell.foreground = 1;
    TDisplayFigures f = Units(125, 60, 0.12);
    // The conversion cuts 13002342.4 down to 13002342 bytes, which still rounds to 12.4 MB.
    f.volumeBytes = quint64(12.4 * 1024 * 1024);
    display.UpdateDisplay(f, settings, feeAlertGiven);
    EXPECT_EQ(model.trayToolTip, QStringLiteral("3 TE / 0.36 / 0:02:05 / 0:55 / 12.4 MB"));
    EXPECT_EQ(shell.CaptionOf(1),
              QStringLiteral("3 TE / 0.36 / 0:02:05 / 0:55 / 12.4 MB    notes - Editor"));
    EXPECT_EQ(model.LblEinheiten, QStringLiteral("3"));
    EXPECT_EQ(model.LblVolume, QStringLiteral("12.4"));
    EXPECT_EQ(model.LblVolumeUnit, QStringLiteral("MB"));
    EXPECT_FALSE(model.volumeInPlaceOfUnits);

    settings.RadTitleLong = false;
    settings.ChkVolumeDisplay = true;
    // The volume must be set again here, since the assignment replaces the whole struct, including
    // the volume set above.
    f = PerSecond(10, 0.001);
    f.volumeBytes = 300 * 1024;
    display.UpdateDisplay(f, settings, feeAlertGiven);
    EXPECT_EQ(model.trayToolTip, QStringLiteral("0.01 / 0:00:10 / 300 KB"));
    EXPECT_TRUE(model.volumeInPlaceOfUnits);

    // The next session has no counters: nothing of the last one's volume shows.
    display.SessionStarted(settings);
    display.UpdateDisplay(PerSecond(1, 0.001), settings, feeAlertGiven);
    EXPECT_EQ(model.trayToolTip, QStringLiteral("0.00 / 0:00:01"));
    EXPECT_TRUE(model.LblVolume.isEmpty());
}

struct VolumeTextCase {
    // This is used as the last part of the test's name, so it must be unique in the table and made
    // of letters, digits and underscores only.
    const char *name;
    quint64 bytes;
    const char *text;
    const char *figure;
    const char *unit;
    // GoogleTest calls this to print a row in its messages. Without it the struct would be shown
    // as raw bytes, with pointer values that change from run to run.
    friend void PrintTo(const VolumeTextCase &c, std::ostream *os) { *os << c.name; }
};

class VolumeTexts : public ::testing::TestWithParam<VolumeTextCase> {};

// The long text is the one used in the tooltip, the short one is split into figure and unit for
// the two labels. They may pick different units for the same number of bytes, so each row states
// both.
TEST_P(VolumeTexts, KilobytesOf1024Bytes) {
    const VolumeTextCase &c = GetParam();
    EXPECT_EQ(VolumeText(c.bytes, QLatin1Char('.')).toStdString(), c.text);
    const TShortVolume shortText = ShortVolumeText(c.bytes, QLatin1Char('.'));
    EXPECT_EQ(shortText.figure.toStdString(), c.figure);
    EXPECT_EQ(shortText.unit.toStdString(), c.unit);
    // The short figure has room for four characters, separator included, as in "12.4". That is why
    // it moves on to the next unit earlier than the long text and drops the decimal from 100 on.
    EXPECT_LE(shortText.figure.size(), 4);
    // The decimal separator of the regional formats.
    EXPECT_EQ(VolumeText(c.bytes, QLatin1Char(',')),
              QString::fromLatin1(c.text).replace(QLatin1Char('.'), QLatin1Char(',')));
}

// The type is 64 bits wide so that products such as 500 * kGB, far beyond 32 bits, don't overflow.
constexpr quint64 kKB = 1024, kMB = 1024 * kKB, kGB = 1024 * kMB;

// The rows sit where the unit or the number of decimals changes. 1000 KB stay KB in the long text,
// but the short one would need a fourth digit and shows 1000 / 1024 = 0.98, rounded to 1.0 MB. One
// byte below a megabyte would round to 1024 KB, so it already reads 1.0 MB. 1.25 GB has two
// decimals in the long text and becomes 1.3 in the short one.
INSTANTIATE_TEST_SUITE_P(
    Table, VolumeTexts,
    ::testing::Values(VolumeTextCase{"nothing", 0, "0 KB", "0", "KB"},
                      VolumeTextCase{"aKilobyte", kKB, "1 KB", "1", "KB"},
                      VolumeTextCase{"thousandKB", 1000 * kKB, "1000 KB", "1.0", "MB"},
                      VolumeTextCase{"justBelowAMegabyte", kMB - 1, "1.0 MB", "1.0", "MB"},
                      VolumeTextCase{"twelvePointFour", 13002342, "12.4 MB", "12.4", "MB"},
                      VolumeTextCase{"hundredMB", 100 * kMB, "100.0 MB", "100", "MB"},
                      VolumeTextCase{"thousandMB", 1000 * kMB, "1000.0 MB", "1.0", "GB"},
                      VolumeTextCase{"aGigabyteAndAQuarter", kGB + kGB / 4, "1.25 GB", "1.3",
                                     "GB"},
                      VolumeTextCase{"manyGigabytes", 500 * kGB, "500.00 GB", "500", "GB"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DisplayFixture, TimeOnlineIsADurationNotAClockTime) {
    // A 12-hour long time format must not turn five minutes online into "12:05:00 AM".
    display.UpdateDisplay(Units(300, 60, 0.1), settings, feeAlertGiven);
    EXPECT_EQ(model.LblZeit, QStringLiteral("0:05:00"));
    // This is 25 hours, 1 minute and 1 second. The hours must run on past 24 instead of starting
    // again at 0.
    display.UpdateDisplay(Units(25 * 3600 + 61, 60, 0.1), settings, feeAlertGiven);
    EXPECT_EQ(model.LblZeit, QStringLiteral("25:01:01"));
}

// The bound is one second above warnZeit because the countdown shows whole seconds, cut off: with
// 15.9 seconds left it reads 0:15 and is already red. For warnZeit 0 that leaves the last second,
// which reads 0:00.
struct WarnRow {
    const char *name;
    int warnZeit;
    const char *redAt;
    double lastRedSecondsLeft; // the countdown is red only below this
    friend void PrintTo(const WarnRow &row, std::ostream *os) { *os << row.name; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from DisplayFixture.
class CountDownColour : public DisplayFixture, public ::testing::WithParamInterface<WarnRow> {};

TEST_P(CountDownColour, RedOncePerUnitWithOneSound) {
    const auto &row = GetParam();
    settings.UdWarnZeit = row.warnZeit;
    settings.CbxSound1 = 2;
    settings.EdtSound = QStringLiteral("/sounds/unit.wav");
    std::vector<QString> turnedRedAt;
    int previousUnits = 0;
    // The step is a little under a second, so every displayed second gets at least one tick and
    // the first red one shows exactly the warning time. For a warning at 15, t = 44.76 has 15.24
    // seconds left and shows 0:15. The loop stops before 180 and so covers three units of 60
    // seconds.
    for (double t = 0.3; t < 180.0; t += 0.988) {
        const TDisplayFigures f = Units(t, 60, 0.12);
        // This is read before the update, which overwrites it. Only the change from normal to red
        // is collected, not each red tick.
        const bool wasRed = model.LblCountDownRed;
        display.UpdateDisplay(f, settings, feeAlertGiven);
        // The first tick passes here too, as previousUnits starts at 0 and the first unit is 1.
        if (f.units != previousUnits) {
            EXPECT_FALSE(model.LblCountDownRed) << "a new unit starts normal at t=" << t;
        }
        EXPECT_EQ(model.LblCountDownRed, f.secondsLeft < row.lastRedSecondsLeft) << "t=" << t;
        if (!wasRed && model.LblCountDownRed) turnedRedAt.push_back(model.LblCountDown);
        previousUnits = f.units;
    }
    ASSERT_EQ(turnedRedAt.size(), 3u);
    for (const QString &text : turnedRedAt)
        EXPECT_EQ(text, QString::fromLatin1(row.redAt));
    // Three units give three sounds, although many ticks in each unit are red.
    EXPECT_EQ(sound.played, QStringList(3, QStringLiteral("wave:/sounds/unit.wav")));
}

INSTANTIATE_TEST_SUITE_P(Table, CountDownColour,
                         ::testing::Values(WarnRow{"warn15", 15, "0:15", 16.0},
                                           WarnRow{"warn0", 0, "0:00", 1.0}),
                         [](const auto &info) { return std::string(info.param.name); });

// The threshold is text as the user would type it, so it has to use the decimal separator of the
// row's formats.
struct FeeRow {
    const char *name;
    TFormatSettings formats;
    const char *threshold;
    double fees;
    bool sounds;
    friend void PrintTo(const FeeRow &row, std::ostream *os) { *os << row.name; }
};

class FeeSound : public DisplayFixture, public ::testing::WithParamInterface<FeeRow> {};

TEST_P(FeeSound, OncePerSessionWhenReached) {
    const auto &row = GetParam();
    // The fixture's own display was built with the en-US formats, so the row needs another one. It
    // shares the model and the fakes, and the fixture's display gets no ticks here.
    TDisplay local(model, row.formats, sound, shell);
    settings.EdtSoundFee = QString::fromUtf8(row.threshold);
    settings.CbxSound3 = 1;
    TDisplayFigures f = PerSecond(0, 0);
    f.fees = row.fees;
    local.UpdateDisplay(f, settings, feeAlertGiven);
    EXPECT_EQ(feeAlertGiven, row.sounds);
    EXPECT_EQ(sound.played.size(), row.sounds ? 1 : 0);
    // One more lifts even the row just below, from 4.98 to 5.98, over its limit. Each row thus
    // ends with exactly one beep: those that sounded on the first tick stay quiet now, the other
    // sounds for the first time.
    f.fees += 1.0;
    local.UpdateDisplay(f, settings, feeAlertGiven);
    EXPECT_EQ(sound.played, QStringList{QStringLiteral("beep")}) << "at most once per session";
}

const TFormatSettings kEnUs = TFormatSettings::EnUs();
const TFormatSettings kDeDe = TFormatSettings::DeDe();

// The limit is met slightly early: 4.991 counts as having reached 05.00 although 0.009 is lacking,
// while 4.98, with 0.02 lacking, does not. A limit of 00.00 is reached by the very first tick,
// before there are any fees.
INSTANTIATE_TEST_SUITE_P(Table, FeeSound,
                         ::testing::Values(FeeRow{"zeroOnFirstTick", kEnUs, "00.00", 0.0, true},
                                           FeeRow{"showsAsThreshold", kEnUs, "05.00", 4.991, true},
                                           FeeRow{"justBelow", kEnUs, "05.00", 4.98, false},
                                           FeeRow{"decimalComma", kDeDe, "00,50", 0.5, true},
                                           FeeRow{"aboveThreshold", kEnUs, "05.00", 7.0, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DisplayFixture, ThresholdBeyondAnyCountOfTenThousandthsIsNeverReached) {
    // A settings file can hold any amount; it must not wrap around to "reached at once".
    settings.EdtSoundFee = QStringLiteral("1e300");
    settings.CbxSound3 = 1;
    display.UpdateDisplay(PerSecond(10, 1), settings, feeAlertGiven);
    EXPECT_FALSE(feeAlertGiven);
    EXPECT_TRUE(sound.played.isEmpty());
}

TEST_F(DisplayFixture, AThresholdChangedDuringTheSessionCountsFromTheNextTick) {
    settings.CbxSound3 = 1;
    settings.EdtSoundFee = QStringLiteral("05.00");
    display.UpdateDisplay(PerSecond(10, 0.01), settings, feeAlertGiven);
    EXPECT_FALSE(feeAlertGiven);
    settings.EdtSoundFee = QStringLiteral("00.05");
    // The fees are 0.11 now. They were below the old limit of 5.00 and are above the new one of
    // 0.05, so the limit text must be looked at on each tick and not just at the start of the
    // session.
    display.UpdateDisplay(PerSecond(11, 0.01), settings, feeAlertGiven);
    EXPECT_TRUE(feeAlertGiven);
    EXPECT_EQ(sound.played, QStringList{QStringLiteral("beep")});
}

TEST_F(DisplayFixture, ASessionStartReadiesTheSoundOnlyWhenASoundIsChosen) {
    TAlertSettings silent = settings;
    silent.CbxSound1 = silent.CbxSound2 = silent.CbxSound3 = silent.CbxSound4 =
        silent.CbxSound5 = 0;
    display.SessionStarted(silent);
    EXPECT_EQ(sound.prepared, 0);
    for (int row = 1; row <= 5; ++row) {
        TAlertSettings one = silent;
        int *choices[] = {&one.CbxSound1, &one.CbxSound2, &one.CbxSound3, &one.CbxSound4,
                          &one.CbxSound5};
        *choices[row - 1] = 2;
        display.SessionStarted(one);
        EXPECT_EQ(sound.prepared, row) << "sound row " << row;
    }
    EXPECT_TRUE(sound.played.isEmpty()) << "readied, not played";
}

TEST_F(DisplayFixture, FeeSoundAgainInTheNextSession) {
    settings.EdtSoundFee = QStringLiteral("00.00");
    settings.CbxSound3 = 1;
    display.UpdateDisplay(PerSecond(1, 0), settings, feeAlertGiven);
    // Clearing the flag is enough for the sound to come again; SessionStarted is not called in
    // between. With a limit of 00.00, fees of 0 reach it on each of the two first ticks.
    feeAlertGiven = false; // the monitor starts the next session
    display.UpdateDisplay(PerSecond(1, 0), settings, feeAlertGiven);
    EXPECT_EQ(sound.played.size(), 2);
}

struct HourRow {
    const char *name;
    TFormatSettings formats;
    const char *oneHour;
    friend void PrintTo(const HourRow &row, std::ostream *os) { *os << row.name; }
};

class TimeSound : public ::testing::TestWithParam<HourRow> {};

TEST_P(TimeSound, OnTheOneHourTickInAnyFormat) {
    const auto &row = GetParam();
    TMainWindowModel model;
    FakeSound sound;
    FakeCaptionShell shell;
    TDisplay display(model, row.formats, sound, shell);
    TAlertSettings settings = Silent();
    settings.CbxSound4 = 2;
    settings.EdtSound4 = QStringLiteral("/sounds/hour.wav");
    bool feeAlertGiven = false;
    // Two ticks can fall into one second (988 ms apart); the hour is reached once. A value a
    // hair below the hour is the hour.
    const double ticks[] = {3598.6, 3599.5, 3600.0 - 1e-7, 3600.4, 3601.2, 3602.1};
    QStringList soundedAt;
    for (const double t : ticks) {
        TDisplayFigures f;
        f.elapsedSeconds = t;
        // Comparing the count before and after the update ties the sound to the tick that caused
        // it, so the label collected is the one shown at that moment.
        const qsizetype before = sound.played.size();
        display.UpdateDisplay(f, settings, feeAlertGiven);
        if (sound.played.size() > before) soundedAt << model.LblZeit;
    }
    EXPECT_EQ(soundedAt, QStringList{QString::fromLatin1(row.oneHour)});
    EXPECT_EQ(sound.played, QStringList{QStringLiteral("wave:/sounds/hour.wav")});

    // A later session reaches the hour again.
    for (const double t : {5.0, 3600.2}) {
        TDisplayFigures f;
        f.elapsedSeconds = t;
        display.UpdateDisplay(f, settings, feeAlertGiven);
    }
    EXPECT_EQ(sound.played.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Table, TimeSound,
                         ::testing::Values(HourRow{"enUs12Hour", TFormatSettings::EnUs(),
                                                   "1:00:00"},
                                           HourRow{"deDe", TFormatSettings::DeDe(), "01:00:00"},
                                           HourRow{"dotSeparator", DotSeparated(), "01.00.00"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DisplayFormats, DotSeparatorReachesTheCountDown) {
    TMainWindowModel model;
    FakeSound sound;
    FakeCaptionShell shell;
    TDisplay display(model, DotSeparated(), sound, shell);
    bool feeAlertGiven = false;
    TDisplayFigures f;
    f.elapsedSeconds = 65;
    f.cycleSeconds = 150;
    f.units = 1;
    f.fees = 1.5;
    f.secondsLeft = 85;
    display.UpdateDisplay(f, Silent(), feeAlertGiven);
    EXPECT_EQ(model.LblZeit, QStringLiteral("00.01.05"));
    // 85 seconds are 1 minute and 25 seconds. The point here is the time separator, while the fees
    // below keep the decimal comma.
    EXPECT_EQ(model.LblCountDown, QStringLiteral("1.25"));
    EXPECT_EQ(model.LblBetrag, QStringLiteral("1,50"));
}

struct SoundRow {
    const char *name;
    int choice;
    const char *file;
    QStringList expected;
    friend void PrintTo(const SoundRow &row, std::ostream *os) { *os << row.name; }
};

class AlertSound : public DisplayFixture, public ::testing::WithParamInterface<SoundRow> {};

TEST_P(AlertSound, ChoiceAndFallback) {
    const auto &row = GetParam();
    // The two lists stand for different failures: one file can't be started at all, the other
    // starts and breaks off later. Both must end in the default beep.
    sound.failing << QStringLiteral("/sounds/missing.wav");
    sound.failingLater << QStringLiteral("/sounds/broken.wav");
    settings.CbxSound2 = row.choice;
    settings.EdtSound2 = QString::fromLatin1(row.file);
    display.PlayAlertSound(TAlertEvent::Login, settings);
    // A failure during playback is reported only here, so this has to come before the comparison.
    // Without it the row with the broken file would show no beep.
    sound.FinishPlaying();
    EXPECT_EQ(sound.played, row.expected);
}

// The choice decides first: 0 is silent and 1 beeps, even with a usable file set. Only 2 uses the
// file, and then an empty name goes straight to the beep, while a failing one is recorded as an
// attempt before the beep.
INSTANTIATE_TEST_SUITE_P(
    Table, AlertSound,
    ::testing::Values(
        SoundRow{"noSound", 0, "/sounds/login.wav", {}},
        SoundRow{"defaultSound", 1, "/sounds/login.wav", {QStringLiteral("beep")}},
        SoundRow{"waveFile", 2, "/sounds/login.wav", {QStringLiteral("wave:/sounds/login.wav")}},
        SoundRow{"emptyFile", 2, "", {QStringLiteral("beep")}},
        SoundRow{"missingFile",
                 2,
                 "/sounds/missing.wav",
                 {QStringLiteral("wave:/sounds/missing.wav"), QStringLiteral("beep")}},
        SoundRow{"failsWhilePlaying",
                 2,
                 "/sounds/broken.wav",
                 {QStringLiteral("wave:/sounds/broken.wav"), QStringLiteral("beep")}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DisplayFixture, EachEventHasItsOwnChoiceAndFile) {
    settings.CbxSound1 = settings.CbxSound2 = settings.CbxSound3 = settings.CbxSound4 =
        settings.CbxSound5 = 2;
    // The unit sound's file field has no number; the other four are numbered like their choices.
    // Five different names make a mix-up between events visible.
    settings.EdtSound = QStringLiteral("unit.wav");
    settings.EdtSound2 = QStringLiteral("login.wav");
    settings.EdtSound3 = QStringLiteral("fee.wav");
    settings.EdtSound4 = QStringLiteral("time.wav");
    settings.EdtSound5 = QStringLiteral("disconnect.wav");
    for (const auto e : {TAlertEvent::UnitEnd, TAlertEvent::Login, TAlertEvent::Fee,
                         TAlertEvent::TimeOnline, TAlertEvent::Disconnect})
        display.PlayAlertSound(e, settings);
    EXPECT_EQ(sound.played,
              (QStringList{QStringLiteral("wave:unit.wav"), QStringLiteral("wave:login.wav"),
                           QStringLiteral("wave:fee.wav"), QStringLiteral("wave:time.wav"),
                           QStringLiteral("wave:disconnect.wav")}));
}

TEST_F(DisplayFixture, WorkingSettingsReachTheirEvents) {
    TSettings working;
    const QStringList files = {QStringLiteral("unit.wav"), QStringLiteral("login.wav"),
                               QStringLiteral("fee.wav"), QStringLiteral("time.wav"),
                               QStringLiteral("disconnect.wav")};
    // Rows count from 1 and the list from 0. The list needs an entry for each row up to
    // kSoundRows, and its order must match that of the events played below.
    for (int row = 1; row <= TSettings::kSoundRows; ++row) {
        working.SetCbxSound(row, kSoundFile);
        working.SetSoundFile(row, files.at(row - 1));
    }
    working.SetUdWarnZeit(7);
    working.SetEdtSoundFee(QStringLiteral("01.50"));
    working.SetUdCtM(2);
    const TAlertSettings a = AlertSettingsOf(working);
    EXPECT_EQ(a.UdWarnZeit, 7);
    EXPECT_EQ(a.EdtSoundFee, QStringLiteral("01.50"));
    // The time limit is split into hours, minutes and seconds in the alert settings but is a
    // single number of seconds in the working ones, so the parts are added up again to compare.
    EXPECT_EQ(a.UdCtH * 3600 + a.UdCtM * 60 + a.UdCtS, working.SoundCtSeconds());
    for (const auto e : {TAlertEvent::UnitEnd, TAlertEvent::Login, TAlertEvent::Fee,
                         TAlertEvent::TimeOnline, TAlertEvent::Disconnect})
        display.PlayAlertSound(e, a);
    QStringList expected;
    for (const QString &f : files)
        expected << QStringLiteral("wave:") + f;
    EXPECT_EQ(sound.played, expected);
}

// Each window has a caption, its owner (0 for none), a flag for the program's own windows and one
// for refusing a new caption. The five cover a plain window, a second one with a dialog, and the
// program's main window with a dialog of its own.
struct CaptionFixture : DisplayFixture {
    CaptionFixture() {
        settings.ChkWindowDisplay = true;
        shell.windows[1] = {QStringLiteral("notes - Editor"), 0, false, false};
        shell.windows[2] = {QStringLiteral("Inbox - Mail"), 0, false, false};
        shell.windows[3] = {QStringLiteral("Attach file"), 2, false, false}; // Mail's dialog
        shell.windows[4] = {QStringLiteral("Morvane Pro"), 0, true, false};
        shell.windows[5] = {QStringLiteral("Options"), 4, true, false};
        shell.foreground = 1;
    }
    // At 0.001 per second the fees in the caption follow from the time: 10 seconds give "0.01 /
    // 0:00:10".
    void Tick(double t) { display.UpdateDisplay(PerSecond(t, 0.001), settings, feeAlertGiven); }
};

TEST_F(CaptionFixture, WrittenMovedAndRestored) {
    Tick(10);
    EXPECT_EQ(shell.CaptionOf(1), QStringLiteral("0.01 / 0:00:10    notes - Editor"));
    Tick(20); // the figures of the previous tick are replaced, not stacked
    EXPECT_EQ(shell.CaptionOf(1), QStringLiteral("0.02 / 0:00:20    notes - Editor"));

    shell.foreground = 3; // a dialog: its owner carries the figures
    Tick(30);
    EXPECT_EQ(shell.CaptionOf(1), QStringLiteral("notes - Editor"));
    EXPECT_EQ(shell.CaptionOf(2), QStringLiteral("0.03 / 0:00:30    Inbox - Mail"));
    EXPECT_EQ(shell.CaptionOf(3), QStringLiteral("Attach file"));
    EXPECT_EQ(display.captionWindow(), 2u);

    display.RestoreForegroundCaption(); // the session ends
    EXPECT_EQ(shell.CaptionOf(2), QStringLiteral("Inbox - Mail"));
}

// The shell may watch the window in use; it is told each time the display moves on from one,
// whether or not the window is still there.
TEST_F(CaptionFixture, WindowsMovedOnFromAreReleased) {
    Tick(10);
    EXPECT_TRUE(shell.released.isEmpty());
    Tick(11);
    EXPECT_TRUE(shell.released.isEmpty()) << "still in use";
    shell.foreground = 3;
    Tick(12);
    EXPECT_EQ(shell.released, QList<WindowHandle>{1});
    shell.windows.remove(2); // gone before the session ends
    display.RestoreForegroundCaption();
    EXPECT_EQ(shell.released, (QList<WindowHandle>{1, 2}));
    display.RestoreForegroundCaption(); // nothing in use: nothing to release
    EXPECT_EQ(shell.released.size(), 2);
    shell.foreground = 4; // the program's own window is never taken up, so never released
    Tick(13);
    shell.foreground = 1;
    Tick(14);
    EXPECT_EQ(shell.released.size(), 2);
}

TEST_F(CaptionFixture, OwnWindowsAreNeverWritten) {
    Tick(10);
    shell.foreground = 5; // the program's own dialog, owned by its main window
    Tick(11);
    EXPECT_EQ(shell.CaptionOf(1), QStringLiteral("notes - Editor"));
    EXPECT_EQ(shell.CaptionOf(4), QStringLiteral("Morvane Pro"));
    EXPECT_EQ(shell.CaptionOf(5), QStringLiteral("Options"));
    // One write put the figures into window 1 and the second took them out again. A third would
    // mean that one of the program's own windows was touched.
    EXPECT_EQ(shell.writes.size(), 2);
}

// Four blanks divide the figures from the title. Whatever stands before the first four blanks is
// taken for earlier figures and replaced, so "Left" goes with the first write and a restore can't
// bring it back. The blanks after "Middle" must survive.
TEST_F(CaptionFixture, ForeignTitleWithFourBlanks) {
    shell.windows[1].caption = QStringLiteral("Left    Middle    Right");
    Tick(10);
    EXPECT_EQ(shell.CaptionOf(1), QStringLiteral("0.01 / 0:00:10    Middle    Right"));
    display.RestoreForegroundCaption();
    EXPECT_EQ(shell.CaptionOf(1), QStringLiteral("Middle    Right"));
    // A second restore, or one on a window moved away from after the session, cuts nothing.
    display.RestoreForegroundCaption();
    EXPECT_EQ(shell.CaptionOf(1), QStringLiteral("Middle    Right"));
    shell.foreground = 2;
    // Window 1 was given up by the restore above, so moving on to window 2 must not restore it
    // again. Another cut at the four blanks would take "Middle" too.
    display.ShowInForegroundCaption(QStringLiteral("x"));
    EXPECT_EQ(shell.CaptionOf(1), QStringLiteral("Middle    Right"));
}

TEST_F(CaptionFixture, VanishedOrRefusingWindowIsLeftAlone) {
    Tick(10);
    // The window in use disappears, so on the next tick the display has to give up a handle that
    // no longer exists and then meets a window that won't take the text.
    shell.windows.remove(1);
    shell.windows[2].refuses = true;
    shell.foreground = 2;
    Tick(11);
    EXPECT_EQ(shell.CaptionOf(2), QStringLiteral("Inbox - Mail"));
    shell.foreground = 0; // nothing has the focus
    Tick(12);
    EXPECT_EQ(display.captionWindow(), 0u);
}

// Every write makes the window manager redraw a title bar: the same figures again cost nothing,
// not even a read of the caption.
struct CountingCaptionShell final : ICaptionShell {
    FakeCaptionShell &inner;
    int reads = 0;
    int owners = 0;
    explicit CountingCaptionShell(FakeCaptionShell &s) : inner(s) {}
    WindowHandle ForegroundWindow() override { return inner.ForegroundWindow(); }
    WindowHandle Owner(WindowHandle w) override {
        ++owners;
        return inner.Owner(w);
    }
    bool IsOwnWindow(WindowHandle w) override { return inner.IsOwnWindow(w); }
    std::optional<QString> Caption(WindowHandle w) override {
        ++reads;
        return inner.Caption(w);
    }
    bool SetCaption(WindowHandle w, const QString &c) override { return inner.SetCaption(w, c); }
};

TEST_F(CaptionFixture, WrittenOnlyWhenTheFiguresChange) {
    CountingCaptionShell counting(shell);
    // This second display has its own memory of what was written and where. The fixture's display
    // gets no ticks in this test, so each write counted comes from this one.
    TDisplay d(model, TFormatSettings::EnUs(), sound, counting);
    const auto tick = [&](double t) { d.UpdateDisplay(PerSecond(t, 0.001), settings, feeAlertGiven); };
    // All three ticks give 0.01 and 0:00:10, so only the first may read, look up the owner and
    // write. The recorded write starts with the window's handle, hence "1:".
    tick(10.2);
    tick(10.9); // the same second
    tick(10.95);
    EXPECT_EQ(shell.writes, QStringList{QStringLiteral("1:0.01 / 0:00:10    notes - Editor")});
    EXPECT_EQ(counting.reads, 1);
    EXPECT_EQ(counting.owners, 1) << "the window in front is the same: so is its owner";
    tick(11.1);
    EXPECT_EQ(shell.writes.size(), 2);
    EXPECT_EQ(shell.CaptionOf(1), QStringLiteral("0.01 / 0:00:11    notes - Editor"));
    // Back in a window after another: written there again although the figures are the same.
    shell.foreground = 2;
    // The text is the same as at 11.1, since 0.0115 still shows as 0.01. Comparing the text alone
    // would therefore skip both windows here: the check has to take the window into account as
    // well.
    tick(11.5);
    shell.foreground = 1;
    tick(11.6);
    EXPECT_EQ(shell.CaptionOf(2), QStringLiteral("Inbox - Mail"));
    EXPECT_EQ(shell.CaptionOf(1), QStringLiteral("0.01 / 0:00:11    notes - Editor"));
    // A window that refused keeps being asked: it may take the figures later.
    shell.windows[1].refuses = true;
    tick(12.1);
    shell.windows[1].refuses = false;
    // Both ticks fall into second 12 and give the same text. If the refused attempt were
    // remembered as written, this one would be skipped and the caption would stay at second 11.
    tick(12.2);
    EXPECT_EQ(shell.CaptionOf(1), QStringLiteral("0.01 / 0:00:12    notes - Editor"));
}

TEST_F(CaptionFixture, OffOnlyWhenChosen) {
    settings.ChkWindowDisplay = false;
    Tick(10);
    EXPECT_TRUE(shell.writes.isEmpty());
}

// Switched off during a session: the last figures stay, the window is released once, and
// switched on again in another window the first one gets its caption back.
TEST_F(CaptionFixture, SwitchedOffDuringASession) {
    Tick(10);
    settings.ChkWindowDisplay = false;
    Tick(11);
    Tick(12);
    EXPECT_EQ(shell.CaptionOf(1), QStringLiteral("0.01 / 0:00:10    notes - Editor"));
    EXPECT_EQ(shell.released, QList<WindowHandle>{1});
    settings.ChkWindowDisplay = true;
    // The title still holds the figures of second 10. They are replaced, not put in front a second
    // time.
    Tick(13);
    EXPECT_EQ(shell.CaptionOf(1), QStringLiteral("0.01 / 0:00:13    notes - Editor"));
    settings.ChkWindowDisplay = false;
    Tick(14);
    settings.ChkWindowDisplay = true;
    shell.foreground = 2;
    // Window 1 was released while switched off but still carries old figures, so the display must
    // go on remembering it until it takes up another window. Only then is the title put back.
    Tick(20);
    EXPECT_EQ(shell.CaptionOf(1), QStringLiteral("notes - Editor"));
    EXPECT_EQ(shell.CaptionOf(2), QStringLiteral("0.02 / 0:00:20    Inbox - Mail"));
}

// With a shell that offers no windows, showing and restoring must both be harmless, and no window
// may be recorded as in use.
TEST(DisplayNoShell, NothingHappensWithoutAReachableDesktop) {
    TMainWindowModel model;
    FakeSound sound;
    TNoCaptionShell shell;
    TDisplay display(model, TFormatSettings::EnUs(), sound, shell);
    display.ShowInForegroundCaption(QStringLiteral("0.12 / 0:00:01"));
    display.RestoreForegroundCaption();
    EXPECT_EQ(display.captionWindow(), 0u);
}

/*
 * Checks small conversions: between calendar time and day numbers, text and Windows-1252 bytes,
 * file names and paths in the program folder, and times, dates, numbers and durations and their
 * regional texts. Dates and durations run over tables in which the text made from a value has to
 * read back as that value. The fake clock is tested here too, with a wall time that can jump and a
 * steady time that does not follow it.
 */
#include "core/DateTime.h"
#include "platform/Cp1252.h"
#include "platform/ProgramFolder.h"
#include "platform/RegionalFormats.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

using namespace morvane;

TEST(DateTime, EpochAndFractions) {
    // Day 0 is midnight at the start of 30 December 1899. The whole part counts days and the
    // fraction is the part of the day gone, so 1.5 is noon on the 31st.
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
    // The fraction runs forward before day 0 too: -0.25 is day -1 plus 0.75, and 0.75 of 24 hours
    // is 18:00.
    EXPECT_EQ(DateOf(-0.25), QDate(1899, 12, 29));
    EXPECT_EQ(TimeOf(-0.25), QTime(18, 0));
}

TEST(FakeClock, SteadyIgnoresWallJumps) {
    test::FakeClock clock;
    const qint64 s0 = clock.SteadyMs();
    clock.Advance(60);
    clock.JumpWall(3600 * 1000);
    EXPECT_EQ(clock.SteadyMs() - s0, 60000);
    // Wall time starts at 14:00 and gets both the minute and the jump of one hour; steady time
    // gets the minute alone.
    EXPECT_EQ(TimeOf(clock.Now()), QTime(15, 1, 0));
}

struct FormatRow {
    const char *name;
    TFormatSettings formats;
    QTime time;
    const char *longTime;
    QDate date;
    const char *shortDate;
    friend void PrintTo(const FormatRow &row, std::ostream *os) { *os << row.name; }
};

class Formats : public ::testing::TestWithParam<FormatRow> {};

TEST_P(Formats, TimeAndDate) {
    const auto &row = GetParam();
    EXPECT_EQ(row.formats.LongTime(row.time), QString::fromUtf8(row.longTime));
    EXPECT_EQ(row.formats.ShortDate(row.date), QString::fromUtf8(row.shortDate));
    EXPECT_EQ(row.formats.ParseShortDate(QString::fromUtf8(row.shortDate)), row.date);
}

// Midnight is the edge of the 12-hour clock: hour 0 is written as 12 AM.
INSTANTIATE_TEST_SUITE_P(
    Table, Formats,
    ::testing::Values(
        FormatRow{"enUsAfternoon", TFormatSettings::EnUs(), QTime(14, 5, 9), "2:05:09 PM",
                  QDate(2026, 3, 5), "3/5/2026"},
        FormatRow{"enUsMidnight", TFormatSettings::EnUs(), QTime(0, 5, 0), "12:05:00 AM",
                  QDate(2026, 12, 21), "12/21/2026"},
        FormatRow{"deDe", TFormatSettings::DeDe(), QTime(14, 5, 9), "14:05:09", QDate(2026, 3, 5),
                  "05.03.2026"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Formats, FromLocaleDropsTimeZoneAndFindsSeparators) {
    const auto de = TFormatSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(de.decimalSeparator, QLatin1Char(','));
    EXPECT_EQ(de.timeSeparator, QLatin1Char(':'));
    // In Qt's time formats t is the time zone, and a QTime has none to show.
    EXPECT_FALSE(de.longTimeFormat.contains(QLatin1Char('t')));
    EXPECT_EQ(de.shortDayNames.size(), 7);
    const auto fi = TFormatSettings::FromLocale(QLocale(QLocale::Finnish, QLocale::Finland));
    // Finnish writes times with dots, so a colon taken for granted would fail here.
    EXPECT_EQ(fi.timeSeparator, QLatin1Char('.'));
    const auto us = TFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.shortDayNames.first(), QStringLiteral("Sun"));
    EXPECT_EQ(us.decimalSeparator, QLatin1Char('.'));
}

TEST(Formats, FixedAndParse) {
    const auto de = TFormatSettings::DeDe();
    EXPECT_EQ(de.FormatFixed(3.72, 2), QStringLiteral("3,72"));
    double v = 0;
    EXPECT_TRUE(de.ParseFloat(QStringLiteral(" 5,25 "), v));
    EXPECT_DOUBLE_EQ(v, 5.25);
    EXPECT_FALSE(de.ParseFloat(QStringLiteral("abc"), v));
    // A text that is refused leaves v at its earlier value.
    EXPECT_DOUBLE_EQ(v, 5.25);
}

TEST(Cp1252, RoundTripAndSpecials) {
    // The last byte is written \x41 because a plain A after \xFC would be read as a third hex
    // digit.
    const QByteArray bytes("\x80\x8A\x9F\xE4\xFC\x41", 6);
    const QString text = FromCp1252(bytes);
    EXPECT_EQ(text, QString::fromUtf8("€ŠŸäüA"));
    EXPECT_EQ(ToCp1252(text), bytes);
    EXPECT_EQ(ToCp1252(QString::fromUtf8("日")), QByteArray("?"));
    // An undefined byte survives a round trip.
    EXPECT_EQ(ToCp1252(FromCp1252(QByteArray("\x81", 1))), QByteArray("\x81", 1));
}

TEST(ProgramFolder, NamesStayInsideTheFolder) {
    const TProgramFolder folder(QStringLiteral("/opt/m"), QStringLiteral("morvane"));
    EXPECT_EQ(folder.FilePath(QStringLiteral("../../etc/passwd")), QStringLiteral("/opt/m/passwd"));
    EXPECT_EQ(folder.FilePath(QStringLiteral("C:\\Win\\isp.mvl")), QStringLiteral("/opt/m/isp.mvl"));
    EXPECT_EQ(folder.FileWithExtension(QStringLiteral("home.txt"), QStringLiteral(".mvl")),
              QStringLiteral("/opt/m/home.mvl"));
    EXPECT_EQ(folder.FileWithExtension(QStringLiteral("home"), QStringLiteral(".INI")),
              QStringLiteral("/opt/m/home.INI"));
    EXPECT_EQ(folder.ExeWithExtension(QStringLiteral(".mvl")), QStringLiteral("/opt/m/morvane.mvl"));
    // Nothing is left of .. as a file name, so the folder itself remains, with its closing slash.
    EXPECT_EQ(folder.FilePath(QStringLiteral("..")), QStringLiteral("/opt/m/"));
}

struct DurationRow {
    const char *name;
    TFormatSettings formats;
    qint64 seconds;
    const char *text;
    friend void PrintTo(const DurationRow &row, std::ostream *os) { *os << row.name; }
};

class Durations : public ::testing::TestWithParam<DurationRow> {};

TEST_P(Durations, TwentyFourHourWithOwnSeparators) {
    const auto &row = GetParam();
    EXPECT_EQ(row.formats.DurationText(row.seconds), QString::fromUtf8(row.text));
    EXPECT_EQ(row.formats.ParseDurationText(QString::fromUtf8(row.text)), row.seconds);
}

static TFormatSettings Finnish() {
    auto f = TFormatSettings::DeDe();
    f.timeSeparator = QLatin1Char('.');
    // A single H gives hours without a leading zero, so 3725 seconds read 1.02.05.
    f.longTimeFormat = QStringLiteral("H.mm.ss");
    return f;
}

// Durations do not follow the clock: 300 seconds are 0:05:00 even where the clock would show
// 12:05:00 AM, and 25 * 3600 + 61 seconds are 25:01:01, with the hours running past 24.
INSTANTIATE_TEST_SUITE_P(
    Table, Durations,
    ::testing::Values(DurationRow{"twelveHourFiveMinutes", TFormatSettings::EnUs(), 300, "0:05:00"},
                      DurationRow{"twelveHourOneHour", TFormatSettings::EnUs(), 3600, "1:00:00"},
                      DurationRow{"twoDigitHours", TFormatSettings::DeDe(), 300, "00:05:00"},
                      DurationRow{"pastADay", TFormatSettings::DeDe(), 25 * 3600 + 61, "25:01:01"},
                      DurationRow{"dotSeparator", Finnish(), 3725, "1.02.05"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Durations, RejectsOtherTexts) {
    const auto us = TFormatSettings::EnUs();
    // A refused text gives -1; 0 would not do, since it is a duration itself. A time of day, 75
    // minutes and an empty text are all refused.
    EXPECT_EQ(us.ParseDurationText(QStringLiteral("12:05:00 AM")), -1);
    EXPECT_EQ(us.ParseDurationText(QStringLiteral("1:75:00")), -1);
    EXPECT_EQ(us.ParseDurationText(QString()), -1);
}

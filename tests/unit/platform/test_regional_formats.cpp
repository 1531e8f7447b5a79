#include "platform/RegionalFormats.h"

#include <gtest/gtest.h>

using namespace morvane;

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
    EXPECT_FALSE(de.longTimeFormat.contains(QLatin1Char('t')));
    EXPECT_EQ(de.shortDayNames.size(), 7);
    const auto fi = TFormatSettings::FromLocale(QLocale(QLocale::Finnish, QLocale::Finland));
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
    EXPECT_DOUBLE_EQ(v, 5.25);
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
    f.longTimeFormat = QStringLiteral("H.mm.ss");
    return f;
}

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
    EXPECT_EQ(us.ParseDurationText(QStringLiteral("12:05:00 AM")), -1);
    EXPECT_EQ(us.ParseDurationText(QStringLiteral("1:75:00")), -1);
    EXPECT_EQ(us.ParseDurationText(QString()), -1);
}

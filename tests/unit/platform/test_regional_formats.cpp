/*
 * Checks that the regional settings write times, dates, durations and amounts in a form that their
 * own parsers can read back. Many tests are tables: a row holds an input and its expected text,
 * and one test body formats, compares and, where there is a parser, reads the text again. The
 * settings come from the fixed EnUs and DeDe sets, from these with a field changed, or from a Qt
 * locale reduced to formats the program's files can carry. A final sweep runs the format and parse
 * pairs over the locales Qt knows and also passes the texts meant for files through the code page.
 */
#include "base/Cp1252.h"
#include "platform/RegionalFormats.h"

#include <gtest/gtest.h>

using namespace morvane;

namespace {

// One row gives a set of formats with a time and a date and the texts expected for them. The names
// become part of the test names, so they must be unique and consist of letters, digits and
// underscores.
struct FormatRow {
    const char *name;
    TFormatSettings formats;
    QTime time;
    const char *longTime;
    QDate date;
    const char *shortDate;
    // GoogleTest finds this friend by argument lookup and prints the row's name in messages;
    // without it the row would appear as raw bytes.
    friend void PrintTo(const FormatRow &row, std::ostream *os) { *os << row.name; }
};

class Formats : public ::testing::TestWithParam<FormatRow> {};

TEST_P(Formats, TimeAndDate) {
    const auto &row = GetParam();
    EXPECT_EQ(row.formats.LongTime(row.time), QString::fromUtf8(row.longTime));
    EXPECT_EQ(row.formats.ShortDate(row.date), QString::fromUtf8(row.shortDate));
    // The date is read back from the expected text, so the parser is checked even if the formatter
    // above it fails.
    EXPECT_EQ(row.formats.ParseShortDate(QString::fromUtf8(row.shortDate)), row.date);
}

// EnUs shows 24-hour times without AM or PM, so five past two in the afternoon is 14:05:09 and
// five past midnight 0:05:00. Its months and days are not padded, while DeDe pads both: 3/5/2026
// against 05.03.2026.
INSTANTIATE_TEST_SUITE_P(
    Table, Formats,
    ::testing::Values(FormatRow{"enUsAfternoon", TFormatSettings::EnUs(), QTime(14, 5, 9),
                                "14:05:09", QDate(2026, 3, 5), "3/5/2026"},
                      FormatRow{"enUsMidnight", TFormatSettings::EnUs(), QTime(0, 5, 0), "0:05:00",
                                QDate(2026, 12, 21), "12/21/2026"},
                      FormatRow{"deDe", TFormatSettings::DeDe(), QTime(14, 5, 9), "14:05:09",
                                QDate(2026, 3, 5), "05.03.2026"}),
    [](const auto &info) { return std::string(info.param.name); });

// What a locale's formats are reduced to: locales with decorated or foreign separators, and the
// common European and American locales, which keep what they showed before.
struct LocaleRow {
    const char *name;
    const char *longTime;
    char timeSeparator;
    char decimalSeparator;
    const char *shortDate;
    // Tells whether the hours are padded: a format with one hour letter gives 1:01:05, one with
    // two gives 01:01:05.
    const char *timeOnline; // 1:01:05
    friend void PrintTo(const LocaleRow &row, std::ostream *os) { *os << row.name; }
};

class Reduced : public ::testing::TestWithParam<LocaleRow> {};

TEST_P(Reduced, ToWhatTheFilesCanCarry) {
    const auto &row = GetParam();
    // The row's name is handed to QLocale as it stands, so it has to be a locale name that Qt
    // knows as well as a valid test name.
    const auto f = TFormatSettings::FromLocale(QLocale(QString::fromLatin1(row.name)));
    EXPECT_EQ(f.longTimeFormat, QString::fromLatin1(row.longTime));
    EXPECT_EQ(f.timeSeparator, QLatin1Char(row.timeSeparator));
    EXPECT_EQ(f.decimalSeparator, QLatin1Char(row.decimalSeparator));
    EXPECT_EQ(f.shortDateFormat, QString::fromLatin1(row.shortDate));
    // 3665 seconds are 3600 + 60 + 5, one of each unit's carry, so a missing zero in the minutes
    // or seconds would show.
    EXPECT_EQ(f.DurationText(3665), QString::fromLatin1(row.timeOnline));
    // Lists of full length are needed whatever the locale's script, since days and months are
    // looked up by position.
    EXPECT_EQ(f.shortDayNames.size(), 7);
    EXPECT_EQ(f.shortMonthNames.size(), 12);
}

// The expected texts rest on the locale data built into Qt, so a Qt with other data can change a
// row without a change in the program. An h without a day period counts 0 to 23 in Qt's time
// formats, so the rows with h:mm:ss still tell morning from afternoon.
INSTANTIATE_TEST_SUITE_P(
    Table, Reduced,
    ::testing::Values(
        // Time zone in brackets, unit names, day periods, other scripts' separators.
        LocaleRow{"es_ES", "H:mm:ss", ':', ',', "d/M/yy", "1:01:05"},
        LocaleRow{"ca_ES", "H:mm:ss", ':', ',', "d/M/yy", "1:01:05"},
        LocaleRow{"hr_HR", "HH:mm:ss", ':', ',', "dd. MM. yyyy.", "01:01:05"},
        LocaleRow{"zh_TW", "h:mm:ss", ':', '.', "yyyy/M/d", "1:01:05"},
        LocaleRow{"fr_CA", "HH:mm:ss", ':', ',', "yyyy-MM-dd", "01:01:05"},
        LocaleRow{"ko_KR", "h:mm:ss", ':', '.', "yy. M. d.", "1:01:05"},
        LocaleRow{"bg_BG", "H:mm:ss", ':', ',', "d.MM.yy", "1:01:05"},
        LocaleRow{"ja_JP", "H:mm:ss", ':', '.', "yyyy/MM/dd", "1:01:05"},
        LocaleRow{"th_TH", "H:mm:ss", ':', '.', "d/M/yy", "1:01:05"},
        LocaleRow{"lo_LA", "H:mm:ss", ':', ',', "d/M/yyyy", "1:01:05"},
        LocaleRow{"dz_BT", "h:mm:ss", ':', '.', "yyyy-MM-dd", "1:01:05"},
        LocaleRow{"ar_EG", "h:mm:ss", ':', '.', "d/M/yyyy", "1:01:05"},
        LocaleRow{"fa_IR", "H:mm:ss", ':', '.', "yyyy/M/d", "1:01:05"},
        // Different separators after the hours and after the minutes: the first one holds.
        LocaleRow{"fr_CH", "HH.mm.ss", '.', ',', "dd.MM.yy", "01.01.05"},
        LocaleRow{"nds_DE", "H.mm.ss", '.', ',', "d.MM.yy", "1.01.05"},
        // A word before the time.
        LocaleRow{"nn_NO", "HH:mm:ss", ':', ',', "dd.MM.yyyy", "01:01:05"},
        // A date with a month name: the numeric default.
        LocaleRow{"C", "HH:mm:ss", ':', '.', "M/d/yyyy", "01:01:05"},
        // Unchanged.
        LocaleRow{"en_US", "h:mm:ss", ':', '.', "M/d/yy", "1:01:05"},
        LocaleRow{"en_GB", "HH:mm:ss", ':', '.', "dd/MM/yyyy", "01:01:05"},
        LocaleRow{"de_DE", "HH:mm:ss", ':', ',', "dd.MM.yy", "01:01:05"},
        LocaleRow{"fr_FR", "HH:mm:ss", ':', ',', "dd/MM/yyyy", "01:01:05"},
        LocaleRow{"fi_FI", "H.mm.ss", '.', ',', "d.M.yyyy", "1.01.05"},
        LocaleRow{"da_DK", "HH.mm.ss", '.', ',', "dd.MM.yyyy", "01.01.05"},
        LocaleRow{"hu_HU", "H:mm:ss", ':', ',', "yyyy. MM. dd.", "1:01:05"},
        LocaleRow{"pl_PL", "HH:mm:ss", ':', ',', "d.MM.yyyy", "01:01:05"},
        LocaleRow{"pt_BR", "HH:mm:ss", ':', ',', "dd/MM/yyyy", "01:01:05"}),
    [](const auto &info) { return std::string(info.param.name); });

// The two flags are independent, because times and amounts end up in different places of the
// files: a comma fits an amount but not a time, and a minus the other way round.
struct SeparatorRow {
    const char *name;
    // A 16-bit unit and not a char, since the table reaches beyond Latin-1, for example to U+066B.
    char16_t c;
    bool time;
    bool decimal;
    friend void PrintTo(const SeparatorRow &row, std::ostream *os) { *os << row.name; }
};

class Separators : public ::testing::TestWithParam<SeparatorRow> {};

TEST_P(Separators, UsableOnlyWhereTheFilesKeepThem) {
    const auto &row = GetParam();
    EXPECT_EQ(TFormatSettings::UsableTimeSeparator(QChar(row.c)), row.time);
    EXPECT_EQ(TFormatSettings::UsableDecimalSeparator(QChar(row.c)), row.decimal);
}

// Having a byte in the code page is not enough: the superscript two has one just like the middle
// dot, yet is refused for both uses. The Arabic decimal sign, the CJK hour sign and the
// right-to-left mark have none at all.
INSTANTIATE_TEST_SUITE_P(
    Table, Separators,
    ::testing::Values(
        SeparatorRow{"colon", u':', true, true}, SeparatorRow{"point", u'.', true, true},
        // The log's field separator: fine inside the quoted fee, not in a time.
        SeparatorRow{"comma", u',', false, true},
        SeparatorRow{"semicolonOfTariffRows", u';', false, false},
        SeparatorRow{"minus", u'-', true, false}, SeparatorRow{"blank", u' ', false, false},
        SeparatorRow{"quote", u'"', false, false},
        SeparatorRow{"apostropheOfFormats", u'\'', false, false},
        SeparatorRow{"questionMark", u'?', false, false},
        SeparatorRow{"letter", u'B', false, false}, SeparatorRow{"digit", u'7', false, false},
        SeparatorRow{"superscriptTwo", u'\u00B2', false, false},
        SeparatorRow{"arabicDecimal", u'\u066B', false, false},
        SeparatorRow{"cjkHour", u'\u6642', false, false},
        SeparatorRow{"rightToLeftMark", u'\u200F', false, false},
        SeparatorRow{"middleDotOfCp1252", u'\u00B7', true, true}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- the pairs ----

TEST(Formats, FixedAndParse) {
    const auto de = TFormatSettings::DeDe();
    // FormatFixed writes the number of decimals it is given, while FloatText writes as few as the
    // value needs: 12,5 and a bare 5 without a separator.
    EXPECT_EQ(de.FormatFixed(3.72, 2), QStringLiteral("3,72"));
    EXPECT_EQ(de.FloatText(12.5), QStringLiteral("12,5"));
    EXPECT_EQ(de.FloatText(5), QStringLiteral("5"));
    double v = 0;
    // Blanks around the number are skipped, and the settings' own separator is the comma here.
    EXPECT_TRUE(de.ParseFloat(QStringLiteral(" 5,25 "), v));
    EXPECT_DOUBLE_EQ(v, 5.25);
    EXPECT_TRUE(de.ParseFloat(QStringLiteral("7.5"), v)) << "a point is read as well";
    EXPECT_DOUBLE_EQ(v, 7.5);
    // A failed parse returns false and leaves the caller's variable alone: v still holds 7.5 from
    // the line before.
    EXPECT_FALSE(de.ParseFloat(QStringLiteral("abc"), v));
    EXPECT_DOUBLE_EQ(v, 7.5);
}

// The text is used both ways, as the expected output for the seconds and as the input that must
// give them back.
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

// DeDe with a point between the fields and unpadded hours. The separator is a field of its own
// beside the format string, so both are set here to agree with each other.
TFormatSettings Finnish() {
    auto f = TFormatSettings::DeDe();
    f.timeSeparator = QLatin1Char('.');
    f.longTimeFormat = QStringLiteral("H.mm.ss");
    return f;
}

// Hours are a count and not a time of day, so they run past 24 and may take more than two digits:
// 25 * 3600 + 61 seconds give 25:01:01. With the point, 3725 = 3600 + 2 * 60 + 5 becomes 1.02.05.
INSTANTIATE_TEST_SUITE_P(
    Table, Durations,
    ::testing::Values(DurationRow{"oneDigitHours", TFormatSettings::EnUs(), 300, "0:05:00"},
                      DurationRow{"oneHour", TFormatSettings::EnUs(), 3600, "1:00:00"},
                      DurationRow{"twoDigitHours", TFormatSettings::DeDe(), 300, "00:05:00"},
                      DurationRow{"pastADay", TFormatSettings::DeDe(), 25 * 3600 + 61, "25:01:01"},
                      DurationRow{"dotSeparator", Finnish(), 3725, "1.02.05"},
                      DurationRow{"fiveDigitHours", TFormatSettings::EnUs(),
                                  12345 * 3600 + 10 * 60 + 9, "12345:10:09"},
                      DurationRow{"zero", TFormatSettings::DeDe(), 0, "00:00:00"}),
    [](const auto &info) { return std::string(info.param.name); });

// A plain TEST may share the name of the fixture above, because the table's tests run under the
// prefix Table/. Failure is reported as -1, since 0 is a valid duration.
TEST(Durations, RejectsOtherTexts) {
    const auto us = TFormatSettings::EnUs();
    EXPECT_EQ(us.ParseDurationText(QStringLiteral("12:05:00 AM")), -1);
    EXPECT_EQ(us.ParseDurationText(QStringLiteral("0:01:01 ()")), -1);
    // Minutes above 59 are refused and not carried into the hours.
    EXPECT_EQ(us.ParseDurationText(QStringLiteral("1:75:00")), -1);
    EXPECT_EQ(us.ParseDurationText(QStringLiteral("1.01.05")), -1) << "another separator";
    // Unicode also counts the Arabic-Indic signs as decimal digits, so a test by character class
    // would let them through.
    EXPECT_EQ(us.ParseDurationText(QString::fromUtf8("١:٠١:٠٥")), -1) << "other digits";
    EXPECT_EQ(us.ParseDurationText(QString()), -1);
    // The reset text of the main window reads as no time at all.
    EXPECT_EQ(TFormatSettings::DeDe().ParseDurationText(QStringLiteral("0:00:00")), 0);
}

// The text loses the tens of the minutes, so reading it back can't return the original seconds;
// the row states both numbers.
struct CountDownRow {
    const char *name;
    qint64 secondsLeft;
    char separator;
    const char *text;
    int readBack; // the last digit of the minutes only
    friend void PrintTo(const CountDownRow &row, std::ostream *os) { *os << row.name; }
};

class CountDown : public ::testing::TestWithParam<CountDownRow> {};

TEST_P(CountDown, LastMinuteDigitAndSeconds) {
    const auto &row = GetParam();
    TFormatSettings f = TFormatSettings::EnUs();
    // Changing this one field is enough for the countdown, whatever the long time format says.
    f.timeSeparator = QLatin1Char(row.separator);
    EXPECT_EQ(f.CountDownText(row.secondsLeft), QString::fromLatin1(row.text));
    EXPECT_EQ(f.ParseCountDownText(QString::fromLatin1(row.text)), row.readBack);
}

// 725 seconds are 12:05, of which 2:05 is shown, and that reads as 2 * 60 + 5 = 125. Likewise 999
// seconds are 16:39, shown as 6:39 and read as 399. Below 600 seconds nothing is lost.
INSTANTIATE_TEST_SUITE_P(Table, CountDown,
                         ::testing::Values(CountDownRow{"oneMinute23", 83, ':', "1:23", 83},
                                           CountDownRow{"twelveMinutes5", 725, ':', "2:05", 125},
                                           CountDownRow{"longestCycle", 999, ':', "6:39", 399},
                                           CountDownRow{"fullMinute", 60, ':', "1:00", 60},
                                           CountDownRow{"zero", 0, ':', "0:00", 0},
                                           CountDownRow{"dotSeparator", 83, '.', "1.23", 83}),
                         [](const auto &info) { return std::string(info.param.name); });

// Log times have a fixed width of two digits a field, even with EnUs, whose displayed hours are
// not padded.
TEST(Clock, LogTimesReadBack) {
    TFormatSettings f = TFormatSettings::EnUs();
    EXPECT_EQ(f.ClockText(QTime(9, 5, 1)), QStringLiteral("09:05:01"));
    EXPECT_EQ(f.ParseClockText(QStringLiteral("09:05:01")), QTime(9, 5, 1));
    // Stricter than the durations: a one-digit hour, an hour of 24 and a foreign separator each
    // give an invalid time and not a guess.
    EXPECT_FALSE(f.ParseClockText(QStringLiteral("9:05:01")).isValid());
    EXPECT_FALSE(f.ParseClockText(QStringLiteral("24:00:00")).isValid());
    EXPECT_FALSE(f.ParseClockText(QStringLiteral("14?00?01")).isValid());
    // The long time format is left as it was, so the log time takes its separator from this field
    // alone.
    f.timeSeparator = QLatin1Char('.');
    EXPECT_EQ(f.ClockText(QTime(23, 59, 59)), QStringLiteral("23.59.59"));
    EXPECT_EQ(f.ParseClockText(QStringLiteral("23.59.59")), QTime(23, 59, 59));
}

struct FeeThresholdRow {
    const char *name;
    double amount;
    char separator;
    const char *text;
    // Apart from the amount, because the text keeps two decimals and the value read is the rounded
    // one.
    double readBack;
    friend void PrintTo(const FeeThresholdRow &row, std::ostream *os) { *os << row.name; }
};

class FeeThreshold : public ::testing::TestWithParam<FeeThresholdRow> {};

TEST_P(FeeThreshold, ShownAndReadBack) {
    const auto &row = GetParam();
    TFormatSettings f = TFormatSettings::EnUs();
    f.decimalSeparator = QLatin1Char(row.separator);
    const QString text = f.FeeThresholdText(row.amount);
    EXPECT_EQ(text, QString::fromLatin1(row.text));
    const std::optional<double> back = f.ParseFeeThreshold(text);
    // Stops the test here if nothing was read, since the next line dereferences the optional.
    ASSERT_TRUE(back.has_value());
    EXPECT_DOUBLE_EQ(*back, row.readBack);
}

// Whole amounts are padded to two digits, and longer ones stay whole. Rounding goes through four
// decimals first: 0.00499 becomes 0.0050 and then 0.01, where rounding straight to two decimals
// would give 0.00.
INSTANTIATE_TEST_SUITE_P(
    Table, FeeThreshold,
    ::testing::Values(FeeThresholdRow{"five", 5, '.', "05.00", 5},
                      FeeThresholdRow{"twelveAndAHalf", 12.5, '.', "12.50", 12.5},
                      FeeThresholdRow{"commaSeparator", 5, ',', "05,00", 5},
                      FeeThresholdRow{"roundedToTenThousandthsFirst", 0.00499, '.', "00.01", 0.01},
                      FeeThresholdRow{"hundreds", 123.456, '.', "123.46", 123.46}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FeeThreshold, TextsThatAreNoAmount) {
    const auto de = TFormatSettings::DeDe();
    EXPECT_FALSE(de.ParseFeeThreshold(QStringLiteral("  ,  ")).has_value()) << "an empty mask";
    // A threshold below zero is refused and not read as its absolute value.
    EXPECT_FALSE(de.ParseFeeThreshold(QStringLiteral("-1,00")).has_value());
    EXPECT_FALSE(de.ParseFeeThreshold(QString()).has_value());
    // An optional compared with a number is unequal when empty, so this also checks that something
    // was read.
    EXPECT_EQ(de.ParseFeeThreshold(QStringLiteral("01,50")), 1.5);
}

// ---- every locale Qt knows ----

// Every pair of every locale, over values that tell its fields apart, and every text that goes
// into a file free of characters the file's code page lacks.
TEST(EveryLocale, EveryPairReadsBackWhatItWrote) {
    // A character without a byte in the code page does not survive the way there and back, so
    // equality means the whole text can be stored.
    const auto cp1252Clean = [](const QString &text) { return FromCp1252(ToCp1252(text)) == text; };
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // Guards the loop: with an empty list the test would pass without checking anything.
    ASSERT_GT(locales.size(), 500);
    // Failures are gathered and reported together at the end, so one run shows which locales fail
    // and with which texts.
    QStringList failed;
    for (const QLocale &locale : locales) {
        const auto f = TFormatSettings::FromLocale(locale);
        QStringList why;
        // Zero, a value without minutes, one with all three fields, and 36 hours and a second to
        // go past a day.
        for (const qint64 seconds : {qint64(0), qint64(59), qint64(3665), qint64(36 * 3600 + 1)}) {
            const QString text = f.DurationText(seconds);
            if (f.ParseDurationText(text) != seconds) why << QStringLiteral("time online ") + text;
        }
        // Values stay below 600 seconds, where the single minute digit loses nothing; 599 gives
        // 9:59, the largest that still reads back.
        for (const qint64 left : {qint64(0), qint64(83), qint64(599)}) {
            const QString text = f.CountDownText(left);
            if (text.size() != 4 || f.ParseCountDownText(text) != left)
                why << QStringLiteral("countdown ") + text;
        }
        // The hour 14 would come back as 2 if a locale's 12-hour clock had slipped through without
        // its day period.
        for (const QTime &t : {QTime(0, 0, 0), QTime(14, 0, 1), QTime(23, 59, 59)}) {
            const QString text = f.ClockText(t);
            if (f.ParseClockText(text) != t || !cp1252Clean(text))
                why << QStringLiteral("log time ") + text;
        }
        for (const double amount : {0.0, 0.12, 5.0, 12.5, 99.99}) {
            const QString threshold = f.FeeThresholdText(amount);
            // The text has two decimals, so the comparison is with the amount rounded to cents in
            // the same way.
            if (f.ParseFeeThreshold(threshold) != std::round(amount * 100) / 100)
                why << QStringLiteral("fee threshold ") + threshold;
            // Starts at a value that is none of the amounts, so a parser that reports success
            // without writing is noticed.
            double read = -1;
            const QString fixed = f.FormatFixed(amount, 2);
            if (!f.ParseFloat(fixed, read) || read != amount || !cp1252Clean(fixed))
                why << QStringLiteral("amount ") + fixed;
            const QString stored = f.FloatText(amount);
            if (!f.ParseFloat(stored, read) || read != amount || !cp1252Clean(stored))
                why << QStringLiteral("settings amount ") + stored;
        }
        // With 5 March a swap of day and month gives another valid date, which the comparison
        // catches. Several locales write two-digit years, so 31 has to be read as 2031, although
        // QDate::fromString by default takes it as 1931.
        for (const QDate &d : {QDate(2026, 3, 5), QDate(2031, 12, 24)}) {
            const QString text = f.ShortDate(d);
            if (f.ParseShortDate(text) != d || !cp1252Clean(text))
                why << QStringLiteral("date ") + text;
        }
        if (!why.isEmpty())
            failed << locale.name() + QStringLiteral(" (") + why.join(QStringLiteral(", ")) +
                          QLatin1Char(')');
    }
    EXPECT_TRUE(failed.isEmpty()) << failed.size() << " locales fail:\n"
                                  << failed.join(QLatin1Char('\n')).toStdString();
}

} // namespace

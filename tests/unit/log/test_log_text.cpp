// The log's text routines and field splitting, as tables.
#include "log/LogFields.h"
#include "log/LogFile.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace morvane;

namespace {

// Midnight makes the value a whole number of days, the form in which ParseDate returns a date.
TDateTime Date(int y, int m, int d) { return EncodeDateTime(QDate(y, m, d), QTime(0, 0)); }

TEST(LogDateText, UsesEnglishMonthsAndFourDigitYears) {
    EXPECT_EQ(TLogFile::DateText(Date(2027, 3, 5)), QStringLiteral("05-MAR-2027"));
    // The 0.75 adds 18 hours to the day; the time of day must not show in the text.
    EXPECT_EQ(TLogFile::DateText(Date(2026, 12, 21) + 0.75), QStringLiteral("21-DEC-2026"));
    // With a German default locale a month name taken from the locale would be "Mai" and not
    // "MAY". The default holds for the whole process, so it is set back to US English below,
    // before later tests run.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(TLogFile::DateText(Date(2027, 5, 1)), QStringLiteral("01-MAY-2027"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// An expected value of 0.0 stands for a text that cannot be read as a date.
struct ParseDateRow {
    const char *name;
    const char *text;
    TDateTime expected;
};

class LogParseDate : public ::testing::TestWithParam<ParseDateRow> {};

TEST_P(LogParseDate, Reads) {
    EXPECT_DOUBLE_EQ(TLogFile::ParseDate(QString::fromLatin1(GetParam().text)),
                     GetParam().expected);
}

// Letter case does not matter, but the day needs two digits. An unknown month name counts as
// January, so "21-XYZ-2026" still gives a date, while a day that its month does not have gives
// 0.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogParseDate,
    ::testing::Values(ParseDateRow{"upper", "21-DEC-2026", Date(2026, 12, 21)},
                      ParseDateRow{"lower", "21-dec-2026", Date(2026, 12, 21)},
                      ParseDateRow{"unknownMonthIsJanuary", "21-XYZ-2026", Date(2026, 1, 21)},
                      ParseDateRow{"impossibleDate", "31-FEB-2026", 0.0},
                      ParseDateRow{"notADate", "abc", 0.0}, ParseDateRow{"empty", "", 0.0},
                      ParseDateRow{"oneDigitDay", "1-JAN-2026", 0.0},
                      ParseDateRow{"roundTrip", "29-FEB-2028", Date(2028, 2, 29)}),
    [](const auto &info) { return std::string(info.param.name); });

// Without hours, the minutes carry the whole length instead of stopping at 59.
struct DurationRow {
    const char *name;
    qint64 seconds;
    bool withHours;
    char separator;
    const char *expected;
};

class LogFormatDuration : public ::testing::TestWithParam<DurationRow> {};

TEST_P(LogFormatDuration, Formats) {
    const DurationRow &r = GetParam();
    EXPECT_EQ(TLogFile::FormatDuration(r.seconds, r.withHours, QLatin1Char(r.separator)),
              QString::fromLatin1(r.expected));
}

// The leading part is neither padded nor wrapped. 25 * 3600 + 61 seconds give 25:01:01, not one
// day and an hour, and 3720 seconds without hours give 62:00.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogFormatDuration,
    ::testing::Values(DurationRow{"zeroWithHours", 0, true, ':', "0:00:00"},
                      DurationRow{"hourAndMinutes", 3720, true, ':', "1:02:00"},
                      DurationRow{"pastOneDay", 25 * 3600 + 61, true, ':', "25:01:01"},
                      DurationRow{"hundredHours", 360000, true, ':', "100:00:00"},
                      DurationRow{"totalMinutes", 3720, false, ':', "62:00"},
                      DurationRow{"zeroMinutes", 0, false, ':', "0:00"},
                      DurationRow{"seconds", 59, false, ':', "0:59"},
                      DurationRow{"otherSeparator", 3661, true, '.', "1.01.01"}),
    [](const auto &info) { return std::string(info.param.name); });

struct SplitRow {
    const char *name;
    const char *line;
    std::vector<std::string> fields;
};

class LogFieldSplit : public ::testing::TestWithParam<SplitRow> {};

// Split fills the caller's array and returns how many fields it found; Value then gives the text
// without its outer quotes and with doubled quotes made single.
TEST_P(LogFieldSplit, Splits) {
    const QByteArray line(GetParam().line);
    logfields::RawField raw[16];
    const int n = logfields::Split(line, raw, 16);
    std::vector<std::string> got;
    for (int i = 0; i < n; ++i)
        got.push_back(raw[i].Value().toStdString());
    EXPECT_EQ(got, GetParam().fields);
}

// Outside quotes a blank separates fields just as a comma does, but blanks next to a comma add no
// empty field. A leading comma or two in a row do make an empty field, while a comma at the end
// makes none, so a lone head has three fields. A quote that is never closed runs to the end of the
// line.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogFieldSplit,
    ::testing::Values(SplitRow{"plain", "1,2,3", {"1", "2", "3"}},
                      SplitRow{"blankSplitsUnquoted", "1,2 3,4", {"1", "2", "3", "4"}},
                      SplitRow{"doubledQuotes", "\"a \"\"b\"\"\"", {"a \"b\""}},
                      SplitRow{"quotedComma", "\"3,72\",x", {"3,72", "x"}},
                      SplitRow{"emptyBetweenCommas", "a,,b", {"a", "", "b"}},
                      SplitRow{"trailingCommaNoField",
                               "2,21-DEC-2026,14:00:00,",
                               {"2", "21-DEC-2026", "14:00:00"}},
                      SplitRow{"blanksAroundFields", "  a , b ,\t\"c\"  ", {"a", "b", "c"}},
                      SplitRow{"unterminatedQuote", "a,\"b,c", {"a", "b,c"}},
                      SplitRow{"emptyQuoted", "\"\",\"\"", {"", ""}},
                      SplitRow{"leadingComma", ",a", {"", "a"}}, SplitRow{"empty", "", {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LogFieldSplit, NulInsideTheBytesEndsTheLine) {
    // The length is given because the constructor would otherwise stop at the NUL itself, and
    // Split would never see the bytes after it.
    const QByteArray line("a,b\0,c", 6);
    logfields::RawField raw[8];
    EXPECT_EQ(logfields::Split(line, raw, 8), 2);
}

struct FeeRow {
    const char *name;
    const char *field;
    double expected;
};

// Fees are read by taking the digits alone as a number of cents: "12,34" and "12.34" both give
// 1234 and so 12.34. A minus sign is dropped, and "1.5" gives 15 cents. A number too large to read
// counts as 0.
class LogRecordFees : public ::testing::TestWithParam<FeeRow> {};

TEST_P(LogRecordFees, ReadsDigitsOnly) {
    TLogFile log(TFormatSettings::EnUs());
    // A log object that was never given a file keeps appended lines in memory only.
    const QString line = QStringLiteral("2,21-DEC-2026,14:00:00,15:02:00,3720,\"P\",\"R\",31,") +
                         QString::fromLatin1(GetParam().field) + QStringLiteral(",\"Home\"");
    (void)log.AppendLine(line, true);
    EXPECT_DOUBLE_EQ(log.RecordFees(0), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LogRecordFees,
                         ::testing::Values(FeeRow{"comma", "\"12,34\"", 12.34},
                                           FeeRow{"point", "\"12.34\"", 12.34},
                                           FeeRow{"minusIgnored", "\"-1.50\"", 1.50},
                                           FeeRow{"oneDecimalReadsAsCents", "\"1.5\"", 0.15},
                                           FeeRow{"noDigits", "\"x\"", 0.0},
                                           FeeRow{"tooLarge", "\"99999999.99\"", 0.0},
                                           FeeRow{"bare", "3.72", 3.72}),
                         [](const auto &info) { return std::string(info.param.name); });

// An empty log has no complete record and gives -1. Callers must expect that value before using it
// as an index.
TEST(LogLastCompleteIndex, SkipsALoneHeadAtTheEnd) {
    TLogFile log(TFormatSettings::EnUs());
    EXPECT_EQ(log.LastCompleteIndex(), -1);
    const QString record = QStringLiteral(
        "2,21-DEC-2026,14:00:00,15:02:00,3720,\"ISP1\",\"Normal\",31,\"3.72\",\"Home\"");
    (void)log.AppendLine(record, true);
    EXPECT_EQ(log.LastCompleteIndex(), 0);
    (void)log.AppendLine(QStringLiteral("2,21-DEC-2026,16:00:00,"), false);
    // 23 characters is the length of a head without its tail: weekday, date and LogIn, each with
    // its comma. With two lines in the log, the last complete one is index 0.
    ASSERT_EQ(log.Line(1).size(), 23);
    EXPECT_EQ(log.LastCompleteIndex(), log.Count() - 2);
}

} // namespace

/*
 * Checks which dates count as holidays, from the Easter formula up to the day class the tariff
 * overview picks. Calendars come from three sources: rule text through THolidayCalendar::Parse, a
 * region code through ShippedHolidays, and the catalogue, which also reads the user's own file
 * from the program folder. The tests then ask the calendar about single dates with IsHoliday and
 * NameOf. Tables cover the shipped regions and the lines that must be refused, while the tests on
 * the own file and the overview work in a temporary folder.
 */
#include "platform/RegionalFormats.h"
#include "settings/HolidayChoice.h"
#include "support/FakeClock.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "tariffs/Global.h"
#include "tariffs/Holidays.h"
#include "tariffs/TariffOverview.h"

#include <gtest/gtest.h>

using namespace morvane;

namespace {

QString S(const char *text) { return QString::fromUtf8(text); }

// Parses rules that are expected to be valid. ASSERT cannot be used in a function that returns a
// value, so a failure is recorded with its message and an empty calendar lets the test run on.
THolidayCalendar Calendar(const char *text) {
    auto parsed = THolidayCalendar::Parse(S(text));
    EXPECT_TRUE(parsed.ok()) << (parsed.ok() ? "" : parsed.error().toStdString());
    return parsed ? parsed.value() : THolidayCalendar{};
}

// The same for a shipped calendar, with the region's code named on failure.
THolidayCalendar Region(const char *code) {
    auto read = ShippedHolidays(S(code));
    EXPECT_TRUE(read.ok()) << code;
    return read ? read.value() : THolidayCalendar{};
}

// Western Easter Sunday, 2000 to 2099, as the published tables list it (yyyymmdd).
constexpr int kEasterSundays[] = {
    20000423, 20010415, 20020331, 20030420, 20040411, 20050327, 20060416, 20070408, 20080323,
    20090412, 20100404, 20110424, 20120408, 20130331, 20140420, 20150405, 20160327, 20170416,
    20180401, 20190421, 20200412, 20210404, 20220417, 20230409, 20240331, 20250420, 20260405,
    20270328, 20280416, 20290401, 20300421, 20310413, 20320328, 20330417, 20340409, 20350325,
    20360413, 20370405, 20380425, 20390410, 20400401, 20410421, 20420406, 20430329, 20440417,
    20450409, 20460325, 20470414, 20480405, 20490418, 20500410, 20510402, 20520421, 20530406,
    20540329, 20550418, 20560402, 20570422, 20580414, 20590330, 20600418, 20610410, 20620326,
    20630415, 20640406, 20650329, 20660411, 20670403, 20680422, 20690414, 20700330, 20710419,
    20720410, 20730326, 20740415, 20750407, 20760419, 20770411, 20780403, 20790423, 20800407,
    20810330, 20820419, 20830404, 20840326, 20850415, 20860331, 20870420, 20880411, 20890403,
    20900416, 20910408, 20920330, 20930412, 20940404, 20950424, 20960415, 20970331, 20980420,
    20990412};

// Takes the digits apart: 20270328 / 10000 is 2027, 20270328 / 100 % 100 is 3, and 20270328 % 100
// is 28.
QDate FromNumber(int yyyymmdd) {
    return QDate(yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100);
}

// Bavaria has all the feasts that move with Easter, while the nationwide calendar lacks Corpus
// Christi; asking both shows that regional rules stay in their region.
TEST(Holidays, EasterAndTheFeastsItMovesMatchThePublishedDates) {
    const THolidayCalendar bavaria = Region("DE-BY");
    const THolidayCalendar germany = Region("DE");
    for (const int number : kEasterSundays) {
        const QDate easter = FromNumber(number);
        // Names the year's Easter in the message of any check that fails below.
        SCOPED_TRACE(easter.toString(Qt::ISODate).toStdString());
        // Ends the test at once, since the offsets below mean nothing if the base date is wrong.
        ASSERT_EQ(EasterSunday(easter.year()), easter);
        // Good Friday, Easter Monday, Ascension, Whit Monday and Corpus Christi. For Easter on
        // April 5, 2026 these are April 3, April 6, May 14, May 25 and June 4.
        for (const int offset : {-2, 1, 39, 50, 60}) // Good Friday ... Corpus Christi
            EXPECT_TRUE(bavaria.IsHoliday(easter.addDays(offset))) << offset;
        EXPECT_EQ(bavaria.NameOf(easter.addDays(60)), S("Corpus Christi"));
        EXPECT_FALSE(germany.IsHoliday(easter.addDays(60)));
        // The neighbouring days must stay ordinary. Easter lies between March 23 and April 25 in
        // the table, so 59 days later is May 21 at the earliest and 2 days later April 27 at the
        // latest; neither can meet the fixed holiday on May 1.
        EXPECT_FALSE(bavaria.IsHoliday(easter.addDays(59)));
        EXPECT_FALSE(bavaria.IsHoliday(easter.addDays(2)));
        // 39 days are five weeks and four days, which leads from a Sunday to a Thursday.
        EXPECT_EQ(easter.addDays(39).dayOfWeek(), Qt::Thursday);
    }
}

struct DayCase {
    const char *name;
    const char *region;
    QDate date;
    bool holiday;
    // gtest finds this through the argument's type and prints the case's name instead of the bytes
    // of the struct.
    friend void PrintTo(const DayCase &c, std::ostream *os) { *os << c.name; }
};

class ShippedDays : public ::testing::TestWithParam<DayCase> {};

TEST_P(ShippedDays, AreHolidaysByTheRegionsRules) {
    const DayCase &c = GetParam();
    EXPECT_EQ(Region(c.region).IsHoliday(c.date), c.holiday);
}

// The less obvious rows are about holidays that give way to a weekend. January 1, 2022 is a
// Saturday, so the American day off is December 31, 2021: the year asked about is not the year of
// the holiday. In Britain in 2021 Christmas and Boxing Day fall on Saturday and Sunday and move to
// the 27th and 28th, which leaves the 29th ordinary. In 2022 Christmas is a Sunday and Boxing Day
// already holds the Monday, so the substitute is the 27th.
INSTANTIATE_TEST_SUITE_P(
    Table, ShippedDays,
    ::testing::Values(DayCase{"thanksgiving2024", "US", QDate(2024, 11, 28), true},
                      DayCase{"thanksgiving2026", "US", QDate(2026, 11, 26), true},
                      DayCase{"thanksgiving2030", "US", QDate(2030, 11, 28), true},
                      DayCase{"thursdayBeforeThanksgiving", "US", QDate(2026, 11, 19), false},
                      DayCase{"memorialDayLastMonday", "US", QDate(2026, 5, 25), true},
                      DayCase{"independenceOnSaturdayFriday", "US", QDate(2026, 7, 3), true},
                      DayCase{"newYearOnSaturdayDecember31", "US", QDate(2021, 12, 31), true},
                      DayCase{"juneteenthOnSundayMonday", "US", QDate(2022, 6, 20), true},
                      DayCase{"juneteenthBefore2021", "US", QDate(2020, 6, 19), false},
                      DayCase{"christmasSaturdaySubstitute", "GB", QDate(2021, 12, 27), true},
                      DayCase{"boxingSundaySubstitute", "GB", QDate(2021, 12, 28), true},
                      DayCase{"christmasSundaySubstitute", "GB", QDate(2022, 12, 27), true},
                      DayCase{"noThirdSubstitute", "GB", QDate(2021, 12, 29), false},
                      DayCase{"newYearSaturdaySubstitute", "GB", QDate(2022, 1, 3), true},
                      DayCase{"earlyMayMovedIn2020", "GB", QDate(2020, 5, 8), true},
                      DayCase{"firstMondayOfMay2020", "GB", QDate(2020, 5, 4), false},
                      DayCase{"springBankHolidayMovedIn2022", "GB", QDate(2022, 5, 30), false},
                      DayCase{"kingsDayOnSundaySaturday", "NL", QDate(2025, 4, 26), true},
                      DayCase{"corpusChristiMunich2026", "DE-BY", QDate(2026, 6, 4), true},
                      DayCase{"assumptionBavaria", "DE-BY", QDate(2026, 8, 15), true},
                      DayCase{"unityDay", "DE", QDate(2026, 10, 3), true},
                      DayCase{"reformationDayOnlyIn2017", "DE", QDate(2018, 10, 31), false},
                      DayCase{"nationalDayAustria", "AT", QDate(2026, 10, 26), true},
                      DayCase{"swissNationalDay", "CH", QDate(2026, 8, 1), true},
                      DayCase{"bastilleDay", "FR", QDate(2026, 7, 14), true},
                      DayCase{"republicDay", "IT", QDate(2026, 6, 2), true},
                      DayCase{"constitutionDay", "ES", QDate(2026, 12, 6), true},
                      DayCase{"christmasEveFrom2025", "PL", QDate(2025, 12, 24), true},
                      DayCase{"christmasEveBefore2025", "PL", QDate(2024, 12, 24), false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Holidays, EveryChoiceOfTheSettingsHasItsCalendar) {
    for (const THolidayChoice &choice : kHolidayChoices) {
        const QString value = QLatin1String(choice.value);
        // These two choices have no shipped calendar: the empty one means no holidays at all, the
        // other names the user's own file.
        if (value.isEmpty() || value == kOwnHolidayFile) continue;
        const auto read = ShippedHolidays(value);
        ASSERT_TRUE(read.ok()) << choice.value << ": " << read.error().toStdString();
        // A calendar that reads without error but holds no rule would otherwise pass unnoticed.
        EXPECT_FALSE(read->IsEmpty()) << choice.value;
    }
    EXPECT_FALSE(ShippedHolidays(S("XX")).ok());
    // A region code is not treated as a path, even where the last part is a valid code.
    EXPECT_FALSE(ShippedHolidays(S("../DE")).ok());
}

// One text holds the forms a rule can take, along with what surrounds them: a comment, an empty
// line, spaces, a stray carriage return, and upper or lower case in keywords and weekdays.
TEST(Holidays, RulesOfEveryKind) {
    const THolidayCalendar c = Calendar("# comment\n"
                                        "\n"
                                        "  01-06 ; Epiphany  \r\n"
                                        "easter-2;Good Friday\n"
                                        "EASTER;Easter Sunday\n"
                                        "09-mon-1;Labor Day\n"
                                        "02-Fri-last;Last Friday\n"
                                        "02-29;Leap Day\n"
                                        "2023-05-08;Coronation\n"
                                        "12-24..01-06;Christmas rate;2026\n");
    // Also shows that the spaces and the carriage return are cut off the name.
    EXPECT_EQ(c.NameOf(QDate(2027, 1, 6)), S("Epiphany"));
    EXPECT_TRUE(c.IsHoliday(QDate(2027, 3, 26))); // Good Friday 2027
    EXPECT_TRUE(c.IsHoliday(QDate(2027, 3, 28))); // Easter 2027
    EXPECT_TRUE(c.IsHoliday(QDate(2026, 9, 7)));  // first Monday of September
    EXPECT_TRUE(c.IsHoliday(QDate(2026, 2, 27))); // last Friday of February
    // 2028 is a leap year, so the rule has a date to fall on.
    EXPECT_TRUE(c.IsHoliday(QDate(2028, 2, 29)));
    EXPECT_TRUE(c.IsHoliday(QDate(2023, 5, 8)));
    // A rule with a year in its date holds for that year alone.
    EXPECT_FALSE(c.IsHoliday(QDate(2024, 5, 8)));
    // A range across the year's end: from its first day into January of the next year.
    EXPECT_FALSE(c.IsHoliday(QDate(2026, 12, 23)));
    EXPECT_TRUE(c.IsHoliday(QDate(2026, 12, 24)));
    EXPECT_TRUE(c.IsHoliday(QDate(2026, 12, 31)));
    // The range is limited to 2026, which refers to the year it begins in; its January days lie in
    // 2027 and still count.
    EXPECT_TRUE(c.IsHoliday(QDate(2027, 1, 1)));
    // January 6 would prove nothing here, as Epiphany makes it a holiday anyway.
    EXPECT_TRUE(c.IsHoliday(QDate(2027, 1, 5)));
    EXPECT_FALSE(c.IsHoliday(QDate(2027, 1, 7)));
    EXPECT_FALSE(c.IsHoliday(QDate(2026, 1, 2))); // the range of 2025 is not in its years
    // The range that begins in 2027 is outside the years given.
    EXPECT_FALSE(c.IsHoliday(QDate(2027, 12, 24)));
    // The Fridays of February 2026 are the 6th, 13th, 20th and 27th; a null date comes back
    // instead of one in March.
    EXPECT_EQ(NthWeekdayOf(2026, 2, 5, 5), QDate()); // no fifth Friday
}

TEST(Holidays, OneCalendarAnswersForEveryYear) {
    // Nothing is worked out once for the year the calendar was read in.
    const THolidayCalendar c = Calendar("Easter+1;Easter Monday\n");
    // The order of the questions is the point: 2026, then 2027, then 2026 again. Easter Monday
    // moves from April 6 to March 29, so a date kept from an earlier question would give a wrong
    // answer.
    EXPECT_TRUE(c.IsHoliday(QDate(2026, 4, 6)));
    EXPECT_TRUE(c.IsHoliday(QDate(2027, 3, 29)));
    // The date of 2026 must not carry over into 2027.
    EXPECT_FALSE(c.IsHoliday(QDate(2027, 4, 6)));
    EXPECT_TRUE(c.IsHoliday(QDate(2026, 4, 6)));
}

struct BadLineCase {
    const char *name;
    const char *text;
    int line;
    friend void PrintTo(const BadLineCase &c, std::ostream *os) { *os << c.name; }
};

class BadLines : public ::testing::TestWithParam<BadLineCase> {};

TEST_P(BadLines, AreNamedByTheirNumber) {
    const BadLineCase &c = GetParam();
    const auto parsed = THolidayCalendar::Parse(S(c.text));
    ASSERT_FALSE(parsed.ok());
    // Only the beginning with the number is fixed; what follows the colon is left open.
    EXPECT_TRUE(parsed.error().startsWith(
        QStringLiteral("Line %1 of the holiday calendar cannot be read: ").arg(c.line)))
        << parsed.error().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadLines,
    ::testing::Values(BadLineCase{"noName", "01-01;New Year\n12-25\n", 2},
                      BadLineCase{"emptyName", "12-25; \n", 1},
                      BadLineCase{"noSuchDay", "# c\n02-30;Never\n", 2},
                      BadLineCase{"noSuchMonth", "13-Mon-1;Never\n", 1},
                      BadLineCase{"noSuchWeekday", "11-Thx-4;Never\n", 1},
                      BadLineCase{"sixthWeekday", "11-Thu-6;Never\n", 1},
                      BadLineCase{"easterWithoutNumber", "Easter+;Never\n", 1},
                      BadLineCase{"unknownOption", "12-25;Christmas;soon\n", 1},
                      BadLineCase{"yearsBackwards", "12-25;Christmas;2020-2010\n", 1},
                      BadLineCase{"shiftTooFar", "12-25;Christmas;Sat+9\n", 1},
                      BadLineCase{"dayFirstOrder", "25.12;Christmas\n", 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Holidays, TheOwnFileIsReadFromTheProgramFolder) {
    test::TempFolder folder;
    const TTariffCatalogue catalogue{TProgramFolder(folder.Path(), S("morvane"))};
    // A missing file is an error and not an empty calendar, so the caller can tell the two apart.
    EXPECT_FALSE(catalogue.ReadHolidays(kOwnHolidayFile).ok());
    // Windows-1252 as a file made on Windows has it: the name's letter is kept.
    folder.Write(kHolidayFileName, QByteArray("08-08;Hohes Friedensfest \xe4\r\n"));
    // The same catalogue finds the file now; the failure before was not remembered.
    const auto read = catalogue.ReadHolidays(kOwnHolidayFile);
    ASSERT_TRUE(read.ok());
    // The single byte E4 would not be valid UTF-8; it has to arrive as the letter it stands for in
    // Windows-1252.
    EXPECT_EQ(read->NameOf(QDate(2026, 8, 8)), S("Hohes Friedensfest \u00e4"));
    // No choice made is a success with no holidays.
    EXPECT_TRUE(catalogue.ReadHolidays(QString())->IsEmpty());
    EXPECT_FALSE(catalogue.ReadHolidays(S("DE-BY"))->IsEmpty());
}

TEST(Holidays, TheOverviewShowsAHolidayAsTheWeekendsDay) {
    test::TempFolder folder;
    const TTariffCatalogue catalogue{TProgramFolder(folder.Path(), S("morvane"))};
    test::ScriptedDialogs dialogs;
    // June 4, 2026 is a Thursday, so a result of 1 can come only from the holiday and not from a
    // weekend.
    test::FakeClock clock{QDateTime(QDate(2026, 6, 4), QTime(10, 0))}; // Corpus Christi
    const TFormatSettings formats = TFormatSettings::EnUs();
    TTariffOverview munich(catalogue, dialogs, clock, formats);
    munich.Create({}, S("DE-BY"));
    // 1 is the weekend's class and 0 the weekday's.
    EXPECT_EQ(munich.RadTarif(), 1);
    TTariffOverview berlin(catalogue, dialogs, clock, formats);
    berlin.Create({}, S("DE"));
    EXPECT_EQ(berlin.RadTarif(), 0);
    TTariffOverview own(catalogue, dialogs, clock, formats);
    own.Create({}, kOwnHolidayFile); // no file: weekdays stay weekdays, nothing is shown
    EXPECT_EQ(own.RadTarif(), 0);
    // The three overviews share these dialogs, so this covers the missing file as well as both
    // regions.
    EXPECT_TRUE(dialogs.shown.empty());
}

} // namespace

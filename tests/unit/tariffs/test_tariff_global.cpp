/*
 * Checks how a stored row becomes a usable one and how a tariff's name leads to its file. GetField
 * cuts one field out of a row's text, and ParseTariffRow gives a row or nothing; the row's
 * AppliesAt then decides by hour and day class. Both functions are run over tables of named cases.
 * The catalogue tests put files into a temporary folder and look at the names listed and the path
 * found for a name. Listing and lookup treat names differently, so a listed name need not have a
 * file.
 */
#include "support/TempFolder.h"
#include "tariffs/Global.h"
#include "tariffs/TariffFile.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace morvane;

namespace {

// The index counts from 1. PrintTo makes a failing case show its name and not its raw bytes.
struct FieldCase {
    const char *name;
    const char *text;
    int index;
    const char *field;
    friend void PrintTo(const FieldCase &c, std::ostream *os) { *os << c.name; }
};

class GetFieldTable : public ::testing::TestWithParam<FieldCase> {};

TEST_P(GetFieldTable, Splits) {
    const auto &c = GetParam();
    EXPECT_EQ(GetField(QString::fromUtf8(c.text), QLatin1Char(';'), c.index),
              QString::fromUtf8(c.field));
}

// An index of 0 or past the last field gives an empty text, the same as a field that is empty, so
// a caller cannot tell a missing field from an empty one.
INSTANTIATE_TEST_SUITE_P(Table, GetFieldTable,
                         ::testing::Values(FieldCase{"middle", "a;b;c", 2, "b"},
                                           FieldCase{"last", "a;b;c", 3, "c"},
                                           FieldCase{"pastTheEnd", "a;b;c", 4, ""},
                                           FieldCase{"wholeText", "abc", 1, "abc"},
                                           FieldCase{"emptyBetween", "a;;c", 2, ""},
                                           FieldCase{"indexZero", "a;b", 0, ""},
                                           FieldCase{"shortRowFieldFour", "Day;9;18", 4, ""},
                                           FieldCase{"trailingSeparator", "a;b;", 3, ""},
                                           FieldCase{"blanksKept", " a ; b", 2, " b"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TrimLeadingBlanks, Cases) {
    EXPECT_EQ(TrimLeadingBlanks(QStringLiteral("   ")), QString());
    EXPECT_EQ(TrimLeadingBlanks(QStringLiteral("\t x")), QStringLiteral("x"));
    EXPECT_EQ(TrimLeadingBlanks(QStringLiteral("x ")), QStringLiteral("x "));
    EXPECT_EQ(TrimLeadingBlanks(QStringLiteral(" \ta\tb ")), QStringLiteral("a\tb "));
    // Blanks here are spaces and tabs; a line feed stops the trimming, unlike in QString::trimmed.
    EXPECT_EQ(TrimLeadingBlanks(QStringLiteral("\nx")), QStringLiteral("\nx"));
}

// In unreadable cases price and cycleSeconds are fillers that the test does not look at.
struct RowCase {
    const char *name;
    const char *value;
    bool readable;
    double price;
    int cycleSeconds;
    friend void PrintTo(const RowCase &c, std::ostream *os) { *os << c.name; }
};

class ParseRowTable : public ::testing::TestWithParam<RowCase> {};

TEST_P(ParseRowTable, Reads) {
    const auto &c = GetParam();
    const auto row = ParseTariffRow(QString::fromUtf8(c.value));
    ASSERT_EQ(row.has_value(), c.readable);
    if (!row) return;
    EXPECT_DOUBLE_EQ(row->price, c.price);
    EXPECT_EQ(row->cycleSeconds, c.cycleSeconds);
}

// Seven fields have to be there; the fourth is the price, the sixth the seconds per unit, and an
// eighth is ignored. The price may have a comma or a point, but no exponent. 10000000000 is still
// accepted, while 0,01 more is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseRowTable,
    ::testing::Values(RowCase{"plain", "Day;9;18;12;90;90;0", true, 12, 90},
                      RowCase{"decimalComma", "S;0;24;3,9;60;1;2", true, 3.9, 1},
                      RowCase{"decimalPoint", "S;0;24;3.9;60;1;2", true, 3.9, 1},
                      RowCase{"eighthFieldIgnored", "S;0;24;5;60;60;2;junk", true, 5, 60},
                      RowCase{"fieldsMissing", "Day;9;18", false, 0, 0},
                      RowCase{"hourNotANumber", "Day;x;18;12;90;90;0", false, 0, 0},
                      RowCase{"priceTwoCommas", "Day;9;18;1,2,3;90;90;0", false, 0, 0},
                      RowCase{"priceNan", "Day;9;18;nan;90;90;0", false, 0, 0},
                      RowCase{"priceExponent", "Day;9;18;1e3;90;90;0", false, 0, 0},
                      RowCase{"dayClassEmpty", "Day;9;18;12;90;90;", false, 0, 0},
                      RowCase{"priceLargest", "S;0;24;10000000000;1;1;2", true, 1e10, 1},
                      RowCase{"priceTooLarge", "S;0;24;10000000000,01;1;1;2", false, 0, 0},
                      RowCase{"priceTooSmall", "S;0;24;-10000000001;1;1;2", false, 0, 0},
                      RowCase{"priceHuge", "S;0;24;999999999999999999999999;1;1;2", false, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TariffRow, AppliesAtHourAndClass) {
    auto row = *ParseTariffRow(QStringLiteral("Eve;18;24;1;1;1;0"));
    EXPECT_TRUE(row.AppliesAt(18, 0));
    EXPECT_TRUE(row.AppliesAt(23, 0));
    EXPECT_FALSE(row.AppliesAt(17, 0));
    EXPECT_FALSE(row.AppliesAt(18, 1));
    // Class 0 did not take a day of class 1; class 2 does, and class 3 matches neither 0 nor 1.
    row.dayClass = 2;
    EXPECT_TRUE(row.AppliesAt(18, 1));
    row.dayClass = 3;
    EXPECT_FALSE(row.AppliesAt(18, 0));
    EXPECT_FALSE(row.AppliesAt(18, 1));
}

class Catalogue : public ::testing::Test {
protected:
    test::TempFolder folder;
    TTariffCatalogue catalogue{TProgramFolder(folder.Path(), QStringLiteral("morvane"))};
};

TEST_F(Catalogue, EmptyFolderListsNothing) {
    folder.Write(QStringLiteral("morvane.INI"), "[x]\r\n");
    EXPECT_TRUE(catalogue.ListTariffs().isEmpty());
}

TEST_F(Catalogue, ListsNamesUpToTheFirstDot) {
    folder.Write(QStringLiteral("Night.Rate.MVT"), "");
    folder.Write(QStringLiteral("Night.Old.MVT"), "");
    folder.Write(QStringLiteral("isp1.mvt"), "");
    // The first dot is the first character, which leaves an empty name in the list.
    folder.Write(QStringLiteral(".Hidden.MVT"), "");
    folder.Write(QStringLiteral("notes.txt"), "");
    QDir(folder.Path()).mkdir(QStringLiteral("Dir.MVT"));
    QStringList names = catalogue.ListTariffs();
    // Sorting removes the order in which the folder lists its files. Capitals sort before small
    // letters, so isp1 comes last.
    names.sort();
    EXPECT_EQ(names, (QStringList{QString(), QStringLiteral("Dir"), QStringLiteral("Night"),
                                  QStringLiteral("Night"), QStringLiteral("isp1")}));
    // Night names the file Night.MVT, which does not exist.
    EXPECT_FALSE(catalogue.Exists(QStringLiteral("Night")));
}

TEST_F(Catalogue, PathMatchesWithoutRegardToCase) {
    // The later half puts ISP1.MVT beside this file, which needs a file system that tells capitals
    // from small letters.
    folder.Write(QStringLiteral("isp1.mvt"), "");
    EXPECT_EQ(catalogue.TariffFilePath(QStringLiteral("Isp1")),
              folder.File(QStringLiteral("isp1.mvt")));
    EXPECT_TRUE(catalogue.Exists(QStringLiteral("ISP1")));
    // A name spelt exactly as a file wins over another spelling.
    folder.Write(QStringLiteral("ISP1.MVT"), "");
    EXPECT_EQ(catalogue.TariffFilePath(QStringLiteral("ISP1")),
              folder.File(QStringLiteral("ISP1.MVT")));
    // The name spelt as asked wins with its extension in any case too: isp1 is isp1.mvt.
    EXPECT_EQ(catalogue.TariffFilePath(QStringLiteral("isp1")),
              folder.File(QStringLiteral("isp1.mvt")));
    EXPECT_EQ(catalogue.TariffFiles(QStringLiteral("isp1")),
              QStringList{QStringLiteral("isp1.mvt")});
    // A new tariff gets the upper-case extension.
    EXPECT_EQ(catalogue.TariffFilePath(QStringLiteral("New")),
              folder.File(QStringLiteral("New.MVT")));
}

TEST_F(Catalogue, NamesStayInsideTheProgramFolder) {
    // Only the part after the last slash is used, and then gets the extension.
    EXPECT_EQ(catalogue.TariffFilePath(QStringLiteral("../../etc/passwd")),
              folder.File(QStringLiteral("passwd.MVT")));
    // A backslash separates too, whatever the platform's own separator, so only Day is left of the
    // name.
    EXPECT_EQ(catalogue.TariffFilePath(QStringLiteral("C:\\Tarife\\Day")),
              folder.File(QStringLiteral("Day.MVT")));
}

} // namespace

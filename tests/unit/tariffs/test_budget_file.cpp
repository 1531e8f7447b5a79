// Section Budget of a tariff file: how it reads, and how the editor keeps and edits it.
#include "support/ScriptedDialogs.h"
#include "support/ScriptedRowDialog.h"
#include "support/TempFolder.h"
#include "tariffs/Budget.h"
#include "tariffs/Global.h"
#include "tariffs/TariffEditor.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace morvane;

namespace {

QString S(const char *text) { return QString::fromUtf8(text); }
// Lets the tests write plain newlines while the file on disk has Windows line ends. The text must
// not contain a carriage return already, or it would be doubled.
QByteArray Crlf(const char *text) { return QByteArray(text).replace("\n", "\r\n"); }

// A complete tariff file without a budget. It ends with a newline, so that a section can simply be
// appended to it.
const char *const kPlain = "[Tarife]\n0=Day;0;24;9;60;60;2\n[Allgemein]\nFreiminuten=0\n"
                           "Einmalig=0\nBemerkung=\n";

class BudgetFileTest : public ::testing::Test {
  protected:
    void Write(const char *file, const char *text) { folder.Write(S(file), Crlf(text)); }
    // Hands back the raw bytes, so expectations on file contents have to spell out \r\n.
    QByteArray Read(const char *file) const { return folder.Read(S(file)); }

    test::TempFolder folder;
    TTariffCatalogue catalogue{TProgramFolder(folder.Path(), S("morvane"))};
    test::ScriptedDialogs dialogs;
    test::ScriptedRowDialog rows;
    TTariffEditor editor{catalogue, dialogs, rows};
};

struct ReadCase {
    const char *name;
    const char *section;
    TBudget expected;
};

// The arguments follow the field order of TBudget: cycle day, money cap, data cap, warning levels,
// hanging up.
TBudget Budget(int day, double money, int data, QList<int> levels, bool hangUp) {
    return TBudget{day, money, data, std::move(levels), hangUp};
}

// Takes the parameter through WithParamInterface because BudgetFileTest is already a gtest
// fixture; TestWithParam would bring in a second Test base.
class BudgetReads : public BudgetFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(BudgetReads, EachKeyOrItsDefault) {
    const QByteArray text = QByteArray(kPlain) + GetParam().section;
    // The joined text is kept in a variable because constData() points into it.
    Write("T.MVT", text.constData());
    const auto read = catalogue.ReadTariffFile(S("T"));
    ASSERT_TRUE(read.ok());
    // Even an empty section yields a budget, made up of defaults. The assertion also guards the
    // dereference that follows.
    ASSERT_TRUE(read->budget.has_value());
    EXPECT_EQ(*read->budget, GetParam().expected);
    // The described values are read as before.
    ASSERT_EQ(read->rows.size(), 1);
    EXPECT_EQ(read->oneOffCost, S("0"));
}

// Each key falls back on its own, and the file still reads: a cycle day of 29 becomes 1, a
// negative cap becomes 0. A list of levels is taken or dropped as a whole, so 0;50 gives 80, 90,
// 100 and not just 50. Repeated and empty entries are no error: 100;50;;50 becomes 50, 100. Money
// is read with a comma as well as with a point.
INSTANTIATE_TEST_SUITE_P(
    Table, BudgetReads,
    ::testing::Values(
        ReadCase{"Full",
                 "[Budget]\nZyklustag=15\nGeldlimit=30,50\nDatenlimit=5000\n"
                 "Warnstufen=80;90;100\nAuflegen=1\n",
                 Budget(15, 30.5, 5000, {80, 90, 100}, true)},
        ReadCase{"EmptySection", "[Budget]\n", Budget(1, 0, 0, {80, 90, 100}, false)},
        ReadCase{"LastDayAndPoint", "[Budget]\nZyklustag=0\nGeldlimit=12.4\n",
                 Budget(0, 12.4, 0, {80, 90, 100}, false)},
        ReadCase{"EmptyMoneyIsNone", "[Budget]\nGeldlimit=\nDatenlimit=100\n",
                 Budget(1, 0, 100, {80, 90, 100}, false)},
        ReadCase{"OutOfRangeDefaults",
                 "[Budget]\nZyklustag=29\nGeldlimit=-5\nDatenlimit=-1\nWarnstufen=0;50\n",
                 Budget(1, 0, 0, {80, 90, 100}, false)},
        ReadCase{"UnreadableDefaults",
                 "[Budget]\nZyklustag=x\nGeldlimit=3,4,5\nDatenlimit=lots\nWarnstufen=a;b\n",
                 Budget(1, 0, 0, {80, 90, 100}, false)},
        ReadCase{"LevelsSortedOnce", "[Budget]\nGeldlimit=10\nWarnstufen=100;50;;50\n",
                 Budget(1, 10, 0, {50, 100}, false)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BudgetTexts, AmountsGoThereAndBackInEveryLocale) {
    // A default-constructed QLocale is the current default, so it has to be taken before the loop
    // sets others.
    const QLocale before;
    for (const QLocale &locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
        QLocale::setDefault(locale);
        // Zero, a single cent, one decimal, a whole amount, and one large enough to tempt a locale
        // into grouping its digits.
        for (double amount : {0.0, 0.01, 12.4, 30.0, 1234567.89}) {
            const QString text = BudgetAmountText(amount);
            // Rules out the point both as decimal sign and as group separator, as in 1.234.567,89.
            ASSERT_FALSE(text.contains(QLatin1Char('.'))) << locale.name().toStdString();
            const auto back = ParseBudgetAmount(text);
            ASSERT_TRUE(back.has_value()) << text.toStdString();
            ASSERT_DOUBLE_EQ(*back, amount) << locale.name().toStdString();
        }
    }
    QLocale::setDefault(before);
    EXPECT_EQ(BudgetAmountText(30), S("30,00"));
    // Empty text is a valid 0, meaning no cap. The comparison tells it from unreadable text, since
    // an optional without a value does not equal 0.0.
    EXPECT_EQ(ParseBudgetAmount(S("")), 0.0);
    EXPECT_FALSE(ParseBudgetAmount(S("-1")).has_value());
    EXPECT_EQ(BudgetLevelsText({80, 90, 100}), S("80;90;100"));
    EXPECT_EQ(ParseBudgetLevels(S("80;90;100")), (QList<int>{80, 90, 100}));
    // One level out of range refuses the whole text, the valid 80 included.
    EXPECT_FALSE(ParseBudgetLevels(S("80;1001")).has_value());
}

TEST_F(BudgetFileTest, AFileWithoutBudgetStaysAsTheEditorWritesItWithoutOne) {
    Write("Plain.MVT", kPlain);
    // Other edits write no section.
    editor.Create();
    // Setting the remark and clearing it again makes an edit without changing what the file says.
    editor.SetEdtBemerk(S("x"));
    editor.SetEdtBemerk(QString());
    ASSERT_TRUE(editor.FormClose());
    // The editor's own output is the yardstick for the second half, as it need not match the
    // hand-made text byte for byte.
    const QByteArray saved = Read("Plain.MVT");
    EXPECT_FALSE(saved.contains("Budget"));
    // A budget edited and taken back to none leaves the file as it was.
    TTariffEditor again{catalogue, dialogs, rows};
    again.Create();
    again.Budget().SetMoneyCap(30);
    again.Budget().SetMoneyCap(0);
    // Going back to the old value still counts as a change, so the comparison below covers a real
    // edit.
    ASSERT_TRUE(again.modified());
    ASSERT_TRUE(again.FormClose());
    EXPECT_EQ(Read("Plain.MVT"), saved);
}

// The section sits between two others, has two of the five keys and writes its amount with a
// point, all of which a rewrite by the editor would alter.
TEST_F(BudgetFileTest, TheEditorKeepsAHandWrittenBudgetUntilItIsEdited) {
    const char *text = "[Tarife]\n0=Day;0;24;9;60;60;2\n[Budget]\nGeldlimit=30.5\n"
                       "Warnstufen=50;100\n[Allgemein]\nFreiminuten=0\nEinmalig=0\nBemerkung=\n";
    Write("Hand.MVT", text);
    editor.Create();
    EXPECT_DOUBLE_EQ(editor.Budget().Shown().moneyCap, 30.5);
    EXPECT_EQ(editor.Budget().LevelsText(), S("50;100"));
    editor.SetEdtBemerk(S("x"));
    ASSERT_TRUE(editor.FormClose());
    // The consecutive lines show the section was kept verbatim: a rewritten one would have 30,50
    // and a Zyklustag line before it.
    EXPECT_TRUE(Read("Hand.MVT").contains("[Budget]\r\nGeldlimit=30.5\r\nWarnstufen=50;100\r\n"));
}

TEST_F(BudgetFileTest, TheBudgetGroupWritesAllFiveKeysAndTheRenameTakesThem) {
    Write("Isp.MVT", kPlain);
    editor.Create();
    TBudgetFields &b = editor.Budget();
    b.SetCycleDay(15);
    b.SetMoneyCap(30);
    b.SetDataCap(5000);
    b.SetLevelsText(S("80;9")); // typed halfway: the levels before stay
    b.SetLevelsText(S("80;95"));
    b.SetHangUp(true);
    // Changing the name moves the tariff to another file on saving; the old one must be gone
    // afterwards.
    editor.SetEdtName(S("Isp2"));
    ASSERT_TRUE(editor.FormClose());
    EXPECT_FALSE(folder.Exists(S("Isp.MVT")));
    const QByteArray file = Read("Isp2.MVT");
    // Fixes the order of the keys and the money format, where 30 is written as 30,00.
    EXPECT_TRUE(file.contains("[Budget]\r\nZyklustag=15\r\nGeldlimit=30,00\r\nDatenlimit=5000\r\n"
                              "Warnstufen=80;95\r\nAuflegen=1\r\n"))
        << file.constData();
    const auto read = catalogue.ReadTariffFile(S("Isp2"));
    ASSERT_TRUE(read.ok() && read->budget);
    // Closes the circle: what the editor wrote reads back as the values that were set.
    EXPECT_EQ(*read->budget, Budget(15, 30, 5000, {80, 95}, true));
}

TEST_F(BudgetFileTest, AddTariffStartsWithoutBudget) {
    Write("Isp.MVT", "[Tarife]\n0=Day;0;24;9;60;60;2\n[Budget]\nGeldlimit=10\n");
    editor.Create();
    // Makes sure there is a cap to lose, or the check after the click would prove nothing.
    EXPECT_TRUE(editor.Budget().Shown().HasCap());
    editor.BtnNewClick();
    EXPECT_FALSE(editor.Budget().Shown().HasCap());
    ASSERT_TRUE(editor.FormClose());
    EXPECT_FALSE(Read("No name.MVT").contains("Budget"));
    // The first tariff keeps its budget, and still as 10 instead of the editor's 10,00.
    EXPECT_TRUE(Read("Isp.MVT").contains("Geldlimit=10\r\n"));
}

} // namespace

// The optional parts of a tariff file: the unit steps (section Stufen) and the minimum and
// maximum per connection, as the readers see them and the editor keeps them.
#include "support/Formats.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedRowDialog.h"
#include "support/TempFolder.h"
#include "tariffs/Global.h"
#include "tariffs/Holidays.h"
#include "tariffs/TariffChart.h"
#include "tariffs/TariffEditor.h"
#include "tariffs/UnitSteps.h"

#include <gtest/gtest.h>

using namespace morvane;

namespace {

QString S(const char *text) { return QString::fromUtf8(text); }

// Each test has a program folder of its own, with a catalogue and an editor working on real files
// in it. The editor's questions and its row dialog are answered from the two scripts, so an answer
// has to be queued before the click that needs it.
class TariffExtrasTest : public ::testing::Test {
  protected:
    void Write(const char *file, const char *text) {
        // The tests spell line ends as \n and the file gets \r\n, so a text passed in must not
        // hold \r\n already, and bytes from Read are compared with \r\n.
        folder.Write(S(file), QByteArray(text).replace("\n", "\r\n"));
    }
    QByteArray Read(const char *file) const { return folder.Read(S(file)); }

    // Members are built in this order: the catalogue needs the folder's path, and the editor needs
    // the catalogue and both scripts.
    test::TempFolder folder;
    TTariffCatalogue catalogue{TProgramFolder(folder.Path(), S("morvane"))};
    test::ScriptedDialogs dialogs;
    test::ScriptedRowDialog rows;
    TTariffEditor editor{catalogue, dialogs, rows};
};

// Row 1 alone has steps, under its own key in Stufen, so a test can tell whether steps follow
// their row or merely its number.
const char *const kMobile = "[Tarife]\n"
                            "0=Night;0;8;3;60;60;2\n"
                            "1=Day;8;24;9;60;60;2\n"
                            "[Stufen]\n"
                            "1=600;9;60;30\n"
                            "[Allgemein]\n"
                            "Freiminuten=0\n"
                            "Einmalig=0\n"
                            "Bemerkung=\n"
                            "Mindestbetrag=20\n"
                            "Hoechstbetrag=500\n";

TEST_F(TariffExtrasTest, ReadersFindTheStepsOfEachRowAndTheLimits) {
    Write("Mobile.MVT", kMobile);
    const auto read = catalogue.ReadTariffFile(S("Mobile"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(UnitStepsOf(*read, S("1")), S("600;9;60;30"));
    EXPECT_EQ(UnitStepsOf(*read, S("0")), QString());
    EXPECT_EQ(read->minimumCharge, S("20"));
    EXPECT_EQ(read->maximumCharge, S("500"));
    // Written back, the steps stay with their row and the limits where they were.
    ASSERT_TRUE(catalogue.WriteTariffFile(S("Mobile"), *read).ok());
    const auto again = catalogue.ReadTariffFile(S("Mobile"));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->steps, read->steps);
    EXPECT_EQ(again->minimumCharge, S("20"));
    EXPECT_EQ(again->maximumCharge, S("500"));
}

TEST_F(TariffExtrasTest, AFileWithoutStepsGetsNoSectionForThem) {
    const char *plain = "[Tarife]\n0=Day;0;24;9;60;60;2\n[Allgemein]\nFreiminuten=0\n"
                        "Einmalig=0\nBemerkung=\n";
    Write("Plain.MVT", plain);
    editor.Create();
    editor.SetEdtBemerk(S("x"));
    editor.SetEdtBemerk(QString());
    ASSERT_TRUE(editor.FormClose());
    // The bytes are searched, not the parsed steps, so a bare section header with nothing under it
    // fails as well.
    EXPECT_FALSE(Read("Plain.MVT").contains("Stufen"));
    EXPECT_TRUE(Read("Plain.MVT").contains("0=Day;0;24;9;60;60;2\r\n"));
}

TEST_F(TariffExtrasTest, TheEditorKeepsTheStepsWithTheirRowAndTheLimits) {
    Write("Mobile.MVT", kMobile);
    editor.Create();
    ASSERT_EQ(editor.Lv().size(), 2);
    EXPECT_EQ(editor.Lv()[1].steps, S("600;9;60;30"));
    // Removing the first row moves the second to key 0: its steps go with it.
    editor.SetLvSelected(0);
    dialogs.confirmAnswers = {true};
    editor.BtnDeleteRowClick();
    // The row dialog shows the steps and edits them.
    editor.SetLvSelected(0);
    rows.answers.push_back([](TRowDialogValues v) {
        EXPECT_EQ(v.steps, S("600;9;60;30"));
        // Steps come in groups of four fields: from 600 seconds on units of 30 seconds, from 1200
        // seconds on units of 10.
        v.steps = S("600;9;60;30;1200;9;60;10");
        return v;
    });
    editor.BtnEditRowClick();
    ASSERT_TRUE(editor.FormClose());
    const QByteArray file = Read("Mobile.MVT");
    EXPECT_TRUE(file.contains("[Tarife]\r\n0=Day;8;24;9;60;60;2\r\n")) << file.constData();
    EXPECT_TRUE(file.contains("[Stufen]\r\n0=600;9;60;30;1200;9;60;10\r\n")) << file.constData();
    // A line left under the old key would belong to no row, as the one remaining row now has key
    // 0.
    EXPECT_FALSE(file.contains("1=600")) << file.constData();
    EXPECT_TRUE(file.contains("Mindestbetrag=20\r\n"));
    EXPECT_TRUE(file.contains("Hoechstbetrag=500\r\n"));
}

TEST_F(TariffExtrasTest, StepsEmptiedInTheDialogLeaveTheFile) {
    Write("Mobile.MVT", kMobile);
    editor.Create();
    editor.SetLvSelected(1);
    rows.answers.push_back([](TRowDialogValues v) {
        v.steps.clear();
        return v;
    });
    editor.BtnEditRowClick();
    ASSERT_TRUE(editor.FormClose());
    EXPECT_FALSE(Read("Mobile.MVT").contains("Stufen"));
}

TEST(TariffExtrasChart, SecondsPerUnitLabelsEachUnitLengthOfARow) {
    TChartInput in;
    in.rows = {{S("0"), S("Night;0;8;3;60;60;2")}, {S("1"), S("Day;8;24;9;60;60;2")}};
    in.steps = {{S("1"), S("600;9;60;30;1200;9;60;10")}};
    in.view = ChartView::secondsPerUnit;
    const TChart chart = ComputeChart(in, 480, 194, test::EnUs());
    ASSERT_EQ(chart.bars.size(), 2);
    EXPECT_EQ(chart.bars[0].label, S("60"));
    // The label joins the row's own unit length, its sixth field 60, with the fourth field of each
    // step, 30 and 10.
    EXPECT_EQ(chart.bars[1].label, S("60/30/10"));
    EXPECT_EQ(chart.bars[1].top, 0); // drawn at the length of its first unit
    in.view = ChartView::feePerMinute;
    // A price of 9 for 60 seconds is 9 a minute, shown as 0.09. Both steps charge the same 9 for
    // 60, so they would not alter the figure.
    EXPECT_EQ(ComputeChart(in, 480, 194, test::EnUs()).bars[1].label, S("0.09"));
}

TEST(TariffExtrasExamples, TheShippedExamplesReadAsTheyDescribeThemselves) {
    // Reads the examples in the source tree, not a copy. MORVANE_SOURCE_DIR has to be a string
    // literal for the path to be joined to it at compile time.
    const TTariffCatalogue examples{
        TProgramFolder(S(MORVANE_SOURCE_DIR "/resources/examples"), S("morvane"))};
    const auto mobile = examples.ReadTariffFile(S("Mobile"));
    ASSERT_TRUE(mobile.ok());
    const auto steps = ParseUnitSteps(UnitStepsOf(*mobile, S("0")));
    ASSERT_TRUE(steps && steps->size() == 1);
    EXPECT_EQ(steps->front().afterMs, 600'000);
    EXPECT_EQ(steps->front().cycleSeconds, 30);
    const auto capped = examples.ReadTariffFile(S("Capped"));
    ASSERT_TRUE(capped.ok());
    EXPECT_EQ(capped->minimumCharge, S("20"));
    EXPECT_EQ(capped->maximumCharge, S("200"));
    const auto own = examples.ReadHolidays(kOwnHolidayFile);
    // The streamed text is evaluated when the assertion fails, so error() is not called on a good
    // result.
    ASSERT_TRUE(own.ok()) << own.error().toStdString();
    EXPECT_EQ(own->NameOf(QDate(2026, 8, 8)), S("Augsburg Peace Festival"));
    // Corpus Christi, 60 days after Easter Sunday, 5 April 2026.
    EXPECT_TRUE(own->IsHoliday(QDate(2026, 6, 4)));
}

} // namespace

/*
 * Drives the tariff overview without its window and checks that its parts move together. Create
 * reads the tariffs and makes the first selection; Open, the stepping button and the editor change
 * it afterwards. After a change the selected name, the remark and the chart's input have to belong
 * to the same tariff. Files in a temporary folder supply the tariffs, and a fake clock fixes the
 * day class and the time marker.
 */
#include "platform/RegionalFormats.h"
#include "support/FakeClock.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "tariffs/Global.h"
#include "tariffs/TariffOverview.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace morvane;
using morvane::test::FakeClock;
using morvane::test::ScriptedDialogs;
using morvane::test::TempFolder;

namespace {

QString S(const char *text) { return QString::fromUtf8(text); }

class TariffOverviewTest : public ::testing::Test {
  protected:
    TempFolder folder;
    TTariffCatalogue catalogue{TProgramFolder(folder.Path(), QStringLiteral("morvane"))};
    ScriptedDialogs dialogs;
    FakeClock clock{QDateTime(QDate(2026, 12, 21), QTime(14, 0))}; // a Monday
    TFormatSettings formats = TFormatSettings::EnUs();
    TTariffOverview overview{catalogue, dialogs, clock, formats};

    void Write(const char *file, const char *text) {
        folder.Write(S(file), QByteArray(text).replace("\n", "\r\n"));
    }
    // The names mix capitals and small letters, so that the order A, b, C shows a sorting without
    // regard to case. Each file has something to recognise it by: A a remark, b CityPlus, C 10Plus
    // and no rows.
    void ThreeTariffs() {
        Write("A.MVT", "[Tarife]\n0=Day;9;18;12;90;90;0\n[Allgemein]\nBemerkung=first\n");
        Write("b.MVT", "[Tarife]\n0=Night;0;24;6;90;90;2\n[Allgemein]\nCityPlus=1\n");
        Write("C.MVT", "[Allgemein]\n10Plus=1\n");
    }
};

TEST_F(TariffOverviewTest, CreationTakesTheManualTariffTheRememberedViewAndTheWeekend) {
    ThreeTariffs();
    clock.SetLocal(QDateTime(QDate(2026, 12, 26), QTime(10, 0))); // a Saturday
    // The clock stood on a Monday when overview was constructed, so the weekend can come only from
    // Create. B finds b, and the view 2 becomes feePerHour.
    overview.Create({2, S("B"), true});
    EXPECT_EQ(overview.CbxNames(), (QStringList{S("A"), S("b"), S("C")}));
    EXPECT_EQ(overview.SelectedName(), S("b"));
    EXPECT_EQ(overview.RadDarstellung(), 2);
    EXPECT_EQ(overview.RadTarif(), 1);
    EXPECT_TRUE(overview.ChartInput().cityPlus);
    EXPECT_TRUE(overview.ChartInput().isdn);
    EXPECT_EQ(overview.ChartInput().view, ChartView::feePerHour);

    TTariffOverview weekday(catalogue, dialogs, clock, formats);
    clock.SetLocal(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
    // A remembered name that has no tariff gives way to the first in the list.
    weekday.Create({1, S("gone"), false});
    EXPECT_EQ(weekday.SelectedName(), S("A"));
    EXPECT_EQ(weekday.LblBemerk(), S("first"));
    EXPECT_EQ(weekday.RadTarif(), 0);
}

// An opener's name is the tariff shown: its entry, its rows, its flags and its remark.
TEST_F(TariffOverviewTest, OpenShowsTheNamedTariff) {
    ThreeTariffs();
    overview.Create({1, QString(), false});
    ASSERT_EQ(overview.SelectedName(), S("A"));
    struct Case {
        const char *asked, *selected, *remark, *firstRow;
        bool cityPlus, tenPlus;
    };
    // The order makes left-over values visible: b sets cityPlus, C has to clear it and the row, B
    // has to clear tenPlus again, and A ends with neither flag.
    for (const Case &c : {Case{"b", "b", "", "Night;0;24;6;90;90;2", true, false},
                          Case{"C", "C", "", nullptr, false, true},
                          Case{"B", "b", "", "Night;0;24;6;90;90;2", true, false},
                          Case{"A", "A", "first", "Day;9;18;12;90;90;0", false, false}}) {
        overview.Open(S(c.asked));
        EXPECT_EQ(overview.SelectedName(), S(c.selected)) << c.asked;
        EXPECT_EQ(overview.LblBemerk(), S(c.remark)) << c.asked;
        // value(0) gives an empty row when the list is empty, as for C, where an index would go
        // out of range.
        EXPECT_EQ(overview.ChartInput().rows.value(0).value, c.firstRow ? S(c.firstRow) : QString())
            << c.asked;
        EXPECT_EQ(overview.ChartInput().cityPlus, c.cityPlus) << c.asked;
        EXPECT_EQ(overview.ChartInput().tenPlus, c.tenPlus) << c.asked;
    }
}

TEST_F(TariffOverviewTest, SteppingStopsAtBothEnds) {
    ThreeTariffs();
    overview.Create({});
    // True steps towards the start of the list, false towards its end; at either end the selection
    // stays.
    overview.UdProvClick(true);
    EXPECT_EQ(overview.SelectedName(), S("A"));
    overview.UdProvClick(false);
    overview.UdProvClick(false);
    EXPECT_EQ(overview.SelectedName(), S("C"));
    EXPECT_TRUE(overview.ChartInput().tenPlus);
    overview.UdProvClick(false);
    EXPECT_EQ(overview.SelectedName(), S("C"));
    overview.UdProvClick(true);
    EXPECT_EQ(overview.SelectedName(), S("b"));
}

TEST_F(TariffOverviewTest, AMissingTariffDrawsNoBarsButTheTimeLine) {
    overview.Create({});
    EXPECT_EQ(overview.SelectedName(), QString());
    EXPECT_TRUE(overview.Chart(480, 194).bars.isEmpty());
    EXPECT_EQ(overview.ClockMarker(480).text, S("14:00"));
    EXPECT_EQ(overview.LblBemerk(), QString());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(TariffOverviewTest, ARowThatCannotBeDrawnIsReportedOnceForTheTariff) {
    // Only the fifth field, 0, sets this row apart from the one in Good.MVT. Bad sorts first, so
    // Create selects it and reports it at once.
    Write("Bad.MVT", "[Tarife]\n0=Day;9;18;12;0;90;0\n");
    Write("Good.MVT", "[Tarife]\n0=Day;9;18;12;90;90;0\n");
    overview.Create({});
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, S("error"));
    EXPECT_TRUE(dialogs.shown[0].text.contains(S("Day;9;18;12;0;90;0")));
    // Repaints, other views and the other day class do not bring it back.
    overview.Chart(480, 194);
    overview.SetRadDarstellung(0);
    overview.SetRadTarif(1);
    overview.SetRadTarif(0);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    overview.UdProvClick(false);
    EXPECT_EQ(overview.SelectedName(), S("Good"));
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(TariffOverviewTest, TheEditorOpensOnTheShownTariffAndItsRenameIsFollowed) {
    ThreeTariffs();
    overview.Create({});
    overview.UdProvClick(false);
    QString opened;
    // Stands in for the editor: it is given the shown name, renames the file and returns the name
    // to select next. The list was read before that, so the overview has to read the folder again.
    overview.showEditor = [&](const QString &name) {
        opened = name;
        folder.Write(S("Renamed.MVT"), folder.Read(S("b.MVT")));
        QFile::remove(folder.File(S("b.MVT")));
        return S("Renamed");
    };
    overview.BtnEditorClick();
    EXPECT_EQ(opened, S("b"));
    EXPECT_EQ(overview.SelectedName(), S("Renamed"));
    EXPECT_TRUE(overview.ChartInput().cityPlus);
    EXPECT_EQ(overview.CbxNames(), (QStringList{S("A"), S("C"), S("Renamed")}));
}

} // namespace

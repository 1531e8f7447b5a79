/*
 * Checks how tariff rows become the bars of a day chart, and where the marker for the current time
 * stands. Row texts are packed into a TChartInput, ComputeChart lays them out in a box of W by H
 * pixels, and the bars are compared by edges, top and label. Tops count downwards from the upper
 * edge: the largest value has top 0, a value of zero has top H. One row that cannot be read leaves
 * the chart without bars and is reported in badRow instead.
 */
#include "support/Formats.h"
#include "support/QtPrinters.h"
#include "tariffs/TariffChart.h"

#include <gtest/gtest.h>

namespace morvane {
// Has to stand in the namespace of TChartBar, where gtest looks for it by the argument's type; in
// the unnamed namespace below it would not be found.
inline void PrintTo(const TChartBar &b, std::ostream *os) {
    *os << "{" << b.left << ".." << b.right << " top " << b.top << " '" << b.label.toStdString()
        << "'}";
}
} // namespace morvane

using namespace morvane;

namespace {

constexpr int W = 480; // 20 pixels an hour
// Even, so that a bar of half the height ends on a whole pixel, 97.
constexpr int H = 194;

// Numbers the rows from 0, like the keys of section Tarife in a tariff file.
QList<TTariffLine> Lines(const std::vector<const char *> &values) {
    QList<TTariffLine> lines;
    int key = 0;
    for (const char *v : values)
        lines.append({QString::number(key++), QString::fromUtf8(v)});
    return lines;
}

struct ChartCase {
    const char *name;
    std::vector<const char *> rows;
    // A row takes part if its last field is this number or 2, which stands for both classes. With
    // 1, the row Day (0) drops out and Night (2) stays.
    int dayClass;
    ChartView view;
    bool cityPlus;
    bool tenPlus;
    bool isdn;
    QList<TChartBar> bars;
    friend void PrintTo(const ChartCase &c, std::ostream *os) { *os << c.name; }
};

class ChartTable : public ::testing::TestWithParam<ChartCase> {};

TEST_P(ChartTable, Bars) {
    const ChartCase &c = GetParam();
    TChartInput in;
    in.rows = Lines(c.rows);
    in.dayClass = c.dayClass;
    in.view = c.view;
    in.cityPlus = c.cityPlus;
    in.tenPlus = c.tenPlus;
    in.isdn = c.isdn;
    // Fixed formats keep the point in the expected labels on every system.
    const TChart chart = ComputeChart(in, W, H, TFormatSettings::EnUs());
    EXPECT_FALSE(chart.badRow);
    // The order counts too: bars come in the order of the rows, not by time of day.
    EXPECT_EQ(chart.bars, c.bars);
}

// The price is in hundredths and applies to the seconds in the fifth field: 12 for 90 seconds is
// 0.08 a minute, 6 is 0.04. The first fills the box, the second half of it.
const std::vector<const char *> kDayNight{"Day;9;18;12;90;90;0", "Night;18;24;6;90;90;2"};
// Shows that cityPlus changes a bar but not the scale. The largest fee remains the 0.24 a minute
// of Long, although its bar now shows 0.04: 194 * 0.04 / 0.24 gives 32 pixels, and the 0.12 of
// Early gives 97. In the view by seconds Long shows 90 against a largest cycle of 60, so its top
// is 194 - 291 = -97, above the box.
const std::vector<const char *> kCity{"Early;4;9;12;60;60;0", "Long;5;21;24;60;30;0"};
const auto kPerMin = ChartView::feePerMinute;
const auto kPerHour = ChartView::feePerHour;
const auto kSeconds = ChartView::secondsPerUnit;
QString T(const char *s) { return QString::fromUtf8(s); }

// One row a case.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, ChartTable,
    ::testing::Values(
        ChartCase{"feePerMinuteWeekdays", kDayNight, 0, kPerMin, false, false, false,
                  {{180, 360, 0, T("0.08")}, {360, 480, 97, T("0.04")}}},
        ChartCase{"feePerMinuteWeekendOnlyTheDailyRow", kDayNight, 1, kPerMin, false, false,
                  false, {{360, 480, 0, T("0.04")}}},
        ChartCase{"secondsLargestCycleSixty", {"A;0;12;1;60;60;0", "B;12;24;1;60;30;0"}, 0,
                  kSeconds, false, false, false,
                  {{0, 240, 0, T("60")}, {240, 480, 97, T("30")}}},
        ChartCase{"noTakingPartRows", {"A;0;24;1;60;60;1"}, 0, kSeconds, false, false, false,
                  {}},
        ChartCase{"cityPlusSeconds", kCity, 0, kSeconds, true, false, false,
                  {{80, 180, H - H * 60 / 60, T("60")}, {100, 420, H - H * 90 / 60, T("90")}}},
        ChartCase{"cityPlusFeePerMinute", kCity, 0, kPerMin, true, false, false,
                  {{80, 180, H - 97, T("0.12")}, {100, 420, H - 32, T("0.04")}}},
        ChartCase{"cityPlusFeePerHour", kCity, 0, kPerHour, true, false, false,
                  {{80, 180, H - 97, T("7.20")}, {100, 420, H - 32, T("2.40")}}},
        ChartCase{"tenPlusIsdnPerHour", {"A;0;24;8;60;60;0"}, 0, kPerHour, false, true, true,
                  // 194 * 0.06 / 0.08 is just below 145.5 in binary floating point
                  {{0, 480, H - 145, T("3.60")}}},
        ChartCase{"tenPlusAnaloguePerHour", {"A;0;24;8;60;60;0"}, 0, kPerHour, false, true,
                  false, {{0, 480, H - 178, T("4.40")}}},
        ChartCase{"tenPlusLeavesPerMinuteAlone", {"A;0;24;8;60;60;0"}, 0, kPerMin, false, true,
                  true, {{0, 480, 0, T("0.08")}}},
        ChartCase{"maxFeeZeroGivesFlatBars", {"Free;0;24;0;60;60;2"}, 0, kPerMin, false, false,
                  false, {{0, 480, H, T("0.00")}}},
        // Bars far beyond the box keep a height an int holds: one far above, one far below.
        ChartCase{"cityPlusAgainstATinyMaximum",
                  {"Early;4;9;0.0000000001;999;60;0", "Long;5;21;0.0000000001;999;60;0"}, 0,
                  kPerMin, true, false, false,
                  {{80, 180, 0, T("0.00")}, {100, 420, H - (1 << 24), T("0.04")}}},
        ChartCase{"extremeNegativePriceBelowTheBox",
                  {"Neg;0;12;-10000000000;1;60;0", "Pos;12;24;0.0000000001;999;60;0"}, 0,
                  kPerHour, false, false, false,
                  {{0, 240, H + (1 << 24), T("-360000000000.00")}, {240, 480, 0, T("0.00")}}},
        ChartCase{"negativeCycleBelowTheBox", {"A;0;24;1;60;-2147483647;0"}, 0, kSeconds, false,
                  false, false, {{0, 480, H + (1 << 24), T("-2147483647")}}},
        ChartCase{"laterRowsFollowInFileOrder", {"B;12;24;6;60;60;0", "A;0;12;12;60;60;0"}, 0,
                  kPerMin, false, false, false,
                  {{240, 480, 97, T("0.06")}, {0, 240, 0, T("0.12")}}}),
    [](const auto &info) { return std::string(info.param.name); });
// clang-format on

TEST(TariffChart, APriceWithADecimalCommaReadsAsADecimal) {
    TChartInput in;
    // A comma in the row is a decimal sign under either format: 12,5 becomes 0.125, half of the
    // 0.25 in the second row.
    in.rows = Lines({"A;0;24;12,5;60;60;0", "B;0;24;25;60;60;0"});
    in.view = ChartView::feePerMinute;
    for (const TFormatSettings &formats : {TFormatSettings::EnUs(), TFormatSettings::DeDe()}) {
        const TChart chart = ComputeChart(in, W, H, formats);
        EXPECT_DOUBLE_EQ(chart.maxFee, 0.25);
        // Guards the index below.
        ASSERT_EQ(chart.bars.size(), 2);
        EXPECT_EQ(chart.bars[0].top, H / 2);
    }
}

TEST(TariffChart, LabelsUseTheSystemsDecimalSeparator) {
    TChartInput in;
    in.rows = Lines({"Day;9;18;12;90;90;0"});
    in.view = ChartView::feePerMinute;
    // value(0) gives an empty bar if there is none, so a missing bar shows up as a wrong label and
    // not as a crash.
    EXPECT_EQ(ComputeChart(in, W, H, TFormatSettings::DeDe()).bars.value(0).label, T("0,08"));
}

TEST(TariffChart, ARowThatCannotBeDrawnEndsTheChartBeforeAnyBar) {
    struct Bad {
        const char *row;
        int dayClass;
    };
    // Any row with a day class that is no number; a taking-part row with a bad number or a
    // period of 0 seconds.
    for (const Bad &b :
         {Bad{"X;0;24;1;60;60;x", 1}, Bad{"X;a;24;1;60;60;0", 0}, Bad{"X;0;24;1,2,3;60;60;0", 0},
          Bad{"X;0;24;1;0;60;2", 1}, Bad{"X;0;24;1;60;;0", 0}}) {
        TChartInput in;
        // The good row has class 2 and takes part whichever class is asked for, so it would yield
        // a bar. That the list is still empty shows that nothing is drawn up to the bad row
        // either.
        in.rows = Lines({"Good;0;24;1;60;60;2", b.row});
        in.dayClass = b.dayClass;
        const TChart chart = ComputeChart(in, W, H, TFormatSettings::EnUs());
        // The whole text of the row is handed back, which lets a message quote it.
        EXPECT_EQ(chart.badRow, QString::fromUtf8(b.row));
        EXPECT_TRUE(chart.bars.isEmpty()) << b.row;
    }
    // A bad number in a row of the other class is not looked at.
    TChartInput other;
    // The day class keeps its default here, and a row of class 1 takes no part in it. Neither the
    // letter in its hours nor its period of 0 seconds matters then.
    other.rows = Lines({"X;a;24;1;0;60;1"});
    EXPECT_FALSE(ComputeChart(other, W, H, TFormatSettings::EnUs()).badRow);
}

TEST(TariffChart, TheTimeLabelMovesLeftOfTheLineAtNine) {
    const TClockMarker before = ClockMarkerAt(20, 59, W);
    // Integer division cuts off the fraction: 1259 * 480 / 1440 is 419.67 and gives 419.
    EXPECT_EQ(before.x, (20 * 60 + 59) * W / 1440);
    EXPECT_FALSE(before.labelLeftOfLine);
    EXPECT_EQ(before.text, T("20:59"));
    // The label changes sides exactly on the hour; one minute earlier it is still on the right.
    const TClockMarker at = ClockMarkerAt(21, 0, W);
    EXPECT_TRUE(at.labelLeftOfLine);
    EXPECT_EQ(at.text, T("21:00"));
    // Hours and minutes are both padded to two digits.
    EXPECT_EQ(ClockMarkerAt(7, 5, W).text, T("07:05"));
}

} // namespace

#include "tariffs/TariffChart.h"

#include "platform/RegionalFormats.h"
#include "tariffs/Global.h"
#include "tariffs/UnitSteps.h"

#include <algorithm>
#include <cmath>

namespace morvane {

namespace {

struct Parsed {
    int from = 0;
    int to = 0;
    double feePerMinute = 0;
    int cycle = 0;
    QString steps; // the row's unit steps, if any
};

bool InCityPlusHours(int fromHour) { return fromHour >= 5 && fromHour <= 20; }

// Round half to even, as the bar heights of the fee views are rounded.
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Bar heights beyond this are drawn alike (far outside any paint box); clamped to it, a height
// from a CityPlus row against a tiny maximum or from an extreme price of a hand-made file fits
// an int before it is converted.
constexpr int kFarOutside = 1 << 24;

} // namespace

TChart ComputeChart(const TChartInput &input, int width, int height,
                    const TFormatSettings &formats) {
    TChart chart;
    const QChar sep = QLatin1Char(';');
    QList<Parsed> parsed;

    // Scale pass: any row with an unreadable day class, or a taking-part row with unreadable
    // numbers or a zero period, ends the drawing before any bar.
    for (const TTariffLine &line : input.rows) {
        const QString dayText = GetField(line.value, sep, 7);
        const auto day = ParseTariffInteger(dayText);
        if (!day) {
            chart.badRow = line.value;
            break;
        }
        if (*day != input.dayClass && dayText != QLatin1String("2")) continue;
        const auto from = ParseTariffInteger(GetField(line.value, sep, 2));
        const auto to = ParseTariffInteger(GetField(line.value, sep, 3));
        const auto price = ParseTariffDecimal(GetField(line.value, sep, 4));
        const auto per = ParseTariffInteger(GetField(line.value, sep, 5));
        const auto cycle = ParseTariffInteger(GetField(line.value, sep, 6));
        if (!from || !to || !price || !per || !cycle || *per == 0) {
            chart.badRow = line.value;
            break;
        }
        QString steps;
        for (const TTariffLine &s : input.steps) {
            if (s.key.compare(line.key, Qt::CaseInsensitive) == 0) steps = s.value;
        }
        Parsed p{*from, *to, *price * 60.0 / *per / 100.0, *cycle, steps};
        chart.maxCycle = std::max(chart.maxCycle, p.cycle);
        chart.maxFee = std::max(chart.maxFee, p.feePerMinute);
        parsed.append(p);
    }
    if (chart.badRow) {
        chart.maxCycle = 1;
        chart.maxFee = 0;
        return chart;
    }

    const int hourWidth = width / 24;
    auto feeTop = [&](double f) {
        if (chart.maxFee == 0) return height;
        const double far = kFarOutside;
        return height - RoundHalfEven(std::clamp(height * f / chart.maxFee, -far, far));
    };
    for (const Parsed &p : parsed) {
        TChartBar bar;
        bar.left = p.from * hourWidth;
        bar.right = p.to * hourWidth;
        const bool city = input.cityPlus && InCityPlusHours(p.from);
        switch (input.view) {
        case ChartView::secondsPerUnit: {
            const int v = city ? 90 : p.cycle;
            const qint64 h =
                std::clamp<qint64>(qint64(height) * v / chart.maxCycle, -kFarOutside, kFarOutside);
            bar.top = static_cast<int>(height - h);
            // A row whose units change after some time online shows each length: "60/30".
            bar.label = city || p.steps.isEmpty() ? QString::number(v)
                                                  : UnitLengthsText(v, p.steps);
            break;
        }
        case ChartView::feePerMinute: {
            const double f = city ? 0.04 : p.feePerMinute;
            bar.top = feeTop(f);
            bar.label = formats.FormatFixed(f, 2);
            break;
        }
        case ChartView::feePerHour: {
            double f = city ? 0.04 : p.feePerMinute;
            if (input.tenPlus) f *= input.isdn ? 0.75 : 0.9166666667;
            bar.top = feeTop(f);
            bar.label = formats.FormatFixed(f * 60, 2);
            break;
        }
        }
        chart.bars.append(bar);
    }
    return chart;
}

TClockMarker ClockMarkerAt(int hour, int minute, int width) {
    TClockMarker m;
    m.x = (hour * 60 + minute) * width / 1440;
    m.labelLeftOfLine = hour >= 21;
    m.text = QStringLiteral("%1:%2")
                 .arg(hour, 2, 10, QLatin1Char('0'))
                 .arg(minute, 2, 10, QLatin1Char('0'));
    return m;
}

} // namespace morvane

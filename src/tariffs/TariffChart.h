#pragma once

#include "tariffs/TariffFile.h"

#include <QList>
#include <QString>

#include <optional>

namespace morvane {

struct TFormatSettings;

// The overview's three views, as stored in DarstArt.
enum class ChartView { secondsPerUnit = 0, feePerMinute = 1, feePerHour = 2 };

// What the chart of one tariff, day class and view is drawn from.
struct TChartInput {
    QList<TTariffLine> rows; // section Tarife in file order
    QList<TTariffLine> steps; // section Stufen: "Seconds per unit" labels each unit length
    bool cityPlus = false;
    bool tenPlus = false;
    int dayClass = 0; // 0 Mo-Fr, 1 Sa, Su, Holidays
    ChartView view = ChartView::feePerMinute;
    bool isdn = false; // the connection type; otherwise "Analogue"
};

// One bar in pixels of a paint box width x height: from hour boundary left to right, from top
// down to the bottom edge, with its label.
struct TChartBar {
    int left = 0;
    int right = 0;
    int top = 0;
    QString label;
    friend bool operator==(const TChartBar &, const TChartBar &) = default;
};

struct TChart {
    int maxCycle = 1;
    double maxFee = 0;
    QList<TChartBar> bars; // in file order; later ones paint over earlier ones
    // The value of the first row that cannot be drawn; then there are no bars.
    std::optional<QString> badRow;
};

// The scale pass over the taking-part rows, then the bars, for a paint box of width x height.
TChart ComputeChart(const TChartInput &input, int width, int height,
                    const TFormatSettings &formats);

// The line of the current time and its label ("%.2d:%.2d"): right of the line up to 20:59, left
// of it from 21:00.
struct TClockMarker {
    int x = 0;
    bool labelLeftOfLine = false; // from 21:00, so the label stays inside the chart
    QString text;
};
TClockMarker ClockMarkerAt(int hour, int minute, int width);

} // namespace morvane

#pragma once

#include "tariffs/TariffChart.h"

#include <QWidget>

#include <functional>

namespace morvane {

// The overview's paint box (PBox): the bars of one chart, the line and label of the current
// time, and the hour labels 0 to 24 under the hour boundaries. It draws what it is given; the
// arithmetic lives in TariffChart.
class TTariffChartWidget : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kDesignWidth = 480;
    static constexpr int kDesignHeight = 194;

    explicit TTariffChartWidget(QWidget *parent = nullptr);

    // The chart for the bar area's width and height, and the time line for its width.
    using ChartSource = std::function<TChart(int width, int height)>;
    using MarkerSource = std::function<TClockMarker(int width)>;
    void SetSources(ChartSource chart, MarkerSource marker);
    void SetView(ChartView view);

    // The area the bars are drawn in; the hour labels sit below it.
    QRect BarArea() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    int LabelStrip() const;

    ChartSource chart_;
    MarkerSource marker_;
    ChartView view_ = ChartView::feePerMinute;
};

} // namespace morvane

/*
 * Each repaint asks two stored functions for bars and a time line that fit the current bar area,
 * so nothing computed is kept between paints. The setters only store their values and schedule a
 * repaint. Painting runs from back to front: background, bars, hour labels, time line. The view
 * chooses colours alone and is not passed on, so the chart function must deliver bars that match
 * it.
 */
#include "tariffs/ui/TariffChartWidget.h"

#include <QPaintEvent>
#include <QPainter>

namespace morvane {

namespace {

bool IsDark(const QPalette &palette) { return palette.color(QPalette::Base).lightness() < 128; }

// The view's fill colour, lightened on a dark theme so the bars stand out from the background.
QColor FillColour(ChartView view, const QPalette &palette) {
    QColor c;
    switch (view) {
    case ChartView::secondsPerUnit:
        c = QColor(Qt::red);
        break;
    case ChartView::feePerMinute:
        c = QColor(Qt::blue);
        break;
    case ChartView::feePerHour:
        c = QColor(0, 0, 128);
        break;
    }
    // Navy needs the larger factor: its value of 128 would reach only about 179 with 140, while
    // 220 takes it to full brightness.
    return IsDark(palette) ? c.lighter(view == ChartView::feePerHour ? 220 : 140) : c;
}

} // namespace

TTariffChartWidget::TTariffChartWidget(QWidget *parent) : QWidget(parent) {
    // Qt no longer erases the background, so paintEvent has to fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TTariffChartWidget::SetSources(ChartSource chart, MarkerSource marker) {
    chart_ = std::move(chart);
    marker_ = std::move(marker);
    update();
}

void TTariffChartWidget::SetView(ChartView view) {
    if (view == view_) return;
    view_ = view;
    update();
}

int TTariffChartWidget::LabelStrip() const { return fontMetrics().height() + 2; }

// With a font 16 high the strip takes 18: one free row, the label, one free row.
QRect TTariffChartWidget::BarArea() const { return QRect(0, 0, width(), height() - LabelStrip()); }

QSize TTariffChartWidget::sizeHint() const {
    // Half a label's width on either side, so "0" and "24" fit under the outer boundaries.
    return QSize(kDesignWidth, kDesignHeight + LabelStrip());
}

void TTariffChartWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false); // bars and the line sit on whole pixels
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QPalette &pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Base));

    const QRect area = BarArea();
    const int w = area.width();
    const int h = area.height();
    const QColor fill = FillColour(view_, pal);
    const QColor text =
        view_ == ChartView::secondsPerUnit ? pal.color(QPalette::Text) : QColor(Qt::white);
    const QFontMetrics fm = fontMetrics();

    if (chart_) {
        const TChart chart = chart_(w, h);
        p.setClipRect(area);
        for (const TChartBar &bar : chart.bars) {
            const int top = std::max(bar.top, -1);
            // Both corners are inclusive, hence the - 1: a bar from 20 to 40 fills pixels 20 to 39
            // and leaves 40 to its neighbour.
            p.fillRect(QRect(QPoint(bar.left, top), QPoint(bar.right - 1, h - 1)), fill);
            const int labelWidth = fm.horizontalAdvance(bar.label);
            const QRect labelRect((bar.left + bar.right - labelWidth) / 2, bar.top, labelWidth,
                                  fm.height());
            // A label wider than its bar spills over the background, where white text needs this
            // fill behind it.
            p.fillRect(labelRect, fill);
            p.setPen(text);
            p.drawText(labelRect, Qt::AlignLeft | Qt::AlignTop, bar.label);
        }
        p.setClipping(false);
    }

    // The hour labels, centred under each boundary and kept inside the widget.
    p.setPen(pal.color(QPalette::WindowText));
    const int hourWidth = w / 24;
    for (int hour = 0; hour <= 24; ++hour) {
        const QString label = QString::number(hour);
        const int lw = fm.horizontalAdvance(label);
        // At width 480 hour 24 lies at 480; a label 14 wide would start at 473 and is pulled back
        // to 466. The clamp requires a widget at least as wide as the label.
        const int x = std::clamp(hour * hourWidth - lw / 2, 0, width() - lw);
        p.drawText(QRect(x, h + 1, lw, fm.height()), Qt::AlignLeft | Qt::AlignTop, label);
    }

    if (marker_) {
        const TClockMarker m = marker_(w);
        p.setPen(pal.color(QPalette::Text));
        p.drawLine(m.x, 0, m.x, h - 1);
        const int lw = fm.horizontalAdvance(m.text);
        // With the line at 100 and a text 30 wide, the label covers 69 to 98 on the left or starts
        // at 101 on the right, never covering the line.
        const QRect labelRect(m.labelLeftOfLine ? m.x - 1 - lw : m.x + 1, 35, lw, fm.height());
        p.fillRect(labelRect, QColor(Qt::yellow));
        p.setPen(QColor(Qt::black));
        p.drawText(labelRect, Qt::AlignLeft | Qt::AlignTop, m.text);
    }
}

} // namespace morvane

/*
 * Draws raised and sunken edges as single-pixel lines in the palette's Light and Dark colours,
 * read again at each paint. The panel also has its background filled; the bevel draws just its
 * lines.
 */
#include "base/ui/Controls.h"

#include <QPainter>

namespace morvane {

TPanel::TPanel(QWidget *parent) : QWidget(parent) { setAutoFillBackground(true); }

void TPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const int r = width() - 1;
    const int b = height() - 1;
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 0, r, 0);
    painter.drawLine(0, 0, 0, b);
    // Drawn second, so the shared top right and bottom left corners are dark.
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(r, 0, r, b);
    painter.drawLine(0, b, r, b);
}

TBevel::TBevel(QWidget *parent) : QWidget(parent) {}

void TBevel::paintEvent(QPaintEvent *) {
    // A lowered box: a dark line with a light line just inside and below it.
    QPainter painter(this);
    const int r = width() - 1;
    const int b = height() - 1;
    painter.setPen(palette().color(QPalette::Dark));
    // With a one-pixel pen drawRect reaches one pixel past its size: this outline ends at r - 1
    // and b - 1, leaving the last column and row to the light lines.
    painter.drawRect(0, 0, r - 1, b - 1);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(1, 1, r - 2, 1);
    painter.drawLine(1, 1, 1, b - 2);
    painter.drawLine(r, 0, r, b);
    painter.drawLine(0, b, r, b);
}

} // namespace morvane

/*
 * Draws the tool-bar icons with QPainter from shapes given in units of a 16 by 16 grid. LogIcon
 * asks Render for a normal and a disabled pixmap at each size; Render sets up the scaling and
 * opacity, then Draw paints the chosen picture with the help of Page and Lines. All sizes share
 * the same coordinates, so a change to a shape shows in every one of them. Many outlines lie on
 * half units, so that a pen one unit wide centred there fills exactly one pixel at size 16.
 */
#include "log/ui/LogPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

#include <cmath>

namespace morvane {

namespace {

const QColor kInk(0x30, 0x30, 0x30);
const QColor kPaper(0xFC, 0xFC, 0xF6);
const QColor kBlue(0x1F, 0x5F, 0xA8);
const QColor kRed(0xC6, 0x28, 0x28);
const QColor kGreen(0x2E, 0x9B, 0x3E);
const QColor kYellow(0xF2, 0xC1, 0x4E);

// A page with a folded corner, on the 16 grid.
void Page(QPainter &p, const QRectF &r) {
    // The top right corner is cut off by 3 units: for the rectangle at 2.5, 1.5 with size 9 by 13
    // the cut runs from (8.5, 1.5) to (11.5, 4.5).
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawPath(path);
}

// Text lines stand 2 units apart: a top of 5.5 and a count of 4 give lines at 5.5, 7.5, 9.5 and
// 11.5. The grey pen stays set afterwards, so a caller that draws on must choose its own.
void Lines(QPainter &p, qreal left, qreal right, qreal top, int count) {
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + 2 * i), QPointF(right, top + 2 * i));
}

// Pen and brush carry over from one shape to the next, and later shapes cover earlier ones, so the
// order of the calls within a case is part of the picture.
void Draw(QPainter &p, LogPicture picture) {
    switch (picture) {
    case LogPicture::Close: {
        // A door left open.
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(0xD8, 0xD8, 0xD0));
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        QPainterPath door;
        door.moveTo(3.5, 1.5);
        door.lineTo(9.5, 3.5);
        door.lineTo(9.5, 15.5);
        door.lineTo(3.5, 14.5);
        door.closeSubpath();
        p.setBrush(QColor(0xA0, 0x6A, 0x38));
        p.drawPath(door);
        p.setBrush(kYellow);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(8, 9), 0.9, 0.9);
        break;
    }
    case LogPicture::SelectLog: {
        // An open folder.
        p.setPen(QPen(kInk, 1));
        p.setBrush(kYellow.darker(115));
        // The tab comes first, so the back of the folder, which begins at 4.5, covers its lower
        // part.
        p.drawRect(QRectF(1.5, 3.5, 6, 2));
        p.drawRect(QRectF(1.5, 4.5, 12, 9));
        p.setBrush(kYellow);
        QPainterPath front;
        front.moveTo(3.5, 7.5);
        front.lineTo(15.5, 7.5);
        front.lineTo(13.5, 13.5);
        front.lineTo(1.5, 13.5);
        front.closeSubpath();
        p.drawPath(front);
        break;
    }
    case LogPicture::NewLog: {
        Page(p, QRectF(2.5, 1.5, 9, 13));
        Lines(p, 4.5, 9.5, 5.5, 4);
        // A star for "new".
        p.setPen(QPen(kYellow.darker(140), 1));
        p.setBrush(kYellow);
        QPainterPath star;
        const QPointF c(12, 11.5);
        // Ten corners, 36 degrees apart, alternate between the outer radius 3.8 and the inner 1.6.
        // Taking off a quarter turn puts the first one straight above the centre, at (12, 7.7).
        for (int i = 0; i < 10; ++i) {
            const qreal r = i % 2 == 0 ? 3.8 : 1.6;
            const qreal a = i * M_PI / 5 - M_PI / 2;
            const QPointF pt = c + QPointF(r * std::cos(a), r * std::sin(a));
            if (i == 0)
                star.moveTo(pt);
            else
                star.lineTo(pt);
        }
        star.closeSubpath();
        p.drawPath(star);
        break;
    }
    case LogPicture::Mark: {
        // Rows of a list, two of them marked.
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        // Without a pen the bars fill exactly 2 to 14 across and so touch the frame's lines
        // without covering them. The grey rows then fall between the bars, at 3.5, 7.5 and 11.5.
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRect(QRectF(2, 5, 12, 2));
        p.drawRect(QRectF(2, 9, 12, 2));
        p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
        p.drawLine(QPointF(3, 3.5), QPointF(13, 3.5));
        p.drawLine(QPointF(3, 7.5), QPointF(13, 7.5));
        p.drawLine(QPointF(3, 11.5), QPointF(13, 11.5));
        break;
    }
    case LogPicture::Delete: {
        Page(p, QRectF(1.5, 1.5, 9, 13));
        Lines(p, 3.5, 8.5, 4.5, 5);
        // The round caps add half the pen's width at each end, so the cross reaches 15.1 and still
        // fits the grid.
        p.setPen(QPen(kRed, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8.5, 8.5), QPointF(14, 14));
        p.drawLine(QPointF(14, 8.5), QPointF(8.5, 14));
        break;
    }
    case LogPicture::Print: {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(0xB8, 0xB8, 0xB8));
        p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
        // The printed sheet is drawn after the body, so that it seems to come out of it.
        p.setBrush(kPaper);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawRect(QRectF(12, 8, 1.5, 1.5));
        break;
    }
    case LogPicture::Clipboard: {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(0xB0, 0x80, 0x50));
        p.drawRoundedRect(QRectF(2.5, 2.5, 11, 13), 1, 1);
        p.setBrush(kPaper);
        p.drawRect(QRectF(4.5, 4.5, 7, 9));
        p.setBrush(QColor(0xA0, 0xA0, 0xA0));
        p.drawRoundedRect(QRectF(5.5, 1.5, 5, 3), 1, 1);
        Lines(p, 5.5, 10.5, 7.5, 3);
        break;
    }
    case LogPicture::Export: {
        Page(p, QRectF(1.5, 1.5, 9, 13));
        Lines(p, 3.5, 8.5, 4.5, 5);
        p.setPen(QPen(kGreen, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(8, 10), QPointF(14.5, 10));
        p.drawLine(QPointF(12, 7.5), QPointF(14.5, 10));
        p.drawLine(QPointF(12, 12.5), QPointF(14.5, 10));
        break;
    }
    case LogPicture::Analyzer: {
        // A bar chart.
        p.setPen(QPen(kInk, 1));
        p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, 14.5));
        p.drawLine(QPointF(1.5, 14.5), QPointF(15, 14.5));
        p.setPen(QPen(kInk.lighter(150), 1));
        p.setBrush(kBlue);
        // Each bar's top and height add up to 14.5, which stands it on the axis: 8.5 + 6, 4.5 + 10
        // and 10.5 + 4.
        p.drawRect(QRectF(3.5, 8.5, 3, 6));
        p.setBrush(kGreen);
        p.drawRect(QRectF(7.5, 4.5, 3, 10));
        p.setBrush(kRed);
        p.drawRect(QRectF(11.5, 10.5, 3, 4));
        break;
    }
    }
}

QPixmap Render(LogPicture picture, int size, bool enabled) {
    QPixmap pm(size, size);
    // A new pixmap's contents are undefined, so it is cleared before anything is drawn.
    pm.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is returned.
        QPainter p(&pm);
        // At 16 pixels one unit is one pixel and the edges stay sharp without smoothing. At 24 the
        // factor is 1.5, and edges fall between pixels.
        p.setRenderHint(QPainter::Antialiasing, size > 16);
        p.scale(size / 16.0, size / 16.0);
        // The opacity applies to each shape on its own, so covered shapes show faintly through in
        // a disabled picture.
        if (!enabled) p.setOpacity(0.35);
        Draw(p, picture);
    }
    return pm;
}

} // namespace

QIcon LogIcon(LogPicture picture) {
    QIcon icon;
    for (int s : {16, 24, 32, 48}) {
        icon.addPixmap(Render(picture, s, true), QIcon::Normal);
        icon.addPixmap(Render(picture, s, false), QIcon::Disabled);
    }
    return icon;
}

} // namespace morvane

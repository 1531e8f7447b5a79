/*
 * Paints the faces, the start/stop signs and the hand cursor with QPainter, and serves the icons
 * through DrawnIconEngine. The engine holds a draw function: paint works out how many device
 * pixels are needed, pixmap looks in the cache and calls the function on a miss. Results are kept
 * by size, mode and state alone, so a draw function must give the same picture for the same three
 * values; face and frame are therefore fixed when an icon is made.
 */
#include "base/ui/Pictures.h"

#include "base/AppId.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

#include <functional>

namespace morvane {

namespace {

// Sizes the face icons announce through availableSizes; other sizes are still drawn when asked
// for.
const int kSizes[] = {16, 22, 24, 32, 48, 64};

QColor FaceColor(Face f) {
    switch (f) {
    case Face::Run: return QColor(0x2E, 0x9B, 0x3E);
    case Face::Conn: return QColor(0xE0, 0x8E, 0x0B);
    case Face::Idle: break;
    }
    return QColor(0x1F, 0x5F, 0xA8);
}

// Drawn on a 32 x 32 grid, scaled to the pixmap.
QPixmap DrawFace(Face face, int frame, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates and pen widths are in grid units: at size 64 a pen of 1.5 comes out
    // 3 pixels wide.
    p.scale(size / 32.0, size / 32.0);

    const QColor base = FaceColor(face);
    p.setPen(QPen(base.darker(150), 1.5));
    p.setBrush(base);
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawEllipse(QRectF(5, 3.5, 22, 12));

    const QPointF c(16, 16);
    p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    if (face == Face::Conn) {
        // A dot and up to three arcs, as a signal that builds up.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const QPointF o(9, 23);
        p.drawEllipse(o, 2.8, 2.8);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 3.0, Qt::SolidLine, Qt::RoundCap));
        // Frame 0 shows the dot alone, and frames above 3 look like frame 3. The radii are 5.5, 11
        // and 16.5 grid units.
        for (int i = 1; i <= frame && i <= 3; ++i) {
            const double r = 5.5 * i;
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
            // o'clock, so this is the quarter above and to the right of the dot.
            p.drawArc(QRectF(o.x() - r, o.y() - r, 2 * r, 2 * r), 0, 90 * 16);
        }
        return pm;
    }
    // A dial: ticks at the quarters, one hand.
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    for (int q = 0; q < 4; ++q) {
        // Angles run clockwise from twelve o'clock. As y grows downwards, the direction is (sin,
        // -cos): q = 1 gives (1, 0), the tick on the right.
        const double a = q * M_PI / 2;
        p.drawLine(c + QPointF(qSin(a), -qCos(a)) * 10.5, c + QPointF(qSin(a), -qCos(a)) * 13);
    }
    // The running hand starts at 45 degrees and moves a quarter turn per frame, so it stays
    // between the ticks and frame 4 looks like frame 0. The idle hand rests at 45 degrees whatever
    // the frame.
    const double angle = face == Face::Run ? frame * M_PI / 2 + M_PI / 4 : M_PI / 4;
    p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(qSin(angle), -qCos(angle)) * 9);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(c, 2.6, 2.6);
    return pm;
}

QPixmap Glyph(bool down, bool enabled, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    if (!down) {
        const QColor fill = enabled ? QColor(0x2E, 0x9B, 0x3E) : QColor(0x9A, 0x9A, 0x9A);
        QPainterPath tri;
        tri.moveTo(4, 2.5);
        tri.lineTo(13.5, 8);
        tri.lineTo(4, 13.5);
        tri.closeSubpath();
        p.setPen(QPen(fill.darker(140), 1));
        p.setBrush(fill);
        p.drawPath(tri);
    } else {
        const QColor fill = enabled ? QColor(0xC6, 0x28, 0x28) : QColor(0x9A, 0x9A, 0x9A);
        p.setPen(QPen(fill.darker(140), 1));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(3.5, 3.5, 9, 9), 1.5, 1.5);
    }
    return pm;
}

// A picture drawn at exactly the pixel size it is asked for (the tray's height, a button at
// 150 % or 200 % scaling), each size once and kept: the tray and the buttons paint often.
class DrawnIconEngine final : public QIconEngine {
public:
    using Draw = std::function<QPixmap(int side, QIcon::Mode mode, QIcon::State state)>;
    DrawnIconEngine(Draw draw, QList<int> sizes, QString key)
        : draw_(std::move(draw)), sizes_(std::move(sizes)), key_(std::move(key)) {}

    // Both paint and QIcon's own pixmap requests can end here. The shorter side decides, as the
    // pictures are square, and at least one pixel is drawn even for an empty size.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
        const int side = qMax(1, qMin(size.width(), size.height()));
        // Active and Selected look as Normal.
        if (mode != QIcon::Disabled) mode = QIcon::Normal;
        // State takes bit 0, mode starts at bit 1 and the side at bit 8, so the parts cannot
        // overlap. Side 24, Disabled and Off give 6144 + 2 + 1 = 6147.
        const quint64 key = (quint64(side) << 8) | (quint64(mode) << 1) | quint64(state);
        auto it = drawn_.find(key);
        if (it == drawn_.end()) it = drawn_.insert(key, draw_(side, mode, state));
        return *it;
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State state) override {
        // A rectangle is in logical units, the pixmap in device pixels: a side of 24 at ratio 1.5
        // is drawn with 36 pixels and then placed into the 24-unit square, so it is not enlarged
        // afterwards.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const int side = qMin(rect.width(), rect.height());
        const QPixmap pm = pixmap(QSize(side, side) * ratio, mode, state);
        // Centres the square: in a 40 x 24 rectangle it starts 8 units from the left.
        const QRect square(rect.x() + (rect.width() - side) / 2,
                           rect.y() + (rect.height() - side) / 2, side, side);
        painter->drawPixmap(square, pm);
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override {
        const int side = qMin(size.width(), size.height());
        return {side, side};
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int s : sizes_) sizes << QSize(s, s);
        return sizes;
    }
    // QIcon clones the engine when a shared icon has to be changed. The copy takes the pictures
    // drawn so far with it, and QHash shares them until one side adds another.
    QIconEngine *clone() const override { return new DrawnIconEngine(*this); }
    QString key() const override { return key_; }

private:
    Draw draw_;
    QList<int> sizes_;
    QString key_;
    QHash<quint64, QPixmap> drawn_;
};

} // namespace

// The QIcon owns the engine. Each call makes a new engine with an empty cache, so a caller that
// animates profits from the cache just when it keeps the icons of its frames.
QIcon FaceIcon(Face face, int frame) {
    return QIcon(new DrawnIconEngine(
        [face, frame](int side, QIcon::Mode, QIcon::State) { return DrawFace(face, frame, side); },
        {std::begin(kSizes), std::end(kSizes)}, QStringLiteral("morvane-face")));
}

QIcon ProgramIcon() { return QIcon::fromTheme(AppId(), FaceIcon(Face::Idle, 0)); }

// The On state stands for down, so a checkable button shows the square while it is checked and the
// triangle otherwise.
QIcon StartStopGlyphs() {
    return QIcon(new DrawnIconEngine(
        [](int side, QIcon::Mode mode, QIcon::State state) {
            return Glyph(state == QIcon::On, mode != QIcon::Disabled, side);
        },
        {16, 24, 32}, QStringLiteral("morvane-start-stop")));
}

QCursor HandCursor() {
    // A white hand with a black outline, the index finger pointing up; hot spot at its tip.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    hand.moveTo(9, 2);
    hand.cubicTo(11, 1, 12.5, 2, 12.5, 4);
    hand.lineTo(12.5, 12);
    hand.cubicTo(13, 10.5, 16, 10.5, 16, 12.5);
    hand.cubicTo(16.5, 11, 19.5, 11, 19.5, 13.5);
    hand.cubicTo(20, 12.5, 23, 12.5, 23, 15);
    hand.lineTo(23, 21);
    hand.cubicTo(23, 25, 21, 27, 20, 28);
    hand.lineTo(10, 28);
    hand.cubicTo(8, 26, 4, 20, 3, 18);
    hand.cubicTo(2, 16, 4.5, 14.5, 6, 16);
    hand.lineTo(7.5, 18);
    hand.lineTo(7.5, 4);
    hand.cubicTo(7.5, 2.8, 8, 2.2, 9, 2);
    hand.closeSubpath();
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    // These three strokes part the fingers; they run down from the points where the curves of the
    // outline meet.
    p.drawLine(QPointF(12.5, 12), QPointF(12.5, 17));
    p.drawLine(QPointF(16, 12.5), QPointF(16, 17));
    p.drawLine(QPointF(19.5, 13.5), QPointF(19.5, 17));
    return QCursor(pm, 10, 2);
}

} // namespace morvane

// The yardstick of bench/meter-cost: the least a meter of this kind can cost. A 200 x 49 window
// whose label changes every second, and a tray icon whose tooltip changes every second and whose
// picture cycles through four pictures drawn once at start, every 500 ms.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

#include <array>

namespace {

// Builds one icon from pixmaps of four sizes, so the tray can take one near its own size instead
// of scaling a single picture.
QIcon Frame(int frame) {
    QIcon icon;
    for (int size : {16, 22, 24, 32}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0x2E, 0x9B, 0x3E));
        p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
        p.setPen(QPen(Qt::white, size / 10.0));
        // Qt counts pie angles in sixteenths of a degree, counterclockwise from three o'clock:
        // frame 1 starts at 1 * 90 * 16 = 1440, which is 90 degrees, and spans a quarter turn.
        p.drawPie(QRectF(size / 4.0, size / 4.0, size / 2.0, size / 2.0), frame * 90 * 16, 90 * 16);
        // Painting ends before the icon takes the pixmap; the painter would otherwise stay active
        // on it until the loop body ends.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("minimal-meter"));
    // Closing the label must not end the event loop, since the tray icon and both timers go on
    // without it.
    QApplication::setQuitOnLastWindowClosed(false);

    QLabel window;
    window.setWindowTitle(QStringLiteral("Minimal meter"));
    window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setFixedSize(200, 49);
    window.setAlignment(Qt::AlignCenter);
    window.move(50, 318);

    const std::array<QIcon, 4> frames{Frame(0), Frame(1), Frame(2), Frame(3)};
    QSystemTrayIcon tray(frames[0]);
    tray.show();

    const QDateTime start = QDateTime::currentDateTimeUtc();
    const auto second = [&] {
        // Elapsed time is read from the clock, not counted in ticks, so late timer events do not
        // add up. After 3725 seconds the text is "7.45 / 1:02:05".
        const qint64 s = start.secsTo(QDateTime::currentDateTimeUtc());
        const QString text = QStringLiteral("%1 / %2:%3:%4")
                                 .arg(double(s) * 0.002, 0, 'f', 2)
                                 .arg(s / 3600)
                                 .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                                 .arg(s % 60, 2, 10, QLatin1Char('0'));
        window.setText(text);
        tray.setToolTip(text);
    };
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &window, second);
    tick.start(1000);
    int shown = 0;
    QTimer animate;
    QObject::connect(&animate, &QTimer::timeout, &tray, [&] {
        shown = (shown + 1) % int(frames.size());
        tray.setIcon(frames[size_t(shown)]);
    });
    animate.start(500);
    // Fills in the first text before the window shows; the timer would supply it only a second
    // later.
    second();
    window.show();
    return app.exec();
}

#include "base/ui/Contrast.h"

#include <QtMath>

#include <algorithm>

namespace morvane {

namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : qPow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(const QColor &color) {
    const QColor c = color.toRgb();
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

double ContrastRatio(const QColor &a, const QColor &b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor AlertRed(const QColor &background) {
    const QColor red(Qt::red);
    if (ContrastRatio(red, background) >= kTextContrast) return red;
    // Walk the red's lightness away from the background's until the text reads.
    const bool darker = RelativeLuminance(background) > RelativeLuminance(red);
    QColor best = red;
    double bestRatio = ContrastRatio(red, background);
    for (int step = 1; step <= 50; ++step) {
        const double lightness = darker ? 0.5 - step * 0.01 : 0.5 + step * 0.01;
        const QColor c = QColor::fromHslF(0.0, 1.0, float(lightness));
        const double ratio = ContrastRatio(c, background);
        if (ratio >= kTextContrast) return c;
        if (ratio > bestRatio) {
            best = c;
            bestRatio = ratio;
        }
    }
    return best;
}

} // namespace morvane

/*
 * Computes the WCAG contrast ratio of two colours and uses it to find a readable shade of a wanted
 * text colour. ReadableOn measures its candidates with ContrastRatio, which compares the weighted
 * linear channels from RelativeLuminance. Nothing is kept between calls.
 */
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
    // Adding 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21,
    // equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor &wanted, const QColor &background) {
    if (ContrastRatio(wanted, background) >= kTextContrast) return wanted;
    // Walk the colour's lightness away from the background's until the text reads.
    const QColor hsl = wanted.toHsl();
    // Qt reports hue -1 for a grey, which fromHslF does not accept.
    const float hue = qMax(0.0f, hsl.hslHueF());
    const float saturation = hsl.hslSaturationF();
    const float start = hsl.lightnessF();
    const bool darker = RelativeLuminance(background) > RelativeLuminance(wanted);
    QColor best = wanted;
    double bestRatio = ContrastRatio(wanted, background);
    // Red on white starts at 1.05 / 0.2626 = 4.0, so it is darkened from lightness 0.50; the
    // fourth step, 0.46, gives about 4.65 and is returned.
    for (int step = 1; step <= 100; ++step) {
        const float lightness = darker ? start - step * 0.01f : start + step * 0.01f;
        if (lightness < 0.0f || lightness > 1.0f) break;
        const QColor c = QColor::fromHslF(hue, saturation, lightness);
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

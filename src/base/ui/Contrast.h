#pragma once

#include <QColor>

namespace morvane {

// The least contrast a text needs against its background to be read comfortably (WCAG's 4.5:1).
inline constexpr double kTextContrast = 4.5;

double RelativeLuminance(const QColor &color);
double ContrastRatio(const QColor &a, const QColor &b);

// A text colour of this hue that reads on the background: the colour itself where it reads
// well, otherwise the nearest one that does, darker on a light background and lighter on a dark
// one.
QColor ReadableOn(const QColor &wanted, const QColor &background);

// The red of an alert text (the status, the countdown) on this background.
inline QColor AlertRed(const QColor &background) { return ReadableOn(Qt::red, background); }

} // namespace morvane

#pragma once

#include <QColor>

namespace morvane {

// The least contrast a text needs against its background to be read comfortably (WCAG's 4.5:1).
inline constexpr double kTextContrast = 4.5;

double RelativeLuminance(const QColor &color);
double ContrastRatio(const QColor &a, const QColor &b);

// The red of an alert text (the status, the countdown) on this background: pure red where it
// reads well, otherwise the red nearest to it that does, darker on a light window and lighter
// on a dark one.
QColor AlertRed(const QColor &background);

} // namespace morvane

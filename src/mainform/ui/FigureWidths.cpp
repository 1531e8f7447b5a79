/*
 * Gives a label one width for all texts of the same digit pattern; only a pattern not yet cached
 * is measured.
 */
#include "mainform/ui/FigureWidths.h"

#include <QFontMetricsF>
#include <QtMath>

#include <algorithm>

namespace morvane {

QString TFigureWidths::Pattern(const QString &text) {
    QString pattern = text;
    for (QChar &c : pattern) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) c = QLatin1Char('0');
    }
    return pattern;
}

int TFigureWidths::Width(const QFont &font, const QString &text) {
    // The keys hold no font, so a new font must empty the cache.
    if (font != font_) {
        font_ = font;
        widths_.clear();
    }
    const QString pattern = Pattern(text);
    if (const auto it = widths_.constFind(pattern); it != widths_.constEnd()) return *it;
    // Emptied before the insert, so it holds at most 64 patterns.
    if (widths_.size() >= kMaxPatterns) widths_.clear();

    const QFontMetricsF metrics(font);
    qreal widest = metrics.horizontalAdvance(text);
    if (pattern.contains(QLatin1Char('0'))) {
        // "0:21" has the pattern "0:00" and is measured as "0:00", "1:11" and so on to "9:99".
        for (char16_t d = u'0'; d <= u'9'; ++d) {
            QString filled = pattern;
            filled.replace(QLatin1Char('0'), QChar(d));
            widest = std::max(widest, metrics.horizontalAdvance(filled));
        }
    }
    // A text's advance is fractional, the more so at 150 % scaling: whole pixels covering it.
    const int width = qCeil(widest);
    widths_.insert(pattern, width);
    return width;
}

} // namespace morvane

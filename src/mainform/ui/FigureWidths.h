#pragma once

#include <QFont>
#include <QHash>
#include <QString>

namespace morvane {

// How wide a right-aligned label must be for the figures it shows: as wide as its text with the
// widest digit in every digit's place, measured once for each pattern of digits and other
// characters. The time labels change every second, and shaping each new text only to size its
// label was the larger part of a tick's drawing. Right-aligned, the text stands where it would
// in a label cut to its own width; the label is at most a digit's slack wider on the left.
class TFigureWidths {
public:
    // Whole pixels, as the label's width.
    int Width(const QFont &font, const QString &text);
    // The text with each ASCII digit as '0': texts of one pattern share their width.
    static QString Pattern(const QString &text);

private:
    // Patterns seen: a few per session (hours gaining a digit, the countdown's).
    static constexpr qsizetype kMaxPatterns = 64;
    QFont font_;
    QHash<QString, int> widths_;
};

} // namespace morvane

/*
 * Formats byte counts for display in two ways that differ in when they change unit. Both try the
 * units from small to large and test the figure after rounding, so the choice of unit agrees with
 * the digits shown. The long form moves on at 1024 and ends at GB; the short one moves on at 1000,
 * to keep the figure narrow, and ends at TB.
 */
#include "platform/VolumeText.h"

#include <cmath>
#include <optional>

namespace morvane {

namespace {

constexpr double kKB = 1024.0;
constexpr double kMB = 1024.0 * kKB;
constexpr double kGB = 1024.0 * kMB;

QString Fixed(double value, int decimals, QChar decimalSeparator) {
    QString text = QString::number(value, 'f', decimals);
    if (decimals > 0) text.replace(QLatin1Char('.'), decimalSeparator);
    return text;
}

// The value rounded as it will be written: 1023.96 MB rounds to the next unit's 1.00 GB.
double Rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

} // namespace

QString VolumeText(quint64 bytes, QChar decimalSeparator) {
    const double b = double(bytes);
    // 1,048,064 bytes are 1023.5 KB, which rounds to 1024 and so falls through to "1.0 MB"; one
    // byte less still gives "1023 KB".
    if (Rounded(b / kKB, 0) < kKB)
        return Fixed(Rounded(b / kKB, 0), 0, decimalSeparator) + QStringLiteral(" KB");
    if (Rounded(b / kMB, 1) < kKB)
        return Fixed(b / kMB, 1, decimalSeparator) + QStringLiteral(" MB");
    return Fixed(b / kGB, 2, decimalSeparator) + QStringLiteral(" GB");
}

TShortVolume ShortVolumeText(quint64 bytes, QChar decimalSeparator) {
    const double b = double(bytes);
    const auto figure = [&](double value, const char *unit) -> std::optional<TShortVolume> {
        // 99.96 would print as "100.0", five characters, so it drops to the whole-number form
        // "100".
        if (Rounded(value, 1) < 100.0)
            return TShortVolume{Fixed(value, 1, decimalSeparator), QLatin1String(unit)};
        if (Rounded(value, 0) < 1000.0)
            return TShortVolume{Fixed(value, 0, decimalSeparator), QLatin1String(unit)};
        return std::nullopt;
    };
    if (Rounded(b / kKB, 0) < 1000.0)
        return {Fixed(Rounded(b / kKB, 0), 0, decimalSeparator),
                QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "KB"))};
    if (auto mb = figure(b / kMB, QT_TRANSLATE_NOOP("Morvane", "MB"))) return *mb;
    if (auto gb = figure(b / kGB, QT_TRANSLATE_NOOP("Morvane", "GB"))) return *gb;
    return {Fixed(b / (kGB * 1024.0), 1, decimalSeparator),
            QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "TB"))};
}

} // namespace morvane

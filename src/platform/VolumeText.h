#pragma once

#include <QChar>
#include <QString>

namespace morvane {

// A data volume as people read it, a kilobyte being 1,024 bytes and a megabyte 1,024 kilobytes:
// "512 KB" below a megabyte, "12.4 MB" below a gigabyte, then "1.25 GB"; the decimal separator
// of the regional formats. Shown only, never read back: files keep the bytes.
QString VolumeText(quint64 bytes, QChar decimalSeparator);

// The same volume in at most four characters and its unit apart ("12.4" and "MB", "123" and
// "MB"), for a figure of the main window; the unit is a marked text, shown through Shown().
struct TShortVolume {
    QString figure;
    QString unit;
};
TShortVolume ShortVolumeText(quint64 bytes, QChar decimalSeparator);

} // namespace morvane

#pragma once

#include <QByteArray>
#include <QString>

namespace morvane {

class TLogViewer;

enum class TExportFormat { Csv, Html };

// By the file name's extension: ".htm" and ".html" are HTML, anything else CSV.
TExportFormat ExportFormatFor(const QString &fileName);

// The marked rows for other programs. CSV: UTF-8, RFC 4180 (CR LF, fields quoted where they
// must be), one header line, ISO dates, durations in seconds and fees with a point. HTML: a
// table of the list's texts with the sum and average lines of the summary.
QByteArray ExportMarkedRows(const TLogViewer &viewer, TExportFormat format);

} // namespace morvane

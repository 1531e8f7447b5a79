#pragma once

#include "log/Report.h"
#include "platform/RegionalFormats.h"

#include <QByteArray>

namespace morvane {

// A report for scripts: one JSON object, its keys always there and in this order, numbers as
// numbers (fees in currency units with two decimals), dates as ISO dates:
//   {"version": 1, "from": "2026-12-01", "to": "2026-12-31", "logs": ["morvane"],
//    "total": {"sessions": 3, "seconds": 5581, "units": 31, "fees": 3.72},
//    "tariffs": [{"name": "ISP1", "sessions": ..., "seconds": ..., "units": ..., "fees": ...}],
//    "connections": [{"name": "Home", ...}]}
QByteArray ReportJson(const TReport &report);
// The same as comma-separated values (RFC 4180, UTF-8): the header line
// group,name,sessions,seconds,units,fees, then the total, each tariff and each connection.
QByteArray ReportCsv(const TReport &report);
// For people: the period, then a table of the total, the tariffs and the connections, with the
// regional formats' dates, times and amounts.
QByteArray ReportTable(const TReport &report, const TFormatSettings &formats);

// A text as a JSON string, quotes included.
QByteArray JsonString(const QString &text);

// Hundredths as an amount with two decimals and a point: 372 is 3.72.
QByteArray CentsText(qint64 cents);

} // namespace morvane

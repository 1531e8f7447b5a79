/*
 * Turns a finished TReport into UTF-8 text in three layouts: JSON and CSV for programs, an aligned
 * table for people. The two program formats are joined from the small helpers here, with a fixed
 * order of keys and columns, ISO dates and a point in amounts, so regional settings do not change
 * them. The table is built as a QString from translated words and regional formats and becomes
 * UTF-8 only at the end. The report is only read, and no state is kept between calls.
 */
#include "log/ReportText.h"

#include "log/LogFile.h"
#include "platform/VolumeText.h"

#include <QCoreApplication>

#include <algorithm>

namespace morvane {

// Works on the UTF-8 bytes: what needs an escape is a single byte below 0x80, so the bytes of
// longer characters pass through as they are.
QByteArray JsonString(const QString &text) {
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        // Where char is signed, a byte from 0x80 up would be negative and pass for a control
        // character below 0x20.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            static const char kHex[] = "0123456789abcdef";
            // Two hex digits suffice after the fixed 00, as the value is below 0x20: a line feed,
            // 0x0a, adds 0 and a.
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

namespace {

// An invalid date gives an empty text, so its key or column stays but holds nothing.
QByteArray IsoDate(const QDate &day) { return day.toString(Qt::ISODate).toLatin1(); }

// The inside of an object without its braces, so that a caller can put keys before and after it.
// With volume_sessions at 0 the byte counts mean that no volume is known, not that nothing was
// transferred.
QByteArray JsonFigures(const TRowTotals &t, const TReportVolume &v) {
    return "\"sessions\": " + QByteArray::number(t.entries) +
           ", \"seconds\": " + QByteArray::number(t.seconds) +
           ", \"units\": " + QByteArray::number(t.units) + ", \"fees\": " + CentsText(t.feeCents) +
           ", \"received\": " + QByteArray::number(v.received) +
           ", \"sent\": " + QByteArray::number(v.sent) +
           ", \"volume_sessions\": " + QByteArray::number(v.sessions);
}

// withPeriods is set for the tariffs, whose periods can differ from the report's; connections go
// without these keys.
QByteArray JsonGroups(const std::vector<TReportGroup> &groups, bool withPeriods) {
    if (groups.empty()) return "[]";
    QByteArray out = "[\n";
    for (size_t i = 0; i < groups.size(); ++i) {
        const TReportGroup &g = groups[i];
        out += "    {\"name\": " + JsonString(g.name) + ", " + JsonFigures(g.totals, g.volume);
        if (withPeriods)
            out += ", \"from\": \"" + IsoDate(g.period.from) + "\", \"to\": \"" +
                   IsoDate(g.period.to) + "\", \"cycle\": " + (g.cycle ? "true" : "false");
        out += "}";
        // JSON allows no comma after the last element.
        out += i + 1 < groups.size() ? ",\n" : "\n";
    }
    out += "  ]";
    return out;
}

// A field is quoted only when it holds a comma, a quote or a line break. The inner quotes are
// doubled before the outer ones go on: a"b becomes "a""b".
QByteArray CsvField(const QString &text) {
    QByteArray v = text.toUtf8();
    if (!v.contains(',') && !v.contains('"') && !v.contains('\n') && !v.contains('\r')) return v;
    v.replace("\"", "\"\"");
    return '"' + v + '"';
}

// The order of the fields must match the header line in ReportCsv; a new column has to be added in
// both places.
QByteArray CsvRow(const char *group, const QString &name, const TRowTotals &t,
                  const TReportVolume &v, const TReportPeriod &period, bool cycle) {
    // The first operand must be a QByteArray: a plain char pointer plus ',' would move the pointer
    // instead of joining text.
    return QByteArray(group) + ',' + CsvField(name) + ',' + QByteArray::number(t.entries) + ',' +
           QByteArray::number(t.seconds) + ',' + QByteArray::number(t.units) + ',' +
           CentsText(t.feeCents) + ',' + QByteArray::number(v.received) + ',' +
           QByteArray::number(v.sent) + ',' + QByteArray::number(v.sessions) + ',' +
           IsoDate(period.from) + ',' + IsoDate(period.to) + ',' + (cycle ? '1' : '0') + "\r\n";
}

} // namespace

QByteArray CentsText(qint64 cents) {
    const bool negative = cents < 0;
    // The sign is set apart because division would lose it for small amounts: -5 gives a = 5, then
    // "-", "0.", 0 and 5, so -0.05.
    const qint64 a = negative ? -cents : cents;
    QByteArray out = negative ? "-" : "";
    out += QByteArray::number(a / 100) + '.';
    out += static_cast<char>('0' + a % 100 / 10);
    out += static_cast<char>('0' + a % 10);
    return out;
}

QByteArray ReportJson(const TReport &r) {
    QByteArray logs = "[";
    for (qsizetype i = 0; i < r.logs.size(); ++i)
        logs += (i > 0 ? ", " : "") + JsonString(r.logs[i]);
    logs += ']';
    return "{\n"
           "  \"version\": 1,\n"
           "  \"from\": \"" +
           IsoDate(r.period.from) +
           "\",\n"
           "  \"to\": \"" +
           IsoDate(r.period.to) +
           "\",\n"
           "  \"logs\": " +
           logs +
           ",\n"
           "  \"total\": {" +
           JsonFigures(r.total, r.volume) +
           "},\n"
           "  \"tariffs\": " +
           JsonGroups(r.tariffs, true) +
           ",\n"
           "  \"connections\": " +
           JsonGroups(r.connections, false) +
           ",\n"
           "  \"cycles\": " +
           (r.cycles ? "true" : "false") +
           ",\n"
           "  \"volumes\": " +
           (r.volumes ? "true" : "false") + "\n}\n";
}

QByteArray ReportCsv(const TReport &r) {
    QByteArray out =
        "group,name,sessions,seconds,units,fees,received,sent,volume_sessions,from,to,cycle\r\n";
    out += CsvRow("total", QString(), r.total, r.volume, r.period, false);
    for (const TReportGroup &g : r.tariffs)
        out += CsvRow("tariff", g.name, g.totals, g.volume, g.period, g.cycle);
    // Connections have no period of their own, so their rows carry the report's, which keeps the
    // number of columns the same.
    for (const TReportGroup &g : r.connections)
        out += CsvRow("connection", g.name, g.totals, g.volume, r.period, false);
    return out;
}

QByteArray ReportTable(const TReport &r, const TFormatSettings &formats) {
    // For people: in the windows' language where a translation is installed.
    const QString none = QCoreApplication::translate("morvane::Report", "(none)");
    const auto shown = [&none](const QString &name) { return name.isEmpty() ? none : name; };
    // At least 16 wide, otherwise the longest name plus the two spaces that indent it: a name of
    // 20 characters makes the column 22.
    qsizetype nameWidth = 16;
    for (const auto *groups : {&r.tariffs, &r.connections})
        for (const TReportGroup &g : *groups)
            nameWidth = std::max(nameWidth, shown(g.name).size() + 2);
    // The volume columns only where a log has volumes, the period column only with cycles.
    const auto row = [&](const QString &name, const QString &sessions, const QString &time,
                         const QString &units, const QString &fees, const QString &received,
                         const QString &sent, const QString &period) {
        // Justifying pads but does not cut, so a text wider than its column stays whole and pushes
        // the rest of its line to the right.
        QString line = name.leftJustified(nameWidth) + sessions.rightJustified(9) +
                       time.rightJustified(13) + units.rightJustified(9) + fees.rightJustified(12);
        if (r.volumes) line += received.rightJustified(12) + sent.rightJustified(12);
        if (!period.isEmpty()) line += QStringLiteral("  ") + period;
        return line + QLatin1Char('\n');
    };
    // A dash marks a group with no volume recorded, which a zero would hide.
    const auto volume = [&](quint64 bytes, const TReportVolume &v) {
        return v.sessions > 0 ? VolumeText(bytes, formats.decimalSeparator) : QStringLiteral("-");
    };
    const auto figures = [&](const QString &name, const TRowTotals &t, const TReportVolume &v,
                             const QString &period) {
        return row(name, QString::number(t.entries),
                   TLogFile::FormatDuration(t.seconds, true, formats.timeSeparator),
                   QString::number(t.units),
                   formats.FormatFixed(static_cast<double>(t.feeCents) / 100.0, 2),
                   volume(v.received, v), volume(v.sent, v), period);
    };
    // QT_TRANSLATE_NOOP only marks a literal for the translation tools; the lookup happens here,
    // at run time.
    const auto said = [](const char *text) {
        return QCoreApplication::translate("morvane::Report", text);
    };
    // Empty without cycles, which makes row leave the column out.
    const auto periodOf = [&](const TReportGroup &g) {
        if (!r.cycles) return QString();
        return (g.cycle ? said(QT_TRANSLATE_NOOP("morvane::Report", "cycle %1 to %2"))
                        : said(QT_TRANSLATE_NOOP("morvane::Report", "%1 to %2")))
            .arg(formats.ShortDate(g.period.from), formats.ShortDate(g.period.to));
    };
    QString out =
        (r.cycles
             ? said(QT_TRANSLATE_NOOP("morvane::Report",
                                      "Period: %1 to %2, each tariff with a budget its cycle\n"))
             : said(QT_TRANSLATE_NOOP("morvane::Report", "Period: %1 to %2\n")))
            .arg(formats.ShortDate(r.period.from), formats.ShortDate(r.period.to));
    out += QCoreApplication::translate("morvane::Report", "Logs: %1\n\n")
               .arg(r.logs.isEmpty() ? none : r.logs.join(QStringLiteral(", ")));
    out += row(QString(), said(QT_TRANSLATE_NOOP("morvane::Report", "Sessions")),
               said(QT_TRANSLATE_NOOP("morvane::Report", "Time online")),
               said(QT_TRANSLATE_NOOP("morvane::Report", "Units")),
               said(QT_TRANSLATE_NOOP("morvane::Report", "Fees")),
               said(QT_TRANSLATE_NOOP("morvane::Report", "Received")),
               said(QT_TRANSLATE_NOOP("morvane::Report", "Sent")),
               r.cycles ? said(QT_TRANSLATE_NOOP("morvane::Report", "Period")) : QString());
    // The total gets no period of its own, as the first line of the table already names it.
    out +=
        figures(said(QT_TRANSLATE_NOOP("morvane::Report", "Total")), r.total, r.volume, QString());
    if (!r.tariffs.empty()) {
        out += QCoreApplication::translate("morvane::Report", "\nPer tariff\n");
        for (const TReportGroup &g : r.tariffs)
            out += figures(QStringLiteral("  ") + shown(g.name), g.totals, g.volume, periodOf(g));
    }
    if (!r.connections.empty()) {
        out += QCoreApplication::translate("morvane::Report", "\nPer connection\n");
        for (const TReportGroup &g : r.connections)
            out += figures(QStringLiteral("  ") + shown(g.name), g.totals, g.volume, QString());
    }
    // Converted last, so that the column widths above count characters of the QString and not
    // UTF-8 bytes.
    return out.toUtf8();
}

} // namespace morvane

#include "log/ReportText.h"

#include "log/LogFile.h"

#include <QCoreApplication>

#include <algorithm>

namespace morvane {

QByteArray JsonString(const QString &text) {
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            static const char kHex[] = "0123456789abcdef";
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

QByteArray JsonFigures(const TRowTotals &t) {
    return "\"sessions\": " + QByteArray::number(t.entries) +
           ", \"seconds\": " + QByteArray::number(t.seconds) +
           ", \"units\": " + QByteArray::number(t.units) + ", \"fees\": " + CentsText(t.feeCents);
}

QByteArray JsonGroups(const std::vector<TReportGroup> &groups) {
    if (groups.empty()) return "[]";
    QByteArray out = "[\n";
    for (size_t i = 0; i < groups.size(); ++i) {
        out += "    {\"name\": " + JsonString(groups[i].name) + ", " +
               JsonFigures(groups[i].totals) + "}";
        out += i + 1 < groups.size() ? ",\n" : "\n";
    }
    out += "  ]";
    return out;
}

QByteArray CsvField(const QString &text) {
    QByteArray v = text.toUtf8();
    if (!v.contains(',') && !v.contains('"') && !v.contains('\n') && !v.contains('\r')) return v;
    v.replace("\"", "\"\"");
    return '"' + v + '"';
}

QByteArray CsvRow(const char *group, const QString &name, const TRowTotals &t) {
    return QByteArray(group) + ',' + CsvField(name) + ',' + QByteArray::number(t.entries) + ',' +
           QByteArray::number(t.seconds) + ',' + QByteArray::number(t.units) + ',' +
           CentsText(t.feeCents) + "\r\n";
}

} // namespace

QByteArray CentsText(qint64 cents) {
    const bool negative = cents < 0;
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
           r.period.from.toString(Qt::ISODate).toLatin1() +
           "\",\n"
           "  \"to\": \"" +
           r.period.to.toString(Qt::ISODate).toLatin1() +
           "\",\n"
           "  \"logs\": " +
           logs +
           ",\n"
           "  \"total\": {" +
           JsonFigures(r.total) +
           "},\n"
           "  \"tariffs\": " +
           JsonGroups(r.tariffs) +
           ",\n"
           "  \"connections\": " +
           JsonGroups(r.connections) + "\n}\n";
}

QByteArray ReportCsv(const TReport &r) {
    QByteArray out = "group,name,sessions,seconds,units,fees\r\n";
    out += CsvRow("total", QString(), r.total);
    for (const TReportGroup &g : r.tariffs)
        out += CsvRow("tariff", g.name, g.totals);
    for (const TReportGroup &g : r.connections)
        out += CsvRow("connection", g.name, g.totals);
    return out;
}

QByteArray ReportTable(const TReport &r, const TFormatSettings &formats) {
    // For people: in the windows' language where a translation is installed.
    const QString none = QCoreApplication::translate("morvane::Report", "(none)");
    const auto shown = [&none](const QString &name) { return name.isEmpty() ? none : name; };
    qsizetype nameWidth = 16;
    for (const auto *groups : {&r.tariffs, &r.connections})
        for (const TReportGroup &g : *groups)
            nameWidth = std::max(nameWidth, shown(g.name).size() + 2);
    const auto row = [&](const QString &name, const QString &sessions, const QString &time,
                         const QString &units, const QString &fees) {
        return name.leftJustified(nameWidth) + sessions.rightJustified(9) +
               time.rightJustified(13) + units.rightJustified(9) + fees.rightJustified(12) +
               QLatin1Char('\n');
    };
    const auto figures = [&](const QString &name, const TRowTotals &t) {
        return row(name, QString::number(t.entries),
                   TLogFile::FormatDuration(t.seconds, true, formats.timeSeparator),
                   QString::number(t.units),
                   formats.FormatFixed(static_cast<double>(t.feeCents) / 100.0, 2));
    };
    QString out = QCoreApplication::translate("morvane::Report", "Period: %1 to %2\n")
                      .arg(formats.ShortDate(r.period.from), formats.ShortDate(r.period.to));
    out += QCoreApplication::translate("morvane::Report", "Logs: %1\n\n")
               .arg(r.logs.isEmpty() ? none : r.logs.join(QStringLiteral(", ")));
    out += row(QString(), QCoreApplication::translate("morvane::Report", "Sessions"),
               QCoreApplication::translate("morvane::Report", "Time online"),
               QCoreApplication::translate("morvane::Report", "Units"),
               QCoreApplication::translate("morvane::Report", "Fees"));
    out += figures(QCoreApplication::translate("morvane::Report", "Total"), r.total);
    if (!r.tariffs.empty()) {
        out += QCoreApplication::translate("morvane::Report", "\nPer tariff\n");
        for (const TReportGroup &g : r.tariffs)
            out += figures(QStringLiteral("  ") + shown(g.name), g.totals);
    }
    if (!r.connections.empty()) {
        out += QCoreApplication::translate("morvane::Report", "\nPer connection\n");
        for (const TReportGroup &g : r.connections)
            out += figures(QStringLiteral("  ") + shown(g.name), g.totals);
    }
    return out.toUtf8();
}

} // namespace morvane

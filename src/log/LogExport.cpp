/*
 * Turns the rows marked in a log viewer into the bytes of a CSV or HTML file. ExportFormatFor
 * picks the format from a file name, and ExportMarkedRows hands the viewer to the matching writer,
 * which walks the marked row ranges and builds one string, encoded as UTF-8 at the end. The CSV
 * takes stored fields and figures from the log itself, while the HTML takes the texts and sums the
 * viewer shows. Nothing is written to disk here.
 */
#include "log/LogExport.h"

#include "log/LogViewer.h"

namespace morvane {

namespace {

// Quotes a field only when a comma, a quote or a line end in it would break the record, and
// doubles the quotes inside: a,"b" becomes "a,""b""".
QString CsvField(const QString &text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString inner = text;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QByteArray Csv(const TLogViewer &viewer) {
    const TViewedLog &log = viewer.viewedLog();
    const TViewedVolumes &volumes = viewer.viewedVolumes();
    // Volumes in bytes, as durations are in seconds; empty for a record without one.
    QString out =
        QStringLiteral("Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,"
                       "Connection") +
        (volumes.Exists() ? QStringLiteral(",Received,Sent\r\n") : QStringLiteral("\r\n"));
    // Ranges include both ends: first 3 and last 5 give rows 3, 4 and 5.
    for (const TRowRange &r : viewer.marked()) {
        for (int row = r.first; row <= r.last; ++row) {
            const TRecordFigures f = log.Figures(row);
            const QDate date = DateOf(log.RecordDate(row));
            // The order must match the header line above; the weekday is left out. Fees are put
            // together from whole cents with the remainder padded to two digits, so 1205 gives
            // 12.05 and not 12.5, and the point does not depend on regional settings.
            QStringList fields = {date.toString(Qt::ISODate),
                                  log.Field(2, row),
                                  log.Field(3, row),
                                  QString::number(f.duration),
                                  log.Field(5, row),
                                  log.Field(6, row),
                                  log.Field(7, row),
                                  QStringLiteral("%1.%2")
                                      .arg(f.feeCents / 100)
                                      .arg(f.feeCents % 100, 2, 10, QLatin1Char('0')),
                                  log.Field(9, row)};
            QStringList quoted;
            // The same test chose the header line, so header and rows have equally many columns. A
            // row without volumes gets two empty fields, which keeps it apart from a row with a
            // volume of 0.
            if (volumes.Exists()) {
                const std::optional<TRecordVolume> v = volumes.Of(row);
                fields << (v ? QString::number(v->received) : QString())
                       << (v ? QString::number(v->sent) : QString());
            }
            for (const QString &field : fields)
                quoted << CsvField(field);
            out += quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
        }
    }
    return out.toUtf8();
}

// The three-argument arg fills all places in one pass, so a text that itself contains %1 is left
// as it is. The text is escaped here and callers pass it plain; the tag goes in as given.
QString Cell(const QString &tag, const QString &text, bool right) {
    return QStringLiteral("<%1%2>%3</%1>")
        .arg(tag, right ? QStringLiteral(" class=\"n\"") : QString(), text.toHtmlEscaped());
}

QByteArray Html(const TLogViewer &viewer) {
    // Weekday, provider, tariff and connection are left-aligned; the other columns, volumes
    // included, are right-aligned.
    const auto right = [](int c) { return c != 0 && c != 5 && c != 6 && c != 9; };
    const TPrintContent p = viewer.PrintContent();
    QString out =
        QStringLiteral(
            "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
            "<style>table{border-collapse:collapse}td,th{padding:2px 8px}.n{text-align:right}"
            "tfoot td{font-weight:bold}</style></head><body>\n<h1>%1</h1>\n<table>\n<thead><tr>")
            .arg(p.title.toHtmlEscaped());
    for (int c = 0; c < TLogViewer::kColumns; ++c)
        out += Cell(QStringLiteral("th"),
                    QLatin1String(TLogViewer::kCaptions[static_cast<size_t>(c)]), right(c));
    if (viewer.HasVolumes())
        for (const char *caption : TLogViewer::kVolumeCaptions)
            out += Cell(QStringLiteral("th"), QLatin1String(caption), true);
    out += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (const TRowRange &r : viewer.marked()) {
        for (int row = r.first; row <= r.last; ++row) {
            out += QStringLiteral("<tr>");
            // ColumnCount() has to agree with the header cells written above: kColumns, plus the
            // volume captions when there are volumes.
            for (int c = 0; c < viewer.ColumnCount(); ++c)
                out += Cell(QStringLiteral("td"), viewer.CellText(c, row), right(c));
            out += QStringLiteral("</tr>\n");
        }
    }
    // The spans must add up to the ten fixed columns: 4 for the label, 1 duration, 2 blank, 1
    // units, 1 fees and 1 blank. The label is escaped here because it does not go through Cell.
    const auto summary = [&](const QString &label, const QString &duration, const QString &units,
                             const QString &fees, const QString &received, const QString &sent) {
        QString line = QStringLiteral("<tr><td colspan=\"4\">%1</td>").arg(label.toHtmlEscaped()) +
                       Cell(QStringLiteral("td"), duration, true) +
                       QStringLiteral("<td colspan=\"2\"></td>") +
                       Cell(QStringLiteral("td"), units, true) +
                       Cell(QStringLiteral("td"), fees, true) + QStringLiteral("<td></td>");
        if (viewer.HasVolumes())
            line +=
                Cell(QStringLiteral("td"), received, true) + Cell(QStringLiteral("td"), sent, true);
        return line + QStringLiteral("</tr>\n");
    };
    out += QStringLiteral("</tbody>\n<tfoot>\n");
    // The sums and averages are the texts the viewer holds at this moment; they are not added up
    // again from the rows written above.
    out += summary(p.sumLabel, viewer.EdtDauer, viewer.EdtEinheiten, viewer.EdtDM,
                   viewer.EdtReceived, viewer.EdtSent);
    out += summary(QStringLiteral("Average:"), viewer.EdtDDauer, viewer.EdtDEinheiten,
                   viewer.EdtDDM, viewer.EdtDReceived, viewer.EdtDSent);
    out += QStringLiteral("</tfoot>\n</table>\n</body></html>\n");
    return out.toUtf8();
}

} // namespace

TExportFormat ExportFormatFor(const QString &fileName) {
    // Lower-cased first, so that LOG.HTM counts as HTML too.
    const QString lower = fileName.toLower();
    return lower.endsWith(QLatin1String(".html")) || lower.endsWith(QLatin1String(".htm"))
               ? TExportFormat::Html
               : TExportFormat::Csv;
}

QByteArray ExportMarkedRows(const TLogViewer &viewer, TExportFormat format) {
    return format == TExportFormat::Html ? Html(viewer) : Csv(viewer);
}

} // namespace morvane

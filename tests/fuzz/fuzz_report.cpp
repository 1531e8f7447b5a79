// The report's reading of a log: for any bytes, its totals in all, per tariff and per connection
// are those of the plain definition: lines at CR LF, LF or a lone CR, the first one the header, a
// short last line a session still running, each record's day as ParseDate reads its date and
// its figures and names as the field-by-field reader gives them.
#include "FuzzCheck.h"
#include "base/Cp1252.h"
#include "log/LogFields.h"
#include "log/LogFile.h"
#include "log/Report.h"
#include "log/ViewedLog.h"

#include <QByteArray>

#include <map>
#include <vector>

using namespace morvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    std::vector<QByteArrayView> lines;
    for (qsizetype p = 0; p < bytes.size();) {
        qsizetype e = p;
        while (e < bytes.size() && bytes[e] != '\r' && bytes[e] != '\n')
            ++e;
        lines.push_back(QByteArrayView(bytes).sliced(p, e - p));
        if (e == bytes.size()) break;
        p = e + 1;
        if (bytes[e] == '\r' && p < bytes.size() && bytes[p] == '\n') ++p;
    }
    if (!lines.empty() && lines.size() > 1 && lines.back().size() < 30) lines.pop_back();

    // Half the days of the calendar, so that both sides of the period are crossed.
    const TReportPeriod period{QDate(1899, 12, 30), QDate(2030, 12, 31)};
    TRowTotals total;
    std::map<QString, TRowTotals> tariffs;
    std::map<QString, TRowTotals> connections;
    for (size_t i = 1; i < lines.size(); ++i) {
        const QDate day = DateOf(viewedlog::ParseDateField(lines[i]));
        if (!period.Contains(day)) continue;
        QString tariff;
        QString connection;
        logfields::ForEachField(lines[i], [&](int k, const logfields::RawField &raw) {
            if (k == 5) tariff = FromCp1252(raw.Value());
            if (k == 9) connection = FromCp1252(raw.Value());
            return k < 9;
        });
        const TRecordFigures f = TLogFile::FiguresOfLine(lines[i]);
        total.Add(f);
        tariffs[tariff].Add(f);
        connections[connection].Add(f);
    }

    // Readable past the end, as the mapped log is.
    const QByteArray padded = bytes + QByteArray(64, '"');
    for (const unsigned threads : {1u, 3u}) {
        TReportTally tally(period);
        tally.AddLogBytes(padded.constData(), bytes.size(), threads);
        const TReport r = tally.Result();
        FUZZ_CHECK(r.total == total);
        FUZZ_CHECK(r.tariffs.size() == tariffs.size());
        FUZZ_CHECK(r.connections.size() == connections.size());
        size_t k = 0;
        for (const auto &[name, t] : tariffs) {
            FUZZ_CHECK(r.tariffs[k].name == name && r.tariffs[k].totals == t);
            ++k;
        }
        k = 0;
        for (const auto &[name, t] : connections) {
            FUZZ_CHECK(r.connections[k].name == name && r.connections[k].totals == t);
            ++k;
        }
    }
    return 0;
}

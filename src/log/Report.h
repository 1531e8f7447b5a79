#pragma once

#include "base/Result.h"
#include "log/RowTotals.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace morvane {

// The days a report covers, both included.
struct TReportPeriod {
    QDate from;
    QDate to;
    bool Contains(const QDate &day) const { return day >= from && day <= to; }
};

// The totals of one tariff or one connection.
struct TReportGroup {
    QString name;
    TRowTotals totals;
};

// The totals of a period over one or more logs: in all, per tariff (the log's Provider field, the
// tariff file) and per connection, each list sorted by name. A session counts on the day it
// started, whatever day it ended, and with the figures the log viewer adds: a record whose units
// are not a number counts with its duration only.
struct TReport {
    TReportPeriod period;
    QStringList logs; // the names of the logs read, without ".mvl"
    TRowTotals total;
    std::vector<TReportGroup> tariffs;
    std::vector<TReportGroup> connections;
};

// Adds up reports as logs are read, by tariff and connection together.
class TReportTally {
  public:
    explicit TReportTally(TReportPeriod period);

    // The records of a log's bytes (its header line first), as the viewer reads its lines; a
    // session still running (a lone head as the last line) is not counted. threads: how many
    // pieces a large log is read in at once, 0 for one per processor (up to eight). The 64
    // bytes after the log must be readable.
    void AddLogBytes(const char *data, qsizetype size, unsigned threads = 0);
    // A log file by path: mapped, not read, and its name listed. A missing or unreadable file
    // is an error, naming the file.
    Status AddLogFile(const QString &path);

    TReport Result() const;

    // One record line (no line end) as AddLogBytes reads it; for tests. The line's bytes and 64
    // more must be readable.
    void AddLine(const char *line, qsizetype length);

    // The totals of one tariff and connection; the names as they stand in the log, flagged
    // where they hold doubled quotes.
    struct Cell {
        QByteArray tariff;
        QByteArray connection;
        bool tariffDoubled = false;
        bool connectionDoubled = false;
        TRowTotals totals;
    };

  private:
    static constexpr size_t kSlots = 64;

    void Merge(const TReportTally &other);
    Cell &CellOf(QByteArrayView tariff, bool tariffDoubled, QByteArrayView connection,
                 bool connectionDoubled);

    TReportPeriod period_;
    qint64 fromDay_ = 0;
    qint64 toDay_ = 0;
    QStringList logs_;
    std::vector<Cell> cells_;
    // The last date text read and its day: the records of a day follow each other.
    char lastDate_[11] = {};
    qint64 lastDay_ = 0;
    bool hasLastDate_ = false;
    std::array<int, kSlots> slots_ = MakeSlots();
    static std::array<int, kSlots> MakeSlots() {
        std::array<int, kSlots> s{};
        s.fill(-1);
        return s;
    }
};

// The day of a log line's Date field as the viewer reads it (ParseDate: 30 December 1899 when it
// cannot be read), as a Julian day.
qint64 RecordDay(const char *line, qsizetype length);

} // namespace morvane

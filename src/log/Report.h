#pragma once

#include "base/Result.h"
#include "log/RowTotals.h"
#include "log/VolumeLog.h"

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

// The data volumes of the sessions that have one in the log's companion file.
struct TReportVolume {
    qint64 sessions = 0; // how many sessions the bytes come from
    quint64 received = 0;
    quint64 sent = 0;
    void Add(const TRecordVolume &v) {
        ++sessions;
        received += v.received;
        sent += v.sent;
    }
    void Add(const TReportVolume &v) {
        sessions += v.sessions;
        received += v.received;
        sent += v.sent;
    }
    friend bool operator==(const TReportVolume &, const TReportVolume &) = default;
};

// The totals of one tariff or one connection. A tariff's figures cover its own period: its
// budget's cycle where the report counts cycles, otherwise the report's period.
struct TReportGroup {
    QString name;
    TRowTotals totals;
    TReportPeriod period;
    bool cycle = false; // the period is the budget's cycle
    TReportVolume volume;
};

// A tariff whose records count over a period of their own (a budget's cycle): the log's Provider
// field is its name, letters matched without regard to case as the running meter matches them.
struct TTariffPeriod {
    QString tariff;
    TReportPeriod period;
};

// The totals of a period over one or more logs: in all, per tariff (the log's Provider field, the
// tariff file) and per connection, each list sorted by name. A session counts on the day it
// started, whatever day it ended, and with the figures the log viewer adds: a record whose units
// are not a number counts with its duration only.
struct TReport {
    TReportPeriod period; // with tariffs of their own period: from the first day to the last
    bool cycles = false;  // tariffs with a budget count their cycle
    QStringList logs; // the names of the logs read, without ".mvl"
    bool volumes = false; // one of them has a companion file of volumes
    TRowTotals total;
    TReportVolume volume;
    std::vector<TReportGroup> tariffs;
    std::vector<TReportGroup> connections;
};

// Adds up reports as logs are read, by tariff and connection together.
class TReportTally {
  public:
    explicit TReportTally(TReportPeriod period);
    // Records of the tariffs named count over their own periods, the others over period; each
    // tariff named is listed, with nothing when no record counts.
    TReportTally(TReportPeriod period, QList<TTariffPeriod> tariffPeriods);

    // The records of a log's bytes (its header line first), as the viewer reads its lines; a
    // session still running (a lone head as the last line) is not counted. A large log is read
    // in pieces of a megabyte or more by `threads` threads at once, 0 for one per processor (up
    // to eight). The 64 bytes after the log must be readable.
    // With the volumes of the log's companion, its records are read in order, in one piece.
    void AddLogBytes(const char *data, qsizetype size, unsigned threads = 0,
                     TVolumeIndex *volumes = nullptr);
    // A log file by path: mapped, not read, and its name listed, its companion of volumes read
    // where it has one. A missing or unreadable file is an error, naming the file.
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
        TReportVolume volume;
        qint64 fromDay = 0; // the tariff's period, as Julian days
        qint64 toDay = 0;
        int tariffPeriod = -1; // the index in tariffPeriods_, -1: the report's period
    };

  private:
    static constexpr size_t kSlots = 64;

    void Merge(const TReportTally &other);
    Cell &CellOf(QByteArrayView tariff, bool tariffDoubled, QByteArrayView connection,
                 bool connectionDoubled);

    TReportPeriod period_;
    QList<TTariffPeriod> tariffPeriods_;
    QList<QByteArray> tariffNames_; // of tariffPeriods_, as the log writes them
    // Any record counts only inside these days; each cell narrows them to its tariff's.
    qint64 fromDay_ = 0;
    qint64 toDay_ = 0;
    QStringList logs_;
    bool volumes_ = false;
    TVolumeIndex *reading_ = nullptr; // the volumes of the log being read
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

#include "session/CycleLedger.h"

#include "base/Cp1252.h"
#include "log/LogFields.h"
#include "log/LogFile.h"
#include "log/VolumeLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstring>

namespace morvane {

namespace {

constexpr qint64 kChunk = 1 << 20;

bool SameName(QByteArrayView a, const QByteArray &b) {
    return a.size() == b.size() && qstrnicmp(a.data(), a.size(), b.constData(), b.size()) == 0;
}

struct TNamed {
    QByteArray name;
    TCycleSpending *spending;
};

// The date of the record before: a log holds many sessions a day, each date is read once.
struct TDateCache {
    QByteArray text;
    QDate date;
    QDate Of(QByteArrayView field) {
        if (field != text) {
            text = field.toByteArray();
            date = DateOf(TLogFile::ParseDate(FromCp1252(field)));
        }
        return date;
    }
};

// The days any spending counts: from the first of the earliest cycles to the end of the latest.
struct TDayRange {
    QDate first, next;
    bool Contains(QDate day) const { return day.isValid() && day >= first && day < next; }
};

TDayRange RangeOf(const QList<TCycleSpending> &spendings) {
    TDayRange r;
    for (const TCycleSpending &s : spendings) {
        const QDate first = s.earlier.isEmpty() ? s.cycle.first : s.earlier.first().cycle.first;
        if (!r.first.isValid() || first < r.first) r.first = first;
        if (!r.next.isValid() || s.cycle.next > r.next) r.next = s.cycle.next;
    }
    return r;
}

// The key of a volume: date, login and logout without the blanks around them, as bytes.
QByteArray VolumeKey(QByteArrayView date, QByteArrayView logIn, QByteArrayView logOut) {
    const QByteArrayView d = date.trimmed(), i = logIn.trimmed(), o = logOut.trimmed();
    QByteArray key;
    key.reserve(d.size() + i.size() + o.size() + 2);
    key.append(d).append(',').append(i).append(',').append(o);
    return key;
}

// A companion's volumes of the days in range, handed out to the log's records of each key in
// file order, as the viewer hands them out.
struct TVolumes {
    struct Entry {
        QList<quint64> bytes;
        qsizetype taken = 0;
    };
    QHash<QByteArray, Entry> byKey;

    quint64 Take(const QByteArray &key) {
        const auto it = byKey.find(key);
        if (it == byKey.end() || it->taken >= it->bytes.size()) return 0;
        return it->bytes[it->taken++];
    }
};

std::optional<quint64> Number(QByteArrayView field) {
    bool ok = false;
    const quint64 n = field.trimmed().toULongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}

// Calls onLine for each line after the first; a last line without its end counts too. A CR
// before a line end stays with the line: the readers skip it.
template <typename OnLine> void ForEachRecord(QByteArrayView text, bool &header, OnLine onLine) {
    qsizetype at = 0;
    while (at < text.size()) {
        const char *begin = text.data() + at;
        const void *nl = std::memchr(begin, '\n', size_t(text.size() - at));
        const qsizetype end = nl ? static_cast<const char *>(nl) - text.data() : text.size();
        if (header)
            header = false;
        else
            onLine(QByteArrayView(begin, end - at));
        at = end + 1;
    }
}

// Reads a file's first size bytes in pieces, each ending after a line end, and gives its lines.
// False when it was cancelled.
template <typename OnLine>
bool ForEachLineOf(const QString &path, qint64 size, const std::atomic<bool> *cancelled,
                   OnLine onLine) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return true;
    bool header = true;
    QByteArray rest;
    qint64 left = size;
    while (left > 0) {
        if (cancelled && cancelled->load(std::memory_order_relaxed)) return false;
        const QByteArray buffer = file.read(std::min(kChunk, left));
        if (buffer.isEmpty()) break;
        left -= buffer.size();
        // The piece ends after its last line end; what follows waits for the next piece.
        const qsizetype last = buffer.lastIndexOf('\n');
        if (last < 0) {
            rest += buffer;
            continue;
        }
        rest += QByteArrayView(buffer.constData(), last + 1);
        ForEachRecord(rest, header, onLine);
        rest = buffer.mid(last + 1);
    }
    ForEachRecord(rest, header, onLine);
    return true;
}

TVolumes ReadVolumes(const QString &logPath, qint64 size, const TDayRange &range, TDateCache &dates,
                     const std::atomic<bool> *cancelled) {
    TVolumes volumes;
    ForEachLineOf(VolumeLogPath(logPath), size, cancelled, [&](QByteArrayView line) {
        QByteArrayView f[5];
        int n = 0;
        qsizetype start = 0;
        for (qsizetype i = 0; i <= line.size() && n < 5; ++i)
            if (i == line.size() || line[i] == ',') {
                f[n++] = line.sliced(start, i - start);
                start = i + 1;
            }
        if (n < 5 || !range.Contains(dates.Of(f[0].trimmed()))) return;
        const std::optional<quint64> rx = Number(f[3]), tx = Number(f[4]);
        if (!rx || !tx) return;
        volumes.byKey[VolumeKey(f[0], f[1], f[2])].bytes.append(*rx + *tx);
    });
    return volumes;
}

QList<TNamed> Names(QList<TCycleSpending> &spendings) {
    QList<TNamed> named;
    for (TCycleSpending &s : spendings)
        named.append({ToCp1252(s.tariff), &s});
    return named;
}

class TLineCounter {
  public:
    TLineCounter(QList<TCycleSpending> &spendings) : named_(Names(spendings)) {
        range_ = RangeOf(spendings);
    }

    const TDayRange &Range() const { return range_; }
    TDateCache &Dates() { return dates_; }
    void SetVolumes(TVolumes volumes) { volumes_ = std::move(volumes); }

    void Add(QByteArrayView line) {
        logfields::RawField fields[9];
        if (logfields::Split(line, fields, 9) < 9) return;
        // Every record of a day in range takes its volume, whatever its tariff, so that the
        // records of one key get theirs in order.
        QDate day;
        quint64 bytes = 0;
        if (!volumes_.byKey.isEmpty()) {
            day = dates_.Of(fields[1].View());
            if (range_.Contains(day))
                bytes =
                    volumes_.Take(VolumeKey(fields[1].View(), fields[2].View(), fields[3].View()));
        }
        for (const TNamed &n : named_) {
            if (!SameName(fields[5].View(), n.name)) continue;
            if (!day.isValid()) day = dates_.Of(fields[1].View());
            AddSession(*n.spending, day, logfields::DigitsOnly(fields[8].View()), bytes);
        }
    }

  private:
    QList<TNamed> named_;
    TDayRange range_;
    TDateCache dates_;
    TVolumes volumes_;
};

void ResizeDays(TCycleSpending &s) { s.dayCents.fill(0, s.cycle.first.daysTo(s.cycle.next)); }

} // namespace

TCycleSpending NewCycleSpending(const QString &tariff, const TBudget &budget, QDate today) {
    TCycleSpending s;
    s.tariff = tariff;
    s.budget = budget;
    const QList<TBudgetCycle> cycles = LastCycles(today, budget.cycleDay, kChartCycles);
    s.cycle = cycles.back();
    for (qsizetype i = 0; i + 1 < cycles.size(); ++i)
        s.earlier.append({cycles[i], 0, 0});
    ResizeDays(s);
    return s;
}

bool RollOver(TCycleSpending &s, QDate today) {
    if (s.cycle.Contains(today)) return true;
    if (today < s.cycle.first) return false;
    while (!s.cycle.Contains(today)) {
        s.earlier.append({s.cycle, s.loggedCents, s.loggedBytes});
        s.cycle = CycleOf(s.cycle.next, s.budget.cycleDay);
        s.loggedCents = 0;
        s.loggedBytes = 0;
    }
    while (s.earlier.size() > kChartCycles - 1)
        s.earlier.removeFirst();
    ResizeDays(s);
    return true;
}

void AddSession(TCycleSpending &s, QDate day, qint64 cents, quint64 bytes) {
    if (!day.isValid()) return;
    if (s.cycle.Contains(day)) {
        s.loggedCents += cents;
        s.loggedBytes += bytes;
        const qint64 index = s.cycle.first.daysTo(day);
        if (index < s.dayCents.size()) s.dayCents[index] += cents;
        return;
    }
    for (TCycleTotal &t : s.earlier)
        if (t.cycle.Contains(day)) {
            t.cents += cents;
            t.bytes += bytes;
            return;
        }
}

void AddLogText(QByteArrayView text, QList<TCycleSpending> &spendings) {
    TLineCounter counter(spendings);
    bool header = true;
    ForEachRecord(text, header, [&](QByteArrayView line) { counter.Add(line); });
}

QList<TLogExtent> LogExtentsIn(const QString &folder) {
    QList<TLogExtent> logs;
    for (const QString &path : LogFilesIn(folder)) {
        const QFileInfo volumes(VolumeLogPath(path));
        logs.append({path, QFileInfo(path).size(), volumes.isFile() ? volumes.size() : -1});
    }
    return logs;
}

void AddLogFiles(const QList<TLogExtent> &logs, QList<TCycleSpending> &spendings,
                 const std::atomic<bool> *cancelled) {
    if (spendings.isEmpty()) return;
    TLineCounter counter(spendings);
    for (const TLogExtent &log : logs) {
        counter.SetVolumes(
            log.volumeSize > 0
                ? ReadVolumes(log.path, log.volumeSize, counter.Range(), counter.Dates(), cancelled)
                : TVolumes{});
        if (!ForEachLineOf(log.path, log.size, cancelled,
                           [&](QByteArrayView line) { counter.Add(line); }))
            return;
    }
}

void AddLogFiles(const QStringList &files, QList<TCycleSpending> &spendings) {
    QList<TLogExtent> logs;
    for (const QString &path : files) {
        const QFileInfo volumes(VolumeLogPath(path));
        logs.append({path, QFileInfo(path).size(), volumes.isFile() ? volumes.size() : -1});
    }
    AddLogFiles(logs, spendings);
}

QStringList LogFilesIn(const QString &folder) {
    QStringList files;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral("*.mvl")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names)
        files << dir.filePath(name);
    return files;
}

} // namespace morvane

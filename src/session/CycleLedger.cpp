#include "session/CycleLedger.h"

#include "base/Cp1252.h"
#include "log/LogFields.h"
#include "log/LogFile.h"
#include "log/PageAllocator.h"
#include "log/VolumeLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>
#include <vector>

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

using TDateText = std::array<char, 16>; // "21-DEC-2026" and some room
struct TDateTextHash {
    size_t operator()(const TDateText &t) const noexcept { return qHashBits(t.data(), t.size()); }
};

// The dates of the records: a log holds many sessions a day, each date's text is read once.
class TDateCache {
  public:
    QDate Of(QByteArrayView field) {
        if (field.size() > qsizetype(sizeof(TText))) return Parse(field);
        TText text{};
        std::memcpy(text.data(), field.data(), size_t(field.size()));
        if (text == lastText_ && lastDate_.isValid()) return lastDate_;
        auto it = dates_.find(text);
        if (it == dates_.end()) it = dates_.emplace(text, Parse(field)).first;
        lastText_ = text;
        lastDate_ = it->second;
        return lastDate_;
    }

  private:
    using TText = TDateText;
    static QDate Parse(QByteArrayView field) {
        return DateOf(TLogFile::ParseDate(FromCp1252(field)));
    }
    TText lastText_{};
    QDate lastDate_;
    std::unordered_map<TText, QDate, TDateTextHash> dates_;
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

// The key of a volume: date, login and logout without the blanks around them, as their text
// ("21-DEC-2026,14:00:01,14:31:07"). Held in place, as a million of them may be read; a key too
// long for it (no line the program wrote) is none, on either side.
struct TVolumeKeyText {
    std::array<char, 40> text{};
    friend bool operator==(const TVolumeKeyText &, const TVolumeKeyText &) = default;
};
size_t qHash(const TVolumeKeyText &k, size_t seed = 0) {
    return qHashBits(k.text.data(), k.text.size(), seed);
}

std::optional<TVolumeKeyText> VolumeKey(QByteArrayView date, QByteArrayView logIn,
                                        QByteArrayView logOut) {
    const QByteArrayView parts[] = {date.trimmed(), logIn.trimmed(), logOut.trimmed()};
    TVolumeKeyText key;
    size_t at = 0;
    for (const QByteArrayView &p : parts) {
        if (at + size_t(p.size()) + 1 > key.text.size()) return std::nullopt;
        std::memcpy(key.text.data() + at, p.data(), size_t(p.size()));
        at += size_t(p.size());
        key.text[at++] = ',';
    }
    return key;
}

// A companion's volumes of the days in range, handed out to the log's records of each key in
// file order, as the viewer hands them out.
struct TVolumes {
    struct Entry {
        quint64 first = 0;
        QList<quint64> more; // a key seldom has a second line
        qsizetype count = 0, taken = 0;
    };
    QHash<TVolumeKeyText, Entry> byKey;

    void Add(const TVolumeKeyText &key, quint64 bytes) {
        Entry &e = byKey[key];
        if (e.count++ == 0)
            e.first = bytes;
        else
            e.more.append(bytes);
    }
    quint64 Take(const TVolumeKeyText &key) {
        const auto it = byKey.find(key);
        if (it == byKey.end() || it->taken >= it->count) return 0;
        const qsizetype n = it->taken++;
        return n == 0 ? it->first : it->more[n - 1];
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
// False when it was cancelled. The pieces go to memory of their own, given back to the system at
// the end: the C library's heap of the reading thread would keep them.
template <typename OnLine>
bool ForEachLineOf(const QString &path, qint64 size, const std::atomic<bool> *cancelled,
                   OnLine onLine) {
    QFile file(path);
    if (size <= 0 || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return true;
    std::vector<char, TPageAllocator<char>> buffer(size_t(std::min(2 * kChunk, size)));
    bool header = true;
    qint64 left = size;
    qsizetype held = 0; // a line begun in the piece before
    while (left > 0) {
        if (cancelled && cancelled->load(std::memory_order_relaxed)) return false;
        if (held == qsizetype(buffer.size())) buffer.resize(buffer.size() * 2); // a long line
        const qint64 got =
            file.read(buffer.data() + held, std::min<qint64>(left, qint64(buffer.size()) - held));
        if (got <= 0) break;
        left -= got;
        const QByteArrayView piece(buffer.data(), held + got);
        // The piece ends after its last line end; what follows waits for the next piece.
        const qsizetype last = piece.lastIndexOf('\n');
        if (last < 0) {
            held = piece.size();
            continue;
        }
        ForEachRecord(piece.first(last + 1), header, onLine);
        held = piece.size() - (last + 1);
        std::memmove(buffer.data(), buffer.data() + last + 1, size_t(held));
    }
    ForEachRecord(QByteArrayView(buffer.data(), held), header, onLine);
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
        if (const auto key = VolumeKey(f[0], f[1], f[2])) volumes.Add(*key, *rx + *tx);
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
    explicit TLineCounter(QList<TCycleSpending> &spendings) : named_(Names(spendings)) {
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
                if (const auto key =
                        VolumeKey(fields[1].View(), fields[2].View(), fields[3].View()))
                    bytes = volumes_.Take(*key);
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

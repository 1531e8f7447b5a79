#include "log/Report.h"

#include "base/Cp1252.h"
#include "log/GuardedMapping.h"
#include "log/LineMasks.h"
#include "log/LineScan.h"
#include "log/LogFields.h"
#include "log/QuickNumbers.h"
#include "log/ViewedLog.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace morvane {

namespace {

constexpr qsizetype kLoneHeadLength = 30; // as the viewer tells a running session's head
const qint64 kDayZero = QDate(1899, 12, 30).toJulianDay();

inline bool Digit(char c) { return c >= '0' && c <= '9'; }

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// The Julian day of a Gregorian date, in integers (the days from the civil date, shifted).
qint64 JulianDay(int year, int month, int day) {
    const int y = year - (month <= 2);
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return qint64(era) * 146097 + doe + 1721120; // 0000-03-01 is Julian day 1721120
}

// "dd-MMM-yyyy" as ParseDate reads it, for the date the program writes: two digits, three
// letters, four digits. False for anything else, which goes the field-by-field way.
bool QuickDay(const char *d, qint64 &day) {
    if (!Digit(d[0]) || !Digit(d[1]) || !Digit(d[7]) || !Digit(d[8]) || !Digit(d[9]) ||
        !Digit(d[10]))
        return false;
    static const char kMonths[] = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    char abbreviation[3];
    for (int i = 0; i < 3; ++i) {
        const char c = d[3 + i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
        abbreviation[i] = c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    int month = 1; // an unknown abbreviation reads as January, as it always did
    for (int m = 0; m < 12; ++m) {
        if (std::memcmp(abbreviation, kMonths + 3 * m, 3) == 0) {
            month = m + 1;
            break;
        }
    }
    const int dd = (d[0] - '0') * 10 + (d[1] - '0');
    const int yyyy = (d[7] - '0') * 1000 + (d[8] - '0') * 100 + (d[9] - '0') * 10 + (d[10] - '0');
    day = yyyy >= 1 && dd >= 1 && dd <= DaysInMonth(yyyy, month) ? JulianDay(yyyy, month, dd)
                                                                 : kDayZero;
    return true;
}

// The figures and the two names of a record. A name is kept as it stands in the line, with its
// doubled quotes still doubled (and a flag saying so), so that reading it costs no copy.
struct Fields {
    TRecordFigures figures;
    QByteArrayView tariff;
    QByteArrayView connection;
    bool tariffDoubled = false;
    bool connectionDoubled = false;
};

void SlowFields(QByteArrayView line, Fields &out) {
    logfields::ForEachField(line, [&out](int i, const logfields::RawField &raw) {
        switch (i) {
        case 4: {
            int v = 0;
            quicknumbers::QuickInt(raw.View(), v);
            out.figures.duration = v;
            break;
        }
        case 5:
            out.tariff = raw.View();
            out.tariffDoubled = raw.hasDoubledQuotes;
            break;
        case 7: {
            int v = 0;
            if (quicknumbers::QuickInt(raw.View(), v)) out.figures.units = v;
            break;
        }
        case 8:
            out.figures.feeCents = quicknumbers::QuickFee(raw.View());
            break;
        case 9:
            out.connection = raw.View();
            out.connectionDoubled = raw.hasDoubledQuotes;
            break;
        default:
            break;
        }
        return i < 9;
    });
}

using linemasks::u128;

// The fields of a line as the program writes them, found at once: no blank or control
// character outside quotes, quotes around whole fields only. Then the separators are the commas
// outside quotes, and the fields are what the field-by-field reader gives. False for any other
// line, which that reader then takes.
bool QuickFields(const char *p, qsizetype len, Fields &out) {
    if (len <= 0 || len > 128) return false;
    linemasks::TWords w;
    static const linemasks::Classifier classify = linemasks::BestClassifier();
    classify(p, len, w);
    const linemasks::TMasks m = linemasks::Kept(w, len);
    u128 separators = 0;
    if (!linemasks::PlainSeparators(m, len, separators)) return false;
    qsizetype bounds[10];
    const int found = linemasks::FirstSeparators(separators, bounds);
    // Field i runs from the separator before it to the one after it; a comma at the very end
    // opens no field.
    const auto field = [&](int i, bool *doubled) -> QByteArrayView {
        if (i > found) return {};
        qsizetype b = i == 0 ? 0 : bounds[i - 1] + 1;
        qsizetype e = i < found ? bounds[i] : len;
        if (b >= len) return {};
        if (e > b && p[b] == '"') {
            ++b;
            --e;
        }
        const QByteArrayView v(p + b, e - b);
        // Inside a quoted field here, a quote is one of a doubled pair.
        if (doubled) *doubled = v.size() > 0 && ((m.quote >> b) & ((u128(1) << v.size()) - 1)) != 0;
        return v;
    };
    int v = 0;
    quicknumbers::QuickInt(field(4, nullptr), v);
    out.figures.duration = v;
    if (found >= 7 && quicknumbers::QuickInt(field(7, nullptr), v)) out.figures.units = v;
    out.figures.feeCents = found >= 8 ? quicknumbers::QuickFee(field(8, nullptr)) : 0;
    out.tariff = field(5, &out.tariffDoubled);
    out.connection = field(9, &out.connectionDoubled);
    return true;
}

// Line feeds and carriage returns of the 64 bytes at b, as bit masks.
void LineEndMasks(const char *b, quint64 &lf, quint64 &cr) {
    lf = cr = 0;
#if defined(__SSE2__)
    const __m128i vLf = _mm_set1_epi8('\n');
    const __m128i vCr = _mm_set1_epi8('\r');
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + k * 16));
        lf |= quint64(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, vLf)))) << (k * 16);
        cr |= quint64(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, vCr)))) << (k * 16);
    }
#else
    for (int i = 0; i < 64; ++i) {
        if (b[i] == '\n') lf |= quint64(1) << i;
        if (b[i] == '\r') cr |= quint64(1) << i;
    }
#endif
}

#if defined(__x86_64__)
__attribute__((target("avx512bw"))) void LineEndMasks512(const char *b, quint64 &lf, quint64 &cr) {
    const __m512i v = _mm512_loadu_si512(b);
    lf = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\n'));
    cr = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\r'));
}
#endif

using LineEndClassifier = void (*)(const char *, quint64 &, quint64 &);

LineEndClassifier BestLineEnds() {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx512bw")) return LineEndMasks512;
#endif
    return LineEndMasks;
}

// The lines of [from, to), 64 bytes at a time (64 bytes past `to` must be readable): a line ends
// at CR LF, LF or a lone CR, as the viewer reads them, and a last line without a line end is a
// line too. onLine(start, length without the line end, whether it ends at `to`).
template <typename OnLine> void ForEachLine(const char *from, const char *to, OnLine &&onLine) {
    static const LineEndClassifier classify = BestLineEnds();
    const char *start = from;
    for (const char *b = from; b < to; b += 64) {
        quint64 lf = 0;
        quint64 cr = 0;
        classify(b, lf, cr);
        const qsizetype n = to - b;
        const quint64 valid = n >= 64 ? ~quint64(0) : (quint64(1) << n) - 1;
        lf &= valid;
        cr &= valid;
        // A CR ends a line unless a LF follows it.
        const quint64 lfNext = (lf >> 1) | (n > 64 && b[64] == '\n' ? quint64(1) << 63 : 0);
        quint64 ends = lf | (cr & ~lfNext);
        while (ends != 0) {
            const char *e = b + __builtin_ctzll(ends);
            const char *end = *e == '\n' && e > start && e[-1] == '\r' ? e - 1 : e;
            onLine(start, end - start, e + 1 == to);
            start = e + 1;
            ends &= ends - 1;
        }
    }
    if (start < to) onLine(start, to - start, true);
}

// The mapped file with a page of zeros beyond it, so that the quick readers may look past its
// last line; another program cutting the log short while it is read makes no bus error.
class MappedLog {
  public:
    Status Open(const QString &path) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return Error{QCoreApplication::translate("morvane::Report", "cannot open %1: %2")
                             .arg(path, QString::fromLocal8Bit(std::strerror(errno)))};
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return Error{
                QCoreApplication::translate("morvane::Report", "cannot read %1: not a file")
                    .arg(path)};
        }
        size_ = st.st_size;
        const bool mapped = size_ == 0 || mapping_.Map(fd, size_);
        ::close(fd);
        if (!mapped)
            return Error{
                QCoreApplication::translate("morvane::Report", "cannot read %1").arg(path)};
        return {};
    }
    const char *Data() const { return mapping_.Data(); }
    qint64 Size() const { return size_; }
    bool CutShort() const { return size_ > 0 && mapping_.CutShort(); }

  private:
    TGuardedMapping mapping_;
    qint64 size_ = 0;
};

// The 11 bytes of two date texts, compared in two overlapping words.
inline bool SameDate(const char *a, const char *b) {
    quint64 a0, a1, b0, b1;
    std::memcpy(&a0, a, 8);
    std::memcpy(&a1, a + 3, 8);
    std::memcpy(&b0, b, 8);
    std::memcpy(&b1, b + 3, 8);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}

// A name as it stood in the log, its doubled quotes read as one.
QString NameOf(const QByteArray &raw, bool doubled) {
    if (!doubled) return FromCp1252(raw);
    QByteArray value = raw;
    return FromCp1252(value.replace("\"\"", "\""));
}

} // namespace

qint64 RecordDay(const char *line, qsizetype length) {
    qint64 day = 0;
    // The program's own lines: a weekday digit, then the date between two commas.
    if (length >= 14 && Digit(line[0]) && line[1] == ',' && line[13] == ',' && line[4] == '-' &&
        line[8] == '-' && QuickDay(line + 2, day))
        return day;
    const TDateTime t = viewedlog::ParseDateField(QByteArrayView(line, length));
    return kDayZero + static_cast<qint64>(t);
}

TReportTally::TReportTally(TReportPeriod period) : TReportTally(period, {}) {}

TReportTally::TReportTally(TReportPeriod period, QList<TTariffPeriod> tariffPeriods)
    : period_(period), tariffPeriods_(std::move(tariffPeriods)),
      fromDay_(period.from.toJulianDay()), toDay_(period.to.toJulianDay()) {
    for (const TTariffPeriod &t : std::as_const(tariffPeriods_)) {
        tariffNames_ << ToCp1252(t.tariff);
        fromDay_ = std::min(fromDay_, t.period.from.toJulianDay());
        toDay_ = std::max(toDay_, t.period.to.toJulianDay());
    }
}

TReportTally::Cell &TReportTally::CellOf(QByteArrayView tariff, bool tariffDoubled,
                                         QByteArrayView connection, bool connectionDoubled) {
    // A slot per hash of the two names' lengths and ends; a log has a handful of each.
    const auto end = [](QByteArrayView v) {
        return v.isEmpty() ? 0u
                           : static_cast<unsigned char>(v.back()) * 7u +
                                 static_cast<unsigned char>(v.front());
    };
    const size_t slot =
        (static_cast<size_t>(tariff.size()) * 131u + static_cast<size_t>(connection.size()) * 31u +
         end(tariff) * 17u + end(connection)) %
        kSlots;
    const auto same = [&](const Cell &c) {
        return c.tariffDoubled == tariffDoubled && c.connectionDoubled == connectionDoubled &&
               QByteArrayView(c.tariff) == tariff && QByteArrayView(c.connection) == connection;
    };
    if (const int i = slots_[slot]; i >= 0 && same(cells_[static_cast<size_t>(i)]))
        return cells_[static_cast<size_t>(i)];
    size_t i = 0;
    while (i < cells_.size() && !same(cells_[i]))
        ++i;
    if (i == cells_.size()) {
        Cell c;
        c.tariff = tariff.toByteArray();
        c.connection = connection.toByteArray();
        c.tariffDoubled = tariffDoubled;
        c.connectionDoubled = connectionDoubled;
        c.fromDay = period_.from.toJulianDay();
        c.toDay = period_.to.toJulianDay();
        if (!tariffNames_.isEmpty()) {
            const QByteArray name =
                tariffDoubled ? QByteArray(c.tariff).replace("\"\"", "\"") : c.tariff;
            for (qsizetype k = 0; k < tariffNames_.size(); ++k) {
                if (qstricmp(name.constData(), tariffNames_[k].constData()) != 0) continue;
                c.tariffPeriod = int(k);
                c.fromDay = tariffPeriods_[k].period.from.toJulianDay();
                c.toDay = tariffPeriods_[k].period.to.toJulianDay();
                break;
            }
        }
        cells_.push_back(std::move(c));
    }
    slots_[slot] = static_cast<int>(i);
    return cells_[i];
}

void TReportTally::AddLine(const char *line, qsizetype length) {
    qint64 day = 0;
    const bool shaped = length >= 14 && Digit(line[0]) && line[1] == ',' && line[13] == ',' &&
                        line[4] == '-' && line[8] == '-';
    if (shaped && hasLastDate_ && SameDate(lastDate_, line + 2)) {
        day = lastDay_;
    } else if (shaped && QuickDay(line + 2, day)) {
        std::memcpy(lastDate_, line + 2, 11);
        lastDay_ = day;
        hasLastDate_ = true;
    } else {
        day = RecordDay(line, length);
    }
    if (day < fromDay_ || day > toDay_) return;
    Fields f;
    if (!QuickFields(line, length, f)) {
        f = {};
        SlowFields(QByteArrayView(line, length), f);
    }
    Cell &cell = CellOf(f.tariff, f.tariffDoubled, f.connection, f.connectionDoubled);
    const bool counts = day >= cell.fromDay && day <= cell.toDay;
    if (counts) cell.totals.Add(f.figures);
    // Every record of a key takes its volume, counted or not, so the next one gets its own.
    if (reading_ != nullptr)
        if (const std::optional<TVolumeKey> key = VolumeKeyOfRecord(QByteArrayView(line, length)))
            if (const std::optional<TRecordVolume> v = reading_->Take(*key); v && counts)
                cell.volume.Add(*v);
}

void TReportTally::Merge(const TReportTally &other) {
    for (const Cell &c : other.cells_) {
        Cell &cell = CellOf(c.tariff, c.tariffDoubled, c.connection, c.connectionDoubled);
        cell.totals.Add(c.totals);
        cell.volume.Add(c.volume);
    }
}

void TReportTally::AddLogBytes(const char *data, qsizetype size, unsigned threads,
                               TVolumeIndex *volumes) {
    const bool withVolumes = volumes != nullptr && volumes->Exists();
    volumes_ = volumes_ || withVolumes;
    const char *const end = data + size;
    // The first line is the header, whatever it holds.
    const char *body = data;
    {
        const auto *lf =
            static_cast<const char *>(std::memchr(data, '\n', static_cast<size_t>(size)));
        const auto *cr = static_cast<const char *>(
            std::memchr(data, '\r', static_cast<size_t>(lf ? lf - data : size)));
        if (cr != nullptr && (lf == nullptr || cr + 1 < lf))
            body = cr + 1; // a lone CR ends the header
        else
            body = lf ? lf + 1 : end;
    }
    if (body >= end) return;

    // A large log in pieces of a megabyte or more, each split after a line feed, which up to
    // eight threads take in turn: a thread the machine holds back leaves its pieces to the others.
    constexpr qint64 kPieceAtLeast = 1 << 20;
    constexpr qint64 kMostPieces = 64;
    constexpr unsigned kMostThreads = 8;
    const unsigned wanted =
        threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
    const qint64 pieces = withVolumes || wanted == 1
                              ? 1
                              : std::clamp<qint64>((end - body) / kPieceAtLeast, 1, kMostPieces);
    std::vector<const char *> bounds{body};
    for (qint64 k = 1; k < pieces; ++k) {
        const char *from = std::max(body + (end - body) * k / pieces, bounds.back());
        const auto *lf =
            static_cast<const char *>(std::memchr(from, '\n', static_cast<size_t>(end - from)));
        if (lf == nullptr || lf + 1 >= end) break;
        bounds.push_back(lf + 1);
    }
    bounds.push_back(end);
    const size_t n = bounds.size() - 1;
    const size_t threadCount = std::min<size_t>({n, wanted, kMostThreads});
    std::vector<TReportTally> parts(threadCount, TReportTally(period_, tariffPeriods_));
    if (withVolumes) parts[0].reading_ = volumes;
    std::atomic<size_t> nextPiece{0};
    const auto run = [&](size_t worker) {
        TReportTally &t = parts[worker];
        for (size_t k = nextPiece++; k < n; k = nextPiece++) {
            const bool lastPiece = k + 1 == n;
            ForEachLine(bounds[k], bounds[k + 1],
                        [&t, lastPiece](const char *line, qsizetype length, bool last) {
                            // A session in progress: its head alone stands as the last line.
                            if (lastPiece && last && length < kLoneHeadLength) return;
                            t.AddLine(line, length);
                        });
        }
    };
    std::vector<std::thread> workers;
    for (size_t w = 1; w < threadCount; ++w) {
        try {
            workers.emplace_back(run, w);
        } catch (const std::system_error &) {
            break; // the threads there are take the pieces
        }
    }
    run(0);
    for (std::thread &w : workers)
        w.join();
    for (const TReportTally &part : parts)
        Merge(part);
}

Status TReportTally::AddLogFile(const QString &path) {
    MappedLog log;
    if (Status s = log.Open(path); !s) return s;
    const morvane::Result<TVolumeIndex> volumes = TVolumeIndex::Read(path);
    if (!volumes) return Error{volumes.error()};
    TVolumeIndex index = *volumes; // handed out as the records are read
    AddLogBytes(log.Data(), log.Size(), 0, &index);
    if (log.CutShort())
        return Error{QCoreApplication::translate(
                         "morvane::Report", "cannot read %1: it was cut short while it was read")
                         .arg(path)};
    QString name = QFileInfo(path).fileName();
    if (name.endsWith(QLatin1String(".mvl"), Qt::CaseInsensitive)) name.chop(4);
    logs_ << name;
    return {};
}

TReport TReportTally::Result() const {
    TReport r;
    r.period = {QDate::fromJulianDay(fromDay_), QDate::fromJulianDay(toDay_)};
    r.cycles = !tariffPeriods_.isEmpty();
    r.volumes = volumes_;
    r.logs = logs_;
    std::map<QString, TReportGroup> tariffs;
    std::map<QString, TReportGroup> connections;
    const auto groupOf = [&](const QString &name, int tariffPeriod) -> TReportGroup & {
        TReportGroup &g = tariffs[name];
        g.name = name;
        g.cycle = tariffPeriod >= 0;
        g.period = g.cycle ? tariffPeriods_[tariffPeriod].period : period_;
        return g;
    };
    for (const Cell &c : cells_) {
        r.total.Add(c.totals);
        r.volume.Add(c.volume);
        TReportGroup &tariff = groupOf(NameOf(c.tariff, c.tariffDoubled), c.tariffPeriod);
        tariff.totals.Add(c.totals);
        tariff.volume.Add(c.volume);
        TReportGroup &connection = connections[NameOf(c.connection, c.connectionDoubled)];
        connection.totals.Add(c.totals);
        connection.volume.Add(c.volume);
    }
    // A tariff with a period of its own is listed even where the logs have none of its records.
    for (qsizetype k = 0; k < tariffPeriods_.size(); ++k) {
        const bool listed = std::any_of(tariffs.begin(), tariffs.end(), [&](const auto &entry) {
            return entry.second.cycle &&
                   qstricmp(ToCp1252(entry.first).constData(), tariffNames_[k].constData()) == 0;
        });
        if (!listed) groupOf(tariffPeriods_[k].tariff, int(k));
    }
    for (const auto &[name, group] : tariffs)
        r.tariffs.push_back(group);
    for (auto [name, group] : connections) {
        group.name = name;
        group.period = r.period;
        r.connections.push_back(group);
    }
    return r;
}

} // namespace morvane

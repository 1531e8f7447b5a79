#include "log/ViewedLog.h"

#include "base/Cp1252.h"
#include "log/LineMasks.h"
#include "log/LineScan.h"
#include "log/LogFields.h"
#include "log/QuickNumbers.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sched.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace morvane {

namespace {

constexpr qsizetype kLoneHeadLength = 30; // a head is 23 characters, a whole record far more

using linemasks::u128;
using Masks = linemasks::TMasks;

// Character classes of the len bytes at p, a line without its line end, of 128 bytes at most;
// 128 bytes must be readable.
Masks ClassifyLine(const char *p, qsizetype len) {
    linemasks::TWords w;
    linemasks::Classify(p, len, w);
    return linemasks::Kept(w, len);
}

#if defined(__x86_64__)
// The same in two 64-byte steps, on processors that have them.
__attribute__((target("avx512bw"))) Masks ClassifyLine512(const char *p, qsizetype len) {
    linemasks::TWords w;
    linemasks::Classify512(p, len, w);
    return linemasks::Kept(w, len);
}
#endif

using Classifier = Masks (*)(const char *, qsizetype);

Classifier BestClassifier() {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx512bw")) return ClassifyLine512;
#endif
    return ClassifyLine;
}

// The processors this program may run on (taskset, a container's share), not all the machine
// has: a piece more than processors only waits for its turn.
qint64 UsableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

using quicknumbers::QuickFee;
using quicknumbers::QuickInt;

TRecordFigures SlowFigures(QByteArrayView line) { return TLogFile::FiguresOfLine(line); }

// The lines the program writes hold no blanks outside quotes and quote only whole fields. For
// such a line the field separators are the commas outside quotes, which a few bit operations
// find at once; any other line goes to the field-by-field reader, which gives the same result by
// definition.
bool FastFigures(const char *p, qsizetype len, const Masks &m, TRecordFigures &f) {
    if (len <= 0) return false;
    u128 separators = 0;
    if (!linemasks::PlainSeparators(m, len, separators)) return false;
    // Where each of fields 0 to 8 begins and ends.
    qsizetype bounds[9];
    const int found = linemasks::FirstSeparators(separators, bounds);
    const auto value = [&](int field) -> QByteArrayView {
        // A field exists when a separator opens it; the last one ends at the line's end, and a
        // comma at the very end opens none.
        if (field > found) return {};
        qsizetype b = field == 0 ? 0 : bounds[field - 1] + 1;
        qsizetype e = field < found ? bounds[field] : len;
        if (b >= len) return {};
        if (e > b && p[b] == '"') {
            ++b;
            --e;
        }
        return QByteArrayView(p + b, e - b);
    };
    f = {};
    QuickInt(value(4), f.duration);
    int units = 0;
    if (found >= 7 && QuickInt(value(7), units)) f.units = units;
    f.feeCents = found >= 8 ? QuickFee(value(8)) : 0;
    return true;
}

TRecordFigures LineFigures(const char *p, qsizetype len, Classifier classify) {
    TRecordFigures f;
    if (len <= 128 && FastFigures(p, len, classify(p, len), f)) return f;
    return SlowFigures(QByteArrayView(p, len));
}

} // namespace

namespace viewedlog {

TRecordFigures Figures(const char *line, qsizetype length) {
    static const Classifier classify = BestClassifier();
    return LineFigures(line, length, classify);
}

TRecordFigures FiguresPortable(const char *line, qsizetype length) {
    return LineFigures(line, length, ClassifyLine);
}

TDateTime ParseDateField(QByteArrayView line) {
    QByteArrayView date;
    logfields::ForEachField(line, [&date](int i, const logfields::RawField &raw) {
        if (i == 1) date = raw.View();
        return i < 1;
    });
    return ParseDateText(date);
}

TDateTime ParseDateText(QByteArrayView date) {
    // Shorter than "dd-MMM-y" has no year, which gives 0 as it always did.
    if (date.size() < 8) return 0.0;
    static const char kMonths[] = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    char abbreviation[3];
    for (int i = 0; i < 3; ++i) {
        const char c = date[3 + i];
        abbreviation[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    int month = 1;
    for (int m = 0; m < 12; ++m) {
        if (std::memcmp(abbreviation, kMonths + 3 * m, 3) == 0) {
            month = m + 1;
            break;
        }
    }
    const std::optional<int> day = logfields::ParseInt(date.first(2));
    const std::optional<int> year =
        logfields::ParseInt(date.sliced(7, std::min<qsizetype>(4, date.size() - 7)));
    if (!day || !year || *year < 1 || *year > 9999) return 0.0;
    const QDate d(*year, month, *day);
    if (!d.isValid()) return 0.0;
    return EncodeDateTime(d, QTime(0, 0));
}

} // namespace viewedlog

TViewedLog::~TViewedLog() { Clear(); }

void TViewedLog::Clear() {
    map_.Unmap();
    data_ = nullptr;
    size_ = 0;
    device_ = inode_ = 0;
    headerEnd_ = 0;
    starts_.clear();
    starts_.shrink_to_fit();
    count_ = 0;
    totalAll_ = {};
    lastFigures_ = {};
    splitRow_ = figuresRow_ = -1;
}

Status TViewedLog::Load(const QString &path) {
    // A log cut short by another program while it was read is read again as it is now.
    constexpr int kTries = 3;
    Status loaded;
    for (int i = 0; i < kTries; ++i) {
        loaded = LoadOnce(path);
        if (!loaded || !CutShort()) return loaded;
    }
    return loaded;
}

Status TViewedLog::LoadOnce(const QString &path) {
    Clear();
    fileName_ = path;
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {};
        return Error{QStringLiteral("cannot open %1: %2")
                         .arg(path, QString::fromLocal8Bit(std::strerror(errno)))};
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Error{QStringLiteral("cannot read %1").arg(path)};
    }
    device_ = st.st_dev;
    inode_ = st.st_ino;
    size_ = st.st_size;
    if (size_ > 0) {
        // Pages come in as the pieces are read, in all of them at once.
        if (!map_.Map(fd, size_)) {
            ::close(fd);
            size_ = 0;
            return Error{QStringLiteral("cannot map %1").arg(path)};
        }
        data_ = map_.Data();
    }
    ::close(fd);
    Index();
    return {};
}

void TViewedLog::Index() {
    const char *const base = data_;
    const char *const end = data_ + size_;
    // A large log is indexed in pieces at once, one a processor up to four, each split after a
    // line feed (a line always starts there).
    constexpr qint64 kSplitAbove = 16 << 20;
    constexpr qint64 kPieceAtLeast = 4 << 20;
    constexpr unsigned kMostPieces = 4;
    const qint64 most =
        size_ > kSplitAbove
            ? std::min<qint64>({UsableProcessors(), kMostPieces, size_ / kPieceAtLeast})
            : 1;
    std::vector<const char *> bounds{base};
    for (qint64 k = 1; k < most; ++k) {
        const char *from = std::max(base + size_ * k / most, bounds.back());
        const auto *lf =
            static_cast<const char *>(std::memchr(from, '\n', static_cast<size_t>(end - from)));
        if (lf == nullptr || lf + 1 >= end) break;
        bounds.push_back(lf + 1);
    }
    bounds.push_back(end);
    const size_t pieces = bounds.size() - 1;

    std::vector<linescan::TIndexPart> parts(pieces);
    const auto index = [&](size_t k) {
        // Room for lines of 64 bytes and more, the program's being longer; room never used is
        // memory never touched.
        parts[k].starts.reserve(static_cast<size_t>((bounds[k + 1] - bounds[k]) / 64 + 2));
        linescan::IndexLines(base, bounds[k], bounds[k + 1], k == 0, parts[k]);
    };
    std::vector<std::thread> workers;
    std::vector<size_t> here;
    for (size_t k = 1; k < pieces; ++k) {
        try {
            workers.emplace_back(index, k);
        } catch (const std::system_error &) {
            here.push_back(k); // no thread to be had: this piece in this one, after the first
        }
    }
    index(0);
    for (const size_t k : here)
        index(k);
    for (std::thread &worker : workers)
        worker.join();

    totalAll_ = {};
    lastFigures_ = {};
    starts_.clear();
    count_ = 0;
    for (linescan::TIndexPart &part : parts) {
        if (part.starts.empty()) continue;
        totalAll_.Add(part.totals);
        lastFigures_ = part.last;
        count_ += static_cast<int>(part.starts.size());
        starts_.push_back(std::move(part.starts));
    }
    headerEnd_ = parts[0].headerEnd >= 0 && count_ > 0 ? parts[0].headerEnd : size_;
    if (count_ > 0) starts_.back().push_back(size_);
}

int TViewedLog::LastCompleteIndex() const {
    const int n = Count();
    if (n == 0) return -1;
    return LineBytes(n - 1).size() < kLoneHeadLength ? n - 2 : n - 1;
}

QByteArrayView TViewedLog::RowBytesWithEnd(int row) const {
    if (row < 0 || row >= Count()) throw std::out_of_range("row");
    const qint64 start = RowStart(row);
    return QByteArrayView(data_ + start, RowStart(row + 1) - start);
}

QByteArrayView TViewedLog::LineBytes(int row) const {
    QByteArrayView v = RowBytesWithEnd(row);
    if (!v.isEmpty() && v.back() == '\n') v.chop(1);
    if (!v.isEmpty() && v.back() == '\r') v.chop(1);
    return v;
}

QByteArrayView TViewedLog::HeaderBytes() const { return QByteArrayView(data_, headerEnd_); }

TRecordFigures TViewedLog::Figures(int row) const {
    const QByteArrayView line = LineBytes(row);
    return viewedlog::Figures(line.data(), line.size());
}

TRowTotals TViewedLog::Totals(int first, int last) const {
    TRowTotals t;
    if (first < 0) first = 0;
    if (last >= Count()) last = Count() - 1;
    if (first > last) return t;
    const int n = Count();
    if (first == 0 && last == n - 1) return totalAll_;
    if (first == 0 && last == n - 2) {
        // Every row but the last: the whole less the last row.
        t = totalAll_;
        --t.entries;
        t.seconds -= lastFigures_.duration;
        if (lastFigures_.units) {
            t.units -= *lastFigures_.units;
            t.feeCents -= lastFigures_.feeCents;
        }
        return t;
    }
    for (int i = first; i <= last; ++i)
        t.Add(Figures(i));
    return t;
}

TDateTime TViewedLog::RecordDate(int row) const {
    return viewedlog::ParseDateField(LineBytes(row));
}

const logfields::RawField *TViewedLog::SplitRow(int row, int &fields) const {
    if (splitRow_ != row) {
        splitCount_ = logfields::Split(LineBytes(row), split_.data(), kSplitFields);
        splitRow_ = row;
    }
    fields = splitCount_;
    return split_.data();
}

const TRecordFigures &TViewedLog::RowFigures(int row) const {
    if (figuresRow_ != row) {
        figures_ = Figures(row);
        figuresRow_ = row;
    }
    return figures_;
}

QString TViewedLog::Field(int field, int row, qsizetype maxChars) const {
    logfields::RawField raw;
    if (field >= 0 && field < kSplitFields) {
        int fields = 0;
        const logfields::RawField *split = SplitRow(row, fields);
        if (field >= fields) return {};
        raw = split[field];
    } else {
        bool found = false;
        logfields::ForEachField(LineBytes(row), [&](int i, const logfields::RawField &f) {
            if (i == field) {
                raw = f;
                found = true;
            }
            return i < field;
        });
        if (!found) return {};
    }
    if (maxChars < 0 || raw.end - raw.begin <= maxChars) return FromCp1252(raw.Value());
    // A doubled quote reads as one: twice the characters are enough.
    logfields::RawField cut = raw;
    cut.end = raw.begin + std::min<qsizetype>(raw.end - raw.begin, 2 * maxChars);
    return FromCp1252(cut.Value()).left(maxChars);
}

QString TViewedLog::FieldText(int column, int row, const TFormatSettings &formats,
                              qsizetype maxChars) const {
    const auto date = [&] {
        int fields = 0;
        const logfields::RawField *split = SplitRow(row, fields);
        return viewedlog::ParseDateText(fields > 1 ? split[1].View() : QByteArrayView());
    };
    switch (column) {
    case 0:
        return formats.shortDayNames.value(DayOfWeek(date()) - 1);
    case 1:
        return formats.ShortDate(DateOf(date()));
    case 4:
        return TLogFile::FormatDuration(RowFigures(row).duration, true, formats.timeSeparator);
    case 8:
        return TLogFile::ShortestFeeText(RowFigures(row).feeCents, formats.decimalSeparator);
    default:
        return Field(column, row, maxChars);
    }
}

} // namespace morvane

#include "log/ViewedLog.h"

#include "base/Cp1252.h"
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
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace morvane {

namespace {

constexpr qsizetype kLoneHeadLength = 30; // a head is 23 characters, a whole record far more

using u128 = unsigned __int128;

u128 PrefixXor(u128 x) {
    const quint64 lo = linescan::PrefixXor(static_cast<quint64>(x));
    // The upper half starts inside quotes when the lower half holds an odd number of them.
    const quint64 hi = linescan::PrefixXor(static_cast<quint64>(x >> 64)) ^ (0 - (lo >> 63));
    return (u128(hi) << 64) | lo;
}

struct Masks {
    u128 comma = 0;
    u128 quote = 0;
    u128 control = 0; // codes 0 to 32: blanks, tabs, NUL
};

inline u128 Join(quint64 lo, quint64 hi) { return (u128(hi) << 64) | lo; }

// The classes as masks of a line's len bytes.
Masks Kept(const quint64 (&comma)[2], const quint64 (&quote)[2], const quint64 (&control)[2],
           qsizetype len) {
    const u128 keep = len >= 128 ? ~u128(0) : (u128(1) << len) - 1;
    return {Join(comma[0], comma[1]) & keep, Join(quote[0], quote[1]) & keep,
            Join(control[0], control[1]) & keep};
}

// Character classes of the len bytes at p, a line without its line end, of 128 bytes at most;
// 128 bytes must be readable.
Masks ClassifyLine(const char *p, qsizetype len) {
    quint64 comma[2] = {0, 0};
    quint64 quote[2] = {0, 0};
    quint64 control[2] = {0, 0};
#if defined(__SSE2__)
    const __m128i vComma = _mm_set1_epi8(',');
    const __m128i vQuote = _mm_set1_epi8('"');
    const __m128i vBlank = _mm_set1_epi8(' ');
    for (int k = 0; k < 8 && k * 16 < len; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + k * 16));
        const int shift = (k & 3) * 16;
        comma[k >> 2] |=
            quint64(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, vComma)))) << shift;
        quote[k >> 2] |=
            quint64(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, vQuote)))) << shift;
        // Unsigned v <= 32: the minimum of the two is v.
        control[k >> 2] |= quint64(static_cast<unsigned>(
                               _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, vBlank), v))))
                           << shift;
    }
#else
    for (int i = 0; i < len; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c == ',') comma[i >> 6] |= quint64(1) << (i & 63);
        if (c == '"') quote[i >> 6] |= quint64(1) << (i & 63);
        if (c <= 32) control[i >> 6] |= quint64(1) << (i & 63);
    }
#endif
    return Kept(comma, quote, control, len);
}

#if defined(__x86_64__)
// The same in two 64-byte steps, on processors that have them.
__attribute__((target("avx512bw"))) Masks ClassifyLine512(const char *p, qsizetype len) {
    quint64 comma[2] = {0, 0};
    quint64 quote[2] = {0, 0};
    quint64 control[2] = {0, 0};
    const __m512i vComma = _mm512_set1_epi8(',');
    const __m512i vQuote = _mm512_set1_epi8('"');
    const __m512i vBlank = _mm512_set1_epi8(' ');
    for (int k = 0; k < 2 && k * 64 < len; ++k) {
        const __m512i v = _mm512_loadu_si512(p + k * 64);
        comma[k] = _mm512_cmpeq_epi8_mask(v, vComma);
        quote[k] = _mm512_cmpeq_epi8_mask(v, vQuote);
        control[k] = _mm512_cmple_epu8_mask(v, vBlank);
    }
    return Kept(comma, quote, control, len);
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
    const u128 inside = PrefixXor(m.quote);
    // An unterminated quote, or a blank or control character outside quotes (which splits or
    // ends a field).
    if ((inside >> 127) != 0 || (m.control & ~inside & ~m.quote) != 0) return false;
    const u128 opens = m.quote & inside;
    const u128 closes = m.quote & ~inside;
    // A close right before an open is a doubled quote inside a field.
    const u128 pairClose = closes & (opens >> 1);
    const u128 pairOpen = opens & (closes << 1);
    const u128 separators = m.comma & ~inside;
    const u128 last = u128(1) << (len - 1);
    const u128 fieldStarts = (separators << 1) | 1;
    const u128 fieldEnds = (separators >> 1) | last;
    if ((opens & ~pairOpen & ~fieldStarts) != 0) return false;
    if ((closes & ~pairClose & ~fieldEnds) != 0) return false;

    // Where each of fields 0 to 9 begins and ends: field i runs from the separator before it
    // to the one after it.
    // Nine steps without a branch: each takes the lowest separator left.
    qsizetype bounds[9];
    int found = 0;
    quint64 lo = static_cast<quint64>(separators);
    quint64 hi = static_cast<quint64>(separators >> 64);
#pragma GCC unroll 9
    for (int k = 0; k < 9; ++k) {
        const bool inLo = lo != 0;
        const quint64 word = inLo ? lo : hi;
        bounds[k] = __builtin_ctzll(word | (quint64(1) << 63)) + (inLo ? 0 : 64);
        found += word != 0;
        lo = inLo ? lo & (lo - 1) : lo;
        hi = inLo ? hi : hi & (hi - 1);
    }
    const auto value = [&](int field) -> QByteArrayView {
        // A field exists when a separator opens it; the last one ends at the line's end, and a
        // comma at the very end opens none.
        if (field > found) return {};
        const qsizetype b0 = field == 0 ? 0 : bounds[field - 1] + 1;
        const qsizetype e0 = field < found ? bounds[field] : len;
        if (b0 >= len) return {};
        qsizetype b = b0;
        qsizetype e = e0;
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
    starts_ = {};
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

/*
 * Loads a session log, writes its records and serves their fields and figures. Loading fills one
 * byte buffer and a list of spans into it, or with Keeping::Ends just the header and the last
 * line. A record is written by WriteStart, then WriteEnd with final false to park a provisional
 * tail in the tail file, then WriteEnd with final true to complete the line in the log. The
 * readers go through LineBytes; Field also keeps the fields of the line split last, so code that
 * changes what a line index means must reset fieldsLine_.
 */
#include "log/LogFile.h"

#include "base/Cp1252.h"
#include "log/DurableFile.h"
#include "log/LogFields.h"
#include "log/LineEnds.h"
#include "platform/ProgramFolder.h"

#include <cmath>
#include <cstring>

namespace morvane {

namespace {
constexpr int kLoneHeadLength = 30; // a head is 23 characters, a whole record far more

QString FieldValue(const logfields::RawField &f) { return FromCp1252(f.Value()); }

// Amounts up to here fit four decimals in 64 bits; beyond, a double has no cents to round.
constexpr double kMaxFixedPointFees = 9e14;

// "#0.00" of an amount that carries four decimals.
QString FeeText(double fees, const TFormatSettings &formats) {
    // Negated so that NaN, which fails every comparison, also goes to FormatFixed and never
    // reaches llround.
    if (!(std::fabs(fees) < kMaxFixedPointFees)) return formats.FormatFixed(fees, 2);
    const QChar decimalSeparator = formats.decimalSeparator;
    const qint64 raw = std::llround(fees * 10000.0);
    // Rounds half away from zero, starting from the four-decimal value and not from the double.
    // 1.005 is stored slightly too low, but gives raw 10050, then 10100 / 100 = 101 cents;
    // rounding the double straight to cents would give 100.
    const qint64 cents = (raw + (raw < 0 ? -50 : 50)) / 100;
    // The sign is written separately because -50 / 100 is 0 and would lose it. An amount that
    // rounds to 0 cents gets no minus.
    const qint64 a = cents < 0 ? -cents : cents;
    return (cents < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) +
           decimalSeparator + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}
} // namespace

TLogFile::TLogFile(TFormatSettings formats, Keeping keeping)
    : formats_(std::move(formats)), keeping_(keeping) {}

void TLogFile::Clear() {
    buffer_.clear();
    lines_.clear();
    header_.clear();
    length_ = 0;
    fieldsLine_ = -1;
}

QString TLogFile::Header() const { return FromCp1252(header_); }

Status TLogFile::Create(const QString &fileName) {
    fileName_ = fileName;
    Clear();
    if (fileName_.isEmpty()) return {};
    // Load accepts a missing file, so the check after it decides whether to create one. Clear has
    // emptied the lines by then, which is why Save writes 0 bytes.
    if (Status s = Load(); !s) return s;
    if (!durable::Exists(fileName_)) return Save();
    return {};
}

Status TLogFile::SetFileName(const QString &name) {
    if (name == fileName_) return {};
    fileName_ = name;
    Clear();
    // Unlike Create, this leaves a missing file missing: Load succeeds and there are no lines.
    return Load();
}

QString TLogFile::TailFileName() const {
    return TProgramFolder::ChangeExtension(fileName_, QLatin1String(kTailExtension));
}


void TLogFile::IndexLines(qsizetype from) {
    // Lines end at CR LF, LF or a lone CR; a last line without a line end is a line too.
    const char *const base = buffer_.constData();
    const char *p = base + from;
    const char *const end = base + buffer_.size();
    while (p < end) {
        const char *lineEnd = FindLineEnd(p, end);
        lines_.push_back({p - base, lineEnd - p});
        if (lineEnd == end) break;
        p = lineEnd + 1;
        // CR LF counts as one line end; without this step the LF would add an empty line. "a", CR,
        // LF, "b" gives the spans {0, 1} and {3, 1}.
        if (*lineEnd == '\r' && p < end && *p == '\n') ++p;
    }
}

Status TLogFile::Load() {
    if (fileName_.isEmpty() || !durable::Exists(fileName_)) return {};
    if (keeping_ == Keeping::Ends) return LoadEnds();
    Result<QByteArray> data = durable::ReadAll(fileName_);
    // Returns before anything is replaced, so a failed read keeps the lines loaded earlier.
    if (!data) return Error{data.error()};
    buffer_ = std::move(data).value();
    length_ = buffer_.size();
    lines_.clear();
    fieldsLine_ = -1;
    lines_.reserve(static_cast<size_t>(buffer_.size() / 64 + 1));
    IndexLines(0);
    header_.clear();
    if (!lines_.empty()) {
        header_ = QByteArray(buffer_.constData() + lines_.front().start, lines_.front().length);
        // With the header's span gone, line index 0 is the first record. The header's bytes stay
        // in the buffer, so the other spans still fit.
        lines_.erase(lines_.begin());
    }
    return {};
}

Status TLogFile::LoadEnds() {
    // A record is a few dozen bytes; a last line longer than this keeps only its end.
    constexpr qsizetype kEndBytes = 64 * 1024;
    Result<durable::FileEnds> ends = durable::ReadEnds(fileName_, kEndBytes);
    if (!ends) return Error{ends.error()};
    Clear();
    length_ = ends->size;
    const QByteArray &head = ends->head;
    header_ = head.left(FindLineEnd(head.constData(), head.constData() + head.size()) -
                        head.constData());
    // The last line: after the last line end but the one that closes the file, as IndexLines
    // splits lines.
    const QByteArray &tail = ends->tail;
    // Only one closing line end is dropped, so a file that ends in two has an empty last line.
    qsizetype end = tail.size();
    if (tail.endsWith("\r\n"))
        end -= 2;
    else if (tail.endsWith('\n') || tail.endsWith('\r'))
        end -= 1;
    qsizetype start = end;
    while (start > 0 && tail[start - 1] != '\r' && tail[start - 1] != '\n')
        --start;
    // Turns the position in the tail into one in the file. With a 200-byte file wholly in the tail
    // and a 68-byte header plus CR LF, a single record starts at 200 - 200 + 70 = 70. A result of
    // 0 means that the last line is also the first, the header.
    const qint64 startInFile = ends->size - tail.size() + start;
    if (startInFile > 0) AddLine(tail.mid(start, end - start)); // not the header itself
    return {};
}

Status TLogFile::Save() {
    if (keeping_ == Keeping::Ends && durable::Exists(fileName_))
        return Error{QStringLiteral("log %1 is not loaded whole").arg(fileName_)};
    QByteArray out;
    for (const Span &s : lines_) {
        out.append(buffer_.constData() + s.start, s.length);
        out.append("\r\n", 2);
    }
    return durable::Replace(fileName_, out);
}

void TLogFile::AddLine(const QByteArray &bytes) {
    if (keeping_ == Keeping::Ends) {
        buffer_ = bytes;
        lines_.assign(1, Span{0, bytes.size()});
        // The one line kept always has index 0, so the cached fields would otherwise pass for
        // those of the new line.
        fieldsLine_ = -1;
        return;
    }
    const qsizetype start = buffer_.size();
    buffer_.append(bytes);
    // Spans are offsets, so they survive the buffer moving as it grows. No line end is stored
    // between lines; the spans alone separate them.
    lines_.push_back({start, bytes.size()});
}

Status TLogFile::Append(const QByteArray &bytes) {
    if (fileName_.isEmpty()) return Error{QStringLiteral("no log file")};
    Status s = durable::Append(fileName_, bytes);
    // Counts only bytes that were written, so a failed append leaves the length as it was.
    if (s) length_ += bytes.size();
    return s;
}

Status TLogFile::AppendLine(const QString &text, bool withLineEnd) {
    QByteArray bytes = ToCp1252(text);
    // Added before the CR LF, since a span never includes its line end.
    AddLine(bytes);
    if (withLineEnd) bytes.append("\r\n", 2);
    return Append(bytes);
}

Status TLogFile::EnsureHeader() {
    const qint64 size = durable::Size(fileName_);
    if (size < 0) return Error{QStringLiteral("log file %1 does not exist").arg(fileName_)};
    if (size > 0) return {};
    header_ = QByteArray(kHeader);
    // The file was just found to have 0 bytes; Append counts the header from there.
    length_ = 0;
    return AppendLine(QLatin1String(kHeader), true);
}

Status TLogFile::WriteStart(TDateTime start) {
    if (Status s = EnsureHeader(); !s) return s;
    // Ends with a comma and no line end, so that the tail continues the same line.
    const QString head = QString::number(DayOfWeek(start)) + QLatin1Char(',') + DateText(start) +
                         QLatin1Char(',') + formats_.ClockText(TimeOf(start)) + QLatin1Char(',');
    QByteArray bytes = ToCp1252(head);
    AddLine(bytes);
    // A head that no tail file can complete any more (its recovery failed) would merge with
    // this record; it is closed as a line of its own first.
    const int last = durable::LastByte(fileName_);
    if (last >= 0 && last != '\n' && last != '\r') bytes.prepend("\r\n", 2);
    return Append(bytes);
}

Status TLogFile::WriteEnd(bool final, const QString &provider, TDateTime start, TDateTime finish,
                          const QString &tariff, int units, double fees,
                          const QString &connection) {
    if (final) {
        if (Status s = EnsureHeader(); !s) return s;
    }
    // The times are in days, and most whole seconds have no exact double as a fraction of a day.
    // Without rounding, 10 seconds could be cut to 9.
    const qint64 duration = static_cast<qint64>(std::nearbyint((finish - start) * kSecondsPerDay));
    const QChar comma = QLatin1Char(',');
    // Continues the head at LogOut, in the order of kHeader. The fee is quoted because its decimal
    // separator may be a comma, which would split it into two fields.
    const QString tail =
        formats_.ClockText(TimeOf(finish)) + comma + QString::number(duration) + comma +
        Quoted(provider) + comma + Quoted(tariff) + comma + QString::number(units) + comma +
        Quoted(FeeText(fees, formats_)) + comma + Quoted(connection);
    if (final) {
        // The tail file goes only after the append has succeeded. In the other order, a crash in
        // between would lose the end of the session from both files.
        if (Status s = AppendLine(tail, true); !s) return s;
        return durable::Remove(TailFileName());
    }
    return durable::Replace(TailFileName(), ToCp1252(tail) + QByteArrayLiteral("\r\n"));
}

int TLogFile::LastCompleteIndex() const {
    if (lines_.empty()) return -1;
    const int last = Count() - 1;
    // A last line this short is a head still waiting for its tail. With five lines and a last one
    // of 23 bytes the result is 3; with a lone head and nothing else it is -1.
    return lines_.back().length < kLoneHeadLength ? last - 1 : last;
}

QByteArrayView TLogFile::LineBytes(int lineIndex) const {
    // at() throws for an index out of range, a negative one included. The view returned points
    // into buffer_ and is good only until the buffer changes.
    const Span &s = lines_.at(static_cast<size_t>(lineIndex));
    return QByteArrayView(buffer_.constData() + s.start, s.length);
}

QString TLogFile::Line(int lineIndex) const { return FromCp1252(LineBytes(lineIndex)); }

QString TLogFile::Field(int fieldIndex, int lineIndex) const {
    // Reading several columns of one line splits it once. Although const, this rewrites the cache,
    // so calls on one object must not run in parallel.
    if (fieldsLine_ != lineIndex) {
        const QByteArrayView line = LineBytes(lineIndex);
        // Every field takes at least one character or comma, so this is room for all of them.
        std::vector<logfields::RawField> raw(static_cast<size_t>(line.size()) + 1);
        const int n = logfields::Split(line, raw.data(), static_cast<int>(raw.size()));
        fields_.clear();
        for (int i = 0; i < n; ++i)
            fields_ << FieldValue(raw[static_cast<size_t>(i)]);
        fieldsLine_ = lineIndex;
    }
    return fields_.value(fieldIndex);
}

TDateTime TLogFile::RecordDate(int lineIndex) const { return ParseDate(Field(1, lineIndex)); }

TRecordFigures TLogFile::RecordFigures(int lineIndex) const {
    return FiguresOfLine(LineBytes(lineIndex));
}

TRecordFigures TLogFile::FiguresOfLine(QByteArrayView line) {
    TRecordFigures f;
    logfields::ForEachField(line, [&f](int i, const logfields::RawField &raw) {
        // Fields count from 0. One that is missing keeps its default: duration 0, no units, 0
        // cents. DigitsOnly reads both 3,70 and 3.70 as 370 cents, which relies on the fee having
        // two decimals, as FeeText writes it.
        if (i == 4)
            f.duration = logfields::ParseInt(raw.View()).value_or(0);
        else if (i == 7)
            f.units = logfields::ParseInt(raw.View());
        else if (i == 8)
            f.feeCents = logfields::DigitsOnly(raw.View());
        // Stops after the fee, so the connection is never scanned.
        return i < 8;
    });
    return f;
}

int TLogFile::RecordDuration(int lineIndex) const { return RecordFigures(lineIndex).duration; }

std::optional<int> TLogFile::RecordUnits(int lineIndex) const {
    return RecordFigures(lineIndex).units;
}

double TLogFile::RecordFees(int lineIndex) const {
    return static_cast<double>(RecordFigures(lineIndex).feeCents) / 100.0;
}

QString TLogFile::FieldText(int column, int lineIndex) const {
    switch (column) {
    case 0:
        // The name comes from the date, not from the weekday stored in field 0. DayOfWeek counts
        // from 1, the list from 0.
        return formats_.shortDayNames.value(DayOfWeek(RecordDate(lineIndex)) - 1);
    case 1:
        return formats_.ShortDate(DateOf(RecordDate(lineIndex)));
    case 4:
        return FormatDuration(RecordDuration(lineIndex), true, formats_.timeSeparator);
    case 8:
        return ShortestFeeText(RecordFigures(lineIndex).feeCents, formats_.decimalSeparator);
    default:
        return Field(column, lineIndex);
    }
}

QString TLogFile::ShortestFeeText(qint64 cents, QChar decimalSeparator) {
    QString text = QString::number(cents / 100);
    if (cents % 100 != 0) {
        // Padding keeps 305 cents at 3.05 instead of 3.5. One chop is enough, as a remainder of 00
        // never gets here.
        QString decimals = QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
        if (decimals.endsWith(QLatin1Char('0'))) decimals.chop(1);
        text += decimalSeparator + decimals;
    }
    return text;
}

} // namespace morvane

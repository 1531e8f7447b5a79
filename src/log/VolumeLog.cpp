/*
 * Keeps a log's traffic volumes in a companion file and matches its lines to the log's records by
 * date, login and logout. A running session's line is written to the tail file by WriteVolumeTail,
 * moved to the companion by FinishVolumeTail, or picked up by RecoverVolumeTail after a crash.
 * Reading goes through Lines and ParseLine into TVolumeIndex, whose Take hands out the volumes of
 * equal keys one after another.
 */
#include "log/VolumeLog.h"

#include "base/Cp1252.h"
#include "log/DurableFile.h"
#include "platform/ProgramFolder.h"

namespace morvane {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

QString Trimmed(QByteArrayView field) { return FromCp1252(field.trimmed()); }

// The lines of a text, without their line ends (CR LF, LF or CR).
QList<QByteArrayView> Lines(const QByteArray &text) {
    // The views point into text, so the array must outlive the list. "a\r\n\r\nb" gives "a", ""
    // and "b"; a line end at the very end of the text adds no empty line.
    QList<QByteArrayView> lines;
    qsizetype p = 0;
    while (p < text.size()) {
        qsizetype end = p;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        lines.append(QByteArrayView(text.constData() + p, end - p));
        if (end < text.size() && text[end] == '\r') ++end;
        if (end < text.size() && text[end] == '\n') ++end;
        p = end;
    }
    return lines;
}

// The first fields of a line, split at commas; the fields before the first quoted one hold
// none.
QList<QByteArrayView> Fields(QByteArrayView line, int count) {
    QList<QByteArrayView> fields;
    qsizetype start = 0;
    // The index runs one past the last character so that the field after the last comma is added
    // too. The size test comes first and keeps line[i] within the line.
    for (qsizetype i = 0; i <= line.size() && fields.size() < count; ++i) {
        if (i == line.size() || line[i] == ',') {
            fields.append(line.sliced(start, i - start));
            start = i + 1;
        }
    }
    return fields;
}

// An empty or non-numeric field gives nullopt rather than 0, so a damaged line is not taken for a
// session without traffic.
std::optional<quint64> Number(QByteArrayView field) {
    bool ok = false;
    const quint64 n = field.trimmed().toULongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}

struct VolumeLine {
    TVolumeKey key;
    TRecordVolume volume;
};

std::optional<VolumeLine> ParseLine(QByteArrayView line) {
    const QList<QByteArrayView> f = Fields(line, 5);
    if (f.size() < 5) return std::nullopt;
    const std::optional<quint64> rx = Number(f[3]), tx = Number(f[4]);
    if (!rx || !tx) return std::nullopt;
    return VolumeLine{{Trimmed(f[0]), Trimmed(f[1]), Trimmed(f[2])}, {*rx, *tx}};
}

// Writes what ParseLine reads back. Nothing is quoted, so a key field must not hold a comma;
// fields cut out by Fields cannot.
QByteArray LineText(const TVolumeKey &key, const TRecordVolume &v) {
    return ToCp1252(key.date + QLatin1Char(',') + key.logIn + QLatin1Char(',') + key.logOut +
                    QLatin1Char(',') + QString::number(v.received) + QLatin1Char(',') +
                    QString::number(v.sent)) +
           kLineEnd;
}

Status AppendLine(const QString &path, const QByteArray &line) {
    if (!durable::Exists(path))
        return durable::Replace(path, QByteArray(kVolumeLogHeader) + kLineEnd + line);
    // A last line without its end (a hand-edited file) must not swallow the new one.
    const int last = durable::LastByte(path);
    return durable::Append(path,
                           last >= 0 && last != '\n' && last != '\r' ? kLineEnd + line : line);
}

} // namespace

QString VolumeLogPath(const QString &logPath) {
    return TProgramFolder::ChangeExtension(logPath, QLatin1String(kVolumeLogExtension));
}

QString VolumeTailPath(const QString &logPath) {
    return TProgramFolder::ChangeExtension(logPath, QLatin1String(kVolumeTailExtension));
}

// A log record has one field ahead of the date, so the key is in fields 1 to 3 here but in fields
// 0 to 2 of a companion line: "a,d,i,o,b" gives the key d, i, o.
std::optional<TVolumeKey> VolumeKeyOfRecord(QByteArrayView line) {
    const QList<QByteArrayView> f = Fields(line, 5);
    if (f.size() < 5) return std::nullopt;
    return TVolumeKey{Trimmed(f[1]), Trimmed(f[2]), Trimmed(f[3])};
}

Result<TVolumeIndex> TVolumeIndex::Read(const QString &logPath) {
    TVolumeIndex index;
    const QString path = VolumeLogPath(logPath);
    if (!durable::Exists(path)) return index;
    Result<QByteArray> text = durable::ReadAll(path);
    if (!text) return Error{text.error()};
    // Set before any line is parsed: a companion without usable lines still exists, which differs
    // from having none.
    index.exists_ = true;
    const QList<QByteArrayView> lines = Lines(*text);
    for (qsizetype i = 1; i < lines.size(); ++i) // after the header
        if (const std::optional<VolumeLine> l = ParseLine(lines[i]))
            index.byKey_[l->key].append(l->volume);
    return index;
}

std::optional<TRecordVolume> TVolumeIndex::Take(const TVolumeKey &key) {
    const auto it = byKey_.constFind(key);
    if (it == byKey_.constEnd()) return std::nullopt;
    // The first request for a key creates its counter at 0. With two volumes stored, the calls
    // return the first, the second and then nullopt, so callers must ask in the order of the log's
    // records.
    qsizetype &n = taken_[key];
    if (n >= it->size()) return std::nullopt;
    return it->at(n++);
}

Status WriteVolumeTail(const QString &logPath, const TVolumeKey &key, const TRecordVolume &v) {
    return durable::Replace(VolumeTailPath(logPath), LineText(key, v));
}

// The order matters: a crash between the two steps leaves the line in both files, which
// RecoverVolumeTail detects. Removing the tail first could lose the line altogether.
Status FinishVolumeTail(const QString &logPath, const TVolumeKey &key, const TRecordVolume &v) {
    if (Status s = AppendLine(VolumeLogPath(logPath), LineText(key, v)); !s) return s;
    return durable::Remove(VolumeTailPath(logPath));
}

Status RecoverVolumeTail(const QString &logPath, QByteArrayView lastRecord) {
    const QString tailPath = VolumeTailPath(logPath);
    if (!durable::Exists(tailPath)) return {};
    Result<QByteArray> tail = durable::ReadAll(tailPath);
    if (!tail) return Error{tail.error()};
    const QList<QByteArrayView> lines = Lines(*tail);
    const std::optional<VolumeLine> pending =
        lines.isEmpty() ? std::nullopt : ParseLine(lines.first());
    // The logout is not compared, as the tail's may be older than the record's. A tail with logout
    // 14:20:00 still belongs to a record with 14:31:07, and its volume is stored under 14:31:07.
    const std::optional<TVolumeKey> record = VolumeKeyOfRecord(lastRecord);
    if (pending && record && record->date == pending->key.date &&
        record->logIn == pending->key.logIn) {
        // The line may be in already: the crash came after it was appended.
        const QString path = VolumeLogPath(logPath);
        bool present = false;
        if (durable::Exists(path)) {
            Result<QByteArray> text = durable::ReadAll(path);
            // Returning here leaves the tail file in place, so a later start can try again.
            if (!text) return Error{text.error()};
            const QList<QByteArrayView> done = Lines(*text);
            const std::optional<VolumeLine> last =
                done.size() > 1 ? ParseLine(done.last()) : std::nullopt;
            present = last && last->key == *record;
        }
        if (!present) {
            if (Status s = AppendLine(path, LineText(*record, pending->volume)); !s) return s;
        }
    }
    return durable::Remove(tailPath);
}

Status ForgetVolumeLog(const QString &logPath) {
    if (Status s = durable::Remove(VolumeTailPath(logPath)); !s) return s;
    return durable::Remove(VolumeLogPath(logPath));
}

Status PruneVolumeLog(const QString &logPath) {
    const QString path = VolumeLogPath(logPath);
    if (!durable::Exists(path)) return {};
    Result<QByteArray> log = durable::ReadAll(logPath);
    if (!log) return Error{log.error()};
    // Counts the records per key, as several may share one. Two records and three lines of a key
    // keep the first two lines, in file order as Take matches them; a key without a record counts
    // 0 and loses its lines.
    QHash<TVolumeKey, int> records;
    const QList<QByteArrayView> logLines = Lines(*log);
    for (qsizetype i = 1; i < logLines.size(); ++i)
        if (const std::optional<TVolumeKey> key = VolumeKeyOfRecord(logLines[i])) ++records[*key];
    Result<QByteArray> text = durable::ReadAll(path);
    if (!text) return Error{text.error()};
    const QList<QByteArrayView> lines = Lines(*text);
    QByteArray kept = QByteArray(kVolumeLogHeader) + kLineEnd;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const std::optional<VolumeLine> l = ParseLine(lines[i]);
        if (!l) continue;
        int &left = records[l->key];
        if (left <= 0) continue;
        --left;
        kept += lines[i].toByteArray() + kLineEnd;
    }
    // The file is rewritten only when its bytes would change. That includes a different header,
    // dropped unreadable lines and line ends other than CR LF.
    if (kept == *text) return {};
    return durable::Replace(path, kept);
}

} // namespace morvane

// The log's class-level text routines: date, duration and quoting.
#include "log/LogFile.h"

#include "log/LogFields.h"

#include <array>

namespace morvane {

namespace {
// Dates in the log never depend on the system's language.
constexpr std::array<const char *, 12> kMonthAbbreviations = {
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

QString Pad2(qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// "%2d" with its blank turned into "0", as the duration texts always were.
QString Width2(qint64 v) {
    QString s = QString::number(v);
    if (s.size() < 2) s.prepend(QLatin1Char('0'));
    return s;
}

std::optional<int> StrictInt(const QString &text) {
    const QByteArray latin = text.toLatin1();
    return logfields::ParseInt(latin);
}
} // namespace

QString TLogFile::DateText(TDateTime x) {
    const QDate d = DateOf(x);
    return QStringLiteral("%1-%2-%3")
        .arg(Pad2(d.day()), QLatin1String(kMonthAbbreviations[d.month() - 1]))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

TDateTime TLogFile::ParseDate(const QString &text) {
    int month = 1;
    const QString abbreviation = text.mid(3, 3).toUpper();
    for (int m = 0; m < 12; ++m) {
        if (abbreviation == QLatin1String(kMonthAbbreviations[m])) {
            month = m + 1;
            break;
        }
    }
    const std::optional<int> day = StrictInt(text.left(2));
    const std::optional<int> year = StrictInt(text.mid(7, 4));
    if (!day || !year) return 0.0;
    const QDate date(*year, month, *day);
    if (*year < 1 || *year > 9999 || !date.isValid()) return 0.0;
    return EncodeDateTime(date, QTime(0, 0));
}

QString TLogFile::FormatDuration(qint64 seconds, bool withHours, QChar timeSeparator) {
    // Division and remainder truncate toward zero, as they always did.
    if (withHours) {
        const qint64 rest = seconds % 3600;
        return QString::number(seconds / 3600) + timeSeparator + Width2(rest / 60) + timeSeparator +
               Width2(rest % 60);
    }
    return QString::number(seconds / 60) + timeSeparator + Width2(seconds % 60);
}

QString TLogFile::Quoted(const QString &text) {
    QString inner = text;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

} // namespace morvane

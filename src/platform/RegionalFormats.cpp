#include "platform/RegionalFormats.h"

#include <cmath>
#include <optional>

namespace morvane {

namespace {

QString StripTimeZone(QString format) {
    // Long time formats of some locales end in a time-zone name ("t", "tttt"); the program shows
    // durations and local times only.
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && c == QLatin1Char('t')) continue;
        out += c;
    }
    return out.trimmed();
}

QChar FirstNonLetter(const QString &format, const QString &letters) {
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\'')) { quoted = !quoted; continue; }
        if (quoted) continue;
        if (!letters.contains(c) && !c.isSpace()) return c;
    }
    return QChar();
}

// Length of the run of the same letter starting at i.
qsizetype RunLength(const QString &s, qsizetype i) {
    qsizetype n = 1;
    while (i + n < s.size() && s.at(i + n) == s.at(i)) ++n;
    return n;
}

QString Pad2(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

bool IsAmPm(const QString &s, qsizetype i) {
    return (s.at(i) == QLatin1Char('A') || s.at(i) == QLatin1Char('a')) && i + 1 < s.size() &&
           (s.at(i + 1) == QLatin1Char('P') || s.at(i + 1) == QLatin1Char('p'));
}

// Expands a pattern: quoted text stands as it is, every run of one letter (and "AP" as a unit)
// goes to field(letter, run length), which gives its text or nullopt to keep the run as it is.
template <typename Field>
QString Expand(const QString &pattern, const Field &field) {
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\'')) {
            const qsizetype end = pattern.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const qsizetype n = IsAmPm(pattern, i) ? 2 : RunLength(pattern, i);
        const std::optional<QString> text = field(c, n);
        out += text ? *text : pattern.mid(i, n);
        i += n;
    }
    return out;
}

} // namespace

TFormatSettings TFormatSettings::FromLocale(const QLocale &locale) {
    TFormatSettings f;
    const QString dec = locale.decimalPoint();
    f.decimalSeparator = dec.isEmpty() ? QLatin1Char('.') : dec.at(0);
    f.longTimeFormat = StripTimeZone(locale.timeFormat(QLocale::LongFormat));
    f.shortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    const QChar ts = FirstNonLetter(f.longTimeFormat, QStringLiteral("hHmsaApP"));
    f.timeSeparator = ts.isNull() ? QLatin1Char(':') : ts;
    const QChar ds = FirstNonLetter(f.shortDateFormat, QStringLiteral("dMy"));
    f.dateSeparator = ds.isNull() ? QLatin1Char('/') : ds;
    f.amText = locale.amText();
    f.pmText = locale.pmText();
    f.shortDayNames.clear();
    f.shortDayNames << locale.dayName(7, QLocale::ShortFormat);
    for (int d = 1; d <= 6; ++d) f.shortDayNames << locale.dayName(d, QLocale::ShortFormat);
    f.shortMonthNames.clear();
    for (int m = 1; m <= 12; ++m) f.shortMonthNames << locale.monthName(m, QLocale::ShortFormat);
    return f;
}

TFormatSettings TFormatSettings::EnUs() {
    TFormatSettings f;
    f.shortDayNames = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                       QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                       QStringLiteral("Sat")};
    f.shortMonthNames = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                         QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                         QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                         QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    return f;
}

TFormatSettings TFormatSettings::DeDe() {
    TFormatSettings f;
    f.decimalSeparator = QLatin1Char(',');
    f.timeSeparator = QLatin1Char(':');
    f.dateSeparator = QLatin1Char('.');
    f.shortDateFormat = QStringLiteral("dd.MM.yyyy");
    f.longTimeFormat = QStringLiteral("HH:mm:ss");
    f.amText = QStringLiteral("AM");
    f.pmText = QStringLiteral("PM");
    f.shortDayNames = {QStringLiteral("So"), QStringLiteral("Mo"), QStringLiteral("Di"),
                       QStringLiteral("Mi"), QStringLiteral("Do"), QStringLiteral("Fr"),
                       QStringLiteral("Sa")};
    f.shortMonthNames = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mär"),
                         QStringLiteral("Apr"), QStringLiteral("Mai"), QStringLiteral("Jun"),
                         QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                         QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dez")};
    return f;
}

QString TFormatSettings::FormatTime(const QTime &time, const QString &pattern) const {
    const bool twelveHour = pattern.contains(QLatin1String("AP"), Qt::CaseInsensitive);
    return Expand(pattern, [&](QChar c, qsizetype n) -> std::optional<QString> {
        const auto number = [n](int v) { return n >= 2 ? Pad2(v) : QString::number(v); };
        if (c == QLatin1Char('h') || c == QLatin1Char('H')) {
            int h = time.hour();
            if (c == QLatin1Char('h') && twelveHour) h = h % 12 == 0 ? 12 : h % 12;
            return number(h);
        }
        if (c == QLatin1Char('m')) return number(time.minute());
        if (c == QLatin1Char('s')) return number(time.second());
        if (n == 2 && (c == QLatin1Char('A') || c == QLatin1Char('a'))) {
            const QString &t = time.hour() < 12 ? amText : pmText;
            return c == QLatin1Char('a') ? t.toLower() : t;
        }
        return std::nullopt;
    });
}

QString TFormatSettings::FormatDate(const QDate &date, const QString &pattern) const {
    return Expand(pattern, [&](QChar c, qsizetype n) -> std::optional<QString> {
        const auto number = [n](int v) { return n >= 2 ? Pad2(v) : QString::number(v); };
        if (c == QLatin1Char('d'))
            return n >= 3 ? shortDayNames.value(date.dayOfWeek() % 7) : number(date.day());
        if (c == QLatin1Char('M'))
            return n >= 3 ? shortMonthNames.value(date.month() - 1) : number(date.month());
        if (c == QLatin1Char('y'))
            return n >= 4 ? QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'))
                          : Pad2(date.year() % 100);
        return std::nullopt;
    });
}

QDate TFormatSettings::ParseShortDate(const QString &text) const {
    // Day, month and year are taken in the order the format names them.
    QList<QChar> order;
    for (const QChar c : shortDateFormat) {
        if ((c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) &&
            !order.contains(c))
            order << c;
    }
    QStringList parts;
    QString cur;
    for (const QChar c : text.trimmed()) {
        if (c.isDigit()) {
            cur += c;
        } else if (!cur.isEmpty()) {
            parts << cur;
            cur.clear();
        }
    }
    if (!cur.isEmpty()) parts << cur;
    if (parts.size() != 3 || order.size() != 3) return {};
    int d = 0, m = 0, y = 0;
    for (int i = 0; i < 3; ++i) {
        const int v = parts.at(i).toInt();
        if (order.at(i) == QLatin1Char('d')) d = v;
        else if (order.at(i) == QLatin1Char('M')) m = v;
        else y = parts.at(i).size() <= 2 ? (v < 50 ? 2000 + v : 1900 + v) : v;
    }
    return QDate(y, m, d);
}

namespace {
// The long time format without its AM/PM designator (and the blank before it).
QString TwentyFourHourPattern(const QString &longTime) {
    QString p = longTime;
    p.remove(QLatin1String("AP"), Qt::CaseInsensitive);
    return p.trimmed();
}
} // namespace

QString TFormatSettings::DurationText(qint64 seconds) const {
    if (seconds < 0) seconds = 0;
    const qint64 h = seconds / 3600;
    const int m = static_cast<int>(seconds % 3600 / 60);
    const int s = static_cast<int>(seconds % 60);
    bool hoursDone = false;
    return Expand(TwentyFourHourPattern(longTimeFormat),
                  [&](QChar c, qsizetype n) -> std::optional<QString> {
                      if ((c == QLatin1Char('h') || c == QLatin1Char('H')) && !hoursDone) {
                          hoursDone = true;
                          return n >= 2 && h < 10 ? QStringLiteral("0%1").arg(h)
                                                  : QString::number(h);
                      }
                      if (c == QLatin1Char('m')) return n >= 2 ? Pad2(m) : QString::number(m);
                      if (c == QLatin1Char('s')) return n >= 2 ? Pad2(s) : QString::number(s);
                      return std::nullopt;
                  });
}

qint64 TFormatSettings::ParseDurationText(const QString &text) const {
    QList<qint64> numbers;
    QString cur;
    for (const QChar c : text.trimmed()) {
        if (c.isDigit()) {
            cur += c;
        } else {
            if (cur.isEmpty()) return -1;
            numbers << cur.toLongLong();
            cur.clear();
        }
    }
    if (!cur.isEmpty()) numbers << cur.toLongLong();
    if (numbers.size() != 3 || numbers.at(1) > 59 || numbers.at(2) > 59) return -1;
    return numbers.at(0) * 3600 + numbers.at(1) * 60 + numbers.at(2);
}

QString TFormatSettings::FormatFixed(double value, int decimals) const {
    QString s = QString::number(value, 'f', decimals);
    if (decimalSeparator != QLatin1Char('.')) s.replace(QLatin1Char('.'), decimalSeparator);
    return s;
}

bool TFormatSettings::ParseFloat(const QString &text, double &value) const {
    QString s = text.trimmed();
    if (decimalSeparator != QLatin1Char('.')) s.replace(decimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (ok && std::isfinite(v)) value = v;
    return ok && std::isfinite(v);
}

} // namespace morvane

/*
 * Reduces a locale's formats to a TFormatSettings, then writes and reads dates, times, durations
 * and numbers with it. FromLocale passes Qt's format strings to ReduceLongTime and
 * ReduceShortDate, which cut them up with Tokenize and rebuild a simple layout or give a fallback.
 * Pattern output runs through Expand, while duration, countdown and clock texts join padded
 * numbers with timeSeparator directly. Their readers split at that same separator, so a text must
 * be read with the settings it was written with. Readers report bad input through -1, an invalid
 * QDate or QTime, nullopt or false.
 */
#include "platform/RegionalFormats.h"

#include "base/Cp1252.h"

#include <cmath>
#include <vector>

namespace morvane {

namespace {

const QString kFallbackLongTime = QStringLiteral("h:mm:ss");
const QString kFallbackShortDate = QStringLiteral("M/d/yyyy");

// One piece of a Qt format string: a run of one pattern letter, or literal text (quotes
// resolved).
struct Token {
    QChar letter; // null for literal text
    // Length of the run, 2 for "mm"; stays 0 for literal text.
    qsizetype count = 0;
    QString literal;
};

// Characters not in letters count as literal text, quoted or not, and neighbouring pieces are
// gathered into one token. With the time letters, "h 'Uhr' mm" gives h with count 1, the literal "
// Uhr " and m with count 2. Two literal tokens therefore never follow each other in the result.
std::vector<Token> Tokenize(const QString &format, QStringView letters) {
    std::vector<Token> tokens;
    QString literal;
    const auto flushLiteral = [&] {
        if (!literal.isEmpty()) tokens.push_back({QChar(), 0, literal});
        literal.clear();
    };
    const QChar quote = QLatin1Char('\'');
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = format.at(i);
        if (c == quote) {
            // '' is a quote itself, inside quoted text as well as outside.
            if (i + 1 < n && format.at(i + 1) == quote) {
                literal += quote;
                i += 2;
                continue;
            }
            qsizetype j = i + 1;
            while (j < n) {
                if (format.at(j) == quote) {
                    if (j + 1 < n && format.at(j + 1) == quote) {
                        literal += quote;
                        j += 2;
                        continue;
                    }
                    break;
                }
                literal += format.at(j++);
            }
            // Without a closing quote j stops at n, so the rest of the format is literal and the
            // outer loop ends.
            i = j + 1;
            continue;
        }
        if (letters.contains(c)) {
            qsizetype run = 1;
            while (i + run < n && format.at(i + run) == c)
                ++run;
            // The text gathered so far stands before this field, so it must become a token first.
            flushLiteral();
            tokens.push_back({c, run, QString()});
            i += run;
            continue;
        }
        literal += c;
        ++i;
    }
    flushLiteral();
    return tokens;
}

bool InCp1252(QChar c) {
    const QString s(c);
    // A character passes when the trip to Windows-1252 and back returns it unchanged.
    return FromCp1252(ToCp1252(s)) == s;
}

// A character that can stand in a file as the program writes it and be read back as itself.
bool PlainSymbol(QChar c) {
    // isSpace also refuses the no-break space, so an ordinary blank is let through separately in
    // DateLiteral.
    return InCp1252(c) && c.isPrint() && !c.isSpace() && !c.isLetterOrNumber() && !c.isMark() &&
           c != QLatin1Char('?') && c != QLatin1Char('\'') && c != QLatin1Char('"');
}

// The literal text between two tokens; empty when a pattern field stands between them.
QString LiteralBetween(const std::vector<Token> &tokens, size_t from, size_t to) {
    QString text;
    for (size_t k = from + 1; k < to; ++k) {
        if (!tokens[k].letter.isNull()) return {};
        text += tokens[k].literal;
    }
    return text.trimmed();
}

// The separator is also the one written inside format; the two must stay in step because
// DurationText uses the separator and FormatTime copies the format.
struct TimeLayout {
    QString format;
    QChar separator;
};

// Hours, minutes and seconds of the locale's long time format with one separator between them;
// everything else (time zone, day period, unit names) goes.
TimeLayout ReduceLongTime(const QString &format) {
    // Time zone, milliseconds and day-period letters are listed so that they become fields.
    // LiteralBetween then returns nothing across them, and they cannot pass for a separator.
    const std::vector<Token> tokens = Tokenize(format, u"hHmsztAaPp");
    // Gives the index of the first match at or after from, or tokens.size() when there is none.
    const auto find = [&](size_t from, auto match) {
        for (size_t k = from; k < tokens.size(); ++k)
            if (match(tokens[k].letter)) return k;
        return tokens.size();
    };
    // Each search starts behind the previous hit, so a layout that does not run hour, minute,
    // second ends in the fallback.
    const size_t hour =
        find(0, [](QChar c) { return c == QLatin1Char('h') || c == QLatin1Char('H'); });
    const size_t minute = hour < tokens.size()
                              ? find(hour + 1, [](QChar c) { return c == QLatin1Char('m'); })
                              : tokens.size();
    const size_t second = minute < tokens.size()
                              ? find(minute + 1, [](QChar c) { return c == QLatin1Char('s'); })
                              : tokens.size();
    if (second >= tokens.size()) return {kFallbackLongTime, QLatin1Char(':')};

    QChar separator = QLatin1Char(':');
    // The first usable mark wins. For "H 'h' mm 'min' ss" the candidates are "h", a letter, and
    // "min", too long, so the colon stays and the result is "H:mm:ss".
    for (const QString &between :
         {LiteralBetween(tokens, hour, minute), LiteralBetween(tokens, minute, second)}) {
        if (between.size() == 1 && TFormatSettings::UsableTimeSeparator(between.at(0))) {
            separator = between.at(0);
            break;
        }
    }
    // Keeps the locale's choice of one or two hour digits, which DurationText later reads back
    // from the format. Minutes and seconds get two digits in every case.
    const QString hours(tokens[hour].count >= 2 ? 2 : 1, tokens[hour].letter);
    return {hours + separator + QStringLiteral("mm") + separator + QStringLiteral("ss"), separator};
}

// Literal text of a date layout with what a file cannot carry removed: letters, digits, marks of
// writing direction, characters outside Windows-1252. Blanks stay.
QString DateLiteral(const QString &text) {
    QString out;
    for (const QChar c : text)
        if (c == QLatin1Char(' ') || PlainSymbol(c)) out += c;
    return out;
}

// The format may hold differing marks between its fields; separator records just the first of
// them.
struct DateLayout {
    QString format;
    QChar separator;
};

// Numeric day, month and year in the locale's order with the punctuation between them.
DateLayout ReduceShortDate(const QString &format) {
    const DateLayout fallback{kFallbackShortDate, QLatin1Char('/')};
    std::vector<Token> tokens;
    for (Token &t : Tokenize(format, u"dMy")) {
        // A weekday name is decoration; a literal next to it joins its neighbour.
        if (t.letter == QLatin1Char('d') && t.count >= 3) continue;
        // Dropping a weekday can bring two literals together. Joining them keeps literals and
        // fields alternating, so the tests below judge the whole text between two fields at once.
        if (t.letter.isNull() && !tokens.empty() && tokens.back().letter.isNull())
            tokens.back().literal += t.literal;
        else
            tokens.push_back(std::move(t));
    }
    QString layout;
    // Field letters already placed: it catches a repeated field and, at the end, a missing one.
    QString seen;
    QChar separator;
    for (size_t k = 0; k < tokens.size(); ++k) {
        const Token &t = tokens[k];
        if (t.letter.isNull()) {
            const QString kept = DateLiteral(t.literal);
            // Text between two fields must leave something after cleaning, while text at either
            // end is kept only if cleaning changed nothing. In "d.MM.yyyy 'г'." the tail " г."
            // would shrink to " .", so it is dropped whole.
            const bool inner = k > 0 && k + 1 < tokens.size();
            if (inner) {
                // With nothing left between them, the digits of two fields would run together:
                // "d'x'M" would become "dM".
                if (kept.isEmpty()) return fallback;
                if (separator.isNull()) {
                    const QString mark = kept.trimmed();
                    // For ". " the separator is the point; for text of blanks alone it is a blank.
                    separator = mark.isEmpty() ? QLatin1Char(' ') : mark.at(0);
                }
                layout += kept;
            } else if (kept == t.literal) {
                layout += kept; // plain punctuation before or after the date, as "2026. 03. 05."
            }
            continue;
        }
        if (seen.contains(t.letter)) return fallback;
        if (t.letter == QLatin1Char('M') && t.count > 2) return fallback; // a month name
        // Fields that touch each other could not be told apart when read.
        if (k > 0 && !tokens[k - 1].letter.isNull()) return fallback;
        seen += t.letter;
        // The year is normalised to two or four letters. Day and month have at most two letters
        // here, since longer runs were dropped or refused above, and keep their count.
        if (t.letter == QLatin1Char('y'))
            layout += t.count >= 4 ? QStringLiteral("yyyy") : QStringLiteral("yy");
        else
            layout += QString(t.count, t.letter);
    }
    // Repeats were refused above, so three letters mean day, month and year once each.
    if (seen.size() != 3) return fallback;
    // Trimming removes the blank a dropped weekday leaves: "yyyy-MM-dd ddd" ends as "yyyy-MM-dd".
    return {layout.trimmed(), separator};
}

// The digits of v, at least minDigits of them, as QString::arg pads them: the time texts are
// built every tick, without a format string to read.
void AppendNumber(QString &out, qint64 v, int minDigits) {
    if (v < 0) {
        out += QStringLiteral("%1").arg(v, minDigits, 10, QLatin1Char('0'));
        return;
    }
    // The largest qint64 has 19 digits. minDigits must not exceed the array's 20; the calls here
    // pass 1 or 2.
    char16_t digits[20];
    int n = 0;
    do {
        // Digits come out lowest first and the last loop reverses them. For 7 with two digits the
        // array holds '7', '0' and the text is "07". The do loop runs once even for 0, which gives
        // "0".
        digits[n++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n < minDigits)
        digits[n++] = u'0';
    while (n > 0)
        out += QChar(digits[--n]);
}

QString Pad2(qint64 v) {
    QString out;
    AppendNumber(out, v, 2);
    return out;
}

// Expands a pattern: quoted text stands as it is, every run of one letter goes to field(letter,
// run length), which gives its text or nullopt to keep the run as it is.
template <typename Field> QString Expand(const QString &pattern, const Field &field) {
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\'')) {
            const qsizetype end = pattern.indexOf(QLatin1Char('\''), i + 1);
            // An unclosed quote makes the rest of the pattern literal.
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        qsizetype n = 1;
        while (i + n < pattern.size() && pattern.at(i + n) == c)
            ++n;
        const std::optional<QString> text = field(c, n);
        // Separators also arrive here as runs of one character; field declines them with nullopt
        // and they are copied unchanged.
        out += text ? *text : pattern.mid(i, n);
        i += n;
    }
    return out;
}

// Digits 0 to 9 only (no other script's digits), at least min and at most max of them.
std::optional<qint64> AsciiNumber(QStringView text, qsizetype min, qsizetype max) {
    // The upper limit also guards against overflow: the longest number a caller allows has 9
    // digits, far below what qint64 holds.
    if (text.size() < min || text.size() > max) return std::nullopt;
    qint64 v = 0;
    for (const QChar c : text) {
        // Signs and blanks are refused here too, so the result is never negative.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

} // namespace

// PlainSymbol already rules out digits, so splitting a text at the separator cannot cut a number
// in two.
bool TFormatSettings::UsableTimeSeparator(QChar c) {
    // A comma would split the log's unquoted time fields.
    return PlainSymbol(c) && c != QLatin1Char(',') && c != QLatin1Char(';');
}

// Unlike a time separator, a comma is accepted here, as many locales write decimals with it.
bool TFormatSettings::UsableDecimalSeparator(QChar c) {
    // Signs belong to the number; ";" separates the fields of a tariff row.
    return PlainSymbol(c) && c != QLatin1Char('+') && c != QLatin1Char('-') &&
           c != QLatin1Char(';');
}

TFormatSettings TFormatSettings::FromLocale(const QLocale &locale) {
    TFormatSettings f;
    const QString dec = locale.decimalPoint();
    // A locale may give a decimal point of several characters, which cannot fit the one QChar; it
    // falls back to the point.
    f.decimalSeparator =
        dec.size() == 1 && UsableDecimalSeparator(dec.at(0)) ? dec.at(0) : QLatin1Char('.');
    const TimeLayout time = ReduceLongTime(locale.timeFormat(QLocale::LongFormat));
    f.longTimeFormat = time.format;
    f.timeSeparator = time.separator;
    const DateLayout date = ReduceShortDate(locale.dateFormat(QLocale::ShortFormat));
    f.shortDateFormat = date.format;
    f.dateSeparator = date.separator;
    f.shortDayNames.clear();
    // Qt numbers the days from Monday as 1 to Sunday as 7, but the list starts with Sunday, so day
    // 7 goes in first. FormatDate depends on this order.
    f.shortDayNames << locale.dayName(7, QLocale::ShortFormat);
    for (int d = 1; d <= 6; ++d)
        f.shortDayNames << locale.dayName(d, QLocale::ShortFormat);
    f.shortMonthNames.clear();
    for (int m = 1; m <= 12; ++m)
        f.shortMonthNames << locale.monthName(m, QLocale::ShortFormat);
    return f;
}

// Sets just the names; separators and formats are the defaults of the struct's members.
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

// Separators and formats are set independently, so a change to one must be made in the other as
// well: the formats hold the marks as plain characters.
TFormatSettings TFormatSettings::DeDe() {
    TFormatSettings f;
    f.decimalSeparator = QLatin1Char(',');
    f.timeSeparator = QLatin1Char(':');
    f.dateSeparator = QLatin1Char('.');
    f.shortDateFormat = QStringLiteral("dd.MM.yyyy");
    f.longTimeFormat = QStringLiteral("HH:mm:ss");
    f.shortDayNames = {QStringLiteral("So"), QStringLiteral("Mo"), QStringLiteral("Di"),
                       QStringLiteral("Mi"), QStringLiteral("Do"), QStringLiteral("Fr"),
                       QStringLiteral("Sa")};
    f.shortMonthNames = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mär"),
                         QStringLiteral("Apr"), QStringLiteral("Mai"), QStringLiteral("Jun"),
                         QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                         QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dez")};
    return f;
}

// Both h and H give the 24-hour value, since there is no day period to tell the halves apart:
// 15:04:05 under "h:mm:ss" stays "15:04:05".
QString TFormatSettings::FormatTime(const QTime &time, const QString &pattern) const {
    return Expand(pattern, [&](QChar c, qsizetype n) -> std::optional<QString> {
        const auto number = [n](int v) { return n >= 2 ? Pad2(v) : QString::number(v); };
        if (c == QLatin1Char('h') || c == QLatin1Char('H')) return number(time.hour());
        if (c == QLatin1Char('m')) return number(time.minute());
        if (c == QLatin1Char('s')) return number(time.second());
        return std::nullopt;
    });
}

QString TFormatSettings::FormatDate(const QDate &date, const QString &pattern) const {
    return Expand(pattern, [&](QChar c, qsizetype n) -> std::optional<QString> {
        const auto number = [n](int v) { return n >= 2 ? Pad2(v) : QString::number(v); };
        // Three or more letters give the short name. Sunday is day 7, and 7 % 7 = 0 is its place
        // in the list.
        if (c == QLatin1Char('d'))
            return n >= 3 ? shortDayNames.value(date.dayOfWeek() % 7) : number(date.day());
        if (c == QLatin1Char('M'))
            return n >= 3 ? shortMonthNames.value(date.month() - 1) : number(date.month());
        // Four letters pad the year to four digits; fewer give its last two, so 2026 becomes "26".
        if (c == QLatin1Char('y'))
            return n >= 4 ? QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'))
                          : Pad2(date.year() % 100);
        return std::nullopt;
    });
}

QDate TFormatSettings::ParseShortDate(const QString &text) const {
    // Day, month and year are taken in the order the format names them.
    QList<QChar> order;
    // The first occurrence of each letter fixes its place: "dd.MM.yyyy" gives d, M, y.
    for (const QChar c : shortDateFormat) {
        if ((c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) &&
            !order.contains(c))
            order << c;
    }
    QStringList parts;
    QString cur;
    // Whatever is not an ASCII digit ends a number, so the marks themselves are not compared:
    // "5/3/2026" and "5.3.2026" read alike.
    for (const QChar c : text.trimmed()) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            cur += c;
        } else if (!cur.isEmpty()) {
            parts << cur;
            cur.clear();
        }
    }
    // The last number has no mark behind it to end it in the loop.
    if (!cur.isEmpty()) parts << cur;
    if (parts.size() != 3 || order.size() != 3) return {};
    int d = 0, m = 0, y = 0;
    // A year of one or two digits is placed between 1950 and 2049: "49" gives 2049 and "50" gives
    // 1950. The number of digits decides, so "0050" remains the year 50.
    for (int i = 0; i < 3; ++i) {
        // Six digits always fit an int.
        const int v = parts.at(i).left(6).toInt();
        if (order.at(i) == QLatin1Char('d'))
            d = v;
        else if (order.at(i) == QLatin1Char('M'))
            m = v;
        else
            y = parts.at(i).size() <= 2 ? (v < 50 ? 2000 + v : 1900 + v) : v;
    }
    // QDate itself rejects impossible dates, such as 31 February, by being invalid.
    return QDate(y, m, d);
}

// Negative input counts as 0. Hours are not reduced to a day: 90061 seconds are 25 hours, 1 minute
// and 1 second, shown as "25:01:01" with colons.
QString TFormatSettings::DurationText(qint64 seconds) const {
    if (seconds < 0) seconds = 0;
    const qint64 h = seconds / 3600;
    // Ignoring case covers both "hh" and "HH".
    const bool twoDigitHours = longTimeFormat.contains(QLatin1String("hh"), Qt::CaseInsensitive);
    QString out;
    out.reserve(12);
    AppendNumber(out, h, twoDigitHours ? 2 : 1);
    out += timeSeparator;
    AppendNumber(out, seconds % 3600 / 60, 2);
    out += timeSeparator;
    AppendNumber(out, seconds % 60, 2);
    return out;
}

qint64 TFormatSettings::ParseDurationText(const QString &text) const {
    const QList<QStringView> parts = QStringView(text).trimmed().split(timeSeparator);
    if (parts.size() != 3) return -1;
    // One to nine digits are taken whatever the layout's hour width, and nine digits times 3600
    // still fit in qint64.
    const std::optional<qint64> h = AsciiNumber(parts[0], 1, 9);
    const std::optional<qint64> m = AsciiNumber(parts[1], 2, 2);
    const std::optional<qint64> s = AsciiNumber(parts[2], 2, 2);
    // Minutes and seconds above 59 are refused, so "1:60:00" gives -1 and is not carried over into
    // the hours.
    if (!h || !m || !s || *m > 59 || *s > 59) return -1;
    return *h * 3600 + *m * 60 + *s;
}

QString TFormatSettings::CountDownText(qint64 secondsLeft) const {
    QString out;
    out.reserve(6);
    // Whole minutes, reduced to the hour and then to their last digit: 725 seconds are 12 minutes
    // 5 seconds and show as "2:05". Reading that back gives 125, not 725.
    AppendNumber(out, secondsLeft / 60 % 60 % 10, 1);
    out += timeSeparator;
    AppendNumber(out, secondsLeft % 60, 2);
    return out;
}

// The text is not trimmed, so a blank at either end makes it unreadable. The largest result is
// 9:59, or 599.
int TFormatSettings::ParseCountDownText(const QString &text) const {
    const QList<QStringView> parts = QStringView(text).split(timeSeparator);
    if (parts.size() != 2) return -1;
    const std::optional<qint64> m = AsciiNumber(parts[0], 1, 1);
    const std::optional<qint64> s = AsciiNumber(parts[1], 2, 2);
    if (!m || !s || *s > 59) return -1;
    return static_cast<int>(*m * 60 + *s);
}

// Uses two digits throughout, independent of longTimeFormat, because ParseClockText insists on
// exactly two in each part.
QString TFormatSettings::ClockText(const QTime &time) const {
    return Pad2(time.hour()) + timeSeparator + Pad2(time.minute()) + timeSeparator +
           Pad2(time.second());
}

QTime TFormatSettings::ParseClockText(const QString &text) const {
    const QList<QStringView> parts = QStringView(text).split(timeSeparator);
    if (parts.size() != 3) return {};
    const std::optional<qint64> h = AsciiNumber(parts[0], 2, 2);
    const std::optional<qint64> m = AsciiNumber(parts[1], 2, 2);
    const std::optional<qint64> s = AsciiNumber(parts[2], 2, 2);
    if (!h || !m || !s) return {};
    // Ranges are left to QTime, which is invalid for values such as 24:00:00.
    return QTime(static_cast<int>(*h), static_cast<int>(*m), static_cast<int>(*s));
}

QString TFormatSettings::FormatFixed(double value, int decimals) const {
    // QString::number writes a point whatever the locale and no grouping marks, so the replacement
    // touches the decimal point alone.
    QString s = QString::number(value, 'f', decimals);
    if (decimalSeparator != QLatin1Char('.')) s.replace(QLatin1Char('.'), decimalSeparator);
    return s;
}

QString TFormatSettings::FloatText(double value) const {
    // Shortest form with up to 15 significant digits, as the original's float-to-text routine.
    QString s = QString::number(value, 'g', 15);
    if (decimalSeparator != QLatin1Char('.')) s.replace(QLatin1Char('.'), decimalSeparator);
    return s;
}

// On failure value keeps what the caller put there, so a default can be set before the call.
bool TFormatSettings::ParseFloat(const QString &text, double &value) const {
    QString s = text.trimmed();
    // Turning the separator into a point also lets texts written with a point through. With a
    // comma as separator, "1.234,5" becomes "1.234.5" and is refused, so grouped numbers do not
    // parse.
    if (decimalSeparator != QLatin1Char('.')) s.replace(decimalSeparator, QLatin1Char('.'));
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (ok && std::isfinite(v)) value = v;
    return ok && std::isfinite(v);
}

QString TFormatSettings::FeeThresholdText(double amount) const {
    // Rounds to four decimals first, so that tiny binary residue is gone before the text is cut to
    // two.
    QString text = FormatFixed(std::round(amount * 10000.0) / 10000.0, 2);
    // An amount of at least 0 has four characters or more here, so one zero is enough: "5.00"
    // gains it, "12.50" does not.
    if (text.size() < 5) text.prepend(QLatin1Char('0'));
    return text;
}

std::optional<double> TFormatSettings::ParseFeeThreshold(const QString &text) const {
    double v = 0;
    // The leading zero from FeeThresholdText does not matter to the number parser: "05.00" reads
    // as 5.
    if (!ParseFloat(text, v) || v < 0) return std::nullopt;
    return v;
}

} // namespace morvane

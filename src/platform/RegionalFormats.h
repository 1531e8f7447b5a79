#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>

namespace morvane {

// The user's regional formats, read once at start-up and never again while the program runs.
// Format strings use Qt's pattern letters (h, hh, H, HH, m, mm, s, ss, AP, ap, d, dd, ddd, M, MM,
// MMM, yy, yyyy, 'quoted text').
struct TFormatSettings {
    QChar decimalSeparator = QLatin1Char('.');
    QChar timeSeparator = QLatin1Char(':');
    QChar dateSeparator = QLatin1Char('/');
    QString shortDateFormat = QStringLiteral("M/d/yyyy");
    QString longTimeFormat = QStringLiteral("h:mm:ss AP");
    QString amText = QStringLiteral("AM");
    QString pmText = QStringLiteral("PM");
    QStringList shortDayNames; // Sunday first, seven names
    QStringList shortMonthNames; // January first, twelve names

    static TFormatSettings FromLocale(const QLocale &locale);
    static TFormatSettings EnUs();
    static TFormatSettings DeDe();

    QString FormatTime(const QTime &time, const QString &pattern) const;
    QString FormatDate(const QDate &date, const QString &pattern) const;
    QString LongTime(const QTime &time) const { return FormatTime(time, longTimeFormat); }
    QString ShortDate(const QDate &date) const { return FormatDate(date, shortDateFormat); }
    // Reads a date written in the short date format; an invalid QDate when it does not match.
    QDate ParseShortDate(const QString &text) const;
    // A duration (time online) in the long time format's own layout and separators, always as a
    // 24-hour clock without an AM/PM designator and without wrapping past 24 hours: a 12-hour
    // format would otherwise show five minutes online as "12:05:00 AM".
    QString DurationText(qint64 seconds) const;
    // Reads DurationText back; -1 when the text is not such a duration.
    qint64 ParseDurationText(const QString &text) const;
    // A number with the decimal separator, like the "%.*f" of the original formatting routines.
    QString FormatFixed(double value, int decimals) const;
    // Reads a number written with the decimal separator (a point is accepted too).
    bool ParseFloat(const QString &text, double &value) const;
};

} // namespace morvane

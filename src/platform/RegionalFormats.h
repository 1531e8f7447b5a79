#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace morvane {

// The user's regional formats, read once at start-up and never again while the program runs.
//
// FromLocale reduces a locale's formats to what the program's texts and files can carry: every
// separator is one Windows-1252 character that is no letter, digit or blank and cannot be taken
// for a field boundary of the log or the settings file; the long time layout is hours, minutes
// and seconds joined by the time separator alone; the short date layout has numeric day, month
// and year. What a locale has beyond that (a time zone, a day-period marker, unit names, marks
// of writing direction) is dropped, and what cannot be reduced falls back to the defaults below.
//
// Every text the program writes and reads back goes through one pair of functions here, so that
// writing and reading cannot drift apart. Format strings use Qt's pattern letters (h, hh, H, HH,
// m, mm, s, ss, d, dd, ddd, M, MM, MMM, yy, yyyy, 'quoted text').
struct TFormatSettings {
    QChar decimalSeparator = QLatin1Char('.');
    QChar timeSeparator = QLatin1Char(':');
    QChar dateSeparator = QLatin1Char('/');
    QString shortDateFormat = QStringLiteral("M/d/yyyy");
    QString longTimeFormat = QStringLiteral("h:mm:ss");
    QStringList shortDayNames;   // Sunday first, seven names
    QStringList shortMonthNames; // January first, twelve names

    static TFormatSettings FromLocale(const QLocale &locale);
    static TFormatSettings EnUs();
    static TFormatSettings DeDe();

    // Whether a locale's separator survives the program's texts and files (see above).
    static bool UsableTimeSeparator(QChar c);
    static bool UsableDecimalSeparator(QChar c);

    QString FormatTime(const QTime &time, const QString &pattern) const;
    QString FormatDate(const QDate &date, const QString &pattern) const;
    QString LongTime(const QTime &time) const { return FormatTime(time, longTimeFormat); }

    // Dates in the settings file and the log viewer: the short date format, and its reading (an
    // invalid QDate when the text does not match).
    QString ShortDate(const QDate &date) const { return FormatDate(date, shortDateFormat); }
    QDate ParseShortDate(const QString &text) const;

    // The time online: the long time layout as a 24-hour duration that does not wrap past 24
    // hours. ParseDurationText reads it, and the reset text of the log's FormatDuration with
    // hours; -1 for any other text.
    QString DurationText(qint64 seconds) const;
    qint64 ParseDurationText(const QString &text) const;

    // The countdown of the charge unit: the last digit of the minutes, the time separator and
    // two digits of seconds (1:23). The reading gives the seconds it shows, -1 for another text.
    QString CountDownText(qint64 secondsLeft) const;
    int ParseCountDownText(const QString &text) const;

    // A time of day in the log's LogIn and LogOut fields: "hh:nn:ss" on a 24-hour clock with the
    // time separator. The reading gives an invalid QTime for any other text.
    QString ClockText(const QTime &time) const;
    QTime ParseClockText(const QString &text) const;

    // Amounts as "%.*f" with the decimal separator (the fee display), and floating-point values
    // of the settings file in their shortest form; both read by ParseFloat, which takes a point
    // as well.
    QString FormatFixed(double value, int decimals) const;
    QString FloatText(double value) const;
    bool ParseFloat(const QString &text, double &value) const;

    // The fee threshold of the settings dialog: "%2.2f", with a "0" in front when that is
    // shorter than five characters (5 shows as 05.00). The reading gives the amount of such a
    // text, nothing for a text that is not an amount of at least 0.
    QString FeeThresholdText(double amount) const;
    std::optional<double> ParseFeeThreshold(const QString &text) const;
};

} // namespace morvane

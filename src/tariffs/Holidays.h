#pragma once

#include "base/DateTime.h"
#include "base/Result.h"

#include <QDate>
#include <QString>

#include <utility>
#include <vector>

namespace morvane {

// Easter Sunday of a Gregorian year (the anonymous Gregorian computus).
QDate EasterSunday(int year);
// The n-th (1 to 5) weekday (1 Monday ... 7 Sunday) of a month, or with n = -1 the last one;
// an invalid date when the month has no such day.
QDate NthWeekdayOf(int year, int month, int weekday, int n);

// One line of a holiday calendar: which day of a year it names, in which years, and where it
// moves to when it falls on a weekend.
struct THolidayRule {
    enum class Kind { Fixed, Easter, NthWeekday, OneOff, Range };
    Kind kind = Kind::Fixed;
    int year = 0;     // OneOff
    int month = 0;    // Fixed, NthWeekday, OneOff
    int day = 0;      // Fixed, OneOff
    int offset = 0;   // Easter: days after Easter Sunday
    int weekday = 0;  // NthWeekday: 1 Monday ... 7 Sunday
    int nth = 0;      // NthWeekday: 1 to 5, -1 the last
    int endMonth = 0; // Range: its last day; before its first day, the range crosses the
    int endDay = 0;   // year's end and belongs to the year it begins in
    // The day on a Saturday or a Sunday also makes the next weekday a holiday that no other
    // rule makes one (a substitute day).
    bool substitute = false;
    // Days to move by when the day falls on a Saturday or a Sunday (0: none); the day itself
    // stays a holiday.
    int saturdayShift = 0;
    int sundayShift = 0;
    std::vector<std::pair<int, int>> years; // ranges, both ends included; empty: every year
    QString name;

    bool InYear(int y) const;
    // The day the rule names in year y, before any move; invalid when it names none (and for
    // a range, whose days InRange tells).
    QDate DayIn(int y) const;
    bool InRange(const QDate &date) const;
};

// The public holidays of a region: rules read from a calendar text of one rule a line.
//
//   # a comment; blank lines are ignored
//   12-25;Christmas Day;sub           fixed day (month-day); substitute day when on a weekend
//   Easter+39;Ascension Day           days relative to Easter Sunday (Easter, Easter-2 ...)
//   11-Thu-4;Thanksgiving Day         n-th weekday of a month (Mon ... Sun, 1 to 5 or last)
//   2023-05-08;Coronation             one day of one year
//   12-24..01-01;Christmas rate       the days from one month-day to another, across the year's
//                                     end when the second comes first in the year
//   06-19;Juneteenth;2021-;Sat-1;Sun+1   years (1995, 1978-1994, 2021-, -2019, joined by ",")
//                                        and moves of a weekend day by a number of days
//
// Looking a date up allocates nothing.
class THolidayCalendar {
  public:
    // The calendar of a text; an error names the first line that cannot be read.
    static Result<THolidayCalendar> Parse(const QString &text);

    bool IsEmpty() const { return rules_.empty(); }
    bool IsHoliday(const QDate &date) const;
    // The name of the first rule that makes the date a holiday; empty when none does.
    QString NameOf(const QDate &date) const;

  private:
    // The rule index that makes the date a holiday, or -1.
    int RuleOf(const QDate &date) const;
    // Whether rule i's own day in its year is date, or a weekend move of it is.
    bool NamesDay(size_t i, const QDate &date) const;
    bool BaseHoliday(const QDate &date) const;
    // The rule whose substitute day in year y is date, or -1.
    int SubstituteRuleOf(int y, const QDate &date) const;

    std::vector<THolidayRule> rules_;
    bool hasSubstitutes_ = false;
};

// 1 (weekendHolidays) on Saturdays, Sundays and the calendar's holidays, otherwise 0.
int DayClassOf(TDateTime date, const THolidayCalendar &calendar);

// The values of the setting Konfiguration/Feiertage besides the region codes.
inline const QString kNoHolidays;                               // none
inline const QString kOwnHolidayFile = QStringLiteral("Datei"); // the program folder's file
inline const QString kHolidayFileName = QStringLiteral("Feiertage.txt");

// The calendar of a shipped region (its ISO 3166 code, "DE-BY"); an error for an unknown one.
Result<THolidayCalendar> ShippedHolidays(const QString &region);
// Whether a calendar ships for the region code.
bool HasShippedHolidays(const QString &region);
// The text of a calendar file: UTF-8, or Windows-1252 when it is not valid UTF-8.
QString HolidayFileText(const QByteArray &bytes);

} // namespace morvane

/*
 * Turns calendar text into holiday rules and tells whether a date is a holiday and under which
 * name. THolidayCalendar::Parse splits each line at ";" and gives the first field to ReadDay, the
 * second to the rule's name and the rest to ReadOption. A lookup goes through RuleOf, which first
 * asks the rules in file order for a day they name or move to, and only then works out substitute
 * days. Moves and substitute days can leave the year of their origin, so neighbouring years are
 * looked at too. No dates are cached: each lookup computes them anew from the rules.
 */
#include "tariffs/Holidays.h"

#include "base/Cp1252.h"
#include "base/Shown.h"
#include "tariffs/TariffFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <limits>

namespace morvane {

namespace {

constexpr int kSaturday = 6;
constexpr int kSunday = 7;

bool IsWeekend(const QDate &date) { return date.dayOfWeek() >= kSaturday; }

int WeekdayOf(const QString &text) {
    static const char *const names[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
    for (int i = 0; i < 7; ++i) {
        if (text.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0) return i + 1;
    }
    return 0;
}

// The patterns are anchored at both ends and differ in shape, so a text fits at most one of them.
// On false the rule may already be partly filled; Parse then drops it with the whole text.
bool ReadDay(const QString &text, THolidayRule &rule) {
    static const QRegularExpression easter(QStringLiteral("^easter(?:([+-])(\\d{1,3}))?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression oneOff(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    static const QRegularExpression fixed(QStringLiteral("^(\\d{2})-(\\d{2})$"));
    static const QRegularExpression range(
        QStringLiteral("^(\\d{2})-(\\d{2})\\.\\.(\\d{2})-(\\d{2})$"));
    static const QRegularExpression nth(QStringLiteral("^(\\d{2})-([a-z]{3})-([1-5]|last)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = easter.match(text); m.hasMatch()) {
        rule.kind = THolidayRule::Kind::Easter;
        rule.offset = m.captured(2).toInt();
        if (m.captured(1) == QLatin1String("-")) rule.offset = -rule.offset;
        return true;
    }
    if (const auto m = oneOff.match(text); m.hasMatch()) {
        rule.kind = THolidayRule::Kind::OneOff;
        rule.year = m.captured(1).toInt();
        rule.month = m.captured(2).toInt();
        rule.day = m.captured(3).toInt();
        return QDate(rule.year, rule.month, rule.day).isValid();
    }
    if (const auto m = range.match(text); m.hasMatch()) {
        rule.kind = THolidayRule::Kind::Range;
        rule.month = m.captured(1).toInt();
        rule.day = m.captured(2).toInt();
        rule.endMonth = m.captured(3).toInt();
        rule.endDay = m.captured(4).toInt();
        // 2000 is a leap year, so 02-29 may begin or end a range. The order of the two days is not
        // checked, since InRange takes 12-24..01-06 as crossing the year's end.
        return QDate(2000, rule.month, rule.day).isValid() &&
               QDate(2000, rule.endMonth, rule.endDay).isValid();
    }
    if (const auto m = fixed.match(text); m.hasMatch()) {
        rule.kind = THolidayRule::Kind::Fixed;
        rule.month = m.captured(1).toInt();
        rule.day = m.captured(2).toInt();
        // 29 February is a day of leap years only.
        return QDate(2000, rule.month, rule.day).isValid();
    }
    if (const auto m = nth.match(text); m.hasMatch()) {
        rule.kind = THolidayRule::Kind::NthWeekday;
        rule.month = m.captured(1).toInt();
        rule.weekday = WeekdayOf(m.captured(2));
        rule.nth = m.captured(3).compare(QLatin1String("last"), Qt::CaseInsensitive) == 0
                       ? -1
                       : m.captured(3).toInt();
        return rule.month >= 1 && rule.month <= 12 && rule.weekday != 0;
    }
    return false;
}

// "1995" gives 1995 to 1995, "2021-" is open upwards and "-2019" downwards; an open end takes the
// limit of int, so InYear needs no special case. An empty part, as after a trailing comma, fails
// the line.
bool ReadYears(const QString &text, THolidayRule &rule) {
    static const QRegularExpression range(QStringLiteral("^(\\d{4})?(-)?(\\d{4})?$"));
    for (const QString &part : text.split(QLatin1Char(','))) {
        const auto m = range.match(part.trimmed());
        if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(3).isEmpty())) return false;
        const bool dash = !m.captured(2).isEmpty();
        if (!dash && !m.captured(3).isEmpty()) return false;
        const int low =
            m.captured(1).isEmpty() ? std::numeric_limits<int>::min() : m.captured(1).toInt();
        int high =
            m.captured(3).isEmpty() ? std::numeric_limits<int>::max() : m.captured(3).toInt();
        if (!dash) high = low;
        if (high < low) return false;
        rule.years.emplace_back(low, high);
    }
    return true;
}

// Whatever is neither "sub" nor a move is read as years, so a misspelt option fails there and with
// it the line.
bool ReadOption(const QString &text, THolidayRule &rule) {
    static const QRegularExpression shift(QStringLiteral("^(sat|sun)([+-][1-6])$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (text.compare(QLatin1String("sub"), Qt::CaseInsensitive) == 0) {
        rule.substitute = true;
        return true;
    }
    if (const auto m = shift.match(text); m.hasMatch()) {
        const int by = m.captured(2).toInt();
        if (WeekdayOf(m.captured(1)) == kSaturday)
            rule.saturdayShift = by;
        else
            rule.sundayShift = by;
        return true;
    }
    return ReadYears(text, rule);
}

} // namespace

// The last step packs month and day into one number. For 2024, h = 4, l = 5 and m = 0 give n =
// 123, so the month is 123 / 31 = 3 and the day 123 % 31 + 1 = 31: 31 March.
QDate EasterSunday(int year) {
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int n = h + l - 7 * m + 114;
    return QDate(year, n / 31, n % 31 + 1);
}

QDate NthWeekdayOf(int year, int month, int weekday, int n) {
    const QDate first(year, month, 1);
    if (!first.isValid() || weekday < 1 || weekday > 7) return {};
    if (n == -1) {
        const QDate last(year, month, first.daysInMonth());
        // Goes back 0 to 6 days from the month's end: May 2024 ends on a Friday (5), so the last
        // Monday (1) is (5 - 1 + 7) % 7 = 4 days earlier, on the 27th.
        return last.addDays(-((last.dayOfWeek() - weekday + 7) % 7));
    }
    if (n < 1 || n > 5) return {};
    // The first such weekday plus whole weeks: November 2024 begins on a Friday, so its fourth
    // Thursday is (4 - 5 + 7) % 7 + 21 = 27 days after the 1st, on the 28th. A fifth one may run
    // into the next month, which the check below catches.
    const QDate day = first.addDays((weekday - first.dayOfWeek() + 7) % 7 + 7 * (n - 1));
    return day.month() == month ? day : QDate();
}

bool THolidayRule::InYear(int y) const {
    if (years.empty()) return true;
    for (const auto &[low, high] : years) {
        if (low <= y && y <= high) return true;
    }
    return false;
}

// An invalid date means that the rule names no day in y, as 02-29 does in 2023, so callers must
// test for it before calculating with the result.
QDate THolidayRule::DayIn(int y) const {
    if (!InYear(y)) return {};
    switch (kind) {
    case Kind::Fixed:
        return QDate(y, month, day);
    case Kind::Easter:
        return EasterSunday(y).addDays(offset);
    case Kind::NthWeekday:
        return NthWeekdayOf(y, month, weekday, nth);
    case Kind::OneOff:
        return y == year ? QDate(year, month, day) : QDate();
    case Kind::Range:
        return {};
    }
    return {};
}

bool THolidayRule::InRange(const QDate &date) const {
    if (kind != Kind::Range) return false;
    // Month and day as one number compare in calendar order: 24 December is 1224, 6 January is
    // 106.
    const int at = date.month() * 100 + date.day();
    const int first = month * 100 + day;
    const int last = endMonth * 100 + endDay;
    if (first <= last) return first <= at && at <= last && InYear(date.year());
    // 12-24..01-06: the January days belong to the range of the year before.
    if (at >= first) return InYear(date.year());
    return at <= last && InYear(date.year() - 1);
}

// The first line that fails ends the reading, and no partial calendar is returned. Text without
// any rule line gives an empty calendar, not an error.
Result<THolidayCalendar> THolidayCalendar::Parse(const QString &text) {
    THolidayCalendar calendar;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList fields = line.split(QLatin1Char(';'));
        THolidayRule rule;
        bool ok = fields.size() >= 2 && ReadDay(fields[0].trimmed(), rule);
        if (ok) rule.name = fields[1].trimmed();
        // A ";" at the end of a line adds an empty option, which ReadYears refuses.
        for (qsizetype f = 2; ok && f < fields.size(); ++f)
            ok = ReadOption(fields[f].trimmed(), rule);
        if (!ok || rule.name.isEmpty()) {
            return Error{QCoreApplication::translate(
                             "Morvane", "Line %1 of the holiday calendar cannot be read: %2")
                             .arg(n + 1)
                             .arg(line)};
        }
        calendar.hasSubstitutes_ = calendar.hasSubstitutes_ || rule.substitute;
        calendar.rules_.push_back(std::move(rule));
    }
    return calendar;
}

bool THolidayCalendar::NamesDay(size_t i, const QDate &date) const {
    const THolidayRule &rule = rules_[i];
    const int y = date.year();
    if (rule.kind == THolidayRule::Kind::Range) return rule.InRange(date);
    if (rule.DayIn(y) == date) return true;
    if (rule.saturdayShift == 0 && rule.sundayShift == 0) return false;
    // A move may cross the year's end (1 January on a Saturday: Friday 31 December).
    for (const int year : {y - 1, y, y + 1}) {
        // DayIn tests the rule's years against the year of the original day, not of the day moved
        // to. With Sat-1, 31 December 2021 is found through y + 1, as 1 January 2022 is a
        // Saturday.
        const QDate day = rule.DayIn(year);
        if (!day.isValid()) continue;
        const int shift = day.dayOfWeek() == kSaturday ? rule.saturdayShift
                          : day.dayOfWeek() == kSunday ? rule.sundayShift
                                                       : 0;
        if (shift != 0 && day.addDays(shift) == date) return true;
    }
    return false;
}

// Leaves substitute days out, because SubstituteRuleOf calls this while looking for them; RuleOf
// in its place would recurse.
bool THolidayCalendar::BaseHoliday(const QDate &date) const {
    for (size_t i = 0; i < rules_.size(); ++i) {
        if (NamesDay(i, date)) return true;
    }
    return false;
}

// Here y is the year of the original day, which the substitute day may leave. The earlier rules
// have to be worked through even for a single date, since a day they take pushes a later rule's
// day on.
int THolidayCalendar::SubstituteRuleOf(int y, const QDate &date) const {
    // In file order, each substitute day is the next weekday that no rule names and no earlier
    // substitute day took: 25 December on a Saturday, with 26 December, gives 27 and 28.
    // On the stack, so a lookup allocates nothing; no region has more than a few such rules.
    std::array<QDate, 64> taken;
    size_t count = 0;
    for (size_t i = 0; i < rules_.size() && count < taken.size(); ++i) {
        const QDate day = rules_[i].DayIn(y);
        if (!rules_[i].substitute || !day.isValid() || !IsWeekend(day)) continue;
        QDate candidate = day.addDays(1);
        for (int tries = 0; tries < 31; ++tries, candidate = candidate.addDays(1)) {
            if (!IsWeekend(candidate) && !BaseHoliday(candidate) &&
                std::find(taken.begin(), taken.begin() + count, candidate) ==
                    taken.begin() + count)
                break;
        }
        if (candidate == date) return static_cast<int>(i);
        taken[count++] = candidate;
    }
    return -1;
}

// Days that rules name or move to come before substitute days, so they also decide the name NameOf
// gives.
int THolidayCalendar::RuleOf(const QDate &date) const {
    if (!date.isValid()) return -1;
    for (size_t i = 0; i < rules_.size(); ++i) {
        if (NamesDay(i, date)) return static_cast<int>(i);
    }
    if (!hasSubstitutes_) return -1;
    if (const int i = SubstituteRuleOf(date.year(), date); i >= 0) return i;
    // A substitute day can fall in the next January: for a rule on 31 December 2022, a Saturday,
    // it is Monday 2 January 2023, which only the pass for 2022 finds.
    return SubstituteRuleOf(date.year() - 1, date);
}

bool THolidayCalendar::IsHoliday(const QDate &date) const { return RuleOf(date) >= 0; }

QString THolidayCalendar::NameOf(const QDate &date) const {
    const int i = RuleOf(date);
    return i >= 0 ? rules_[static_cast<size_t>(i)].name : QString();
}

// The calendar can turn a working day into weekendHolidays but not the reverse, so a day already
// in that class needs no lookup.
int DayClassOf(TDateTime date, const THolidayCalendar &calendar) {
    const int byWeekday = DayClassOf(date);
    if (byWeekday == static_cast<int>(DayClass::weekendHolidays) || calendar.IsEmpty())
        return byWeekday;
    return calendar.IsHoliday(DateOf(date)) ? static_cast<int>(DayClass::weekendHolidays)
                                            : byWeekday;
}

// The decoder knows of an error only after decoding. A byte 0xFC, "ü" in Windows-1252, does not
// occur in UTF-8, so the whole text is then read again as Windows-1252.
QString HolidayFileText(const QByteArray &bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError()) text = FromCp1252(bytes);
    // trimmed() does not remove a byte order mark, so one left here would hide a "#" that opens
    // the first line.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

namespace {
QString ShippedPath(const QString &region) {
    return QStringLiteral(":/holidays/") + region + QStringLiteral(".txt");
}
} // namespace

// The form is tested before the region becomes part of a path: "DE" and "DE-BY" pass, "de-by" does
// not. ShippedHolidays relies on this check before it opens the file.
bool HasShippedHolidays(const QString &region) {
    static const QRegularExpression code(QStringLiteral("^[A-Z]{2}(-[A-Z0-9]{1,3})?$"));
    return code.match(region).hasMatch() && QFile::exists(ShippedPath(region));
}

Result<THolidayCalendar> ShippedHolidays(const QString &region) {
    if (!HasShippedHolidays(region))
        return Error{QCoreApplication::translate(
                         "Morvane", "No holiday calendar is known for the region \"%1\".")
                         .arg(region)};
    QFile file(ShippedPath(region));
    if (!file.open(QIODevice::ReadOnly))
        return Error{
            QCoreApplication::translate("Morvane", "The holiday calendar of %1 cannot be read.")
                .arg(region)};
    return THolidayCalendar::Parse(HolidayFileText(file.readAll()));
}

} // namespace morvane

// The holiday calendar reader: any text reads or names its bad line, and a calendar that reads
// answers for every day of some years without hanging, a name for each holiday and none else.
#include "FuzzCheck.h"
#include "tariffs/Holidays.h"

using namespace morvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    const int firstYear = 1990 + data[0] % 80;
    const QString text = HolidayFileText(
        QByteArray(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1)));
    const auto calendar = THolidayCalendar::Parse(text);
    if (!calendar) {
        FUZZ_CHECK(calendar.error().startsWith(QStringLiteral("Line ")));
        return 0;
    }
    // Two years around a year's end, where moves and periods cross it.
    for (QDate day(firstYear, 1, 1); day.year() <= firstYear + 1; day = day.addDays(1)) {
        const bool holiday = calendar->IsHoliday(day);
        FUZZ_CHECK(holiday == !calendar->NameOf(day).isEmpty());
    }
    return 0;
}

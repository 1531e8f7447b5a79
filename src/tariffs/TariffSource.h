#pragma once

#include "tariffs/Holidays.h"
#include "tariffs/TariffFile.h"

#include <optional>

namespace morvane {

// Where the cost engine gets a session's tariff from.
class ITariffSource {
public:
    virtual ~ITariffSource() = default;
    // nullopt when the tariff has no file (or the file cannot be read).
    virtual std::optional<TTariffFile> ReadTariff(const QString &name) const = 0;
    // The holiday calendar of the setting Konfiguration/Feiertage; an empty calendar for none.
    virtual Result<THolidayCalendar> ReadHolidays(const QString &setting) const {
        return setting.isEmpty() ? Result<THolidayCalendar>(THolidayCalendar{})
                                 : ShippedHolidays(setting);
    }
};

} // namespace morvane

#pragma once

#include "session/CostEngine.h"
#include "support/FakeClock.h"
#include "support/ScriptedDialogs.h"
#include "tariffs/TariffSource.h"

#include <gtest/gtest.h>

namespace morvane::test {

// A tariff source of one tariff file, whatever its name; "own" stands for the program folder's
// calendar file, with the text own.
class OneTariffSource : public ITariffSource {
  public:
    std::optional<TTariffFile> ReadTariff(const QString &) const override { return file; }
    Result<THolidayCalendar> ReadHolidays(const QString &setting) const override {
        if (setting == QLatin1String("own")) return THolidayCalendar::Parse(own);
        return ITariffSource::ReadHolidays(setting);
    }
    TTariffFile file;
    QString own;
};

// A cost engine on a fake clock and the one tariff of `tariffs`, for the connection "ISP".
class CostEngineFixture : public ::testing::Test {
  protected:
    static TTariffChoice IspChoice() {
        TTariffChoice choice;
        choice.connectionTariff = QStringLiteral("ISP");
        return choice;
    }

    FakeClock clock;
    ScriptedDialogs dialogs;
    TMainWindowModel model;
    OneTariffSource tariffs;
    TCostEngine engine{clock, dialogs, model, tariffs};
    bool armed = true;
    TFreeMinutes freeMinutes{0, QStringLiteral("2026-12")};
};

} // namespace morvane::test

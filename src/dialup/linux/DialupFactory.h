#pragma once

#include "base/Result.h"
#include "dialup/DialupService.h"

#include <QDBusConnection>

#include <memory>

namespace morvane {

// The dial-up service the program runs on, from the value of its --dialup switch: "sim" (the
// simulated service of the program folder) or "networkmanager". Without the switch (empty
// choice): NetworkManager when it answers on the bus, otherwise no service at all. Any other
// value is an error for the caller to report.
Result<std::unique_ptr<IDialupService>> CreateDialupService(const QString &choice,
                                                            const QString &programFolder);
// The same on a given bus instead of the system bus.
Result<std::unique_ptr<IDialupService>>
CreateDialupService(const QString &choice, const QString &programFolder, QDBusConnection bus);

} // namespace morvane

/*
 * Turns the dial-up choice into a service object: a named choice is built without checking that it
 * works, while an empty one is settled by probing the bus. The short overload only supplies the
 * system bus to the long one.
 */
#include "dialup/linux/DialupFactory.h"

#include "dialup/AbsentDialupService.h"
#include "dialup/SimDialupService.h"
#include "dialup/linux/NmDialupService.h"

#include <QDBusConnectionInterface>

namespace morvane {

Result<std::unique_ptr<IDialupService>> CreateDialupService(const QString &choice,
                                                            const QString &programFolder) {
    return CreateDialupService(choice, programFolder, QDBusConnection::systemBus());
}

Result<std::unique_ptr<IDialupService>>
CreateDialupService(const QString &choice, const QString &programFolder, QDBusConnection bus) {
    using Ptr = std::unique_ptr<IDialupService>;
    if (choice == QLatin1String("sim"))
        return Ptr(std::make_unique<TSimDialupService>(programFolder));
    if (choice == QLatin1String("networkmanager"))
        return Ptr(std::make_unique<TNmDialupService>(bus));
    if (!choice.isEmpty())
        return Error{QStringLiteral("Unknown dial-up service \"%1\": use --dialup=sim or "
                                    "--dialup=networkmanager.")
                         .arg(choice)};
    // The name is checked first because constructing the service makes blocking calls. An owner
    // that gives no profile list still ends in the absent service below.
    if (bus.isConnected() && bus.interface() &&
        bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.NetworkManager"))) {
        auto nm = std::make_unique<TNmDialupService>(bus);
        if (nm->Answered()) return Ptr(std::move(nm));
    }
    return Ptr(std::make_unique<TAbsentDialupService>());
}

} // namespace morvane

#include "dialup/linux/NmErrors.h"

namespace morvane {

QString NmErrorText(quint32 code) {
    switch (code) {
    case kNmErrorRefused:
        return QStringLiteral("NetworkManager refused to start the connection.");
    case kNmErrorNoProfile:
        return QStringLiteral("NetworkManager has no dial-up connection of this name.");
    case kNmErrorNotRunning:
        return QStringLiteral("NetworkManager is not running.");
    default:
        break;
    }
    if (code < kNmReasonErrorBase || code >= kNmReasonErrorBase + 100) return {};
    switch (code - kNmReasonErrorBase) {
    case 0:
        return QStringLiteral("The connection failed for an unknown reason.");
    case 1:
        return QStringLiteral("The connection failed.");
    case 2:
        return QStringLiteral("The connection was ended by the user.");
    case 3:
        return QStringLiteral("The device of the connection was disconnected.");
    case 4:
        return QStringLiteral("The service providing the connection stopped.");
    case 5:
        return QStringLiteral("The IP configuration of the connection was invalid.");
    case 6:
        return QStringLiteral("The connection timed out.");
    case 7:
        return QStringLiteral("The service providing the connection did not start in time.");
    case 8:
        return QStringLiteral("The service providing the connection failed to start.");
    case 9:
        return QStringLiteral("The connection needs a password, and none was given.");
    case 10:
        return QStringLiteral("The login failed: the user name or password was rejected.");
    case 11:
        return QStringLiteral("The connection profile was deleted.");
    case 12:
        return QStringLiteral("A connection this one depends on failed.");
    case 13:
        return QStringLiteral("The device of the connection could not be set up.");
    case 14:
        return QStringLiteral("The device of the connection was removed.");
    default:
        return QStringLiteral("The connection failed (NetworkManager reason %1).")
            .arg(code - kNmReasonErrorBase);
    }
}

} // namespace morvane

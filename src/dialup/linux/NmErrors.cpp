#include "dialup/linux/NmErrors.h"

namespace morvane {

namespace {

QString DeviceReasonText(quint32 reason) {
    switch (reason) {
    case 4: return QStringLiteral("The device could not be readied for configuration");
    case 5: return QStringLiteral("No IP configuration could be obtained");
    case 6: return QStringLiteral("The IP configuration is no longer valid");
    case 7: return QStringLiteral("A password was needed, and none was given");
    case 12: return QStringLiteral("PPP could not be started");
    case 13: return QStringLiteral("PPP disconnected");
    case 14: return QStringLiteral("PPP failed");
    case 15: return QStringLiteral("DHCP could not be started");
    case 16: return QStringLiteral("DHCP error");
    case 17: return QStringLiteral("DHCP failed");
    case 23: return QStringLiteral("The modem is busy");
    case 24: return QStringLiteral("The modem has no dial tone");
    case 25: return QStringLiteral("The modem found no carrier");
    case 26: return QStringLiteral("The modem's dial timed out");
    case 27: return QStringLiteral("The modem's dial failed");
    case 28: return QStringLiteral("The modem could not be initialised");
    case 29: return QStringLiteral("The APN could not be selected");
    case 30: return QStringLiteral("The modem is not searching for networks");
    case 31: return QStringLiteral("The network registration was denied");
    case 32: return QStringLiteral("The network registration timed out");
    case 33: return QStringLiteral("The network registration failed");
    case 34: return QStringLiteral("The PIN check failed");
    case 35: return QStringLiteral("Firmware the device needs may be missing");
    case 36: return QStringLiteral("The device was removed");
    case 40: return QStringLiteral("The line (carrier) went down");
    case 43: return QStringLiteral("The modem was not found");
    case 44: return QStringLiteral("The Bluetooth connection failed or timed out");
    case 45: return QStringLiteral("The SIM card is not inserted");
    case 46: return QStringLiteral("The SIM card needs its PIN");
    case 47: return QStringLiteral("The SIM card needs its PUK");
    case 48: return QStringLiteral("The SIM card is wrong");
    case 50: return QStringLiteral("A connection this one depends on failed");
    case 52: return QStringLiteral("ModemManager is not running");
    case 57: return QStringLiteral("The modem failed");
    case 59: return QStringLiteral("The SIM PIN is incorrect");
    default: return QStringLiteral("The device failed");
    }
}

} // namespace

QString NmErrorText(quint32 code) {
    if (code >= kNmDeviceReasonErrorBase && code <= kNmDeviceReasonErrorBase + kNmDeviceReasonMax) {
        const quint32 reason = code - kNmDeviceReasonErrorBase;
        return QStringLiteral("%1 (NetworkManager device reason %2).")
            .arg(DeviceReasonText(reason))
            .arg(reason);
    }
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

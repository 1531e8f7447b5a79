/*
 * Turns an error code of the NetworkManager backend into a translated sentence for the user. The
 * code's range tells which table explains it: 2000 to 2999 carry a device state reason, 1100 to
 * 1102 are the backend's own failures, and 1000 to 1099 carry an active connection's state reason.
 * The two reason tables number their causes independently, so a missing password is 7 for a device
 * but 9 for a connection. A code outside these ranges gives an empty string. Nothing is kept
 * between calls; a text is looked up in the translations installed at that moment.
 */
#include "dialup/linux/NmErrors.h"
#include "base/Shown.h"

namespace morvane {

namespace {

// Returns a phrase without a full stop, because NmErrorText puts the reason number after it and
// closes the sentence itself. The texts are written out as literals in each call so that Qt's
// lupdate can collect them for translation.
QString DeviceReasonText(quint32 reason) {
    switch (reason) {
    case 4:
        return QCoreApplication::translate("Morvane",
                                           "The device could not be readied for configuration");
    case 5:
        return QCoreApplication::translate("Morvane", "No IP configuration could be obtained");
    case 6:
        return QCoreApplication::translate("Morvane", "The IP configuration is no longer valid");
    case 7:
        return QCoreApplication::translate("Morvane", "A password was needed, and none was given");
    case 12:
        return QCoreApplication::translate("Morvane", "PPP could not be started");
    case 13:
        return QCoreApplication::translate("Morvane", "PPP disconnected");
    case 14:
        return QCoreApplication::translate("Morvane", "PPP failed");
    case 15:
        return QCoreApplication::translate("Morvane", "DHCP could not be started");
    case 16:
        return QCoreApplication::translate("Morvane", "DHCP error");
    case 17:
        return QCoreApplication::translate("Morvane", "DHCP failed");
    case 23:
        return QCoreApplication::translate("Morvane", "The modem is busy");
    case 24:
        return QCoreApplication::translate("Morvane", "The modem has no dial tone");
    case 25:
        return QCoreApplication::translate("Morvane", "The modem found no carrier");
    case 26:
        return QCoreApplication::translate("Morvane", "The modem's dial timed out");
    case 27:
        return QCoreApplication::translate("Morvane", "The modem's dial failed");
    case 28:
        return QCoreApplication::translate("Morvane", "The modem could not be initialised");
    case 29:
        return QCoreApplication::translate("Morvane", "The APN could not be selected");
    case 30:
        return QCoreApplication::translate("Morvane", "The modem is not searching for networks");
    case 31:
        return QCoreApplication::translate("Morvane", "The network registration was denied");
    case 32:
        return QCoreApplication::translate("Morvane", "The network registration timed out");
    case 33:
        return QCoreApplication::translate("Morvane", "The network registration failed");
    case 34:
        return QCoreApplication::translate("Morvane", "The PIN check failed");
    case 35:
        return QCoreApplication::translate("Morvane", "Firmware the device needs may be missing");
    case 36:
        return QCoreApplication::translate("Morvane", "The device was removed");
    case 40:
        return QCoreApplication::translate("Morvane", "The line (carrier) went down");
    case 43:
        return QCoreApplication::translate("Morvane", "The modem was not found");
    case 44:
        return QCoreApplication::translate("Morvane",
                                           "The Bluetooth connection failed or timed out");
    case 45:
        return QCoreApplication::translate("Morvane", "The SIM card is not inserted");
    case 46:
        return QCoreApplication::translate("Morvane", "The SIM card needs its PIN");
    case 47:
        return QCoreApplication::translate("Morvane", "The SIM card needs its PUK");
    case 48:
        return QCoreApplication::translate("Morvane", "The SIM card is wrong");
    case 50:
        return QCoreApplication::translate("Morvane", "A connection this one depends on failed");
    case 52:
        return QCoreApplication::translate("Morvane", "ModemManager is not running");
    case 57:
        return QCoreApplication::translate("Morvane", "The modem failed");
    case 59:
        return QCoreApplication::translate("Morvane", "The SIM PIN is incorrect");
    // Reasons without a text of their own end here, kNmDeviceReasonUnknown (1) among them. The
    // number added by the caller still tells them apart: code 2001 gives "The device failed
    // (NetworkManager device reason 1)."
    default:
        return QCoreApplication::translate("Morvane", "The device failed");
    }
}

} // namespace

QString NmErrorText(quint32 code) {
    // Both ends belong to the range, so 2000 is device reason 0 and 2999 is device reason 999.
    if (code >= kNmDeviceReasonErrorBase && code <= kNmDeviceReasonErrorBase + kNmDeviceReasonMax) {
        const quint32 reason = code - kNmDeviceReasonErrorBase;
        // The first arg() fills %1 with the phrase and the second fills %2 with the number. Since
        // the second call searches the text already filled in, a phrase or its translation must
        // not contain a place marker such as %1. Code 2025 gives "The modem found no carrier
        // (NetworkManager device reason 25)."
        return QCoreApplication::translate("Morvane", "%1 (NetworkManager device reason %2).")
            .arg(DeviceReasonText(reason))
            .arg(reason);
    }
    // These codes lie just above the connection reasons, which end at 1099, so they must be
    // matched before the range check below, which would return an empty string for them.
    switch (code) {
    case kNmErrorRefused:
        return QCoreApplication::translate("Morvane",
                                           "NetworkManager refused to start the connection.");
    case kNmErrorNoProfile:
        return QCoreApplication::translate(
            "Morvane", "NetworkManager has no dial-up connection of this name.");
    case kNmErrorNotRunning:
        return QCoreApplication::translate("Morvane", "NetworkManager is not running.");
    default:
        break;
    }
    // Keeps the subtraction below from wrapping, as the codes are unsigned: 600 minus 1000 would
    // become 4294966896 and reach the default text instead of giving an empty string. A new
    // backend code such as 1103 also stops here until it has its own case above.
    if (code < kNmReasonErrorBase || code >= kNmReasonErrorBase + 100) return {};
    switch (code - kNmReasonErrorBase) {
    case 0:
        return QCoreApplication::translate("Morvane",
                                           "The connection failed for an unknown reason.");
    case 1:
        return QCoreApplication::translate("Morvane", "The connection failed.");
    // The same number as kNmReasonUserDisconnected in the header; the two must stay in step.
    case 2:
        return QCoreApplication::translate("Morvane", "The connection was ended by the user.");
    case 3:
        return QCoreApplication::translate("Morvane",
                                           "The device of the connection was disconnected.");
    case 4:
        return QCoreApplication::translate("Morvane",
                                           "The service providing the connection stopped.");
    case 5:
        return QCoreApplication::translate("Morvane",
                                           "The IP configuration of the connection was invalid.");
    case 6:
        return QCoreApplication::translate("Morvane", "The connection timed out.");
    case 7:
        return QCoreApplication::translate(
            "Morvane", "The service providing the connection did not start in time.");
    case 8:
        return QCoreApplication::translate("Morvane",
                                           "The service providing the connection failed to start.");
    case 9:
        return QCoreApplication::translate("Morvane",
                                           "The connection needs a password, and none was given.");
    case 10:
        return QCoreApplication::translate(
            "Morvane", "The login failed: the user name or password was rejected.");
    case 11:
        return QCoreApplication::translate("Morvane", "The connection profile was deleted.");
    case 12:
        return QCoreApplication::translate("Morvane", "A connection this one depends on failed.");
    case 13:
        return QCoreApplication::translate("Morvane",
                                           "The device of the connection could not be set up.");
    case 14:
        return QCoreApplication::translate("Morvane", "The device of the connection was removed.");
    // Keeps the number visible for a reason that has no text here: code 1015 gives "The connection
    // failed (NetworkManager reason 15)."
    default:
        return QCoreApplication::translate("Morvane",
                                           "The connection failed (NetworkManager reason %1).")
            .arg(code - kNmReasonErrorBase);
    }
}

} // namespace morvane

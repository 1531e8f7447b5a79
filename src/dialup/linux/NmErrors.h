#pragma once

#include <QString>
#include <QtGlobal>

namespace morvane {

// Error codes of the NetworkManager backend. A failed activation reports the base plus its
// NetworkManager state reason; the rest are the backend's own. None of them is 0 or 600.
constexpr quint32 kNmReasonErrorBase = 1000;
constexpr quint32 kNmErrorRefused = 1100;    // ActivateConnection answered with an error
constexpr quint32 kNmErrorNoProfile = 1101;  // no dial-up profile of the dialed name
constexpr quint32 kNmErrorNotRunning = 1102; // NetworkManager is not on the bus
// A failed activation whose device gave a reason of its own (PPP, modem, SIM, secrets): the base
// plus NetworkManager's device state reason, which says more than the connection's reason.
constexpr quint32 kNmDeviceReasonErrorBase = 2000;
constexpr quint32 kNmDeviceReasonMax = 999;

// NetworkManager's active connection state reasons used here.
constexpr quint32 kNmReasonUserDisconnected = 2;
// NetworkManager's device state FAILED, and the device reasons that say nothing specific.
constexpr quint32 kNmDeviceStateFailed = 120;
constexpr quint32 kNmDeviceReasonUnknown = 1;

QString NmErrorText(quint32 code);

} // namespace morvane

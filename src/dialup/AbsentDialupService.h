#pragma once

#include "base/Shown.h"
#include "dialup/DialupService.h"

namespace morvane {

// No dial-up service on this machine: the phonebook cannot be enumerated and nothing is ever
// connected, so the program runs as it does without Dial-Up Networking.
class TAbsentDialupService final : public IDialupService {
  public:
    Result<QStringList> RasEnumEntries() override {
        return Error{
            QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "No dial-up service is available."))};
    }
    QList<TRasConnection> RasEnumConnections() override { return {}; }
    TRasConnStatus RasGetConnectStatus(TRasHandle) override { return {}; }
    void RasDial(const QString &, const QString &, const QString &) override {}
    void RasHangUp(TRasHandle) override {}
    QString RasGetErrorString(quint32) override { return {}; }
};

} // namespace morvane

#pragma once

#include "dialup/DialupService.h"
#include "dialup/SimDialupStore.h"

#include <functional>
#include <optional>

namespace morvane {

// The simulated dial-up service: the state file of a program folder, shared with the
// morvane-dialup control command. A dial of an entry makes a connection that is connecting and,
// after the entry's delay, connected or failed with the entry's error code.
class TSimDialupService final : public IDialupService {
  public:
    using EpochMs = std::function<qint64()>;
    // nowMs: milliseconds since the epoch; the system clock unless a test passes its own.
    explicit TSimDialupService(QString folder, EpochMs nowMs = {});

    Result<QStringList> RasEnumEntries() override;
    QList<TRasConnection> RasEnumConnections() override;
    TRasConnStatus RasGetConnectStatus(TRasHandle handle) override;
    void RasDial(const QString &entryName, const QString &userName,
                 const QString &password) override;
    void RasHangUp(TRasHandle handle) override;
    QString RasGetErrorString(quint32 code) override;
    // From the file as the tick's poll read it: no read of its own.
    TRasTraffic RasGetTraffic(TRasHandle handle) override;

  private:
    // What the file says now: read again only when the file is another one than last time (every
    // write replaces it), so a poll costs a stat while nothing happens.
    Result<TSimState> Current();

    struct FileStamp {
        bool exists = false;
        quint64 device = 0, inode = 0;
        qint64 size = 0, modifiedNs = 0, changedNs = 0;
        friend bool operator==(const FileStamp &, const FileStamp &) = default;
    };

    TSimDialupStore store_;
    QByteArray filePath_;
    EpochMs nowMs_;
    std::optional<FileStamp> readStamp_;
    TSimState read_;
    // Connections the last enumeration listed whose status has not been asked since: a poll
    // lists, then asks each once, and that answer comes from the listing's read of the file.
    QList<TRasHandle> listedUnasked_;
};

// Error codes the simulated service uses itself, and texts for the common ones.
constexpr quint32 kSimErrorEntryNotFound = 623;
QString SimErrorText(quint32 code);

} // namespace morvane

#pragma once

#include <QString>

namespace morvane {

// Only one copy of the program per user: a lock file named after the application title and the
// user, held with flock for as long as the process lives. The kernel drops the lock when the
// process ends in any way, so a copy started after a crash runs normally.
class TSingleInstance {
public:
    enum class Claim { Holder, AlreadyRunning, Unguarded };

    // Claims at once. folder defaults to $XDG_RUNTIME_DIR, or the temporary folder when unset.
    explicit TSingleInstance(const QString &title, const QString &folder = QString());
    ~TSingleInstance();
    TSingleInstance(const TSingleInstance &) = delete;
    TSingleInstance &operator=(const TSingleInstance &) = delete;

    Claim Result() const { return claim_; }
    bool AlreadyRunning() const { return claim_ == Claim::AlreadyRunning; }
    const QString &LockPath() const { return path_; }

    static QString DefaultFolder();
    static QString LockFileName(const QString &title);

private:
    QString path_;
    int fd_ = -1;
    Claim claim_ = Claim::Unguarded;
};

} // namespace morvane

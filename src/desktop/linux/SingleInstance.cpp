#include "desktop/linux/SingleInstance.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace morvane {

namespace {

QString UserName() {
    if (const passwd *pw = ::getpwuid(::geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(::geteuid());
}

} // namespace

QString TSingleInstance::DefaultFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) return QFile::decodeName(runtime);
    return QDir::tempPath();
}

QString TSingleInstance::LockFileName(const QString &title) {
    QString name = title + QLatin1Char('-') + UserName() + QStringLiteral(".lock");
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return name;
}

TSingleInstance::TSingleInstance(const QString &title, const QString &folder) {
    path_ = (folder.isEmpty() ? DefaultFolder() : folder) + QLatin1Char('/') +
            LockFileName(title);
    // Close-on-exec, so programs started later do not inherit the lock and keep it after we end;
    // no symlinks, since the temporary folder is shared with other users.
    fd_ = ::open(QFile::encodeName(path_).constData(),
                 O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) return; // no guard, but the program runs
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        claim_ = Claim::Holder;
        return;
    }
    claim_ = errno == EWOULDBLOCK ? Claim::AlreadyRunning : Claim::Unguarded;
    ::close(fd_);
    fd_ = -1;
}

TSingleInstance::~TSingleInstance() {
    // Closing drops the lock; the file stays for the next copy.
    if (fd_ >= 0) ::close(fd_);
}

} // namespace morvane

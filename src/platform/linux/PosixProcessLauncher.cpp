#include "platform/linux/PosixProcessLauncher.h"

#include "base/Shown.h"
#include "platform/CommandWords.h"

#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
// This glibc's header lacks the C linkage its functions have.
extern "C" {
#include <sys/pidfd.h>
}
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace morvane {

struct TChildProcess {
    qint64 pid = 0;
    int pidfd = -1;
    bool ended = false;
    std::unique_ptr<QSocketNotifier> exitWatch;
    std::unique_ptr<QTimer> killTimer;

    ~TChildProcess() {
        // The watch goes before its descriptor: no descriptor is closed while it is watched.
        exitWatch.reset();
        if (pidfd >= 0) ::close(pidfd);
    }

    // Collects the exit status once the pidfd says the process ended.
    bool Reap() {
        if (ended) return true;
        siginfo_t info{};
        if (::waitid(P_PIDFD, static_cast<id_t>(pidfd), &info, WEXITED | WNOHANG) != 0) {
            // ECHILD: someone else collected it; it has ended all the same.
            if (errno != ECHILD) return false;
        } else if (info.si_pid == 0) {
            return false;
        }
        ended = true;
        // Either may be the one calling: they go once control is back in the loop. The watch
        // is switched off now, before its descriptor closes below.
        if (exitWatch) {
            exitWatch->setEnabled(false);
            exitWatch.release()->deleteLater();
        }
        if (killTimer) killTimer.release()->deleteLater();
        ::close(pidfd);
        pidfd = -1;
        return true;
    }

    void Signal(int sig) const {
        if (!ended && pidfd >= 0) ::pidfd_send_signal(pidfd, sig, nullptr, 0);
    }
};

namespace {

class LaunchedProcess final : public ILaunchedProcess {
  public:
    explicit LaunchedProcess(std::shared_ptr<TChildProcess> child) : child_(std::move(child)) {}

    void Close() override {
        if (child_->Reap() || child_->killTimer) return;
        child_->Signal(SIGTERM);
        // The kill follows from the event loop, so the caller never waits for the program.
        child_->killTimer = std::make_unique<QTimer>();
        child_->killTimer->setSingleShot(true);
        TChildProcess *c = child_.get();
        QObject::connect(child_->killTimer.get(), &QTimer::timeout, child_->killTimer.get(),
                         [c] { c->Signal(SIGKILL); });
        child_->killTimer->start(TPosixProcessLauncher::kKillDelayMs);
    }
    bool HasEnded() const override { return child_->Reap(); }
    qint64 ProcessId() const override { return child_->pid; }

  private:
    std::shared_ptr<TChildProcess> child_;
};

QString CannotStart(const QString &path, const QString &why) {
    return QCoreApplication::translate("Morvane", "The program \"%1\" could not be started: %2.")
        .arg(path, why);
}

} // namespace

TPosixProcessLauncher::TPosixProcessLauncher(WindowPlacer placeWindow, QString documentOpener)
    : placeWindow_(std::move(placeWindow)), documentOpener_(std::move(documentOpener)) {}

TPosixProcessLauncher::~TPosixProcessLauncher() = default;

Result<std::shared_ptr<TChildProcess>> TPosixProcessLauncher::Spawn(const QString &file,
                                                                    const QStringList &args,
                                                                    const QString &folder,
                                                                    bool searchPath) {
    std::vector<QByteArray> encoded;
    encoded.push_back(file.toLocal8Bit());
    for (const QString &a : args)
        encoded.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &a : encoded)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray dir = folder.toLocal8Bit();
    if (!dir.isEmpty()) posix_spawn_file_actions_addchdir_np(&actions, dir.constData());
    // Only the standard streams pass on: an inherited descriptor would keep our files, locks
    // (the single-instance lock among them) and sockets open for as long as the program runs.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The program starts with no signal blocked or ignored, in a session of its own, so our
    // signal handling and a terminal's signals are not its.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int rc = searchPath ? ::posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ)
                              : ::posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return Error{QString::fromLocal8Bit(std::strerror(rc))};

    auto child = std::make_shared<TChildProcess>();
    child->pid = pid;
    // Not yet reaped, so the number still names our child here.
    child->pidfd = ::pidfd_open(pid, 0);
    if (child->pidfd < 0) {
        child->ended = true;
        return child;
    }
    child->exitWatch = std::make_unique<QSocketNotifier>(child->pidfd, QSocketNotifier::Read);
    TChildProcess *c = child.get();
    QObject::connect(child->exitWatch.get(), &QSocketNotifier::activated, child->exitWatch.get(),
                     [this, c] {
                         if (c->Reap()) Forget(c);
                     });
    children_.push_back(child);
    return child;
}

void TPosixProcessLauncher::Forget(TChildProcess *child) {
    std::erase_if(children_, [child](const auto &c) { return c.get() == child; });
}

Result<std::unique_ptr<ILaunchedProcess>>
TPosixProcessLauncher::Launch(const QString &path, const QString &parameters, TWindowMode mode) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return Error{
            CannotStart(path, QCoreApplication::translate("Morvane", "the file does not exist"))};
    Result<std::shared_ptr<TChildProcess>> child = Error{QString()};
    if (info.isFile() && info.isExecutable()) {
        const Result<QStringList> words = SplitCommandWords(parameters);
        if (!words)
            return Error{CannotStart(
                path, QCoreApplication::translate("Morvane", "its parameters have a quote that is "
                                                             "not closed"))};
        child = Spawn(info.absoluteFilePath(), *words, info.absolutePath(), false);
    } else {
        // A document: the desktop's opener starts the program for it.
        child = Spawn(documentOpener_, {info.absoluteFilePath()}, info.absolutePath(), true);
    }
    if (!child) return Error{CannotStart(path, child.error())};
    if (placeWindow_ && mode != TWindowMode::Normal) placeWindow_((*child)->pid, mode);
    return std::unique_ptr<ILaunchedProcess>(std::make_unique<LaunchedProcess>(*child));
}

} // namespace morvane

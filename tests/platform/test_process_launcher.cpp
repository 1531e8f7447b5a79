/*
 * Starts real shell scripts through the launcher and checks what they receive and how they end.
 * The fixture writes each script into a temporary folder, launches it and kills the listed
 * processes afterwards. Scripts report back through files in that folder, while descriptors and
 * running programs are read from /proc. The end of a process is noticed in the event loop, so
 * tests wait with WaitFor instead of blocking.
 */
#include "platform/linux/PosixProcessLauncher.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

using namespace morvane;
using morvane::test::TempFolder;

namespace {

// Runs the event loop until the condition holds or the time is up.
bool WaitFor(const std::function<bool()> &condition, int ms = 20'000) {
    QDeadlineTimer deadline(ms);
    // The condition is tested before the deadline, so one that already holds succeeds even with no
    // time left.
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

// Signal 0 is never delivered; kill only checks that the process exists and may be signalled.
bool Alive(qint64 pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0; }

class ProcessLauncher : public ::testing::Test {
  protected:
    // An executable script in its own folder.
    QString Script(const QString &name, const QByteArray &body) {
        folder.Write(name, "#!/bin/sh\n" + body);
        // Without the execute permission the system would refuse to start the script.
        QFile::setPermissions(folder.File(name),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return folder.File(name);
    }
    std::unique_ptr<ILaunchedProcess> Start(const QString &path, const QString &params = {}) {
        auto r = launcher.Launch(path, params, TWindowMode::Normal);
        EXPECT_TRUE(r.ok()) << r.error().toStdString();
        // The EXPECT above does not stop the test, so a failed launch gives null and the caller
        // must assert on it.
        return r.ok() ? std::move(r).value() : nullptr;
    }
    // Runs after a failed ASSERT too, so scripts that sleep for a minute or loop forever do not
    // outlive their test.
    void TearDown() override {
        for (qint64 pid : toKill)
            ::kill(static_cast<pid_t>(pid), SIGKILL);
    }

    TempFolder folder;
    TPosixProcessLauncher launcher;
    QList<qint64> toKill;
};

TEST_F(ProcessLauncher, ParametersReachTheProgramSplitAsAShellWouldInItsFolder) {
    const QString path =
        Script(QStringLiteral("args.sh"), "pwd > out.txt\nprintf '%s\\n' \"$@\" >> out.txt\n");
    // Six arguments: adjacent quotes join, so 'it''s' becomes its; the escaped blank keeps "a b"
    // together; "" stays as an empty argument; $HOME arrives literally because no shell expands
    // it.
    auto p = Start(path, QStringLiteral("plain \"two words\" 'it''s' a\\ b \"\" $HOME"));
    ASSERT_TRUE(p);
    ASSERT_TRUE(WaitFor([&] { return p->HasEnded(); }));
    // The first line comes from pwd and shows that the script ran in its own folder.
    EXPECT_EQ(QString::fromUtf8(folder.Read(QStringLiteral("out.txt"))),
              folder.Path() + QStringLiteral("\nplain\ntwo words\nits\na b\n\n$HOME\n"));
}

TEST_F(ProcessLauncher, ClosingEndsOnlyTheStartedCopy) {
    // With exec, sleep replaces the shell and keeps its process id, so ending that id leaves no
    // child behind.
    const QString path = Script(QStringLiteral("loop.sh"), "exec sleep 60\n");
    auto first = Start(path);
    auto second = Start(path);
    ASSERT_TRUE(first && second);
    toKill << first->ProcessId() << second->ProcessId();
    first->Close();
    EXPECT_TRUE(WaitFor([&] { return first->HasEnded(); }));
    EXPECT_FALSE(second->HasEnded());
    EXPECT_TRUE(Alive(second->ProcessId()));
}

TEST_F(ProcessLauncher, OnlyTheStandardStreamsAreInherited) {
    // A descriptor without close-on-exec, as a library may leave one.
    const int fd = ::open("/dev/null", O_RDONLY);
    // A number up to 2 would be a standard stream, which the program is meant to have.
    ASSERT_GT(fd, 2);
    auto p = Start(Script(QStringLiteral("sleeper.sh"), "exec sleep 60\n"));
    ASSERT_TRUE(p);
    toKill << p->ProcessId();
    const QString proc = QStringLiteral("/proc/%1").arg(p->ProcessId());
    // Once it runs sleep, its descriptors are the ones a program gets.
    ASSERT_TRUE(WaitFor([&] {
        // Until the exec the link still names the shell, which may hold descriptors of its own,
        // such as the script file.
        return QFile::symLinkTarget(proc + QStringLiteral("/exe"))
            .endsWith(QStringLiteral("sleep"));
    }));
    // Finding stderr shows that the descriptor folder can be read, so the absence checked next
    // means something.
    EXPECT_TRUE(QFile::exists(proc + QStringLiteral("/fd/2")));
    EXPECT_FALSE(QFile::exists(proc + QStringLiteral("/fd/%1").arg(fd)));
    ::close(fd);
}

TEST_F(ProcessLauncher, AProgramThatIgnoresTheRequestIsStillEnded) {
    // The file "ready" is created after the trap is set. Waiting for it ensures that Close cannot
    // reach the script while SIGTERM would still end it.
    const QString path = Script(QStringLiteral("stubborn.sh"),
                                "trap '' TERM\n: > ready\nwhile :; do sleep 0.1; done\n");
    auto p = Start(path);
    ASSERT_TRUE(p);
    toKill << p->ProcessId();
    ASSERT_TRUE(WaitFor([&] { return folder.Exists(QStringLiteral("ready")); }));
    p->Close();
    // The request alone does not end it; the kill a few seconds later does.
    QThread::msleep(300);
    QCoreApplication::processEvents();
    EXPECT_FALSE(p->HasEnded());
    // WaitFor also keeps the event loop running, and its 20 seconds leave room for the delayed
    // kill.
    EXPECT_TRUE(WaitFor([&] { return p->HasEnded(); }));
}

TEST_F(ProcessLauncher, AProgramThatHasEndedIsNoError) {
    auto p = Start(Script(QStringLiteral("quick.sh"), "exit 3\n"));
    ASSERT_TRUE(p);
    ASSERT_TRUE(WaitFor([&] { return p->HasEnded(); }));
    // Closing after the end, even twice, must leave the process reported as ended.
    p->Close();
    p->Close();
    EXPECT_TRUE(p->HasEnded());
}

// A Qt message handler is a plain function pointer and cannot capture, so the test's list is
// reached through this global. Null means that nothing is recorded.
QStringList *gNotifierWarnings = nullptr;

void RecordNotifierWarnings(QtMsgType, const QMessageLogContext &, const QString &text) {
    if (gNotifierWarnings && text.contains(QStringLiteral("QSocketNotifier")))
        *gNotifierWarnings << text;
}

TEST_F(ProcessLauncher, AProgramThatEndsLeavesNoDescriptorWatched) {
    QStringList warnings;
    gNotifierWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(&RecordNotifierWarnings);
    for (int i = 0; i < 3; ++i) {
        auto p = Start(Script(QStringLiteral("quick%1.sh").arg(i), "exit 0\n"));
        ASSERT_TRUE(p);
        const qint64 pid = p->ProcessId();
        // Reaped from the event loop: a zombie still answers kill(pid, 0).
        EXPECT_TRUE(WaitFor([&] { return !Alive(pid); })) << "never reaped";
        EXPECT_TRUE(p->HasEnded());
        // The loop goes on polling what is still registered.
        for (int n = 0; n < 10; ++n) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // processEvents does not handle DeferredDelete events, so objects given to deleteLater
            // are destroyed only by this call.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    qInstallMessageHandler(previous);
    gNotifierWarnings = nullptr;
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ProcessLauncher, APathThatCannotBeStartedIsNamedInTheMessage) {
    const QString missing = folder.File(QStringLiteral("no such program"));
    auto r = launcher.Launch(missing, {}, TWindowMode::Normal);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error().contains(missing)) << r.error().toStdString();

    // Marked executable but no program the system can run.
    folder.Write(QStringLiteral("garbage"), QByteArray("\x01\x02\x03", 3));
    // The bytes are neither a "#!" line nor a known program format, so the exec itself fails
    // although the permission is there. Launch must report that as an error instead of returning a
    // process.
    QFile::setPermissions(folder.File(QStringLiteral("garbage")),
                          QFile::ReadOwner | QFile::ExeOwner);
    r = launcher.Launch(folder.File(QStringLiteral("garbage")), {}, TWindowMode::Normal);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error().contains(folder.File(QStringLiteral("garbage"))));
}

TEST_F(ProcessLauncher, ADocumentGoesToTheDesktopsOpener) {
    const QString opener = Script(QStringLiteral("opener.sh"),
                                  "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/opened\"\n");
    // The script stands in for the desktop's opener and writes each argument on its own line to
    // "opened" beside itself.
    TPosixProcessLauncher withOpener({}, opener);
    folder.Write(QStringLiteral("notes file.txt"), "x");
    auto r = withOpener.Launch(folder.File(QStringLiteral("notes file.txt")),
                               QStringLiteral("ignored"), TWindowMode::Normal);
    ASSERT_TRUE(r.ok()) << r.error().toStdString();
    ASSERT_TRUE(WaitFor([&] { return (*r)->HasEnded(); }));
    // A single line proves that the path with its blank arrived as one argument and that the
    // parameters were dropped.
    EXPECT_EQ(folder.Read(QStringLiteral("opened")),
              folder.File(QStringLiteral("notes file.txt")).toUtf8() + "\n");
}

TEST_F(ProcessLauncher, TheWindowModeIsHandedOnWithTheProcess) {
    qint64 placedPid = 0;
    TWindowMode placedMode = TWindowMode::Normal;
    TPosixProcessLauncher placing([&](qint64 pid, TWindowMode mode) {
        placedPid = pid;
        placedMode = mode;
    });
    auto r = placing.Launch(Script(QStringLiteral("w.sh"), "exit 0\n"), {}, TWindowMode::Maximized);
    ASSERT_TRUE(r.ok());
    // No events have run since Launch, so the callback was called before it returned.
    EXPECT_EQ(placedPid, (*r)->ProcessId());
    EXPECT_EQ(placedMode, TWindowMode::Maximized);
    EXPECT_TRUE(WaitFor([&] { return (*r)->HasEnded(); }));
}

} // namespace

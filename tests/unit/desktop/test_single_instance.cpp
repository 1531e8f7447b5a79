/*
 * Starts a helper program as separate processes and checks that only one of them at a time keeps
 * the guard. The helper prints "holding" once it has the guard; a copy that comes second ends by
 * itself. The tests start copies, let them settle, look at their states and stop the survivor by
 * closing its input.
 */
#include "support/TempFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Real processes claiming the guard, with the runtime folder pointed at a folder of the test's own.
class SingleInstanceTest : public ::testing::Test {
protected:
    // New for each test, so neither a lock of another test nor a running Morvane can interfere.
    morvane::test::TempFolder runtime;

    std::unique_ptr<QProcess> Start() {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.Path());
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(MORVANE_HELPER_DIR "/single_instance_holder"), {});
        return p;
    }
    static bool Holding(QProcess &p) {
        if (p.state() != QProcess::Running) return false;
        p.waitForReadyRead(20);
        // Peeking leaves the output in the buffer, so the next round of Settle still finds the
        // word there.
        return p.peek(64).startsWith("holding");
    }
    // Waits (generously) until one copy holds the guard and every other has ended.
    static bool Settle(const std::vector<QProcess *> &copies) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 20000) {
            int holding = 0, ended = 0;
            for (QProcess *p : copies) {
                if (p->state() == QProcess::NotRunning)
                    ++ended;
                else if (Holding(*p))
                    ++holding;
                else
                    p->waitForFinished(20);
            }
            if (holding + ended == int(copies.size()) && holding >= 1) return true;
        }
        return false;
    }
    static void Stop(QProcess &p) {
        p.closeWriteChannel();
        p.waitForFinished(10000);
    }
};

TEST_F(SingleInstanceTest, OfTwoCopiesStartedTogetherExactlyOneSurvives) {
    auto a = Start();
    auto b = Start();
    ASSERT_TRUE(a->waitForStarted() && b->waitForStarted());
    ASSERT_TRUE(Settle({a.get(), b.get()}));

    // If the first copy still runs, the second is taken for the loser, so two surviving copies
    // fail the check of its state below.
    QProcess *loser = a->state() == QProcess::NotRunning ? a.get() : b.get();
    QProcess *winner = loser == a.get() ? b.get() : a.get();
    EXPECT_EQ(loser->state(), QProcess::NotRunning);
    EXPECT_EQ(loser->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(loser->exitCode(), 0);
    EXPECT_TRUE(loser->readAllStandardOutput().isEmpty());
    EXPECT_EQ(winner->state(), QProcess::Running);

    // The lock file is named after the title and the user, in the runtime folder.
    const QStringList files = QDir(runtime.Path()).entryList({QStringLiteral("Morvane Pro-*.lock")});
    EXPECT_EQ(files.size(), 1);
    Stop(*winner);
}

// Covers both ways a holder can go: the second copy follows a killed one, the third follows one
// that was stopped through its input.
TEST_F(SingleInstanceTest, TheNameIsFreeAfterTheHolderEndsEvenByKill) {
    auto first = Start();
    ASSERT_TRUE(Settle({first.get()}));
    first->kill(); // SIGKILL: no clean-up runs
    first->waitForFinished(10000);

    auto next = Start();
    ASSERT_TRUE(Settle({next.get()}));
    EXPECT_EQ(next->state(), QProcess::Running);
    Stop(*next);

    auto after = Start();
    ASSERT_TRUE(Settle({after.get()}));
    EXPECT_EQ(after->state(), QProcess::Running);
    Stop(*after);
}

} // namespace

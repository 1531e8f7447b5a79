// The log after a killed program and after writes that fail half-way.
#include "log/LogFile.h"
#include "log/SessionLog.h"
#include "support/FakeLogSession.h"
#include "support/FakeShownFigures.h"
#include "support/FakeSound.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace morvane;
using namespace morvane::test;

namespace {

// The helper is a separate process, so it can be killed or limited without ending the test
// program. The build supplies the folder as a string literal, which is joined to the file name
// here.
const QString kHelper = QStringLiteral(MORVANE_HELPER_DIR "/log_session_helper");
const QByteArray kHeaderLine =
    QByteArrayLiteral("DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection\r\n");
const QString kWriteError = QStringLiteral("Error writing to log file!");

// A session log with its fakes on a given folder. Making a second Writer on the same folder plays
// the next start of the program, with nothing carried over but the files.
struct Writer {
    explicit Writer(const QString &path)
        : folder(path, QStringLiteral("morvane")),
          log(folder, formats, dialogs, model, session, sound) {}
    TProgramFolder folder;
    TFormatSettings formats = TFormatSettings::EnUs();
    ScriptedDialogs dialogs;
    test::FakeShownFigures model;
    FakeLogSession session;
    FakeSound sound;
    // Must stay the last member: members are constructed in the order of their declaration, and
    // the log's constructor is given all those above.
    TSessionLog log;
};

TEST(LogDurability, SessionOfAKilledProgramIsCompletedAtTheNextStart) {
    TempFolder dir;
    QProcess helper;
    helper.start(kHelper, {QStringLiteral("crash"), dir.Path()});
    ASSERT_TRUE(helper.waitForStarted(10000));
    QByteArray out;
    // The output may arrive in pieces, so it is gathered until the whole word is there. The loop
    // also ends when the helper exits or stays silent for 30 seconds; the check after it tells
    // these cases apart.
    while (!out.contains("started\n") && helper.waitForReadyRead(30000))
        out += helper.readAll();
    ASSERT_TRUE(out.contains("started\n")) << out.constData();
    helper.kill(); // SIGKILL: nothing of the program runs any more
    ASSERT_TRUE(helper.waitForFinished(10000));
    EXPECT_EQ(helper.exitStatus(), QProcess::CrashExit);

    const QByteArray crashed = dir.Read(QStringLiteral("morvane.mvl"));
    ASSERT_TRUE(crashed.startsWith(kHeaderLine));
    EXPECT_EQ(crashed.size(), kHeaderLine.size() + 23) << "a lone head";
    // This file exists as long as a session is open; the next start completes the record from it
    // and then removes it.
    ASSERT_TRUE(dir.Exists(QStringLiteral("morvane.err")));

    Writer next(dir.Path());
    next.log.PrepareLogFile();
    EXPECT_EQ(next.sound.played, QStringList{QStringLiteral("beep")});
    ASSERT_EQ(next.dialogs.shown.size(), 1u);
    EXPECT_EQ(next.dialogs.shown[0].kind, QStringLiteral("info"));
    EXPECT_FALSE(dir.Exists(QStringLiteral("morvane.err")));

    TLogFile log(TFormatSettings::EnUs());
    ASSERT_TRUE(log.Create(dir.File(QStringLiteral("morvane.mvl"))));
    ASSERT_EQ(log.Count(), 1);
    EXPECT_TRUE(log.Line(0).endsWith(QStringLiteral(",\"ISP1\",\"Normal\",0,\"0.00\",\"Home\"")));
    // The login time comes from the helper's run, so the two fields are compared with each other
    // and not with a fixed text.
    EXPECT_EQ(log.Field(3, 0), log.Field(2, 0)) << "LogOut equals LogIn";
    EXPECT_EQ(log.Field(4, 0), QStringLiteral("0"));
    EXPECT_EQ(log.Fields().size(), 10);
    EXPECT_TRUE(dir.Read(QStringLiteral("morvane.mvl")).endsWith("\r\n"));
}

TEST(LogDurability, WriteCutOffByTheFileSizeLimitLeavesNoTornLine) {
    TempFolder dir;
    const QByteArray before =
        kHeaderLine +
        "2,21-DEC-2026,14:00:00,15:02:00,3720,\"ISP1\",\"Normal\",31,\"3.72\",\"Home\"\r\n";
    dir.Write(QStringLiteral("morvane.mvl"), before);
    QProcess helper;
    // Room for 10 of the head's 23 bytes: the write stops half-way.
    helper.start(kHelper,
                 {QStringLiteral("limit"), dir.Path(), QString::number(before.size() + 10)});
    ASSERT_TRUE(helper.waitForFinished(30000));
    // A write past a process's file size limit can also raise SIGXFSZ, which ends the process by
    // default. A normal exit shows that the helper lived on to report the error.
    ASSERT_EQ(helper.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(helper.exitCode(), 0);
    EXPECT_EQ(QString::fromLocal8Bit(helper.readAllStandardOutput()).trimmed(), kWriteError);
    // The 10 bytes that still fitted must be gone again, or the next record would be joined to a
    // torn head.
    EXPECT_EQ(dir.Read(QStringLiteral("morvane.mvl")), before);
}

// A real full disk: a tiny tmpfs. Mounting needs the right to mount; without it there is no
// such disk to fill here.
class FullDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        mountPoint = dir.File(QStringLiteral("disk"));
        QDir().mkpath(mountPoint);
        if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") !=
            0)
            GTEST_SKIP() << "cannot mount a small tmpfs: " << std::strerror(errno);
        // TearDown runs after a skipped SetUp too, so it needs this flag to know whether there is
        // anything to unmount.
        mounted = true;
    }
    void TearDown() override {
        // MNT_DETACH takes the disk out of the folder even if a file on it is still open. This
        // happens before the member dir is destroyed, so the mount is no longer in its way.
        if (mounted) ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);
    }
    // Fills every free block of the disk.
    void Fill() {
        QFile filler(mountPoint + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // QFile buffers what it is given, so write alone can succeed on a full disk; the flush
        // after each block brings the failure to light and ends the loop.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
    }
    void Free() { QFile::remove(mountPoint + QStringLiteral("/filler")); }
    QByteArray ReadLog() const {
        QFile f(mountPoint + QStringLiteral("/morvane.mvl"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TempFolder dir;
    QString mountPoint;
    bool mounted = false;
};

TEST_F(FullDisk, SessionEndOnAFullDiskKeepsTheLogWholeAndIsCompletedLater) {
    Writer w(mountPoint);
    w.log.PrepareLogFile();
    // By the columns of the log, tariffName supplies the Provider and rowName the Tariff.
    w.session.tariffName = QStringLiteral("ISP1");
    w.session.rowName = QStringLiteral("Normal");
    w.session.startTime = EncodeDateTime(QDate(2026, 12, 21), QTime(14, 0));
    w.session.timing = true;
    w.log.LogSession(false);
    // A record whose connection name leaves 6 bytes of the log's last block free once the head
    // is written; the tail needs far more.
    const QByteArray record =
        "2,21-DEC-2026,14:00:00,15:02:00,3720,\"ISP1\",\"Normal\",31,\"3.72\",\"";
    // Everything but the padding: the 3 bytes are the closing quote and the line end, the 23 are
    // the head still to come. The body is thus 4067 bytes long, and the head brings the log to
    // 4090, 6 short of a 4096-byte block.
    const qsizetype fixed = kHeaderLine.size() + record.size() + 3 + 23;
    QByteArray body = kHeaderLine + record + QByteArray(4090 - fixed, 'n') + "\"\r\n";
    QFile log(mountPoint + QStringLiteral("/morvane.mvl"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write(body);
    log.close();
    w.log.LogSession(true);
    const QByteArray beforeEnd = ReadLog();
    ASSERT_EQ(beforeEnd.size(), 4090);
    ASSERT_TRUE(beforeEnd.endsWith("\r\n2,21-DEC-2026,14:00:00,"));

    Fill();
    w.model.LblZeit = w.formats.DurationText(3720);
    w.model.LblEinheiten = QStringLiteral("31");
    w.model.LblBetrag = QStringLiteral("3.72");
    // The same call writes the head while timing is set and the tail once it is cleared.
    w.session.timing = false;
    w.log.LogSession(true);
    EXPECT_EQ(w.dialogs.Texts(), QStringList{kWriteError});
    EXPECT_FALSE(w.log.logAvailable());
    // The log's last block was already its own before the disk was filled, so 6 bytes of the tail
    // can still be written before the failure. Those must be taken back.
    EXPECT_EQ(ReadLog(), beforeEnd) << "every earlier byte, and no part of the tail";

    // With room again, the next start completes the record from the tail file.
    Free();
    Writer next(mountPoint);
    next.log.PrepareLogFile();
    // The figures set above, 3720 seconds, 31 units and 3.72, are lost with the failed write. The
    // completed record has a LogOut equal to its LogIn and zeros instead.
    EXPECT_EQ(ReadLog(), beforeEnd + "14:00:00,0,\"ISP1\",\"Normal\",0,\"0.00\",\"\"\r\n");
    EXPECT_TRUE(next.log.logAvailable());
}

} // namespace

// Writing sessions into the right log, recovery after a crash, the list of logs.
#include "log/SessionLog.h"
#include "support/FakeClock.h"
#include "support/FakeLogSession.h"
#include "support/FakeShownFigures.h"
#include "support/FakeSound.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace morvane;
using namespace morvane::test;

namespace {

// Runs a TSessionLog over a temporary folder, with fakes for the clock, the session, the sound,
// the dialogs and the displayed figures, and compares the bytes left on disk. A session's line is
// made in two parts: the head goes into the .mvl log at the start, the tail waits in a .err file
// and joins the head at the end. Start and End on the fixture play the monitor's calls in order,
// and the log takes its figures from the display texts set just before. A tail file still there
// when PrepareLogFile runs counts as a crash.
const QByteArray kHeaderLine =
    QByteArrayLiteral("DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection\r\n");
const QString kWriteError = QStringLiteral("Error writing to log file!");
const QString kCrash = QStringLiteral("Morvane Pro has been shut down by a system crash.\n\n"
                                      "The last entry may be incorrect or insufficient.");

class SessionLogTest : public ::testing::Test {
  protected:
    // A second call stands for a new run of the program on the same folder: the files stay, the
    // log's state in memory is new. formats is replaced first, because the log is built with it.
    void Make(TFormatSettings f = TFormatSettings::EnUs()) {
        formats = std::move(f);
        log = std::make_unique<TSessionLog>(folder, formats, dialogs, model, session, sound);
    }
    void SetUp() override { Make(); }

    // The monitor's session start: the displays were reset when the connection was seen.
    void Start(const std::optional<QString> &connectionLog, bool manual = false) {
        // The first tail is made from these texts, so they must hold zero before LogSession: they
        // give the 0, 0 and "0.00" in 14:00:00,0,"ISP1","Normal",0,"0.00","Home".
        model.LblZeit = formats.DurationText(0);
        model.LblEinheiten = QStringLiteral("0");
        model.LblBetrag = formats.FormatFixed(0.0, 2);
        session.manualSession = manual;
        // Picks the file the head goes to, so it has to come before LogSession: with "work" the
        // head lands in work.mvl, while a manual session stays in the current log whatever name is
        // passed.
        log->BeginSession(manual, connectionLog);
        session.startTime = clock.Now();
        session.timing = true;
        // The call with false writes the head, which has no line end yet; the call with true,
        // while timing is set, writes the tail to the .err file and leaves the log as it is.
        log->LogSession(false);
        log->LogSession(true);
    }
    // The monitor's session end after the given time online.
    void End(qint64 seconds, int units, double fees) {
        // The log is not handed this clock. Advancing it moves the start of the next session; the
        // logout time in the record is the start plus the displayed duration.
        clock.Advance(static_cast<double>(seconds));
        model.LblZeit = formats.DurationText(seconds);
        model.LblEinheiten = QString::number(units);
        model.LblBetrag = formats.FormatFixed(fees, 2);
        // Must be false before LogSession(true), so that the call completes the line in the log
        // instead of leaving the tail in its own file.
        session.timing = false;
        log->LogSession(true);
        // Cleared after the record is written, or the record's last field would be empty.
        // EndSession then goes back to the default log.
        session.activeConnectionName.clear();
        log->EndSession();
    }
    QByteArray Read(const char *name) const { return dir.Read(QLatin1String(name)); }

    TempFolder dir;
    // Initialised from dir, so it has to be declared after it.
    TProgramFolder folder{dir.Path(), QStringLiteral("morvane")};
    TFormatSettings formats;
    ScriptedDialogs dialogs;
    test::FakeShownFigures model;
    FakeLogSession session;
    FakeSound sound;
    // 21 December 2026 is a Monday, which gives the 2 at the start of the expected heads.
    FakeClock clock{QDateTime(QDate(2026, 12, 21), QTime(14, 0))};
    // Declared last so that it is destroyed first, while the objects it was built with still
    // exist.
    std::unique_ptr<TSessionLog> log;
};

// A refresh of the tail file that cannot be made (here a display text that does not read) is
// silent and keeps the last tail: the line is still finished at the end, with its figures.
TEST_F(SessionLogTest, FailedTailRefreshIsSilentAndTheSessionStillEnds) {
    log->PrepareLogFile();
    session.tariffName = QStringLiteral("ISP1");
    Start(QStringLiteral("(Default)"));
    // The clock stands still here: the 14:01:00 expected below is the start, 14:00:00, plus the 60
    // seconds on display.
    model.LblZeit = formats.DurationText(60);
    model.LblBetrag = formats.FormatFixed(0.6, 2);
    log->RefreshTail();
    const QByteArray refreshed = Read("morvane.err");
    EXPECT_EQ(refreshed, QByteArray("14:01:00,60,\"ISP1\",\"\",0,\"0.60\",\"\"\r\n"));
    model.LblBetrag = QStringLiteral("x");
    log->RefreshTail();
    EXPECT_EQ(Read("morvane.err"), refreshed);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(log->logAvailable());
    // End puts readable texts back before it writes, so the earlier failed refresh leaves no trace
    // in the finished record.
    End(120, 0, 1.2);
    EXPECT_TRUE(Read("morvane.mvl").endsWith(",120,\"ISP1\",\"\",0,\"1.20\",\"\"\r\n"));
    EXPECT_FALSE(dir.Exists(QStringLiteral("morvane.err")));
}

TEST_F(SessionLogTest, DetectedSessionLeavesExactlyTheExampleLine) {
    log->PrepareLogFile();
    EXPECT_EQ(Read("morvane.mvl"), QByteArray()) << "created empty; the header comes with a record";
    session.tariffName = QStringLiteral("ISP1");
    session.rowName = QStringLiteral("Normal");
    session.activeConnectionName = QStringLiteral("Home");
    Start(QStringLiteral("(Default)"));
    EXPECT_EQ(Read("morvane.mvl"), kHeaderLine + "2,21-DEC-2026,14:00:00,");
    EXPECT_EQ(Read("morvane.err"),
              QByteArray("14:00:00,0,\"ISP1\",\"Normal\",0,\"0.00\",\"Home\"\r\n"));
    // 3720 seconds are 1 hour and 2 minutes, hence the logout at 15:02:00.
    End(3720, 31, 3.72);
    EXPECT_EQ(
        Read("morvane.mvl"),
        kHeaderLine +
            "2,21-DEC-2026,14:00:00,15:02:00,3720,\"ISP1\",\"Normal\",31,\"3.72\",\"Home\"\r\n");
    // A tail file left behind would be taken for a crash at the next start.
    EXPECT_FALSE(dir.Exists(QStringLiteral("morvane.err")));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(log->logAvailable());
}

TEST_F(SessionLogTest, CommaDecimalSeparatorAndSessionsOfADayOrMore) {
    Make(TFormatSettings::DeDe());
    log->PrepareLogFile();
    clock.SetLocal(QDateTime(QDate(2026, 12, 21), QTime(23, 0)));
    Start(std::nullopt);
    // 25 hours online: the duration is not cut back to a time of day.
    End(25 * 3600, 1, 12.5);
    // 23:00 plus 25 hours is midnight two days on, so the logout reads 00:00:00 while the duration
    // stays at 90000 seconds. The decimal comma does not split the fee, because the field is
    // quoted.
    EXPECT_EQ(Read("morvane.mvl"),
              kHeaderLine + "2,21-DEC-2026,23:00:00,00:00:00,90000,\"\",\"\",1,\"12,50\",\"\"\r\n");
}

TEST_F(SessionLogTest, ConnectionWithItsOwnLogWritesThereAndGoesBack) {
    log->PrepareLogFile();
    session.activeConnectionName = QStringLiteral("Work");
    Start(QStringLiteral("work"));
    // The current log changes for the session, the default name does not; that is what End can go
    // back to.
    EXPECT_EQ(log->logFile().FileName(), dir.File(QStringLiteral("work.mvl")));
    EXPECT_EQ(log->defaultLogFileName(), dir.File(QStringLiteral("morvane.mvl")));
    EXPECT_EQ(Read("work.mvl"), kHeaderLine + "2,21-DEC-2026,14:00:00,");
    End(60, 1, 0.1);
    EXPECT_EQ(log->logFile().FileName(), dir.File(QStringLiteral("morvane.mvl")));
    EXPECT_EQ(Read("morvane.mvl"), QByteArray()) << "the default log got nothing";
    EXPECT_TRUE(Read("work.mvl").endsWith(",14:01:00,60,\"\",\"\",1,\"0.10\",\"Work\"\r\n"));
    // work.mvl came into being after PrepareLogFile, and the list has it without another call.
    EXPECT_EQ(log->logFileNames(),
              QStringList({QStringLiteral("morvane"), QStringLiteral("work")}));
}

TEST_F(SessionLogTest, ConnectionLogNamesStayInTheProgramFolder) {
    log->PrepareLogFile();
    Start(QStringLiteral("../../escape"));
    End(1, 0, 0.0);
    EXPECT_TRUE(dir.Exists(QStringLiteral("escape.mvl")));
    EXPECT_FALSE(QFile::exists(dir.Path() + QStringLiteral("/../../escape.mvl")));

    // An empty name is the log ".mvl", listed with an empty name.
    Start(QString());
    End(1, 0, 0.0);
    // An empty QString still fills the optional, so it names a log of its own, unlike nullopt,
    // which stays with the current one. The start at 14:00:01 comes from the one second the
    // session before it lasted.
    EXPECT_TRUE(Read(".mvl").startsWith(kHeaderLine + "2,21-DEC-2026,14:00:01,"));
    EXPECT_TRUE(log->logFileNames().contains(QString()));
}

TEST_F(SessionLogTest, ManualSessionsUseTheCurrentLogAndMayBeNamed) {
    log->PrepareLogFile();
    session.nameManuell = true;
    session.activeConnectionName = QStringLiteral("Old");
    // One answer for each of the two sessions: the null string is Cancel, the second has a comma
    // and quotes that the record must escape.
    session.promptAnswers = {QString(), QStringLiteral("Cafe, \"Ecke\"")};
    Start(QStringLiteral("other"), true);
    EXPECT_EQ(log->logFile().FileName(), dir.File(QStringLiteral("morvane.mvl")));
    End(60, 1, 0.1);
    EXPECT_EQ(session.promptsShown, QStringList{QStringLiteral("Old")});
    EXPECT_TRUE(Read("morvane.mvl").endsWith(",\"0.10\",\"\"\r\n")) << "Cancel: no name";
    Start(std::nullopt, true);
    End(60, 1, 0.1);
    // Each inner quote is doubled and the field's own quote closes it, hence three quotes at the
    // end.
    EXPECT_TRUE(Read("morvane.mvl").endsWith(",\"0.10\",\"Cafe, \"\"Ecke\"\"\"\r\n"));
    EXPECT_FALSE(dir.Exists(QStringLiteral("other.mvl")));
}

TEST_F(SessionLogTest, DisplayTextThatDoesNotConvertEndsLogging) {
    log->PrepareLogFile();
    Start(std::nullopt);
    // The same kind of bad text is silent in a refresh; when the session ends it brings a dialog
    // and turns logging off, so that the next Start adds no head.
    model.LblEinheiten = QStringLiteral("x");
    session.timing = false;
    log->LogSession(true);
    EXPECT_EQ(dialogs.Texts(), QStringList{kWriteError});
    EXPECT_FALSE(log->logAvailable());
    Start(std::nullopt);
    EXPECT_EQ(Read("morvane.mvl"), kHeaderLine + "2,21-DEC-2026,14:00:00,") << "nothing more";
}

TEST_F(SessionLogTest, MissingLogThatCannotBeCreatedIsReportedAndTheListStillBuilt) {
    dir.Write(QStringLiteral("b.mvl"), {});
    dir.Write(QStringLiteral("A.mvl"), {});
    // Needs a file system that tells case apart, so that this is a second file beside A.mvl and
    // the list has to merge the two.
    dir.Write(QStringLiteral("a.MVL"), {});
    // A folder with a log's extension must not appear in the list.
    QDir(dir.Path()).mkdir(QStringLiteral("folder.mvl"));
    (void)log->logFile().SetFileName(dir.File(QStringLiteral("no/such/folder.mvl")));
    log->PrepareLogFile();
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Error creating log file!")});
    EXPECT_FALSE(log->logAvailable());
    // "a.MVL" names the same log as "A.mvl" on the system the logs come from.
    EXPECT_EQ(log->logFileNames(),
              QStringList({QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("morvane")}));
    EXPECT_EQ(log->logChoiceItems(), QStringList({QStringLiteral("(Default)"), QStringLiteral("A"),
                                                  QStringLiteral("b"), QStringLiteral("morvane")}));
}

TEST_F(SessionLogTest, LogNameFromSettingsOrCommandLineIsAFileNameInTheFolder) {
    // The last part of the path is kept and its extension becomes .mvl: /etc/passwd gives
    // passwd.mvl, and below ..\sub\trip.log gives trip.mvl, with backslashes as separators too.
    log->ApplyLogFileSetting(QStringLiteral("/etc/passwd"));
    EXPECT_EQ(log->logFile().FileName(), dir.File(QStringLiteral("passwd.mvl")));
    log->ApplyLogFileSetting(QString());
    EXPECT_EQ(log->logFile().FileName(), dir.File(QStringLiteral("morvane.mvl")));
    log->SetLogFromCommandLine(QStringLiteral("..\\sub\\trip.log"));
    EXPECT_EQ(log->logFile().FileName(), dir.File(QStringLiteral("trip.mvl")));
    EXPECT_TRUE(log->logFromCommandLine());
    // A log named on the command line wins over a setting applied later.
    log->ApplyLogFileSetting(QStringLiteral("other.mvl"));
    EXPECT_EQ(log->logFile().FileName(), dir.File(QStringLiteral("trip.mvl")));
}

// A log of years: far more than the writer reads of it.
QByteArray ManyRecords() {
    QByteArray out = kHeaderLine;
    // 5000 records of 60 bytes each, about 300 KB.
    for (int i = 0; i < 5000; ++i)
        out += "2,20-DEC-2026,10:00:00,10:01:00,60,\"P\",\"R\",1,\"0.10\",\"Home\"\r\n";
    return out;
}

// One crash to recover from: the log as it was left, the name its tail file has, and the log
// expected after PrepareLogFile.
struct RecoveryRow {
    const char *name;
    QByteArray log;
    const char *tailFile;
    QByteArray expectedLog;
};

class SessionLogRecovery : public SessionLogTest,
                           public ::testing::WithParamInterface<RecoveryRow> {};

TEST_P(SessionLogRecovery, CompletesOnlyALoneHead) {
    const RecoveryRow &r = GetParam();
    dir.Write(QStringLiteral("morvane.mvl"), r.log);
    dir.Write(QLatin1String(r.tailFile), "14:00:00,0,\"P\",\"R\",0,\"0.00\",\"Home\"\r\n");
    log->PrepareLogFile();
    // The beep and the message come in each case, also where the log needs no completing.
    EXPECT_EQ(sound.played, QStringList{QStringLiteral("beep")});
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("info"));
    EXPECT_EQ(dialogs.shown[0].text, kCrash);
    EXPECT_EQ(Read("morvane.mvl"), r.expectedLog);
    // Removed even when its text was not used, or the next start would report the same crash
    // again.
    EXPECT_FALSE(dir.Exists(QLatin1String(r.tailFile)));
    EXPECT_TRUE(log->logAvailable());
}

// The tail is joined on where the last line is a bare head; in the other rows the log must come
// out byte for byte as it was. chopped(2) takes off the final \r\n.
INSTANTIATE_TEST_SUITE_P(
    Cases, SessionLogRecovery,
    ::testing::Values(
        RecoveryRow{"loneHead", kHeaderLine + "2,21-DEC-2026,14:00:00,", "morvane.err",
                    kHeaderLine +
                        "2,21-DEC-2026,14:00:00,14:00:00,0,\"P\",\"R\",0,\"0.00\",\"Home\"\r\n"},
        RecoveryRow{"tailFileFromWindows", kHeaderLine + "2,21-DEC-2026,14:00:00,", "morvane.ERR",
                    kHeaderLine +
                        "2,21-DEC-2026,14:00:00,14:00:00,0,\"P\",\"R\",0,\"0.00\",\"Home\"\r\n"},
        // The crash came after the record was finished or before its head was written.
        RecoveryRow{"completeLastLine", kHeaderLine + "x\r\n", "morvane.err",
                    kHeaderLine + "x\r\n"},
        RecoveryRow{"loneHeadAfterManyRecords", ManyRecords() + "2,21-DEC-2026,14:00:00,",
                    "morvane.err",
                    ManyRecords() +
                        "2,21-DEC-2026,14:00:00,14:00:00,0,\"P\",\"R\",0,\"0.00\",\"Home\"\r\n"},
        // A finished record that lost its line end is no head: the tail would garble it.
        RecoveryRow{"recordWithoutLineEnd", ManyRecords().chopped(2), "morvane.err",
                    ManyRecords().chopped(2)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SessionLogTest, RecoveredLogTakesTheNextSessionOnALineOfItsOwn) {
    dir.Write(QStringLiteral("morvane.mvl"), ManyRecords() + "2,21-DEC-2026,13:00:00,");
    dir.Write(QStringLiteral("morvane.err"), "13:00:00,0,\"P\",\"R\",0,\"0.00\",\"Home\"\r\n");
    log->PrepareLogFile();
    EXPECT_LE(log->logFile().Count(), 1) << "the writer holds no more than the last line";
    Start(std::nullopt);
    End(60, 1, 0.1);
    EXPECT_EQ(Read("morvane.mvl"),
              ManyRecords() +
                  "2,21-DEC-2026,13:00:00,13:00:00,0,\"P\",\"R\",0,\"0.00\",\"Home\"\r\n"
                  "2,21-DEC-2026,14:00:00,14:01:00,60,\"\",\"\",1,\"0.10\",\"\"\r\n");
    // The writer holds hardly any of the file, so the length it keeps has to agree with the bytes
    // on disk after both the recovery and the new record.
    EXPECT_EQ(log->logFile().Length(), Read("morvane.mvl").size());
}

TEST_F(SessionLogTest, UnreadableTailFileIsReportedAndAStaleHeadStaysALineOfItsOwn) {
    dir.Write(QStringLiteral("morvane.mvl"), kHeaderLine + "2,21-DEC-2026,13:00:00,");
    // A folder in place of the tail file exists but cannot be read as a file, whatever rights the
    // test runs with.
    QDir(dir.Path()).mkdir(QStringLiteral("morvane.err"));
    log->PrepareLogFile();
    EXPECT_EQ(dialogs.Texts(), QStringList({kCrash, QStringLiteral("Error updating log file!")}));
    EXPECT_FALSE(log->logAvailable());

    // Next run: the head can no longer be completed; the new record must not merge with it.
    QDir(dir.Path()).rmdir(QStringLiteral("morvane.err"));
    // A new log object is needed, as the old one has logging turned off.
    Make();
    log->PrepareLogFile();
    Start(std::nullopt);
    End(60, 1, 0.1);
    // The stale head gets a line end and nothing else; without it the 14:00 head would run on in
    // the same line.
    EXPECT_EQ(Read("morvane.mvl"),
              kHeaderLine + "2,21-DEC-2026,13:00:00,\r\n"
                            "2,21-DEC-2026,14:00:00,14:01:00,60,\"\",\"\",1,\"0.10\",\"\"\r\n");
}

} // namespace

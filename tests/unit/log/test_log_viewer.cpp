// The log viewer's logic: marking, the summary, deleting rows, new logs, the hand-over texts.
#include "log/LogExport.h"
#include "log/LogPrintLayout.h"
#include "log/LogViewer.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"
#include "support/FakeClock.h"
#include "support/FakeLogViewerHost.h"
#include "support/QtPrinters.h"
#include "support/RecordingProcessLauncher.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include <cerrno>

using namespace morvane;
using namespace morvane::test;

namespace {

// Kept without a line end, because Log adds one and some tests need the bare text.
const QByteArray kHeader = "DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection";

// Builds a row without a line end. The times stay at 14:00:00 and 15:02:00 whatever the seconds
// are, so a total can only come out right if it is summed from the Duration field. The weekday is
// a fixed 2 in the same way.
QByteArray Record(const char *date, int seconds, int units = 1, const char *fees = "0.12",
                  const char *connection = "Home") {
    return QByteArray("2,") + date + ",14:00:00,15:02:00," + QByteArray::number(seconds) +
           ",\"ISP1\",\"Normal\"," + QByteArray::number(units) + ",\"" + fees + "\",\"" +
           connection + "\"";
}

// With lastLineEnd false the last row stays open, as the file looks while a session is still
// running.
QByteArray Log(const QList<QByteArray> &lines, bool lastLineEnd = true) {
    QByteArray out = kHeader + "\r\n";
    for (qsizetype i = 0; i < lines.size(); ++i) {
        out += lines[i];
        if (i + 1 < lines.size() || lastLineEnd) out += "\r\n";
    }
    return out;
}

// The members are built in the order they are declared, so dir comes first because folder needs
// its path, and viewer comes last because it is given all the others. The tests go on changing
// host, clock, dialogs and prompt after that, and the viewer sees the changes.
class LogViewer : public ::testing::Test {
  protected:
    LogViewer() {
        host.logFile = dir.File(QStringLiteral("morvane.mvl"));
        host.settingsFile = dir.File(QStringLiteral("morvane.INI"));
        host.logFileNames = {QStringLiteral("morvane")};
    }
    // Opens the viewer as the window does: created, shown, then the posted load.
    void Open(const QByteArray &log) {
        dir.Write(QStringLiteral("morvane.mvl"), log);
        viewer.FormCreate();
        viewer.FormShow();
        viewer.LoadList();
    }
    QByteArray LogBytes() const { return dir.Read(QStringLiteral("morvane.mvl")); }

    TempFolder dir;
    TProgramFolder folder{dir.Path(), QStringLiteral("morvane")};
    TFormatSettings formats = TFormatSettings::EnUs();
    // A Monday in December, which decides the month shown for an empty log.
    FakeClock clock{QDateTime(QDate(2026, 12, 21), QTime(14, 0))};
    ScriptedDialogs dialogs;
    FakeLogViewerHost host;
    ScriptedNewLogPrompt prompt;
    RecordingProcessLauncher launcher;
    TLogViewer viewer{host, folder, formats, clock, dialogs, prompt, launcher};
};

// Marked rows are ranges counted from 0 with both ends included, so {0, 2} means three rows. The
// two date edits take their values from the first and last marked row.
TEST_F(LogViewer, OpeningMarksEveryRecordWithTheDatesOfTheFirstAndLast) {
    Open(Log({Record("01-DEC-2026", 60), Record("05-DEC-2026", 60), Record("20-DEC-2026", 60)}));
    EXPECT_EQ(viewer.marked(), (TRowRanges{{0, 2}}));
    EXPECT_EQ(viewer.EdtEintraege, QStringLiteral("3"));
    EXPECT_EQ(viewer.EdtDatumVon, QDate(2026, 12, 1));
    EXPECT_EQ(viewer.EdtDatumBis, QDate(2026, 12, 20));
}

// Opening marks only up to the last complete record, so the head of a running session stays out of
// the summary. The button that marks all takes it in as well.
TEST_F(LogViewer, LoneHeadIsShownButMarkedOnlyByAll) {
    Open(Log({Record("01-DEC-2026", 60), "2,21-DEC-2026,14:00:00,"}, false));
    EXPECT_EQ(viewer.viewedLog().Count(), 2);
    EXPECT_EQ(viewer.marked(), (TRowRanges{{0, 0}}));
    viewer.BtnAllesMarkClick();
    EXPECT_EQ(viewer.marked(), (TRowRanges{{0, 1}}));
    EXPECT_EQ(viewer.EdtEintraege, QStringLiteral("2"));
}

TEST_F(LogViewer, EmptyLogShowsTheCurrentMonthAndAnEmptySummary) {
    // A file of zero bytes and a file with only the header must look the same to the user.
    for (const QByteArray &log : {QByteArray(), kHeader + "\r\n"}) {
        Open(log);
        EXPECT_EQ(viewer.viewedLog().Count(), 0);
        EXPECT_TRUE(viewer.marked().empty());
        EXPECT_EQ(viewer.EdtDatumVon, QDate(2026, 12, 1));
        EXPECT_EQ(viewer.EdtDatumBis, QDate(2026, 12, 31));
        // The edits are empty rather than zero when nothing is marked.
        for (const QString *edit :
             {&viewer.EdtDauer, &viewer.EdtEinheiten, &viewer.EdtDM, &viewer.EdtEintraege,
              &viewer.EdtDDauer, &viewer.EdtDEinheiten, &viewer.EdtDDM})
            EXPECT_TRUE(edit->isEmpty());
    }
}

TEST_F(LogViewer, MarkingByHandSumsOnlyTheMarkedRows) {
    Open(Log({Record("01-DEC-2026", 10), Record("02-DEC-2026", 20), Record("03-DEC-2026", 30),
              Record("04-DEC-2026", 40), Record("05-DEC-2026", 50)}));
    // Rows 2 and 4, counted from 1.
    viewer.SetSelection({{3, 3}, {1, 1}});
    // SetSelection only hands over the rows. The click makes the viewer work out the summary and
    // the button states again: 20 + 40 seconds give 0:01:00.
    viewer.LvClick();
    EXPECT_EQ(viewer.marked(), (TRowRanges{{1, 1}, {3, 3}}));
    EXPECT_EQ(viewer.EdtEintraege, QStringLiteral("2"));
    EXPECT_EQ(viewer.EdtDauer, QStringLiteral("0:01:00"));
    EXPECT_EQ(viewer.EdtDatumVon, QDate(2026, 12, 2));
    EXPECT_EQ(viewer.EdtDatumBis, QDate(2026, 12, 4));
    EXPECT_TRUE(viewer.BtnDruckenEnabled);
    // With nothing marked there is nothing to print, copy or delete, so the three buttons go off.
    viewer.SetSelection({});
    viewer.LvClick();
    EXPECT_FALSE(viewer.BtnDruckenEnabled);
    EXPECT_FALSE(viewer.BtnClipBrdEnabled);
    EXPECT_FALSE(viewer.BtnLoeschEnabled);
}

// The durations add up to 5581 seconds, which is 1:33:01, and a third of that is 0:31:00. The 31
// units over three rows show 15 significant digits, while the fee average of 1.5766 is rounded to
// two decimals. The fee "1,01" is read correctly although the settings use a point.
TEST_F(LogViewer, SummaryTotalsAndAverages) {
    Open(Log({Record("01-DEC-2026", 3720, 31, "3.72"), Record("02-DEC-2026", 1800, 0, "0.00"),
              Record("03-DEC-2026", 61, 0, "1,01")}));
    EXPECT_EQ(viewer.EdtDauer, QStringLiteral("1:33:01"));
    EXPECT_EQ(viewer.EdtDDauer, QStringLiteral("0:31:00"));
    EXPECT_EQ(viewer.EdtEinheiten, QStringLiteral("31"));
    EXPECT_EQ(viewer.EdtDEinheiten, QStringLiteral("10.3333333333333"));
    EXPECT_EQ(viewer.EdtDM, QStringLiteral("4.73"));
    EXPECT_EQ(viewer.EdtDDM, QStringLiteral("1.58"));
}

// The second row counts as an entry and adds its 60 seconds, but its fee of 5.00 is left out
// together with its units.
TEST_F(LogViewer, UnitsThatAreNoNumberCountTheRowWithItsDurationOnly) {
    Open(Log({Record("01-DEC-2026", 60, 2, "1.00"),
              "2,02-DEC-2026,14:00:00,15:02:00,60,\"ISP1\",\"Normal\",x,\"5.00\",\"\""}));
    EXPECT_EQ(viewer.EdtEintraege, QStringLiteral("2"));
    EXPECT_EQ(viewer.EdtDauer, QStringLiteral("0:02:00"));
    EXPECT_EQ(viewer.EdtEinheiten, QStringLiteral("2"));
    EXPECT_EQ(viewer.EdtDM, QStringLiteral("1.00"));
}

TEST_F(LogViewer, FeesOfManyYearsAddUpToTheCent) {
    QList<QByteArray> lines;
    for (int i = 0; i < 20000; ++i)
        lines << Record("01-DEC-2026", 60, 1, "12.34");
    Open(Log(lines));
    // A 32-bit float total would be off by dollars here.
    EXPECT_EQ(viewer.EdtDM, QStringLiteral("246800.00"));
}

// Each row sets the current day, runs one button's method through a member pointer and names the
// first and last day that must then be marked.
struct DateCase {
    const char *name;
    QDate today;
    void (TLogViewer::*command)();
    QDate from, to;
};

class LogViewerDates : public LogViewer, public ::testing::WithParamInterface<DateCase> {};

TEST_P(LogViewerDates, CommandsMarkTheirRange) {
    const DateCase &c = GetParam();
    // The commands take the current day from this clock, so the result does not depend on the day
    // the test runs.
    clock.SetLocal(QDateTime(c.today, QTime(12, 0)));
    QList<QByteArray> lines;
    // One record a day from 1 November 2026 to 31 January 2027.
    for (QDate d(2026, 11, 1); d <= QDate(2027, 1, 31); d = d.addDays(1))
        lines << Record(TLogFile::DateText(EncodeDateTime(d, QTime(0, 0))).toLatin1().constData(),
                        60);
    Open(Log(lines));
    (viewer.*c.command)();
    // The log is in date order without gaps, so the marked days must form a single range.
    ASSERT_EQ(viewer.marked().size(), 1u);
    EXPECT_EQ(viewer.EdtDatumVon, c.from);
    EXPECT_EQ(viewer.EdtDatumBis, c.to);
    // daysTo leaves out one end, hence the 1: from 21 to 27 December are 6 days but 7 records.
    // This count works only because the log has exactly one record for each day.
    EXPECT_EQ(viewer.EdtEintraege, QString::number(c.from.daysTo(c.to) + 1));
}

// The week begins on Monday, so on a Sunday it covers seven days and on a Monday just one. Week
// and month stop at the current day although the log goes on into January; the period runs to its
// last day, 31 December.
const DateCase kDateCases[] = {
    {"weekOnSunday", QDate(2026, 12, 27), &TLogViewer::BtnMarkWeekClick, QDate(2026, 12, 21),
     QDate(2026, 12, 27)},
    {"weekOnMonday", QDate(2026, 12, 21), &TLogViewer::BtnMarkWeekClick, QDate(2026, 12, 21),
     QDate(2026, 12, 21)},
    {"month", QDate(2026, 12, 10), &TLogViewer::BtnAktMonatClick, QDate(2026, 12, 1),
     QDate(2026, 12, 10)},
    {"period", QDate(2026, 12, 10), &TLogViewer::BtnAbrZeitrClick, QDate(2026, 12, 1),
     QDate(2026, 12, 31)},
    {"today", QDate(2027, 1, 5), &TLogViewer::BtnMarkDayClick, QDate(2027, 1, 5),
     QDate(2027, 1, 5)},
};
INSTANTIATE_TEST_SUITE_P(Commands, LogViewerDates, ::testing::ValuesIn(kDateCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LogViewer, DateRangeMarksByPositionAndNothingWhenFromIsAfterTo) {
    // Out of order: the range runs from the first row on or after From to the last on or
    // before To, whatever lies between; an unreadable date counts as the earliest.
    Open(Log({Record("01-DEC-2026", 60), Record("10-DEC-2026", 60), Record("xx-DEC-2026", 60),
              Record("05-DEC-2026", 60), Record("20-DEC-2026", 60)}));
    // Row 1 is the first on or after 5 December and row 3 the last on or before the 9th, so rows 1
    // to 3 are marked. That includes 10 December in row 1 and the unreadable date in row 2.
    viewer.EdtDatumChange(QDate(2026, 12, 5), QDate(2026, 12, 9));
    EXPECT_EQ(viewer.marked(), (TRowRanges{{1, 3}}));
    viewer.EdtDatumChange(QDate(2026, 12, 10), QDate(2026, 12, 9));
    EXPECT_TRUE(viewer.marked().empty());
    EXPECT_TRUE(viewer.EdtEintraege.isEmpty());
    // With nothing marked, the date edits keep what was entered, since there are no rows to take
    // dates from.
    EXPECT_EQ(viewer.EdtDatumVon, QDate(2026, 12, 10));
    // Here the range is valid but begins after the last record, so no first row is found.
    viewer.EdtDatumChange(QDate(2027, 1, 1), QDate(2027, 2, 1));
    EXPECT_TRUE(viewer.marked().empty());
}

TEST_F(LogViewer, EnabledStatesAtOpening) {
    // While a session is being timed, the viewer must not delete rows, create a log or change to
    // another, even though two logs exist.
    host.timing = true;
    host.logFileNames = {QStringLiteral("a"), QStringLiteral("b")};
    Open(Log({Record("01-DEC-2026", 60)}));
    EXPECT_FALSE(viewer.BtnLoeschEnabled);
    EXPECT_FALSE(viewer.BtnNewLogfileEnabled);
    EXPECT_FALSE(viewer.BtnChangeLogEnabled);
    EXPECT_FALSE(viewer.BtnStartOAEnabled);
    host.timing = false;
    host.analyzer = QStringLiteral("/opt/tessiva/tessiva");
    // FormCreate asks the host again, so calling it a second time brings the button states up to
    // date.
    viewer.FormCreate();
    EXPECT_TRUE(viewer.BtnLoeschEnabled);
    EXPECT_TRUE(viewer.BtnChangeLogEnabled);
    EXPECT_TRUE(viewer.BtnStartOAEnabled);
    EXPECT_EQ(viewer.LogFilesMenu, host.logFileNames);
    // With a single log there is no other one to change to, so the button goes off although no
    // session is running.
    host.logFileNames = {QStringLiteral("a")};
    viewer.FormCreate();
    EXPECT_FALSE(viewer.BtnChangeLogEnabled);
    viewer.BtnStartOAClick();
    EXPECT_EQ(launcher.Paths(), (QStringList{QStringLiteral("/opt/tessiva/tessiva")}));
    EXPECT_TRUE(launcher.started->last().parameters.isEmpty());
    EXPECT_EQ(launcher.started->last().mode, TWindowMode::Normal);
    viewer.BtnAnalyzerClick();
    EXPECT_EQ(dialogs.Texts().back(), TLogViewer::kOthersText);
}

// Open is not used here because it would write the file first. The new log has zero bytes; its
// header comes with the first WriteStart.
TEST_F(LogViewer, MissingLogIsCreatedEmpty) {
    viewer.FormCreate();
    viewer.FormShow();
    viewer.LoadList();
    EXPECT_TRUE(dir.Exists(QStringLiteral("morvane.mvl")));
    EXPECT_EQ(LogBytes(), QByteArray());
}

TEST_F(LogViewer, DeletingKeepsTheHeaderAndExactlyTheUnmarkedRows) {
    const QList<QByteArray> rows = {Record("01-DEC-2026", 1), Record("02-DEC-2026", 2),
                                    Record("03-DEC-2026", 3), Record("04-DEC-2026", 4),
                                    Record("05-DEC-2026", 5)};
    Open(Log(rows));
    // Rows 0, 2 and 3 go, which leaves rows 1 and 4. The gap between the ranges tests that a kept
    // row in the middle survives.
    viewer.SetSelection({{0, 0}, {2, 3}});
    dialogs.confirmAnswers = {true};
    viewer.BtnLoeschClick();
    EXPECT_EQ(dialogs.shown.at(0).text, QStringLiteral("Delete marked rows?"));
    EXPECT_EQ(LogBytes(), Log({rows[1], rows[4]}));
    // The .OLD backup exists only while the log is being rewritten and is gone after success.
    EXPECT_FALSE(dir.Exists(QStringLiteral("morvane.OLD")));
    // The host is told which file was rewritten, so that it can react to the new contents.
    EXPECT_EQ(host.rewritten, QStringList{host.logFile});
    // Reloaded, with every row marked again.
    EXPECT_EQ(viewer.viewedLog().Count(), 2);
    EXPECT_EQ(viewer.marked(), (TRowRanges{{0, 1}}));

    viewer.BtnAllesMarkClick();
    dialogs.confirmAnswers = {true};
    viewer.BtnLoeschClick();
    EXPECT_EQ(LogBytes(), kHeader + "\r\n");
    // Hidden files are listed too, so a temporary file with a leading dot would also show up here.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("morvane.mvl")});
}

TEST_F(LogViewer, DeletingAskedNoOrOnAnEmptyListChangesNothing) {
    Open(Log({Record("01-DEC-2026", 1)}));
    dialogs.confirmAnswers = {false};
    viewer.BtnLoeschClick();
    EXPECT_EQ(LogBytes(), Log({Record("01-DEC-2026", 1)}));
    Open(kHeader + "\r\n");
    viewer.BtnLoeschClick();
    // The one dialog is the question answered with no. On the empty list the viewer does not even
    // ask.
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// A session ran while the viewer was open: its head was on the file when it loaded, its tail (and
// maybe more) came after.
struct GainedCase {
    const char *name;
    TRowRanges marked;
    // What the log gained after the tail of the loaded lone head.
    QByteArray afterTail;
    // The rows kept, by their index in rows below (3: the completed record); what was gained
    // after the tail follows them unchanged.
    QList<int> kept;
    // Lets the test framework print the case's name and not its raw bytes.
    friend void PrintTo(const GainedCase &row, std::ostream *os) { *os << row.name; }
};

class LogViewerGained : public LogViewer, public ::testing::WithParamInterface<GainedCase> {};

TEST_P(LogViewerGained, DeletingCarriesOverWhatTheLogGainedMeanwhile) {
    const GainedCase &c = GetParam();
    const QByteArray head = "2,21-DEC-2026,14:00:00,";
    const QByteArray tail = "15:00:00,3600,\"ISP1\",\"Normal\",30,\"3.60\",\"Home\"";
    const QList<QByteArray> rows = {Record("01-DEC-2026", 1), Record("02-DEC-2026", 2), head,
                                    head + tail};
    // Row 2 is loaded as a lone head without a line end, just as a running session leaves it.
    Open(Log({rows[0], rows[1], head}, false));
    QFile f(host.logFile);
    ASSERT_TRUE(f.open(QIODevice::Append));
    // Appended straight after the open head, the tail completes row 2 on disk. The viewer still
    // holds the short line, so a deletion from memory alone would lose the tail or leave it behind
    // on its own.
    f.write(tail + "\r\n" + c.afterTail);
    // Closing flushes the bytes, so the deletion finds them on disk.
    f.close();
    viewer.SetSelection(c.marked);
    dialogs.confirmAnswers = {true};
    viewer.BtnLoeschClick();
    QByteArray expected = kHeader + "\r\n";
    for (int k : c.kept)
        expected += rows[k] + "\r\n";
    EXPECT_EQ(LogBytes(), expected + c.afterTail);
}

// In headKept row 0 is marked, so the file must hold row 1, the completed record (index 3) and
// then the record of 22 December. In allDeleted the tail goes with its head and only the header
// remains.
const GainedCase kGainedCases[] = {
    {"headKept", {{0, 0}}, Record("22-DEC-2026", 9) + "\r\n", {1, 3}},
    // The whole record goes, as the log holds it now: no orphan tail is left behind.
    {"headDeleted", {{2, 2}}, Record("22-DEC-2026", 9) + "\r\n", {0, 1}},
    {"allDeleted", {{0, 2}}, QByteArray(), {}},
    // A further session started since: its head stays, still without a line end.
    {"headDeletedNextRunning", {{1, 2}}, "2,22-DEC-2026,09:00:00,", {0}},
};
INSTANTIATE_TEST_SUITE_P(Rows, LogViewerGained, ::testing::ValuesIn(kGainedCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LogViewer, DeletionThatFailsHalfWayLeavesTheLogWhole) {
    QList<QByteArray> rows;
    // At roughly 70 bytes a row this makes about 14 MB, well past the point where the replaced
    // write starts to fail.
    for (int i = 0; i < 200000; ++i)
        rows << Record("01-DEC-2026", i);
    const QByteArray before = Log(rows);
    Open(before);
    viewer.SetSelection({{0, 99}});
    // The disk fills up after the first few megabytes.
    qint64 written = 0;
    // Stands in for the system's write and follows its contract: -1 with errno set on failure,
    // otherwise the number of bytes taken. It takes at most 1 MiB at a time, so the rewrite also
    // has to carry on after a short write. The limit is checked before each write, so failure
    // comes after somewhat more than 4 MiB.
    viewer.rewriteIo.write = [&written](int fd, const void *data, size_t size) -> ssize_t {
        if (written > (4 << 20)) {
            errno = ENOSPC;
            return -1;
        }
        const ssize_t n = ::write(fd, data, std::min<size_t>(size, 1 << 20));
        written += n;
        return n;
    };
    bool closed = false;
    // After this failure the viewer asks for its window to be closed.
    viewer.closeRequested = [&] { closed = true; };
    dialogs.confirmAnswers = {true};
    viewer.BtnLoeschClick();
    // Shows that the replaced write was really used; otherwise the test could pass without any
    // failure taking place.
    EXPECT_GT(written, 0);
    EXPECT_EQ(dialogs.Texts().back(), QStringLiteral("Logfile could not be deleted!"));
    EXPECT_TRUE(closed);
    // The log must be unchanged to the byte, because the new contents take its place only when
    // they are complete.
    EXPECT_EQ(LogBytes(), before);
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("morvane.mvl")});
    // The host hears of a rewrite only when one succeeded.
    EXPECT_TRUE(host.rewritten.isEmpty());
}

TEST_F(LogViewer, FailedRenameOrBackupLeavesTheLogWhole) {
    const QByteArray before = Log({Record("01-DEC-2026", 1), Record("02-DEC-2026", 2)});
    Open(before);
    viewer.SetSelection({{0, 0}});
    // Here the new contents are written in full and only the last step, putting them in the log's
    // place, is refused.
    viewer.rewriteIo.rename = [](const char *, const char *) {
        errno = EACCES;
        return -1;
    };
    dialogs.confirmAnswers = {true};
    viewer.BtnLoeschClick();
    EXPECT_EQ(dialogs.Texts().back(), QStringLiteral("Logfile could not be deleted!"));
    EXPECT_EQ(LogBytes(), before);

    // No hard link and no room for a copy: the backup cannot be made.
    Open(before);
    viewer.SetSelection({{0, 0}});
    // Brings the real rename back, so that the backup is the only thing that fails in this half.
    viewer.rewriteIo = TRewriteIo::System();
    // EPERM is what a file system without hard links answers, so the backup has to fall back to a
    // copy. The failing fsync below then spoils the copy as well.
    viewer.rewriteIo.link = [](const char *, const char *) {
        errno = EPERM;
        return -1;
    };
    viewer.rewriteIo.fsync = [](int) {
        errno = EIO;
        return -1;
    };
    dialogs.confirmAnswers = {true};
    viewer.BtnLoeschClick();
    // The text differs from the one for a failed rename: here the log was not touched yet, as the
    // backup comes first.
    EXPECT_EQ(dialogs.Texts().back(), QStringLiteral("Rows could not be deleted!"));
    EXPECT_EQ(LogBytes(), before);
    // A backup that was begun but not finished must not stay behind.
    EXPECT_FALSE(dir.Exists(QStringLiteral("morvane.OLD")));
}

TEST_F(LogViewer, LogReplacedSinceLoadingIsNotRewritten) {
    Open(Log({Record("01-DEC-2026", 1), Record("02-DEC-2026", 2)}));
    const QByteArray other = Log({Record("03-DEC-2026", 3)});
    dir.Write(QStringLiteral("other.tmp"), other);
    // QFile::rename does not replace an existing file, so the old log has to be removed first.
    ASSERT_TRUE(QFile::remove(host.logFile));
    ASSERT_TRUE(QFile::rename(dir.File(QStringLiteral("other.tmp")), host.logFile));
    // Row 0 was marked in the old log. In the new file the same index is another record, so
    // deleting by position would hit the wrong row; the viewer must notice the exchange and
    // refuse.
    viewer.SetSelection({{0, 0}});
    dialogs.confirmAnswers = {true};
    viewer.BtnLoeschClick();
    EXPECT_EQ(dialogs.Texts().back(), QStringLiteral("Rows could not be deleted!"));
    EXPECT_EQ(LogBytes(), other);
}

TEST_F(LogViewer, NewLogIsCreatedWithItsHeaderAndShown) {
    Open(Log({Record("01-DEC-2026", 1)}));
    // Each click uses up one answer: the prompt cancelled, an empty name, then a real one. The
    // first two must create no file and leave the host's list alone.
    prompt.answers = {std::nullopt, QString(), QStringLiteral("Work")};
    viewer.BtnNewLogfileClick();
    viewer.BtnNewLogfileClick();
    EXPECT_FALSE(dir.Exists(QStringLiteral("Work.mvl")));
    EXPECT_EQ(host.logFilesChanged, 0);
    viewer.BtnNewLogfileClick();
    // A log made by this button gets its header at once, unlike a missing log that is created when
    // the viewer opens.
    EXPECT_EQ(dir.Read(QStringLiteral("Work.mvl")), kHeader + "\r\n");
    EXPECT_EQ(host.logFilesChanged, 1);
    EXPECT_EQ(viewer.LogFilesMenu,
              (QStringList{QStringLiteral("morvane"), QStringLiteral("Work")}));
    EXPECT_EQ(viewer.viewedLog().FileName(), dir.File(QStringLiteral("Work.mvl")));
    EXPECT_EQ(viewer.viewedLog().Count(), 0);
    // An existing log of that name is shown, not emptied.
    prompt.answers = {QStringLiteral("morvane")};
    viewer.BtnNewLogfileClick();
    EXPECT_EQ(viewer.viewedLog().Count(), 1);
    EXPECT_EQ(LogBytes(), Log({Record("01-DEC-2026", 1)}));
}

// file is the name on disk, typed is what the user enters.
struct ExistingLogCase {
    const char *name;
    const char *file;
    const char *typed;
    friend void PrintTo(const ExistingLogCase &row, std::ostream *os) { *os << row.name; }
};

class LogViewerExistingLog : public LogViewer,
                             public ::testing::WithParamInterface<ExistingLogCase> {};

TEST_P(LogViewerExistingLog, IsShownForItsNameInAnyCase) {
    const ExistingLogCase &c = GetParam();
    const QString file = QLatin1String(c.file);
    // The list holds names without the extension, so the four characters of ".mvl" are cut off.
    const QString listed = file.chopped(4);
    host.logFileNames = {QStringLiteral("morvane"), listed};
    Open(Log({Record("01-DEC-2026", 1)}));
    const QByteArray existing = Log({Record("02-DEC-2026", 2), Record("03-DEC-2026", 3)});
    dir.Write(file, existing);
    prompt.answers = {QLatin1String(c.typed)};
    viewer.BtnNewLogfileClick();
    // The viewer takes the spelling found on disk, not the typed one.
    EXPECT_EQ(viewer.viewedLog().FileName(), dir.File(file));
    EXPECT_EQ(viewer.viewedLog().Count(), 2);
    EXPECT_EQ(viewer.LogFilesMenu, host.logFileNames);
    // On a file system that tells upper from lower case, a careless lookup would create a second
    // file beside the first. The exact list of names shows that none was made.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase),
              (QStringList{QStringLiteral("morvane.mvl"), file}));
    EXPECT_EQ(dir.Read(file), existing);
    // Chosen from the list by its listed name.
    viewer.ChangeLogClick(QStringLiteral("morvane"));
    viewer.ChangeLogClick(listed);
    EXPECT_EQ(viewer.viewedLog().Count(), 2);
}

const ExistingLogCase kExistingLogCases[] = {
    {"sameCase", "work.mvl", "work"},
    {"otherCase", "work.mvl", "Work"},
    {"extensionInCapitals", "WORK.MVL", "work"},
};
INSTANTIATE_TEST_SUITE_P(Names, LogViewerExistingLog, ::testing::ValuesIn(kExistingLogCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Unlike opening the viewer, changing the log marks a lone head at the end too, so both rows are
// marked here.
TEST_F(LogViewer, ChangingTheLogShowsItWithEveryRowMarked) {
    Open(Log({Record("01-DEC-2026", 1)}));
    dir.Write(QStringLiteral("b.mvl"),
              Log({Record("01-DEC-2026", 1), "2,21-DEC-2026,14:00:00,"}, false));
    viewer.ChangeLogClick(QStringLiteral("b"));
    EXPECT_EQ(viewer.viewedLog().Count(), 2);
    EXPECT_EQ(viewer.marked(), (TRowRanges{{0, 1}}));
}

TEST_F(LogViewer, LayoutIsReadAndWrittenInTheSettingsFile) {
    // Only the width and column 3 are stored; the height of 351 and the 60 of column 4 are
    // defaults.
    dir.Write(QStringLiteral("morvane.INI"), "[Fenster]\r\nLog_Width=700\r\nLog_Row3=99\r\n");
    viewer.FormCreate();
    EXPECT_EQ(viewer.windowSize, QSize(700, 351));
    EXPECT_EQ(viewer.columnWidths[3], 99);
    EXPECT_EQ(viewer.columnWidths[4], 60);
    // columnWidthStored tells a stored width from a default one, which the number alone cannot do.
    EXPECT_TRUE(viewer.columnWidthStored[3]);
    EXPECT_FALSE(viewer.columnWidthStored[4]);
    // Starts from the defaults, so the 35 read back for column 0 shows that SaveLayout writes the
    // unchanged widths as well.
    std::array<int, 10> widths = TLogViewer::kDefaultWidths;
    widths[9] = 123;
    viewer.SaveLayout(QSize(640, 480), widths);
    const TProfileFile ini(host.settingsFile);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Fenster"), QStringLiteral("Log_Width"), 0), 640);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Fenster"), QStringLiteral("Log_Height"), 0), 480);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Fenster"), QStringLiteral("Log_Row9"), 0), 123);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Fenster"), QStringLiteral("Log_Row0"), 0), 35);
    // While the log is not available, neither is read nor written.
    host.logAvailable = false;
    viewer.SaveLayout(QSize(1, 1), widths);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Fenster"), QStringLiteral("Log_Width"), 0), 640);
}

// The clipboard gets the texts as shown, not as stored: the weekday by name, the date in the
// user's format and 3720 seconds as 1:02:00. Tabs separate the columns and CRLF ends each row.
TEST_F(LogViewer, ClipboardHoldsTheCaptionsAndTheDisplayTextsOfTheMarkedRows) {
    Open(Log({"2,21-DEC-2026,14:00:00,15:02:00,3720,\"ISP1\",\"Normal\",31,\"3.72\",\"Home\"",
              Record("22-DEC-2026", 1)}));
    viewer.SetSelection({{0, 0}});
    EXPECT_EQ(viewer.ClipboardText(),
              QStringLiteral("WD\tDate\tLogIn\tLogOut\tDuration\tProvider\tTariff\tUnits\tFees\t"
                             "Connection\r\nMon\t12/21/2026\t14:00:00\t15:02:00\t1:02:00\tISP1\t"
                             "Normal\t31\t3.72\tHome\r\n"));
    // With no row marked the caption line still comes, so there is exactly one line end.
    viewer.SetSelection({});
    EXPECT_EQ(viewer.ClipboardText().count(QStringLiteral("\r\n")), 1);
}

// The rows hold the stored texts, such as 3720 and not 1:02:00, and leave out Provider and Tariff,
// hence eight columns out of ten. The sums are formatted as in the summary, but the average units
// are shortened from 10.3333333333333 to 10.3.
TEST_F(LogViewer, PrintContentTakesTheStoredFieldsAndTheSummary) {
    Open(Log({Record("01-DEC-2026", 3720, 31, "3.72"), Record("02-DEC-2026", 1800, 0, "0.00"),
              Record("03-DEC-2026", 61, 0, "1.01")}));
    const TPrintContent p = viewer.PrintContent();
    EXPECT_EQ(p.title, QStringLiteral("Logfile from 12/1/2026 to 12/3/2026"));
    ASSERT_EQ(p.rows.size(), 3u);
    EXPECT_EQ(p.rows[0],
              (std::array<QString, 8>{QStringLiteral("2"), QStringLiteral("01-DEC-2026"),
                                      QStringLiteral("14:00:00"), QStringLiteral("15:02:00"),
                                      QStringLiteral("3720"), QStringLiteral("31"),
                                      QStringLiteral("3.72"), QStringLiteral("Home")}));
    EXPECT_EQ(p.sumLabel, QStringLiteral("Sum (3 entries):"));
    EXPECT_EQ(p.sumDuration, QStringLiteral("1:33:01"));
    EXPECT_EQ(p.averageUnits, QStringLiteral("10.3"));
    EXPECT_EQ(p.averageFees, QStringLiteral("1.58"));
}

TEST_F(LogViewer, APrintoutSpeaksTheWindowsLanguageAndTheExportStaysEnglish) {
    Open(Log({Record("01-DEC-2026", 3720, 31, "3.72"), Record("02-DEC-2026", 1800, 0, "0.00")}));
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(MORVANE_BIN_DIR "/morvane_de.qm")));
    // Everything up to removeTranslator runs with German installed, so English texts in the export
    // cannot come from a missing translation.
    ASSERT_TRUE(QCoreApplication::installTranslator(&german));
    const TPrintContent printed = viewer.PrintContent(true);
    const QByteArray html = ExportMarkedRows(viewer, TExportFormat::Html);
    const QByteArray csv = ExportMarkedRows(viewer, TExportFormat::Csv);
    // The layout is made while the translator is still there, because the column heads and the
    // label for the average are expected in German too.
    const std::vector<TPrintPage> pages = LayoutPrint(printed, TPrinterMetrics{});
    QCoreApplication::removeTranslator(&german);

    // Only the words change with the language. The dates stay in the US form, as that comes from
    // the format settings.
    EXPECT_EQ(printed.title, QString::fromUtf8("Protokolldatei vom 12/1/2026 bis 12/2/2026"));
    EXPECT_EQ(printed.sumLabel, QString::fromUtf8("Summe (2 Einträge):"));
    QStringList texts;
    for (const TPrintText &t : pages.at(0))
        texts << t.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("Beginn")))
        << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Durchschnitt:")));
    // The export is a file: its heads and labels are the English ones in every language.
    EXPECT_TRUE(html.contains(">LogIn</th>"));
    EXPECT_TRUE(html.contains("Sum (2 entries):"));
    EXPECT_TRUE(html.contains("Average:"));
    EXPECT_TRUE(html.contains("Logfile from 12/1/2026 to 12/2/2026"));
    EXPECT_TRUE(
        csv.startsWith("Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection\r\n"));
}

// CSV is meant for other programs: it leaves out the weekday, writes dates as year-month-day and
// durations in seconds, and gives fees a point even where the log has "3,72". Only a field that
// needs quotes gets them. HTML keeps the weekday and the formatted duration, and it escapes the
// name "<b>", which CSV leaves as it is.
TEST_F(LogViewer, ExportWritesCsvOrAnHtmlTableByTheExtension) {
    Open(Log({"2,21-DEC-2026,14:00:00,15:02:00,3720,\"Smart, \"\"Co\"\"\",\"Normal\",31,"
              "\"3,72\",\"Home\"",
              Record("22-DEC-2026", 60, 1, "0.12", "<b>")}));
    EXPECT_EQ(ExportFormatFor(QStringLiteral("a.HTML")), TExportFormat::Html);
    EXPECT_EQ(ExportFormatFor(QStringLiteral("a.htm")), TExportFormat::Html);
    EXPECT_EQ(ExportFormatFor(QStringLiteral("a.csv")), TExportFormat::Csv);
    EXPECT_EQ(ExportMarkedRows(viewer, TExportFormat::Csv),
              QByteArray("Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection\r\n"
                         "2026-12-21,14:00:00,15:02:00,3720,\"Smart, \"\"Co\"\"\",Normal,31,3.72,"
                         "Home\r\n2026-12-22,14:00:00,15:02:00,60,ISP1,Normal,1,0.12,<b>\r\n"));
    const QByteArray html = ExportMarkedRows(viewer, TExportFormat::Html);
    EXPECT_TRUE(html.contains("<th>WD</th>"));
    EXPECT_TRUE(html.contains("<td>&lt;b&gt;</td>"));
    EXPECT_TRUE(html.contains("Sum (2 entries):"));
    // 3720 + 60 seconds, summed over both rows.
    EXPECT_TRUE(html.contains("<td class=\"n\">1:03:00</td>"));
    EXPECT_TRUE(html.contains("Average:"));
}

// shown is the average as the summary has it, and value is the number behind it, from which a
// shorter text is made.
struct AverageCase {
    const char *name;
    const char *shown;
    double value;
    const char *printed;
};
class PrintedAverages : public ::testing::TestWithParam<AverageCase> {};
TEST_P(PrintedAverages, FitInFourCharacters) {
    const AverageCase &c = GetParam();
    EXPECT_EQ(FitAverage(QLatin1String(c.shown), c.value, TFormatSettings::EnUs()),
              QLatin1String(c.printed));
}
// A text of up to four characters stays as it is. A longer one is formed again from the value with
// as many decimals as fit, so 9.996 gives 10.0 and 123.45 gives 123. Digits before the point are
// never cut: 12345.6 becomes 12346 although that takes five characters.
const AverageCase kAverageCases[] = {
    {"units", "10.3333333333333", 31.0 / 3, "10.3"},
    {"fees", "12.34", 12.34, "12.3"},
    {"short", "1.23", 1.23, "1.23"},
    {"whole", "10", 10, "10"},
    {"hundreds", "123.45", 123.45, "123"},
    {"roundsUp", "9.996", 9.996, "10.0"},
    {"thousands", "12345.60", 12345.6, "12346"},
    {"empty", "", 0, ""},
};
INSTANTIATE_TEST_SUITE_P(Texts, PrintedAverages, ::testing::ValuesIn(kAverageCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LogPrintLayout, RowsRunOnToFurtherPagesWithoutHeads) {
    TPrintContent content;
    content.title = QStringLiteral("Logfile from a to b");
    for (int i = 0; i < 60; ++i)
        content.rows.push_back({QString::number(i), {}, {}, {}, {}, {}, {}, {}});
    content.sumLabel = QStringLiteral("Sum (60 entries):");
    // 600 dpi, a page of 11 inches: rows at 240 + 60 k (units) until 3150.
    const std::vector<TPrintPage> pages = LayoutPrint(content, {600, 600, 6600});
    // At 600 dpi one unit is two dots, so a y of 120 below means 60 units. Row 48 lies at 240 + 48
    // * 60 = 3120; row 49 would be at 3180, past the limit of 3150.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0][0].text, content.title);
    EXPECT_EQ(pages[0][0].x, 1600);
    EXPECT_EQ(pages[0][0].y, 120);
    EXPECT_EQ(pages[0][1].text, QStringLiteral("WD"));
    EXPECT_EQ(pages[0][1].y, 360);
    // Rows 0 to 48 fit on the first page (y = 240 ... 3120); row 49 starts the next at 60.
    const TPrintText &lastOnFirst = pages[0][pages[0].size() - 8];
    EXPECT_EQ(lastOnFirst.text, QStringLiteral("48"));
    EXPECT_EQ(pages[1][0].text, QStringLiteral("49"));
    EXPECT_EQ(pages[1][0].y, 120);
    EXPECT_EQ(pages[1][0].x, 500);
    bool headOnSecond = false;
    for (const TPrintText &t : pages[1])
        headOnSecond = headOnSecond || t.text == QStringLiteral("Connection");
    EXPECT_FALSE(headOnSecond);
    // Sum 80 below the last row (row 59 at 60 + 10 * 60 = 660), the average 80 below that.
    const auto find = [&](const QString &text) {
        for (const TPrintText &t : pages[1])
            if (t.text == text) return t;
        return TPrintText{};
    };
    // The positions are worked out in units and doubled into dots.
    EXPECT_EQ(find(content.sumLabel).y, (660 + 80) * 2);
    EXPECT_EQ(find(QStringLiteral("Average:")).y, (660 + 160) * 2);
    EXPECT_EQ(find(QStringLiteral("Average:")).x, 740);
}

} // namespace

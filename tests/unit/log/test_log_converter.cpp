// The one-time conversion of logs of the older fixed-column layout.
#include "log/LogConverter.h"
#include "log/LogFile.h"
#include "log/SessionLog.h"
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

// A line of the older layout: each field left-aligned in its column, columns one blank apart.
QByteArray OldLine(std::initializer_list<const char *> fields) {
    // Widths in bytes for the ten columns; a call with more than ten fields would read past the
    // end of this table.
    static const int widths[] = {3, 10, 8, 8, 8, 1, 1, 3, 6, 20};
    QByteArray line;
    int i = 0;
    for (const char *f : fields) {
        if (i > 0) line += ' ';
        // leftJustified pads but does not cut, so a field wider than its column would push all
        // later columns out of place. "  3720" keeps its own two leading blanks and gets two more
        // behind it to fill eight.
        line += QByteArray(f).leftJustified(widths[i++], ' ');
    }
    return line;
}

// The connection name holds quotes and a comma, so it only survives the comma layout when it is
// quoted and its quotes are doubled. The numbers carry leading blanks that the conversion has to
// drop.
const QByteArray kOld1 = OldLine({"Mon", "21.12.1998", "14:00:00", "15:02:00", "  3720", "I", "N",
                                  " 31", "  3,72", "My \"Home\", LAN"});
const QByteArray kNew =
    "2,21-DEC-2026,14:00:00,15:02:00,3720,\"ISP1\",\"Normal\",31,\"3.72\",\"Home\"";
// Day, date and login time with their commas, 23 bytes and no line end: the part of a record that
// stands in the log while its session is still open.
const QByteArray kHead = "2,22-DEC-2026,09:00:00,";

class LogConverter : public ::testing::Test {
  protected:
    QByteArray Read(const char *name) const { return dir.Read(QLatin1String(name)); }
    TempFolder dir;
};

// The header has a blank as its fourth character, just as kOld1 has, and must still come through
// unchanged. "ab" is too short to have a fourth character at all, and the last line has no line
// end that the conversion could rely on.
TEST_F(LogConverter, OldLinesBecomeRecordsAndEverythingElseStays) {
    const QByteArray header = "DOW Date       LogIn    LogOut   Duration";
    const QByteArray before = header + "\r\n" + kOld1 + "\r\n" + kNew + "\r\nab\r\n" + kHead;
    dir.Write(QStringLiteral("a.mvl"), before);
    EXPECT_TRUE(ConvertOldLogFiles(dir.Path()).isEmpty());
    // Duration and units end up bare and trimmed, the text fields and the fee in quotes. The fee
    // keeps its decimal comma, which the quotes stop from splitting the field.
    const QByteArray converted =
        "Mon,21.12.1998,14:00:00,15:02:00,3720,\"I\",\"N\",31,\"3,72\",\"My \"\"Home\"\", LAN\"";
    EXPECT_EQ(Read("a.mvl"), header + "\r\n" + converted + "\r\n" + kNew + "\r\nab\r\n" + kHead)
        << "the header is kept and the lone head keeps waiting for its tail";

    // German formats are needed to read the fee "3,72" as 3.72. Reading through TLogFile also
    // shows that the doubled quotes turn back into single ones.
    TLogFile log(TFormatSettings::DeDe());
    ASSERT_TRUE(log.Create(dir.File(QStringLiteral("a.mvl"))));
    EXPECT_EQ(log.Field(9, 0), QStringLiteral("My \"Home\", LAN"));
    EXPECT_EQ(log.RecordDuration(0), 3720);
    EXPECT_DOUBLE_EQ(log.RecordFees(0), 3.72);
    EXPECT_EQ(log.Fields().size(), 10);

    // A second run changes nothing more.
    EXPECT_TRUE(ConvertOldLogFiles(dir.Path()).isEmpty());
    EXPECT_EQ(Read("a.mvl"), header + "\r\n" + converted + "\r\n" + kNew + "\r\nab\r\n" + kHead);
    EXPECT_FALSE(dir.Exists(QStringLiteral("Temp.TMP")));
}

// A line that stops early is filled up to ten fields: the missing text fields and the fee become
// empty quotes, the missing times and numbers stay bare. "W d" is quoted because of its blank,
// even in the first column, which is otherwise bare.
TEST_F(LogConverter, ShortLinesAndBlankFieldsStayRecordsOfTenFields) {
    const QByteArray shortLine = "Tue 01.02.1999 10:00:00";
    const QByteArray blanks = OldLine({"W d", "", "", "", "", "", "", "", "", ""});
    const QByteArray got = ConvertOldLogText("H\r\n" + shortLine + "\r\n" + blanks + "\r\n");
    EXPECT_EQ(got, QByteArray("H\r\nTue,01.02.1999,10:00:00,,,\"\",\"\",,\"\",\"\"\r\n"
                              "\"W d\",,,,,\"\",\"\",,\"\",\"\"\r\n"));
}

// A line in the comma layout is never taken for a fixed-column one, also when its fourth
// character is a blank: converting twice changes nothing that the first run did not.
struct TwiceRow {
    const char *name;
    QByteArray line;
    QByteArray once; // the line after the first conversion
};

class ConvertTwice : public ::testing::TestWithParam<TwiceRow> {};

// The line is put behind a header "H" since the first line of a log is kept as it is; without it
// the line under test would take that place.
TEST_P(ConvertTwice, SecondRunChangesNothing) {
    const QByteArray first = ConvertOldLogText("H\r\n" + GetParam().line + "\r\n");
    EXPECT_EQ(first, "H\r\n" + GetParam().once + "\r\n");
    EXPECT_EQ(ConvertOldLogText(first), first);
}

// The first row is the awkward one: its converted form starts with a comma, a quote, "1" and a
// blank, so the fourth character is a blank again although the line is already in the comma
// layout. "1,2 3,4" has the same blank without ever having been converted. In the other two rows
// the fourth character of the result is not a blank.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConvertTwice,
    ::testing::Values(
        TwiceRow{"EmptyDayAndADateWithBlanks",
                 OldLine({"", "1 Dec 2026", "14:00:00", "15:00:00", "3600", "I", "N", "1", "0.12",
                          "Home"}),
                 ",\"1 Dec 2026\",14:00:00,15:00:00,3600,\"I\",\"N\",1,\"0.12\",\"Home\""},
        TwiceRow{"OneCharacterDay",
                 OldLine({"1", "1 Dec 2026", "14:00:00", "", "", "", "", "", "", ""}),
                 "1,\"1 Dec 2026\",14:00:00,,,\"\",\"\",,\"\",\"\""},
        TwiceRow{"CommaLineWithABlank", "1,2 3,4", "1,2 3,4"},
        TwiceRow{"QuotedFirstField", "\"a b\",x", "\"a b\",x"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LogConverter, AFailedLogKeepsItsContentAndTheOthersAreConverted) {
    const QByteArray old = "H\r\n" + kOld1 + "\r\n";
    dir.Write(QStringLiteral("a.mvl"), old);
    dir.Write(QStringLiteral("b.mvl"), old);
    // The work file cannot take a log's name.
    QDir(dir.Path()).mkpath(QStringLiteral("blocked.mvl/x"));
    const QStringList errors = ConvertOldLogFiles(dir.Path());
    EXPECT_TRUE(errors.isEmpty()) << "a folder is no log";
    EXPECT_NE(Read("a.mvl"), old);

    dir.Write(QStringLiteral("c.mvl"), old);
    dir.Write(QStringLiteral("d.mvl"), old);
    QDir(dir.Path()).mkpath(QStringLiteral("Temp.TMP/x")); // the work file cannot be written
    // One error for each log that still needs converting. The logs a.mvl and b.mvl lie in the same
    // folder but add none, so the count is 2 and not 4.
    EXPECT_EQ(ConvertOldLogFiles(dir.Path()).size(), 2);
    EXPECT_EQ(Read("c.mvl"), old);
    EXPECT_EQ(Read("d.mvl"), old);
    EXPECT_TRUE(QFileInfo(dir.File(QStringLiteral("Temp.TMP"))).isDir());
}

// The argument is the version of the settings: 900 leaves the old log untouched, while -1, which
// stands for no settings file, counts as old and converts it. The program's own morvane.mvl must
// not gain any content from this.
TEST_F(LogConverter, RunsOnlyForSettingsOlderThan800) {
    TProgramFolder folder(dir.Path(), QStringLiteral("morvane"));
    const TFormatSettings formats = TFormatSettings::EnUs();
    ScriptedDialogs dialogs;
    test::FakeShownFigures model;
    FakeLogSession session;
    FakeSound sound;
    const QByteArray old = "H\r\n" + kOld1 + "\r\n";
    dir.Write(QStringLiteral("x.mvl"), old);
    TSessionLog log(folder, formats, dialogs, model, session, sound);
    EXPECT_TRUE(log.ConvertOldLogs(900).isEmpty());
    EXPECT_EQ(Read("x.mvl"), old);
    EXPECT_TRUE(log.ConvertOldLogs(-1).isEmpty()) << "no settings file";
    EXPECT_NE(Read("x.mvl"), old);
    EXPECT_EQ(Read("morvane.mvl"), QByteArray());
}

} // namespace

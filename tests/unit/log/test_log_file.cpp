// TLogFile on real files in a temporary folder.
#include "base/Cp1252.h"
#include "log/LogFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace morvane;
using morvane::test::TempFolder;

namespace {

// Column names followed by the CRLF that closes the row. WriteStart puts these bytes in front of
// the first record of an empty log, so the tests compare whole file contents with it; a case that
// needs the header without its line end chops two bytes off.
const QByteArray kHeaderLine =
    QByteArrayLiteral("DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection\r\n");

// A TDateTime counts in days, which is why the tests add seconds as n / 86400.0.
TDateTime At(int y, int mo, int d, int h, int mi, int s) {
    return EncodeDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// Two rows run the same calls with different format settings, so whatever differs between their
// expected bytes comes from the settings.
struct ExampleRow {
    const char *name;
    TFormatSettings formats;
    const char *expected;
};

class LogExampleLine : public ::testing::TestWithParam<ExampleRow> {};

TEST_P(LogExampleLine, IsWrittenByteForByte) {
    TempFolder dir;
    TLogFile log(GetParam().formats);
    ASSERT_TRUE(log.Create(dir.File(QStringLiteral("a.mvl"))));
    EXPECT_EQ(dir.Read(QStringLiteral("a.mvl")), QByteArray()) << "a new log starts empty";
    const TDateTime start = At(2026, 12, 21, 14, 0, 0);
    // 3720 seconds are 62 minutes, so LogOut becomes 15:02:00, while the Duration field holds the
    // plain 3720.
    const TDateTime finish = start + 3720.0 / 86400.0;
    // WriteStart leaves the line open after "14:00:00,", and WriteEnd completes that same line.
    // The two calls have to come in this order to give one record.
    ASSERT_TRUE(log.WriteStart(start));
    ASSERT_TRUE(log.WriteEnd(true, QStringLiteral("ISP1"), start, finish, QStringLiteral("Normal"),
                             31, 3.72, QStringLiteral("Home")));
    EXPECT_EQ(dir.Read(QStringLiteral("a.mvl")), kHeaderLine + QByteArray(GetParam().expected));
}

// Only the decimal separator in Fees follows the settings; month name, times and field commas stay
// the same. Fees stand in quotes, so the comma in "3,72" does not split the field.
INSTANTIATE_TEST_SUITE_P(
    Separators, LogExampleLine,
    ::testing::Values(
        ExampleRow{
            "point", TFormatSettings::EnUs(),
            "2,21-DEC-2026,14:00:00,15:02:00,3720,\"ISP1\",\"Normal\",31,\"3.72\",\"Home\"\r\n"},
        ExampleRow{
            "comma", TFormatSettings::DeDe(),
            "2,21-DEC-2026,14:00:00,15:02:00,3720,\"ISP1\",\"Normal\",31,\"3,72\",\"Home\"\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });

// One object writes and a second one loads the file, so the names come back from the bytes on disk
// and not from the writer's memory.
TEST(LogFile, NamesWithCommasAndQuotesSurviveWritingAndReading) {
    TempFolder dir;
    const QString path = dir.File(QStringLiteral("a.mvl"));
    TLogFile writer(TFormatSettings::DeDe());
    ASSERT_TRUE(writer.Create(path));
    const TDateTime start = At(2026, 12, 21, 23, 30, 0);
    const QString provider = QStringLiteral("Net, \"Fast\" & Co");
    // This name already contains doubled quotes. Reading turns each pair into one quote, so it
    // only comes back unchanged if the writer doubles every quote again.
    const QString row = QStringLiteral("a \"\"b\"\"");
    // The ü lies outside ASCII, so this name also has to survive the change to the file's
    // character encoding and back.
    const QString connection = QStringLiteral("Büro, 2. Stock \"alt\"");
    ASSERT_TRUE(writer.WriteStart(start));
    ASSERT_TRUE(writer.WriteEnd(true, provider, start, start + 3600.0 / 86400.0, row, 7, 1234.5,
                                connection));

    TLogFile reader(TFormatSettings::DeDe());
    ASSERT_TRUE(reader.Create(path));
    ASSERT_EQ(reader.Count(), 1);
    EXPECT_EQ(reader.Field(5, 0), provider);
    EXPECT_EQ(reader.Field(6, 0), row);
    EXPECT_EQ(reader.Field(9, 0), connection);
    EXPECT_EQ(reader.Fields().size(), 10);
    // Over midnight: LogOut is earlier than LogIn, the date is the start's.
    EXPECT_EQ(reader.Field(3, 0), QStringLiteral("00:30:00"));
    EXPECT_EQ(reader.RecordDuration(0), 3600);
    // Field gives the stored text, FieldText the text for display. The fee is stored with two
    // decimals and shown without the trailing zero, and no thousands separator is put in.
    EXPECT_EQ(reader.FieldText(8, 0), QStringLiteral("1234,5"));
    EXPECT_EQ(reader.FieldText(1, 0), QStringLiteral("21.12.2026"));
    EXPECT_EQ(reader.FieldText(0, 0), QStringLiteral("Mo"));
    EXPECT_EQ(reader.FieldText(4, 0), QStringLiteral("1:00:00"));
    EXPECT_EQ(reader.RecordUnits(0), 7);
}

TEST(LogFile, FieldTextShowsFeesInTheShortestForm) {
    TLogFile log(TFormatSettings::EnUs());
    // The stored texts have two decimals, and FieldText drops the zeros at the end: "3.70" becomes
    // 3.7 and "3.00" becomes 3. The last one has a comma, as a log written under other settings
    // would, and is shown with this log's point.
    for (const char *fee : {"3.70", "3.00", "0.05", "12,34"})
        (void)log.AppendLine(
            QStringLiteral("1,20-DEC-2026,10:00:00,10:01:00,60,\"P\",\"R\",1,\"%1\",\"\"")
                .arg(QLatin1String(fee)),
            true);
    EXPECT_EQ(log.FieldText(8, 0), QStringLiteral("3.7"));
    EXPECT_EQ(log.FieldText(8, 1), QStringLiteral("3"));
    EXPECT_EQ(log.FieldText(8, 2), QStringLiteral("0.05"));
    EXPECT_EQ(log.FieldText(8, 3), QStringLiteral("12.34"));
    EXPECT_EQ(log.FieldText(0, 0), QStringLiteral("Sun")) << "from the date, not field 0";
    EXPECT_EQ(log.FieldText(1, 0), QStringLiteral("12/20/2026"));
    // The line has fields 0 to 9; a column past the last gives an empty string.
    EXPECT_EQ(log.Field(10, 0), QString());
}

TEST(LogFile, HeaderIsWrittenOnlyIntoAnEmptyLog) {
    TempFolder dir;
    dir.Write(QStringLiteral("h.mvl"), kHeaderLine);
    TLogFile log(TFormatSettings::EnUs());
    ASSERT_TRUE(log.Create(dir.File(QStringLiteral("h.mvl"))));
    EXPECT_EQ(log.Count(), 0) << "the first line is never a record";
    ASSERT_TRUE(log.WriteStart(At(2026, 12, 21, 14, 0, 0)));
    EXPECT_EQ(dir.Read(QStringLiteral("h.mvl")), kHeaderLine + "2,21-DEC-2026,14:00:00,");

    // The same object moves on to a file of zero bytes. Whether a header is needed must be decided
    // for the new file, not remembered from h.mvl, which had one.
    dir.Write(QStringLiteral("e.mvl"), {});
    ASSERT_TRUE(log.SetFileName(dir.File(QStringLiteral("e.mvl"))));
    ASSERT_TRUE(log.WriteStart(At(2026, 12, 21, 14, 0, 0)));
    EXPECT_EQ(dir.Read(QStringLiteral("e.mvl")), kHeaderLine + "2,21-DEC-2026,14:00:00,");
}

// SetFileName accepts a name whose file does not exist and creates nothing. Writing then fails and
// must not bring the file into being either; creating it is the work of Create.
TEST(LogFile, AppendingToAMissingLogFails) {
    TempFolder dir;
    TLogFile log(TFormatSettings::EnUs());
    ASSERT_TRUE(log.SetFileName(dir.File(QStringLiteral("gone.mvl"))));
    EXPECT_FALSE(log.AppendLine(QStringLiteral("x"), true));
    EXPECT_FALSE(log.WriteStart(At(2026, 12, 21, 14, 0, 0)));
    EXPECT_FALSE(dir.Exists(QStringLiteral("gone.mvl")));
}

TEST(LogFile, SetFileNameReloadsOnlyForAnotherName) {
    TempFolder dir;
    dir.Write(QStringLiteral("a.mvl"), kHeaderLine + "r1\r\nr2\r\n");
    TLogFile log(TFormatSettings::EnUs());
    ASSERT_TRUE(log.Create(dir.File(QStringLiteral("a.mvl"))));
    ASSERT_EQ(log.Count(), 2);
    // The file shrinks behind the object's back. A count that stays at 2 shows that the lines come
    // from memory.
    dir.Write(QStringLiteral("a.mvl"), kHeaderLine);
    ASSERT_TRUE(log.SetFileName(dir.File(QStringLiteral("a.mvl"))));
    EXPECT_EQ(log.Count(), 2) << "same name: not reloaded";
    // Another name drops the old lines even though there is nothing to load in their place.
    ASSERT_TRUE(log.SetFileName(dir.File(QStringLiteral("none.mvl"))));
    EXPECT_EQ(log.Count(), 0);
    EXPECT_FALSE(dir.Exists(QStringLiteral("none.mvl")));
}

// The bytes begin with a header line, which is missing from the expected lines because loading
// sets it apart.
struct LinesRow {
    const char *name;
    QByteArray bytes;
    std::vector<std::string> lines;
};

class LogLoadLines : public ::testing::TestWithParam<LinesRow> {};

// toStdString gives UTF-8, so the expected texts are UTF-8 too: the file's single byte 80 for the
// euro sign is expected as E2 82 AC.
TEST_P(LogLoadLines, SplitsAtEveryLineEnd) {
    TempFolder dir;
    dir.Write(QStringLiteral("l.mvl"), GetParam().bytes);
    TLogFile log(TFormatSettings::EnUs());
    ASSERT_TRUE(log.Create(dir.File(QStringLiteral("l.mvl"))));
    std::vector<std::string> got;
    for (int i = 0; i < log.Count(); ++i)
        got.push_back(log.Line(i).toStdString());
    EXPECT_EQ(got, GetParam().lines);
}

// CRLF, a lone LF and a lone CR each end one line. In "a\r\r\nb" the first CR ends "a" and the
// CRLF ends an empty line. Text after the last line end still counts as a line, which is how the
// lone head of a running session is seen.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogLoadLines,
    ::testing::Values(LinesRow{"empty", "", {}}, LinesRow{"headerOnly", "H\r\n", {}},
                      LinesRow{"crLf", "H\r\na\r\nb\r\n", {"a", "b"}},
                      LinesRow{"loneHeadAtEnd", "H\r\na\r\n2,x,", {"a", "2,x,"}},
                      LinesRow{"lfAndLoneCr", "H\na\rb\n\nc", {"a", "b", "", "c"}},
                      LinesRow{"crCrLf", "H\r\na\r\r\nb", {"a", "", "b"}},
                      LinesRow{"cp1252", "H\r\n\x80 caf\xe9\r\n", {"\xe2\x82\xac caf\xc3\xa9"}}),
    [](const auto &info) { return std::string(info.param.name); });

// WriteEnd with false puts the tail into a .err file beside the log and needs no WriteStart before
// it. With true it appends the tail to the log and removes the .err file.
TEST(LogFile, TailFileHoldsTheTailUntilTheFinalWrite) {
    TempFolder dir;
    TLogFile log(TFormatSettings::EnUs());
    ASSERT_TRUE(log.Create(dir.File(QStringLiteral("t.mvl"))));
    const TDateTime start = At(2026, 12, 21, 14, 0, 0);
    ASSERT_TRUE(log.WriteEnd(false, QStringLiteral("P"), start, start, QStringLiteral("R"), 0, 0.0,
                             QString()));
    EXPECT_EQ(dir.Read(QStringLiteral("t.err")),
              QByteArray("14:00:00,0,\"P\",\"R\",0,\"0.00\",\"\"\r\n"));
    EXPECT_EQ(log.Count(), 0) << "the tail file write leaves Lines alone";
    ASSERT_TRUE(log.WriteStart(start));
    // 0.125 is exact in binary, so this is a true tie: it must become 0.13, where rounding to the
    // even digit would give 0.12.
    ASSERT_TRUE(log.WriteEnd(true, QStringLiteral("P"), start, start + 60.0 / 86400.0,
                             QStringLiteral("R"), 1, 0.125, QString()));
    EXPECT_FALSE(dir.Exists(QStringLiteral("t.err")));
    EXPECT_TRUE(
        dir.Read(QStringLiteral("t.mvl"))
            .endsWith("2,21-DEC-2026,14:00:00,14:01:00,60,\"P\",\"R\",1,\"0.13\",\"\"\r\n"));
    // Loading the same file again would count 1, since the header is then set apart and head and
    // tail form one line.
    EXPECT_EQ(log.Count(), 3) << "header, head and tail are entries of their own in memory";
}

// Fees past what four decimals in 64 bits hold are written as they stand, never wrapped round.
TEST(LogFile, HugeFeesAreWrittenAsTheyStand) {
    TempFolder dir;
    TLogFile log(TFormatSettings::DeDe());
    ASSERT_TRUE(log.Create(dir.File(QStringLiteral("t.mvl"))));
    const TDateTime start = At(2026, 12, 21, 14, 0, 0);
    // With four decimals, a signed 64-bit integer reaches to about 9.22e14, so 1e15 lies just past
    // it on either side.
    for (const double fees : {1e15, -1e15}) {
        ASSERT_TRUE(log.WriteEnd(false, QStringLiteral("P"), start, start, QStringLiteral("R"), 0,
                                 fees, QString()));
        const QByteArray expected = fees > 0 ? "\"1000000000000000,00\"" : "\"-1000000000000000,00\"";
        EXPECT_TRUE(dir.Read(QStringLiteral("t.err")).contains(expected))
            << dir.Read(QStringLiteral("t.err")).toStdString();
    }
}

// Save writes the lines held in memory, and the header is not one of them, so "H" is gone
// afterwards. The lone LF becomes CRLF and the last line gets its missing line end.
TEST(LogFile, SaveWritesTheLinesWithLineEnds) {
    TempFolder dir;
    dir.Write(QStringLiteral("s.mvl"), "H\r\na\nb");
    TLogFile log(TFormatSettings::EnUs());
    ASSERT_TRUE(log.Create(dir.File(QStringLiteral("s.mvl"))));
    ASSERT_TRUE(log.Save());
    EXPECT_EQ(dir.Read(QStringLiteral("s.mvl")), QByteArray("a\r\nb\r\n"));
}



// The program's writer keeps only the ends of its log. It must write exactly what a writer that
// read every line writes, on logs far larger than the ends it reads.
struct EndsRow {
    const char *name;
    QByteArray log;
    const char *lastLine; // nullptr: no record line
    QByteArray appended;  // what a session start and end add to the file
};

// A record takes 71 bytes here, so 5000 of them make about 355 KB.
QByteArray ManyRecords(int n) {
    QByteArray out = kHeaderLine;
    for (int i = 0; i < n; ++i)
        out += "2,21-DEC-2026,14:00:00,15:02:00,3720,\"ISP1\",\"Normal\",31,\"3.72\",\"Home\"\r\n";
    return out;
}

// What WriteStart and WriteEnd below produce for a session of 60 seconds with a fee of 0.1,
// written as 0.10.
const QByteArray kSession =
    "2,21-DEC-2026,14:00:00,14:01:00,60,\"P\",\"R\",1,\"0.10\",\"C\"\r\n";
const char *const kLastRecord =
    "2,21-DEC-2026,14:00:00,15:02:00,3720,\"ISP1\",\"Normal\",31,\"3.72\",\"Home\"";

class LogFileEnds : public ::testing::TestWithParam<EndsRow> {};

TEST_P(LogFileEnds, KeepsHeaderLastLineAndLengthAndAppendsAsAWholeReaderWould) {
    const EndsRow &r = GetParam();
    TempFolder dir;
    dir.Write(QStringLiteral("a.mvl"), r.log);
    TLogFile log(TFormatSettings::EnUs(), TLogFile::Keeping::Ends);
    ASSERT_TRUE(log.Create(dir.File(QStringLiteral("a.mvl"))));
    // The length is that of the whole file in bytes, although only its ends are kept.
    EXPECT_EQ(log.Length(), r.log.size());
    if (r.lastLine) {
        ASSERT_EQ(log.Count(), 1);
        EXPECT_EQ(log.Line(0), QString::fromLatin1(r.lastLine));
    } else {
        EXPECT_EQ(log.Count(), 0);
    }
    if (!r.log.isEmpty()) {
        EXPECT_TRUE(r.log.startsWith(ToCp1252(log.Header())));
    }

    // The whole reader loads before anything is appended, so both objects are compared on the same
    // bytes.
    TLogFile whole(TFormatSettings::EnUs());
    ASSERT_TRUE(whole.Create(dir.File(QStringLiteral("a.mvl"))));
    if (r.lastLine) {
        EXPECT_EQ(whole.Line(whole.Count() - 1), log.Line(0));
    }
    EXPECT_EQ(whole.Header(), log.Header());

    const TDateTime start = At(2026, 12, 21, 14, 0, 0);
    ASSERT_TRUE(log.WriteStart(start));
    ASSERT_TRUE(log.WriteEnd(true, QStringLiteral("P"), start, start + 60.0 / 86400.0,
                             QStringLiteral("R"), 1, 0.1, QStringLiteral("C")));
    EXPECT_EQ(dir.Read(QStringLiteral("a.mvl")), r.log + r.appended);
    EXPECT_EQ(log.Length(), r.log.size() + r.appended.size());
    ASSERT_EQ(log.Count(), 1) << "only the last line is kept";
    // After WriteEnd the kept line is the tail alone. chopped(2) takes off the CRLF, and mid(23)
    // skips the 23 characters of the head, "2,21-DEC-2026,14:00:00,".
    EXPECT_EQ(log.Line(0), QString::fromLatin1(kSession.chopped(2)).mid(23));
    EXPECT_FALSE(log.Save()) << "a log kept in part is never written over";
    EXPECT_EQ(dir.Read(QStringLiteral("a.mvl")), r.log + r.appended);
}

// If the last line lacks its line end, a CRLF goes in before the new session, so that it cannot
// run on from an old record or from a head that never got its tail. A lone LF counts as a line
// end, so nothing is added there.
INSTANTIATE_TEST_SUITE_P(
    Logs, LogFileEnds,
    ::testing::Values(
        EndsRow{"empty", QByteArray(), nullptr, kHeaderLine + kSession},
        EndsRow{"headerOnly", kHeaderLine, nullptr, kSession},
        EndsRow{"headerWithoutLineEnd", kHeaderLine.chopped(2), nullptr, "\r\n" + kSession},
        EndsRow{"manyRecords", ManyRecords(5000), kLastRecord, kSession},
        EndsRow{"lastRecordWithoutLineEnd", ManyRecords(5000).chopped(2), kLastRecord,
                "\r\n" + kSession},
        EndsRow{"lineFeedsOnly", ManyRecords(3).replace("\r\n", "\n"), kLastRecord, kSession},
        EndsRow{"staleLoneHead", ManyRecords(5000) + "2,21-DEC-2026,13:00:00,",
                "2,21-DEC-2026,13:00:00,", "\r\n" + kSession}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

// The viewer's mapped log: the quick reader must read every line exactly as the log's own
// field-by-field reader does.
#include "log/LogFields.h"
#include "log/LogFile.h"
#include "log/ViewedLog.h"
#include "support/QtPrinters.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <random>

#include <unistd.h>

using namespace morvane;
using namespace morvane::test;

namespace {

// Checks the viewer's fast reading of a log against the slower reader the log itself uses, on the
// same bytes. Single lines go through Quick, which also holds the two versions of the figures
// function against each other, and are compared with Reference or with the logfields splitter.
// Whole files are loaded into both TViewedLog and TLogFile, then rows, totals, dates and display
// texts are compared. The expected values mostly come from the other reader, so a change of the
// format has to be made in both.
const QByteArray kHeader = "DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection";
const QByteArray kRecord =
    "2,21-DEC-2026,14:00:00,15:02:00,3720,\"ISP1\",\"Normal\",31,\"3.72\",\"Home\"";

// The figures as the log's own reader gets them from the same line.
TRecordFigures Reference(const QByteArray &line) {
    TempFolder dir;
    // The header goes first because the first line of a file is not a row; the line under test is
    // then row 0.
    dir.Write(QStringLiteral("r.mvl"), kHeader + "\r\n" + line);
    TLogFile log(TFormatSettings::EnUs());
    EXPECT_TRUE(log.Create(dir.File(QStringLiteral("r.mvl"))).ok());
    return log.RecordFigures(0);
}

TRecordFigures Quick(const QByteArray &line) {
    QByteArray padded = line;
    // Figures may read up to kOverRead bytes past the line, so they must exist. Filled with x,
    // they would spoil a number at the line's end if they were taken as part of it.
    padded.append(QByteArray(viewedlog::kOverRead, 'x'));
    const TRecordFigures f = viewedlog::Figures(padded.constData(), line.size());
    // Both versions get the length without the padding and have to agree on each line tried,
    // whichever of them the viewer uses.
    const TRecordFigures portable = viewedlog::FiguresPortable(padded.constData(), line.size());
    EXPECT_EQ(f.duration, portable.duration);
    EXPECT_EQ(f.units, portable.units);
    EXPECT_EQ(f.feeCents, portable.feeCents);
    return f;
}

void ExpectSame(const QByteArray &line) {
    const TRecordFigures want = Reference(line);
    const TRecordFigures got = Quick(line);
    EXPECT_EQ(got.duration, want.duration) << line.constData();
    EXPECT_EQ(got.units, want.units) << line.constData();
    EXPECT_EQ(got.feeCents, want.feeCents) << line.constData();
}

struct FigureCase {
    const char *name;
    const char *line;
};

class ViewedLogFigures : public ::testing::TestWithParam<FigureCase> {};

TEST_P(ViewedLogFigures, ReadLikeTheLogsOwnReader) { ExpectSame(GetParam().line); }

// Counted from 0, field 4 is the duration, 7 the units and 8 the fee, whose digits alone are kept:
// "3.72" and "3,72" both give 372. The expected figures are not written here; ExpectSame takes
// them from the log's own reader.
const FigureCase kFigureCases[] = {
    {"record", "2,21-DEC-2026,14:00:00,15:02:00,3720,\"ISP1\",\"Normal\",31,\"3.72\",\"Home\""},
    {"commaDecimal", "2,21-DEC-2026,14:00:00,15:02:00,61,\"ISP1\",\"Normal\",3,\"3,72\",\"\""},
    {"doubledQuotes", "2,21-DEC-2026,1,2,5,\"Tele \"\"Nord\"\"\",\"a,b\",7,\"0.12\",\"x\"\"\""},
    {"blankSplitsField", "1,2 3,4,5,6,7,8,9,10"},
    {"lonelyHead", "2,21-DEC-2026,14:00:00,"},
    {"unitsNotInteger", "2,21-DEC-2026,1,2,60,\"p\",\"t\",3x,\"1.00\",\"c\""},
    {"quotedNumbers", "1,2,3,4,\"120\",6,7,\"8\",\"9.99\",x"},
    {"unterminatedQuote", "1,2,3,4,5,\"6,7,8,9"},
    {"quoteInsideBareField", "1,2,3,4,5,a\"b,c\",8,\"1.5\",z"},
    {"textAfterClosingQuote", "1,2,3,4,5,\"a\"b,7,8,9"},
    {"trailingComma", "1,2,3,4,5,6,7,8,"},
    {"leadingComma", ",2,3,4,5,6,7,8,9"},
    {"tabAndNul", "1,2,3,4,\t5,6,7,8,9"},
    {"longLine",
     "1,2,3,4,5,\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\",\"b\",9,\"12.34\",\"c\""},
    {"overflowingDuration", "1,2,3,4,99999999999,6,7,8,9"},
    {"onlyCommas", ",,,,,,,,,"},
};
INSTANTIATE_TEST_SUITE_P(Lines, ViewedLogFigures, ::testing::ValuesIn(kFigureCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ViewedLogFigures, RandomLinesReadLikeTheLogsOwnReader) {
    // Lines made of the characters that matter to the splitting.
    const char alphabet[] = {',', '"', '1', '2', 'a', ' ', '.', ',', '"', '3'};
    // A fixed seed gives the same 3000 lines in each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int n = 0; n < 3000; ++n) {
        QByteArray line;
        // 0 to 59 characters, so empty lines and lines with too few fields come up as well.
        const int length = static_cast<int>(rng() % 60);
        for (int i = 0; i < length; ++i)
            line += alphabet[rng() % sizeof alphabet];
        const TRecordFigures got = Quick(line);
        TRecordFigures want;
        // Walks the fields without a file for each line. The callback returns false at field 8,
        // which ends the walk; a field the line does not have leaves its figure at the default.
        logfields::ForEachField(line, [&want](int i, const logfields::RawField &raw) {
            if (i == 4) want.duration = logfields::ParseInt(raw.View()).value_or(0);
            if (i == 7) want.units = logfields::ParseInt(raw.View());
            if (i == 8) want.feeCents = logfields::DigitsOnly(raw.View());
            return i < 8;
        });
        ASSERT_EQ(got.duration, want.duration) << line.constData();
        ASSERT_EQ(got.units, want.units) << line.constData();
        ASSERT_EQ(got.feeCents, want.feeCents) << line.constData();
    }
}

TEST(ViewedLogDates, ReadLikeParseDate) {
    for (const char *date : {"21-DEC-2026", "21-dec-2026", "21-XYZ-2026", "31-FEB-2026", "abc",
                             "05-MAR-2027", "1-JAN-2026", "01-JAN-26", "", "+1-JAN-2026"}) {
        // The quick function gets the whole head and has to find the date after the first comma,
        // while ParseDate gets the bare text. Which dates are valid is not fixed here, just that
        // both give the same answer, also for 31 February or an empty field.
        const QByteArray line = QByteArray("2,") + date + ",14:00:00,";
        EXPECT_EQ(viewedlog::ParseDateField(line), TLogFile::ParseDate(QLatin1String(date)))
            << date;
    }
}

class ViewedLog : public ::testing::Test {
  protected:
    TempFolder dir;
};

TEST_F(ViewedLog, RowsAreTheLinesAfterTheHeaderWhateverTheirEnds) {
    // Gives five rows: \n, \r and \r\n each end one line. Were \r\n taken as two ends, there would
    // be more blank rows than the one between c and d.
    dir.Write(QStringLiteral("v.mvl"), kHeader + "\r\na\nb\rc\r\n\r\nd");
    TViewedLog log;
    ASSERT_TRUE(log.Load(dir.File(QStringLiteral("v.mvl"))).ok());
    ASSERT_EQ(log.Count(), 5);
    EXPECT_EQ(log.HeaderBytes(), kHeader + "\r\n");
    QStringList rows;
    for (int i = 0; i < log.Count(); ++i)
        rows << QString::fromLatin1(log.LineBytes(i));
    EXPECT_EQ(rows, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                 QString(), QStringLiteral("d")}));
    EXPECT_EQ(log.RowBytesWithEnd(1), QByteArrayView("b\r"));
    EXPECT_EQ(log.RowBytesWithEnd(4), QByteArrayView("d"));
}

TEST_F(ViewedLog, MissingFileHasNoRowsAndHeaderOnlyNone) {
    TViewedLog missing;
    EXPECT_TRUE(missing.Load(dir.File(QStringLiteral("none.mvl"))).ok());
    EXPECT_EQ(missing.Count(), 0);
    EXPECT_EQ(missing.LastCompleteIndex(), -1);
    // An empty file, a header without a line end and one with it: the end of the header must not
    // open an empty row.
    for (const QByteArray &bytes : {QByteArray(), kHeader, kHeader + "\r\n"}) {
        dir.Write(QStringLiteral("h.mvl"), bytes);
        TViewedLog log;
        ASSERT_TRUE(log.Load(dir.File(QStringLiteral("h.mvl"))).ok());
        EXPECT_EQ(log.Count(), 0);
    }
}

TEST_F(ViewedLog, LoneHeadIsNotCompleteAndTotalsLeaveItOut) {
    dir.Write(QStringLiteral("v.mvl"),
              kHeader + "\r\n" + kRecord + "\r\n" + kRecord + "\r\n2,22-DEC-2026,09:00:00,");
    TViewedLog log;
    ASSERT_TRUE(log.Load(dir.File(QStringLiteral("v.mvl"))).ok());
    ASSERT_EQ(log.Count(), 3);
    EXPECT_EQ(log.LastCompleteIndex(), 1);
    // Both bounds are included: two records of 3720 seconds, 31 units and 372 cents give 7440, 62
    // and 744.
    const TRowTotals complete = log.Totals(0, 1);
    EXPECT_EQ(complete, (TRowTotals{2, 7440, 62, 744}));
    // The head has no units: it counts as an entry with no duration.
    EXPECT_EQ(log.Totals(0, 2), (TRowTotals{3, 7440, 62, 744}));
    // One record and the head: two entries, but the figures of one.
    EXPECT_EQ(log.Totals(1, 2), (TRowTotals{2, 3720, 31, 372}));
}

TEST_F(ViewedLog, LargeLogReadInTwoHalvesIsReadAsAWhole) {
    // Past 16 MB the index is built in two halves; every row and the totals must come out as
    // the log's own reader has them, whatever line ends lie at the split.
    QByteArray bytes = kHeader + "\r\n";
    // The last one adds an empty row after each fourth record, so rows and records do not run in
    // step.
    const QList<QByteArray> ends = {"\r\n", "\n", "\r", "\r\n\r\n"};
    // 17 << 20 is 17,825,792 bytes, past the 16 MB limit. The figures change with i, so a row lost
    // or read twice shows up: record 23 has 23 seconds, 23 units and a fee of 23.53.
    for (int i = 0; bytes.size() < (17 << 20); ++i)
        bytes += "2,21-DEC-2026,14:00:00,15:02:00," + QByteArray::number(i % 5000) + ",\"ISP " +
                 QByteArray::number(i % 7) + "\",\"Normal\"," + QByteArray::number(i % 40) + ",\"" +
                 QByteArray::number(i % 900) + ".5" + QByteArray::number(i % 10) + "\",\"Home\"" +
                 ends[i % ends.size()];
    // A head at the end keeps the last complete row apart from the last row.
    bytes += "2,22-DEC-2026,09:00:00,";
    dir.Write(QStringLiteral("big.mvl"), bytes);
    TViewedLog viewed;
    ASSERT_TRUE(viewed.Load(dir.File(QStringLiteral("big.mvl"))).ok());
    TLogFile log(TFormatSettings::EnUs());
    ASSERT_TRUE(log.Create(dir.File(QStringLiteral("big.mvl"))).ok());
    ASSERT_EQ(viewed.Count(), log.Count());
    EXPECT_EQ(viewed.LastCompleteIndex(), log.LastCompleteIndex());
    TRowTotals want;
    for (int i = 0; i < log.Count(); ++i) {
        ASSERT_EQ(viewed.LineBytes(i), log.LineBytes(i)) << i;
        want.Add(log.RecordFigures(i));
    }
    EXPECT_EQ(viewed.Totals(0, viewed.Count() - 1), want);
    EXPECT_EQ(viewed.HeaderBytes(), kHeader + "\r\n");
}

TEST_F(ViewedLog, LogEndingAtAPageEndIsReadWhole) {
    // The quick reader looks past the last line; at the end of a page that is a page of its own.
    const long page = ::sysconf(_SC_PAGESIZE);
    // A mapping is filled with zeros up to the end of its last page, and reading beyond that page
    // faults. A file of whole pages leaves no such room, and the third size leaves a single byte.
    for (const qint64 size : {qint64(page), 2 * qint64(page), 3 * qint64(page) - 1}) {
        QByteArray bytes = kHeader + "\r\n";
        // With pages of 4096 bytes, the header takes 70 and 56 records of 71 take 3976, so the
        // last record is cut to 50 bytes, inside the quoted tariff. The cut row thus has an open
        // quote and no units.
        while (bytes.size() + kRecord.size() + 2 <= size)
            bytes += kRecord + "\r\n";
        // The last record, cut to fill the file to its size exactly.
        bytes += kRecord.left(static_cast<qsizetype>(size) - bytes.size());
        // Without the exact size the file would not end where the test needs it to, and the
        // comparisons would prove nothing about the page end.
        ASSERT_EQ(bytes.size(), size);
        dir.Write(QStringLiteral("p.mvl"), bytes);
        TViewedLog viewed;
        ASSERT_TRUE(viewed.Load(dir.File(QStringLiteral("p.mvl"))).ok());
        TLogFile log(TFormatSettings::EnUs());
        ASSERT_TRUE(log.Create(dir.File(QStringLiteral("p.mvl"))).ok());
        ASSERT_EQ(viewed.Count(), log.Count()) << size;
        TRowTotals want;
        for (int i = 0; i < log.Count(); ++i)
            want.Add(log.RecordFigures(i));
        EXPECT_EQ(viewed.Totals(0, viewed.Count() - 1), want) << size;
        // The last row alone, read the quick way from its start.
        const int last = viewed.Count() - 1;
        TRowTotals lastRow;
        lastRow.Add(log.RecordFigures(last));
        // Starts the reading at the row closest to the end of the mapping, with no earlier rows to
        // lead up to it.
        EXPECT_EQ(viewed.Totals(last, last), lastRow) << size;
        EXPECT_EQ(viewed.LineBytes(last), log.LineBytes(last)) << size;
    }
}

TEST_F(ViewedLog, TextsAreTheLogsDisplayTexts) {
    const QByteArray bytes =
        kHeader + "\r\n" + kRecord + "\r\n" +
        "1,03-JAN-2027,23:59:00,00:01:00,120,\"A \"\"B\"\"\",\"r\",2,\"3.70\",\"\"";
    dir.Write(QStringLiteral("v.mvl"), bytes);
    TViewedLog viewed;
    ASSERT_TRUE(viewed.Load(dir.File(QStringLiteral("v.mvl"))).ok());
    TLogFile log(TFormatSettings::DeDe());
    ASSERT_TRUE(log.Create(dir.File(QStringLiteral("v.mvl"))).ok());
    for (int row = 0; row < 2; ++row) {
        // Goes through all ten columns, among them the doubled quotes in the provider and the
        // empty connection of the second row. The viewer is given the formats with each call, the
        // log when it is built.
        for (int column = 0; column < 10; ++column)
            EXPECT_EQ(viewed.FieldText(column, row, TFormatSettings::DeDe()),
                      log.FieldText(column, row))
                << row << " " << column;
        EXPECT_EQ(viewed.RecordDate(row), log.RecordDate(row));
    }
}

} // namespace

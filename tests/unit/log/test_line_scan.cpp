// The block-wise line scanner against the plain definition: lines end at CR LF, LF or a lone CR,
// and each line's figures are what the field-by-field reader makes of it. Lines are put across
// the block and chunk edges on purpose, where the carried state can go wrong.
#include "log/LineScan.h"
#include "log/LogFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace morvane;
using namespace morvane::linescan;

namespace {

struct TLine {
    qsizetype start;
    qsizetype length;
    int duration;
    std::optional<int> units;
    qint64 feeCents;
    friend bool operator==(const TLine &, const TLine &) = default;
};

// Whether the quick reading took each line, by its start.
using TQuick = std::map<qsizetype, bool>;

std::ostream &operator<<(std::ostream &out, const TLine &l) {
    return out << "{start " << l.start << ", length " << l.length << ", duration " << l.duration
               << ", units " << (l.units ? std::to_string(*l.units) : std::string("none"))
               << ", fee " << l.feeCents << "}";
}

std::vector<TLine> Expected(const QByteArray &bytes) {
    std::vector<TLine> lines;
    qsizetype p = 0;
    const qsizetype n = bytes.size();
    while (p < n) {
        qsizetype e = p;
        while (e < n && bytes[e] != '\r' && bytes[e] != '\n')
            ++e;
        const TRecordFigures f = TLogFile::FiguresOfLine(QByteArrayView(bytes).sliced(p, e - p));
        lines.push_back({p, e - p, f.duration, f.units, f.feeCents});
        if (e == n) break;
        p = e + 1;
        if (bytes[e] == '\r' && p < n && bytes[p] == '\n') ++p;
    }
    return lines;
}

std::vector<TLine> Scanned(const QByteArray &bytes, TClassifier classifier, TQuick &quick) {
    // Readable past the end, as the mapped log is; what lies there must not count.
    QByteArray padded = bytes + QByteArray(kOverRead, '\n');
    std::vector<TLine> lines;
    ForEachLine(padded.constData(), bytes.size(), classifier,
                [&](qsizetype start, qsizetype length, const TRecordFigures &f, bool q) {
                    lines.push_back({start, length, f.duration, f.units, f.feeCents});
                    quick[start] = q;
                });
    return lines;
}

// Checks every line against the definition, and the index and totals made in the same pass;
// gives which lines the quick reading took.
TQuick ExpectScannedAsDefined(const QByteArray &bytes, const std::string &what) {
    const std::vector<TLine> want = Expected(bytes);
    {
        const QByteArray padded = bytes + QByteArray(kOverRead, '\n');
        TIndexPart part;
        IndexLines(padded.constData(), padded.constData(), padded.constData() + bytes.size(), false,
                   part);
        TRowTotals totals;
        for (const TLine &l : want)
            totals.Add({l.duration, l.units, l.feeCents});
        EXPECT_EQ(part.totals, totals) << what << ": the index's totals";
        EXPECT_EQ(part.starts.size(), want.size()) << what;
        for (size_t i = 0; i < std::min(want.size(), part.starts.size()); ++i)
            EXPECT_EQ(part.starts[i], want[i].start) << what << " row " << i;
    }
    TQuick quick;
    for (const TClassifier classifier : {TClassifier::Best, TClassifier::Baseline}) {
        TQuick seen;
        const std::vector<TLine> got = Scanned(bytes, classifier, seen);
        if (classifier == TClassifier::Best) quick = seen;
        EXPECT_EQ(seen, quick) << what << ": the classifiers differ in what they read quickly";
        EXPECT_EQ(got.size(), want.size())
            << what << (classifier == TClassifier::Best ? " (best)" : " (baseline)");
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(i < got.size() ? got[i] : TLine{}, want[i])
                << what << " line " << i << ": "
                << bytes.mid(want[i].start, want[i].length).toStdString()
                << (classifier == TClassifier::Best ? " (best)" : " (baseline)");
    }
    return quick;
}

struct LineCase {
    const char *name;
    const char *line;
    bool quick; // taken by the quick reading: what the program writes, and the like
};

const LineCase kLines[] = {
    {"record", "2,21-DEC-2026,14:00:00,15:02:00,3720,\"ISP1\",\"Normal\",31,\"3.72\",\"Home\"",
     true},
    {"commaDecimal", "2,21-DEC-2026,14:00:00,15:02:00,61,\"ISP1\",\"Normal\",3,\"3,72\",\"\"",
     true},
    {"doubledQuotes", "2,21-DEC-2026,1,2,5,\"Tele \"\"Nord\"\"\",\"a,b\",7,\"0.12\",\"x\"\"\"",
     true},
    {"blankSplitsField", "1,2 3,4,5,6,7,8,9,10", false},
    {"lonelyHead", "2,21-DEC-2026,14:00:00,", true},
    {"unitsNotInteger", "2,21-DEC-2026,1,2,60,\"p\",\"t\",3x,\"1.00\",\"c\"", true},
    {"quotedNumbers", "1,2,3,4,\"120\",6,7,\"8\",\"9.99\",x", true},
    {"bareFields", "2,21-DEC-2026,14:00:00,15:02:00,61,ISP1,Normal,3,3.72,Home", true},
    {"quotedUnitsOnly", "2,21-DEC-2026,1,2,3720,\"p\",\"t\",\"31\",\"3.72\",\"c\"", true},
    {"unterminatedQuote", "1,2,3,4,5,\"6,7,8,9", false},
    {"unterminatedDuration", "1,2,3,4,\"55", false},
    {"quoteInsideBareField", "1,2,3,4,5,a\"b,c\",8,\"1.5\",z", false},
    {"textAfterClosingQuote", "1,2,3,4,5,\"a\"b,7,8,9", false},
    {"trailingComma", "1,2,3,4,5,6,7,8,", true},
    {"leadingComma", ",2,3,4,5,6,7,8,9", true},
    {"tabAndNul", "1,2,3,4,\t5,6,7,8,9", false},
    {"overflowingDuration", "1,2,3,4,99999999999,6,7,8,9", true},
    {"onlyCommas", ",,,,,,,,,", true},
    {"moreThanTenFields", "1,2,3,4,5,6,7,8,\"9.10\",10,11,12", true},
    {"emptyQuotedFields", "\"\",\"\",\"\",\"\",\"7\",\"\",\"\",\"\",\"\",\"\"", true},
    {"quoteRightAfterQuotedField", "1,2,3,4,5,\"a\"\"\",7,8,9", true},
    {"empty", "", false},
};

class LineScanLines : public ::testing::TestWithParam<LineCase> {};

// Every line at every position in a 64-byte block and across the chunk edge, after each kind of
// line end, between records the program writes.
TEST_P(LineScanLines, ReadAsDefinedWhereverTheLineLies) {
    const QByteArray line = GetParam().line;
    const QByteArray record = kLines[0].line;
    for (const char *end : {"\r\n", "\n", "\r"}) {
        for (int shift = 0; shift < 64; ++shift) {
            QByteArray bytes = QByteArray(shift, 'x') + end;
            bytes += line + end + record + end + line;
            const std::string what =
                std::string(GetParam().name) + " shifted by " + std::to_string(shift);
            const TQuick quick = ExpectScannedAsDefined(bytes, what);
            // The line itself, twice; the record between them always.
            const qsizetype first = shift + static_cast<qsizetype>(std::strlen(end));
            const qsizetype second = first + line.size() + 2 * std::strlen(end) + record.size();
            EXPECT_EQ(quick.count(first) ? quick.at(first) : false, GetParam().quick) << what;
            EXPECT_EQ(quick.count(second) ? quick.at(second) : false, GetParam().quick) << what;
            EXPECT_TRUE(quick.at(first + line.size() + std::strlen(end))) << what;
        }
        // The same across the edge between two 8 KiB chunks.
        for (int before = 8192 - 80; before < 8192 + 8; ++before) {
            QByteArray bytes = QByteArray(before, 'x') + end + line + end + record;
            ExpectScannedAsDefined(bytes,
                                   std::string(GetParam().name) + " at " + std::to_string(before));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, LineScanLines, ::testing::ValuesIn(kLines),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LineScan, RandomTextReadAsDefined) {
    // What matters to splitting lines and fields, line ends and quotes most of all; long enough
    // to span several chunks.
    const char alphabet[] = {',', '"', '1', '2', 'a', ' ', '.', '\r', '\n', '\t', ',', '"', '7'};
    std::mt19937 rng(11);
    for (int round = 0; round < 60; ++round) {
        QByteArray bytes;
        const int length = static_cast<int>(rng() % 20000);
        // Some rounds are mostly records, where quick and careful reading alternate.
        const bool records = round % 3 == 0;
        while (bytes.size() < length) {
            if (records && rng() % 4 != 0) {
                bytes += kLines[rng() % (sizeof kLines / sizeof kLines[0])].line;
                bytes += (rng() % 2 != 0) ? "\r\n" : "\n";
            } else {
                bytes += alphabet[rng() % sizeof alphabet];
            }
        }
        ExpectScannedAsDefined(bytes, "round " + std::to_string(round));
    }
}

TEST(LineScan, BlocksWithMoreSeparatorsThanHalfTheirBytesReadAsDefined) {
    // A line of commas, then a short record whose separators come after them in the same block.
    const QByteArray commas(33, ',');
    for (int shift = 0; shift < 64; ++shift)
        ExpectScannedAsDefined(QByteArray(shift, 'x') + "\n" + commas +
                                   "\n1,2,3,4,5,6,7,8,\"9.99\"\n" + kLines[0].line,
                               "shifted by " + std::to_string(shift));
}

TEST(LineScan, LinesLongerThanAChunkReadAsDefined) {
    // A line with more separators than a chunk has bytes to spare, quoted stretches across the
    // chunk edges, and one longer than 32 KiB (the farthest a separator is kept from its chunk).
    QByteArray manyCommas;
    for (int i = 0; i < 12000; ++i)
        manyCommas += "7,";
    QByteArray quotedAcross = "1,2,3,4,55,\"" + QByteArray(20000, 'q') + "\",\"t\",8,\"9.99\",x";
    QByteArray huge = "1,2,3,4,66," + QByteArray(40000, 'z') + ",7,8,\"1.25\",end";
    const QByteArray record = kLines[0].line;
    ExpectScannedAsDefined(record + "\n" + manyCommas + "\n" + record, "many commas");
    ExpectScannedAsDefined(record + "\r\n" + quotedAcross + "\r\n" + record, "quoted across");
    ExpectScannedAsDefined(huge + "\n" + record + "\n" + huge, "huge");
}

TEST(LineScan, IndexKeepsTheHeaderApartAndTotals) {
    struct Case {
        const char *name;
        QByteArray bytes;
        qint64 headerEnd;
        std::vector<qint64> starts;
    };
    const QByteArray record = kLines[0].line; // 3720 s, 31 units, 3.72
    const qint64 r = record.size();
    const Case cases[] = {
        {"crLf", "H\r\n" + record + "\r\n" + record, 3, {3, 3 + r + 2}},
        {"lf", "H\n" + record + "\n", 2, {2}},
        {"loneCr", "H\r" + record, 2, {2}},
        {"headerOnly", "H\r\n", 3, {}},
        {"headerWithoutEnd", "H", -1, {}},
        {"emptyLines", "H\n\n\n" + record, 2, {2, 3, 4}},
    };
    for (const Case &c : cases) {
        QByteArray padded = c.bytes + QByteArray(kOverRead, '\0');
        TIndexPart part;
        IndexLines(padded.constData(), padded.constData(), padded.constData() + c.bytes.size(),
                   true, part);
        EXPECT_EQ(part.headerEnd, c.headerEnd) << c.name;
        std::vector<qint64> starts;
        for (size_t i = 0; i < part.starts.size(); ++i)
            starts.push_back(part.starts[i]);
        EXPECT_EQ(starts, c.starts) << c.name;
        const qint64 records = padded.count(record);
        EXPECT_EQ(part.totals.entries, static_cast<qint64>(c.starts.size())) << c.name;
        EXPECT_EQ(part.totals.seconds, 3720 * records) << c.name;
        EXPECT_EQ(part.totals.units, 31 * records) << c.name;
        EXPECT_EQ(part.totals.feeCents, 372 * records) << c.name;
        if (!c.starts.empty()) {
            EXPECT_EQ(part.last.duration, 3720) << c.name;
        }
    }
}

} // namespace

/*
 * Runs TProfileFile against real INI files in a temporary folder, covering reads with defaults,
 * typed values, section listings, single writes, batches and failed writes. Most tests put raw
 * bytes in the file, call the object and compare the returned value or the exact bytes left
 * behind. The object is bound to a path and goes back to the file for each call, so a test may
 * change the file under it. Batches take another path: Load gives a document, edits stay in
 * memory, and Save writes it. The failure rows share savedLimit and must undo their block before
 * anything is checked.
 */
#include "platform/ProfileFile.h"
#include "support/Formats.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/resource.h>

using namespace morvane;

namespace {

struct ReadRow {
    const char *name;
    // Raw file bytes, not text: the umlaut row holds single Windows-1252 bytes, where \x80 must be
    // read as the euro sign.
    QByteArray file;
    const char *section;
    const char *key;
    QString expected; // with the default "DEF"
    // GoogleTest finds this by argument-dependent lookup and then shows a failed row by its name
    // instead of dumping its fields.
    friend void PrintTo(const ReadRow &row, std::ostream *os) { *os << row.name; }
};

class ProfileRead : public ::testing::TestWithParam<ReadRow> {};

TEST_P(ProfileRead, StringFromFile) {
    const ReadRow &row = GetParam();
    test::TempFolder folder;
    folder.Write(QStringLiteral("a.ini"), row.file);
    const TProfileFile file(folder.File(QStringLiteral("a.ini")));
    EXPECT_EQ(file.ReadString(QString::fromLatin1(row.section), QString::fromLatin1(row.key),
                              QStringLiteral("DEF")),
              row.expected);
}

// The longest value a read returns. The ValueCutAt2047 row stores 2100 characters, so the last 53
// are dropped.
const QString kLong2047 = QString(2047, QLatin1Char('x'));

// The default is returned only when no key is found; "K=" is found and gives an empty string. The
// search stays in the first section of that name, so a key in a later [s] is not seen. A section
// name runs to the last bracket, which makes "[Dial]Up]" the section "Dial]Up". A no-break space
// at the end of a value must survive, so QString::trimmed() would not do for trimming: Qt counts
// U+00A0 as a space.
INSTANTIATE_TEST_SUITE_P(
    Rules, ProfileRead,
    ::testing::Values(
        ReadRow{"NamesIgnoreCase", "[Konfiguration]\r\nImmerVorne=1\r\n", "KONFIGURATION",
                "immervorne", QStringLiteral("1")},
        ReadRow{"BlanksAroundTrimmed", "[S]\r\n  Key  =   some value \t\r\n", "s", "key",
                QStringLiteral("some value")},
        ReadRow{"BlanksAroundSectionName", "[ S ]\r\nK=v\r\n", "S", "K", QStringLiteral("v")},
        ReadRow{"FirstOfEqualKeysWins", "[S]\r\nK=first\r\nk=second\r\n", "S", "K",
                QStringLiteral("first")},
        ReadRow{"FirstOfEqualSectionsWins", "[S]\r\nA=1\r\n[s]\r\nK=late\r\n", "S", "K",
                QStringLiteral("DEF")},
        ReadRow{"LineWithoutEqualsIsNoKey", "[S]\r\nK\r\nL=2\r\n", "S", "K", QStringLiteral("DEF")},
        ReadRow{"LineWithoutEqualsSkipped", "[S]\r\nK\r\nL=2\r\n", "S", "L", QStringLiteral("2")},
        ReadRow{"EmptyValueIsEmpty", "[S]\r\nK=\r\n", "S", "K", QString()},
        ReadRow{"MissingKey", "[S]\r\nK=1\r\n", "S", "Other", QStringLiteral("DEF")},
        ReadRow{"MissingSection", "[S]\r\nK=1\r\n", "T", "K", QStringLiteral("DEF")},
        ReadRow{"KeyOfAnotherSection", "[S]\r\nA=1\r\n[T]\r\nK=1\r\n", "S", "K",
                QStringLiteral("DEF")},
        ReadRow{"ValueCutAt2047", "[S]\r\nK=" + QByteArray(2100, 'x') + "\r\n", "S", "K",
                kLong2047},
        ReadRow{"LfOnlyFile", "[S]\nA=1\nK=lf\n", "S", "K", QStringLiteral("lf")},
        ReadRow{"NoFinalLineBreak", "[S]\r\nK=last", "S", "K", QStringLiteral("last")},
        ReadRow{"Windows1252Umlauts", "[Verbindung]\r\nK=M\xfcller \x80\r\n", "verbindung", "K",
                QStringLiteral("M\u00fcller \u20ac")},
        ReadRow{"CommentIsNoKey", "[S]\r\n;K=1\r\n", "S", ";K", QStringLiteral("DEF")},
        ReadRow{"BracketInSectionName", "[Dial]Up]\r\nK=b\r\n", "dial]up", "K",
                QStringLiteral("b")},
        ReadRow{"NoBreakSpaceIsNoBlank", "[S]\r\nK=pw\xa0\r\n", "S", "K",
                QStringLiteral("pw\u00a0")},
        ReadRow{"EqualsInValue", "[S]\r\nK=a=b\r\n", "S", "K", QStringLiteral("a=b")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ProfileFile, MissingFileGivesDefaults) {
    test::TempFolder folder;
    const TProfileFile file(folder.File(QStringLiteral("none.ini")));
    EXPECT_EQ(file.ReadString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(file.ReadInteger(QStringLiteral("S"), QStringLiteral("K"), 7), 7);
    EXPECT_TRUE(file.SectionNames().isEmpty());
    // A missing file loads without error, as an empty document would, and none of these reads may
    // create it.
    EXPECT_TRUE(file.Load().ok());
    EXPECT_FALSE(folder.Exists(QStringLiteral("none.ini")));
}

TEST(ProfileFile, NumbersBooleansDatesAndTheirDefaults) {
    test::TempFolder folder;
    folder.Write(QStringLiteral("a.ini"), "[S]\r\nI=42\r\nNeg=-3\r\nBad=12abc\r\nEmpty=\r\n"
                                          "B2=2\r\nB0=0\r\nBT=true\r\nFde=5,25\r\nFpt=0.5\r\n"
                                          "Fbad=x\r\nD=21.12.2026\r\nDbad=31.02.2026\r\n");
    const TProfileFile file(folder.File(QStringLiteral("a.ini")));
    const QString s = QStringLiteral("S");
    EXPECT_EQ(file.ReadInteger(s, QStringLiteral("I"), -1), 42);
    EXPECT_EQ(file.ReadInteger(s, QStringLiteral("Neg"), -1), -3);
    // The whole value must be a number: "12abc" gives the default, not 12.
    EXPECT_EQ(file.ReadInteger(s, QStringLiteral("Bad"), -1), -1);
    EXPECT_EQ(file.ReadInteger(s, QStringLiteral("Empty"), -1), -1);
    EXPECT_TRUE(file.ReadBool(s, QStringLiteral("B2"), false));
    EXPECT_FALSE(file.ReadBool(s, QStringLiteral("B0"), true));
    // "true" is not a number, so the default decides. Asking with both defaults proves it, as one
    // call alone could pass by chance.
    EXPECT_TRUE(file.ReadBool(s, QStringLiteral("BT"), true));
    EXPECT_FALSE(file.ReadBool(s, QStringLiteral("BT"), false));
    const TFormatSettings de = test::DeDe();
    EXPECT_DOUBLE_EQ(file.ReadFloat(s, QStringLiteral("Fde"), 1, de), 5.25);
    // The German settings use a decimal comma, but a point is accepted as well.
    EXPECT_DOUBLE_EQ(file.ReadFloat(s, QStringLiteral("Fpt"), 1, de), 0.5);
    EXPECT_DOUBLE_EQ(file.ReadFloat(s, QStringLiteral("Fbad"), 1.5, de), 1.5);
    EXPECT_EQ(file.ReadDate(s, QStringLiteral("D"), QDate(), de), QDate(2026, 12, 21));
    // The text has the right form, but February has no 31st, so the default comes back.
    EXPECT_EQ(file.ReadDate(s, QStringLiteral("Dbad"), QDate(2000, 1, 1), de), QDate(2000, 1, 1));
}

TEST(ProfileFile, SectionLinesAndNamesInFileOrder) {
    test::TempFolder folder;
    folder.Write(QStringLiteral("a.ini"),
                 "[History]\r\n0=Zeta\r\n; note\r\nno equals\r\n1 = Alpha \r\n1=Dup\r\n\r\n"
                 "[Other]\r\nx=1\r\n[HISTORY]\r\n2=late\r\n");
    const TProfileFile file(folder.File(QStringLiteral("a.ini")));
    // Comments and lines without an equals sign are left out, and names and values are trimmed.
    // Both entries for "1" are kept, although ReadString would take only the first. The later
    // [HISTORY] block adds nothing.
    const QList<TProfileEntry> expected = {{QStringLiteral("0"), QStringLiteral("Zeta")},
                                           {QStringLiteral("1"), QStringLiteral("Alpha")},
                                           {QStringLiteral("1"), QStringLiteral("Dup")}};
    EXPECT_EQ(file.SectionLines(QStringLiteral("history")), expected);
    EXPECT_TRUE(file.SectionLines(QStringLiteral("none")).isEmpty());
    // Names that differ only in case are listed once, in the spelling that comes first.
    EXPECT_EQ(file.SectionNames(),
              (QStringList{QStringLiteral("History"), QStringLiteral("Other")}));
}

TEST(ProfileFile, WritesInPlaceAppendsAndKeepsOtherLines) {
    test::TempFolder folder;
    folder.Write(QStringLiteral("a.ini"), "; settings\n[A]\nOne=1\nKeep this\n\n[B]\nx=y\n");
    const TProfileFile file(folder.File(QStringLiteral("a.ini")));
    // The lookup ignores case, but the line keeps the key as the file spells it: the result is
    // "One=11", not "ONE=11".
    ASSERT_TRUE(file.WriteString(QStringLiteral("a"), QStringLiteral("ONE"), QStringLiteral("11")));
    // A new key goes after the section's last non-blank line, so "Two=2" lands below "Keep this"
    // and before the blank line that separates [B].
    ASSERT_TRUE(file.WriteInteger(QStringLiteral("A"), QStringLiteral("Two"), 2));
    ASSERT_TRUE(file.WriteBool(QStringLiteral("C"), QStringLiteral("On"), true));
    // The carriage return and the line feed each become a blank, which is why two blanks precede
    // "[A]" in the expected bytes.
    ASSERT_TRUE(file.WriteString(QStringLiteral("B"), QStringLiteral("Name"),
                                 QStringLiteral("Gr\u00fc\u00dfe\r\n[A]")));
    // Line ends written as LF come back as CRLF throughout, and the new section [C] is set off by
    // a blank line. The literal is split after \xdf because a hex escape swallows every hex digit
    // that follows, and "e" is one.
    EXPECT_EQ(folder.Read(QStringLiteral("a.ini")),
              QByteArray("; settings\r\n[A]\r\nOne=11\r\nKeep this\r\nTwo=2\r\n\r\n"
                         "[B]\r\nx=y\r\nName=Gr\xfc\xdf"
                         "e  [A]\r\n\r\n[C]\r\nOn=1\r\n"));
    // A line break in a value cannot start a section of its own.
    EXPECT_EQ(file.SectionNames(),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

TEST(ProfileFile, EraseSectionRemovesEveryCopy) {
    test::TempFolder folder;
    folder.Write(QStringLiteral("a.ini"), "[A]\r\n0=x\r\n[B]\r\nk=v\r\n[a]\r\n1=y\r\n");
    const TProfileFile file(folder.File(QStringLiteral("a.ini")));
    ASSERT_TRUE(file.EraseSection(QStringLiteral("A")));
    EXPECT_EQ(folder.Read(QStringLiteral("a.ini")), QByteArray("[B]\r\nk=v\r\n"));
    // Erasing a section that isn't there counts as success.
    ASSERT_TRUE(file.EraseSection(QStringLiteral("missing")));
}

TEST(ProfileFile, FloatsAndDatesRoundTrip) {
    test::TempFolder folder;
    const TProfileFile file(folder.File(QStringLiteral("a.ini")));
    const TFormatSettings de = test::DeDe();
    // There is no file yet, so this first write creates it. A whole number is written without
    // decimals, as "5".
    ASSERT_TRUE(file.WriteFloat(QStringLiteral("S"), QStringLiteral("F"), 5.0, de));
    ASSERT_TRUE(file.WriteFloat(QStringLiteral("S"), QStringLiteral("G"), 0.125, de));
    ASSERT_TRUE(file.WriteDate(QStringLiteral("S"), QStringLiteral("D"), QDate(2026, 3, 4), de));
    EXPECT_EQ(folder.Read(QStringLiteral("a.ini")),
              QByteArray("[S]\r\nF=5\r\nG=0,125\r\nD=04.03.2026\r\n"));
    EXPECT_DOUBLE_EQ(file.ReadFloat(QStringLiteral("S"), QStringLiteral("G"), 0, de), 0.125);
    EXPECT_EQ(file.ReadDate(QStringLiteral("S"), QStringLiteral("D"), QDate(), de),
              QDate(2026, 3, 4));
}

TEST(ProfileFile, NothingIsCached) {
    test::TempFolder folder;
    // Built before the file exists, so anything remembered at construction would show up in the
    // reads below.
    const TProfileFile file(folder.File(QStringLiteral("a.ini")));
    folder.Write(QStringLiteral("a.ini"), "[S]\r\nK=1\r\n");
    EXPECT_EQ(file.ReadInteger(QStringLiteral("S"), QStringLiteral("K"), 0), 1);
    folder.Write(QStringLiteral("a.ini"), "[S]\r\nK=2\r\n");
    EXPECT_EQ(file.ReadInteger(QStringLiteral("S"), QStringLiteral("K"), 0), 2);
    // A write starts from what the file holds now, not from an earlier read.
    ASSERT_TRUE(file.WriteInteger(QStringLiteral("S"), QStringLiteral("L"), 3));
    EXPECT_EQ(folder.Read(QStringLiteral("a.ini")), QByteArray("[S]\r\nK=2\r\nL=3\r\n"));
}

TEST(ProfileFile, BatchIsWrittenOnce) {
    test::TempFolder folder;
    folder.Write(QStringLiteral("a.ini"), "[S]\r\nK=old\r\n");
    const TProfileFile file(folder.File(QStringLiteral("a.ini")));
    // The document is a copy in memory; the 61 changes below touch only that.
    auto doc = file.Load();
    ASSERT_TRUE(doc.ok());
    for (int i = 0; i < 60; ++i)
        doc.value().WriteInteger(QStringLiteral("S"), QString::number(i), i);
    doc.value().WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("new"));
    // Nothing reaches the file before Save.
    EXPECT_EQ(folder.Read(QStringLiteral("a.ini")), QByteArray("[S]\r\nK=old\r\n"));
    ASSERT_TRUE(file.Save(*doc));
    EXPECT_EQ(file.ReadString(QStringLiteral("S"), QStringLiteral("K"), QString()),
              QStringLiteral("new"));
    EXPECT_EQ(file.ReadInteger(QStringLiteral("S"), QStringLiteral("59"), -1), 59);
    // Only the INI file may remain; a leftover temporary file would show up in this list.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList{QStringLiteral("a.ini")});
}

TEST(ProfileFile, KeepsTheFileModeWhenReplacing) {
    test::TempFolder folder;
    folder.Write(QStringLiteral("a.ini"), "[S]\r\n");
    const QString path = folder.File(QStringLiteral("a.ini"));
    // Owner-only access differs from the usual default for new files, so a replacement that didn't
    // carry the mode over would be noticed.
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile::setPermissions(path, mode);
    ASSERT_TRUE(TProfileFile(path).WriteInteger(QStringLiteral("S"), QStringLiteral("K"), 1));
    // Qt also reports the current user's rights in the 0x0700 bits. The mask drops those and keeps
    // owner, group and other, leaving 0x6000 to compare.
    EXPECT_EQ(QFile::permissions(path) & 0x7077, mode);
}

// A write that cannot replace the file: the caller gets an error, the old file keeps every byte
// and no temporary file is left behind.
struct BlockedRow {
    const char *name;
    // These are plain function pointers, so the row lambdas can't capture anything; whatever block
    // must hand to unblock goes through a global.
    void (*block)(const test::TempFolder &);
    void (*unblock)();
    QString (*path)(const test::TempFolder &);
    friend void PrintTo(const BlockedRow &row, std::ostream *os) { *os << row.name; }
};

class ProfileBlockedWrite : public ::testing::TestWithParam<BlockedRow> {};

const QByteArray kOldContent = "[Konfiguration]\r\nImmerVorne=0\r\nWarnZeit=20\r\n";

// Filled by the DiskFull row's block and read by its unblock. The limit applies to the whole
// process, so it must be put back before other tests write files.
rlimit savedLimit{};

INSTANTIATE_TEST_SUITE_P(
    Failures, ProfileBlockedWrite,
    ::testing::Values(
        // Root ignores permissions, so the file system is made to refuse in other ways.
        BlockedRow{
            "ParentIsARegularFile", [](const test::TempFolder &) {}, [] {},
            [](const test::TempFolder &f) { return f.File(QStringLiteral("old.ini/a.ini")); }},
        BlockedRow{"PathIsAFolder",
                   [](const test::TempFolder &f) { QDir(f.Path()).mkdir(QStringLiteral("d.ini")); },
                   [] {},
                   [](const test::TempFolder &f) { return f.File(QStringLiteral("d.ini")); }},
        // Made read-only by its owner: refused like a write into it, root or not.
        BlockedRow{"ReadOnlyFile",
                   [](const test::TempFolder &f) {
                       // Renaming over a file needs write permission on the folder, not on the
                       // file, so these mode bits alone would not stop a replacement.
                       QFile::setPermissions(f.File(QStringLiteral("old.ini")),
                                             QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                 QFileDevice::ReadOther);
                   },
                   [] {},
                   [](const test::TempFolder &f) { return f.File(QStringLiteral("old.ini")); }},
        // As on a full disk: the data cannot all be written.
        BlockedRow{"DiskFull",
                   [](const test::TempFolder &) {
                       // Writing past the size limit raises SIGXFSZ, which ends the process by
                       // default. Once it is ignored, the write fails with an error instead.
                       std::signal(SIGXFSZ, SIG_IGN);
                       getrlimit(RLIMIT_FSIZE, &savedLimit);
                       rlimit small = savedLimit;
                       // The first line, "[Konfiguration]" with its CRLF, already takes 17 bytes,
                       // so no complete file fits. Only the soft limit is lowered; the hard limit
                       // stays, which lets the process raise it again without privileges.
                       small.rlim_cur = 16;
                       setrlimit(RLIMIT_FSIZE, &small);
                   },
                   [] { setrlimit(RLIMIT_FSIZE, &savedLimit); },
                   [](const test::TempFolder &f) { return f.File(QStringLiteral("old.ini")); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_P(ProfileBlockedWrite, ErrorAndOldFileIntact) {
    const BlockedRow &row = GetParam();
    test::TempFolder folder;
    folder.Write(QStringLiteral("old.ini"), kOldContent);
    row.block(folder);
    const TProfileFile file(row.path(folder));
    auto doc = file.Load();
    // Starting as errors gives both variables a value before the calls. The batch result is
    // checked only if Load succeeded, since otherwise Save is never run.
    Status single = Error{QStringLiteral("not run")};
    Status batch = Error{QStringLiteral("not run")};
    if (doc.ok()) {
        doc.value().WriteString(QStringLiteral("Konfiguration"), QStringLiteral("Sound"),
                                QString(200, QLatin1Char('s')));
        batch = file.Save(*doc);
    }
    single = file.WriteString(QStringLiteral("Konfiguration"), QStringLiteral("Analyzer"),
                              QString(200, QLatin1Char('a')));
    // This comes before all checks, and no ASSERT stands above it: an early return would leave the
    // process with the 16-byte limit.
    row.unblock();
    EXPECT_FALSE(single.ok());
    if (doc.ok()) {
        EXPECT_FALSE(batch.ok());
    }
    // A failure must also carry a message the caller can show.
    if (!single.ok()) {
        EXPECT_FALSE(single.error().isEmpty());
    }
    EXPECT_EQ(folder.Read(QStringLiteral("old.ini")), kOldContent);
    QStringList left =
        QDir(folder.Path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    // This is the folder made by the PathIsAFolder row. Taking it out lets all rows expect the
    // same list, in which a leftover temporary file would stand out.
    left.removeAll(QStringLiteral("d.ini"));
    EXPECT_EQ(left, QStringList{QStringLiteral("old.ini")});
}

} // namespace

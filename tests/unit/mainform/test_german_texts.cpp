// What the program says to people outside its windows, in German where the desktop speaks it:
// the command line's help and messages, the report's table, the units of a data volume.
#include "base/Shown.h"
#include "log/ReportText.h"
#include "mainform/CommandLine.h"
#include "mainform/ReportCommand.h"
#include "platform/VolumeText.h"
#include "support/GermanTranslation.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

using namespace morvane;

namespace {

// The expected German holds umlauts and typographic quotes, so literals are read as UTF-8. The
// arguments in Args are plain ASCII, for which Latin-1 is enough.
QString S(const char *text) { return QString::fromUtf8(text); }

QStringList Args(std::initializer_list<const char *> list) {
    QStringList out;
    for (const char *a : list)
        out << QString::fromLatin1(a);
    return out;
}

// Gives the messages of the report query itself, not those in the command line's own error list.
// All of them are joined, so a row expecting one message also fails when a second one turns up.
// Arguments that make no query yield a readable text instead of a read from an empty optional.
QString QueryErrors(std::initializer_list<const char *> args) {
    const TCommandLine cl = ParseCommandLine(Args(args));
    return cl.query ? cl.query->errors.join(QLatin1Char('\n')) : S("no query");
}

// Covers errors that parsing lets through and that show when the period is worked out. The date
// handed in is fixed, so the result does not hang on the day the test runs.
QString PeriodError(std::initializer_list<const char *> args) {
    const TCommandLine cl = ParseCommandLine(Args(args));
    if (!cl.query) return S("no query");
    const Result<TReportPeriod> period = ReportPeriod(*cl.query, QDate(2026, 12, 26));
    return period ? S("no error") : period.error();
}

// The text is kept as a function, not as a string: the table is built before any translation is
// installed, and each row has to be made anew in either language.
struct GermanRow {
    const char *name;
    std::function<QString()> make;
    const char *german;
};

const GermanRow kGermanRows[] = {
    {"HelpFirstLine", [] { return UsageText(S("morvane")).section(QLatin1Char('\n'), 0, 0); },
     "Aufruf: morvane [OPTION]..."},
    {"HelpTheReport",
     [] {
         // Finds the line by its option rather than its position, so other help lines may come and
         // go. With no such line the empty string fails the comparison.
         for (const QString &line : UsageText(S("morvane")).split(QLatin1Char('\n')))
             if (line.trimmed().startsWith(S("--month"))) return line.trimmed();
         return QString();
     },
     "--month JJJJ-MM          ein Kalendermonat (Vorgabe: dieser Monat)"},
    {"UnknownArgument",
     [] {
         return QueryErrors({"--report", "--weekly"});
     },
     "unbekanntes Argument: --weekly"},
    {"TwoOutputs",
     [] {
         return QueryErrors({"--report", "--json", "--csv"});
     },
     "--json und --csv können nicht zusammen angegeben werden"},
    {"OptionWithoutValue",
     [] { return ParseCommandLine(Args({"--log"})).errors.join(QLatin1Char('\n')); },
     "--log braucht einen Wert: --log=NAME"},
    {"BadMonth",
     [] {
         return PeriodError({"--report", "--month", "2026-13"});
     },
     "--month nimmt einen Monat als JJJJ-MM, nicht „2026-13“"},
    {"ToBeforeFrom",
     [] {
         return PeriodError({"--report", "--from", "2026-12-10", "--to", "2026-12-01"});
     },
     "--to (2026-12-01) liegt vor --from (2026-12-10)"},
    {"ReportOfAFolder",
     [] {
         // The root folder exists on any Unix system and is not a file, so adding it as a log must
         // fail with the message wanted here.
         TReportTally tally({QDate(2026, 12, 1), QDate(2026, 12, 31)});
         const Status s = tally.AddLogFile(S("/"));
         return s ? S("no error") : s.error();
     },
     "/ kann nicht gelesen werden: keine Datei"},
    {"VolumeUnit", [] { return Shown(ShortVolumeText(12u << 20, QLatin1Char(',')).unit); }, "MB"},
};

class GermanTexts : public ::testing::TestWithParam<GermanRow> {};

TEST_P(GermanTexts, AreShownInGermanWithTheTranslationInstalled) {
    const GermanRow &row = GetParam();
    // Made before the translation is installed, as the text to compare with once it is gone.
    const QString english = row.make();
    {
        // The inner block ends the translation's life before the last checks and before the next
        // row, which needs English to start with.
        const test::InstalledTranslation german(S(MORVANE_BIN_DIR "/morvane_de.qm"));
        ASSERT_TRUE(german.Installed());
        EXPECT_EQ(row.make().toStdString(), row.german);
    }
    // And English again without it: the source texts are the English ones.
    EXPECT_EQ(row.make(), english);
    // Without this exception the row would fail although it is right: 12u << 20 is 12 times
    // 1,048,576 bytes, and its unit is MB in German too.
    if (std::string_view(row.name) != "VolumeUnit") { // the same in both
        EXPECT_NE(english, S(row.german));
    }
}

// The row names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Mainform, GermanTexts, testing::ValuesIn(kGermanRows),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(GermanTexts, TheReportTableKeepsItsColumnsApartInGerman) {
    const test::InstalledTranslation german(S(MORVANE_BIN_DIR "/morvane_de.qm"));
    ASSERT_TRUE(german.Installed());
    TReport r;
    r.period = {QDate(2026, 12, 1), QDate(2026, 12, 31)};
    r.total = {1, 3720, 31, 372};
    r.tariffs = {{S("ISP1"), r.total, r.period, false, {}}};
    // A connection without a name, which the table has to show as "(keine)" in the row checked
    // last.
    r.connections = {{QString(), r.total, r.period, false, {}}};
    const QStringList lines =
        QString::fromUtf8(ReportTable(r, TFormatSettings::DeDe())).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 10);
    EXPECT_EQ(lines[0], S("Zeitraum: 01.12.2026 bis 31.12.2026"));
    EXPECT_EQ(lines[1], S("Protokolle: (keine)"));
    // Each heading stands over its column, a blank at least before it.
    const QStringList headings =
        lines[3].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // Splitting at blanks tells whether the headings stay apart: two that touch would come out as
    // one word, and the list would be shorter.
    EXPECT_EQ(headings, (QStringList{S("Sitzungen"), S("Onlinezeit"), S("Einh."), S("Kosten")}))
        << lines[3].toStdString();
    // The heading line and the row of totals end at the same place, so a heading longer than its
    // figures has to widen its column.
    EXPECT_EQ(lines[3].size(), lines[4].size());
    EXPECT_TRUE(lines[4].startsWith(S("Gesamt "))) << lines[4].toStdString();
    EXPECT_EQ(lines[6], S("Je Tarif"));
    EXPECT_TRUE(lines[10].startsWith(S("  (keine) "))) << lines[10].toStdString();
}

// The same table with both optional parts switched on: the volumes add two columns and the cycles
// add the period at the end of the row.
TEST(GermanTexts, TheReportTableNamesVolumesAndCyclesInGerman) {
    const test::InstalledTranslation german(S(MORVANE_BIN_DIR "/morvane_de.qm"));
    ASSERT_TRUE(german.Installed());
    TReport r;
    // The end lies in January because the tariff's cycle, 15 December to 14 January, reaches
    // beyond the calendar month.
    r.period = {QDate(2026, 12, 1), QDate(2027, 1, 14)};
    r.cycles = true;
    r.volumes = true;
    r.total = {1, 3720, 31, 372};
    r.volume = {1, 2048, 1024};
    r.tariffs = {{S("ISP1"), r.total, {QDate(2026, 12, 15), QDate(2027, 1, 14)}, true, r.volume}};
    const QStringList lines =
        QString::fromUtf8(ReportTable(r, TFormatSettings::DeDe())).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[0], S("Zeitraum: 01.12.2026 bis 14.01.2027, jeder Tarif mit Budget sein "
                          "Abrechnungszeitraum"));
    const QStringList headings =
        lines[3].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // Each heading is a single word, so seven words mean seven columns.
    EXPECT_EQ(headings, (QStringList{S("Sitzungen"), S("Onlinezeit"), S("Einh."), S("Kosten"),
                                     S("Empfangen"), S("Gesendet"), S("Zeitraum")}))
        << lines[3].toStdString();
    EXPECT_TRUE(lines[7].endsWith(S("Abrechnungszeitraum 15.12.2026 bis 14.01.2027")))
        << lines[7].toStdString();
}

} // namespace

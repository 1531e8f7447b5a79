/*
 * Holds the real source tree to the layer table of the architecture document, and checks that the
 * checker itself notices bad includes. For the second part each row copies src/ to a temporary
 * folder, adds one forbidden include to a file and expects exactly one report, with the right
 * place and reason. The rows rely on real files, on the document's current table and on a tree
 * without violations of its own, so a violation in src/ makes them fail too.
 */
#include "LayerCheck.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

using namespace morvane;
using namespace morvane::test;

namespace {

const QString kSource = QStringLiteral(MORVANE_SOURCE_DIR);

// An unreadable file gives an empty string; for the document this shows up in DocumentTable as
// missing markers.
QString ReadText(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

LayerTable DocumentTable() {
    QString error;
    const LayerTable table =
        ReadLayerTable(ReadText(kSource + QStringLiteral("/docs/ARCHITECTURE.md")), &error);
    // Without this check an empty table would surface as a violation for nearly every include and
    // hide the real cause.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return table;
}

// A copy of src/ to break on purpose.
void CopyTree(const QString &from, const QString &to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The rest of the path keeps its leading slash, so neither folder may be passed with one
        // at its end.
        const QString target = to + path.mid(from.size());
        // QFile::copy doesn't create folders, so the target's must exist first.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(path, target);
    }
}

} // namespace

TEST(Layers, TheTreeKeepsToTheTable) {
    const QStringList violations = LayerViolations(kSource + QStringLiteral("/src"), DocumentTable());
    EXPECT_TRUE(violations.isEmpty()) << violations.join(QLatin1Char('\n')).toStdString();
}

// Needed beside the test above, which notices a folder without a row only when one of its files
// has a quoted include.
TEST(Layers, EveryFolderOfSrcHasARow) {
    const LayerTable table = DocumentTable();
    for (const QString &folder : QDir(kSource + QStringLiteral("/src")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_TRUE(table.mayInclude.contains(folder)) << folder.toStdString();
}

struct BadInclude {
    const char *name;
    const char *file;    // under src/, a file that exists
    const char *include; // the line added at its end
    const char *reason;  // part of the report
    friend void PrintTo(const BadInclude &row, std::ostream *os) { *os << row.name; }
};

class LayerCheckCatches : public ::testing::TestWithParam<BadInclude> {};

TEST_P(LayerCheckCatches, ABadIncludeByFileAndLine) {
    const BadInclude &row = GetParam();
    TempFolder temp;
    const QString src = temp.File(QStringLiteral("src"));
    // The line is added to a copy, so the checkout stays as it is and the rows don't affect one
    // another.
    CopyTree(kSource + QStringLiteral("/src"), src);
    const QString file = src + QLatin1Char('/') + QLatin1String(row.file);
    QFile f(file);
    ASSERT_TRUE(f.exists()) << row.file;
    const int lines = ReadText(file).count(QLatin1Char('\n'));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(QByteArray("#include \"") + row.include + "\"\n");
    f.close();

    const QStringList violations = LayerViolations(src, DocumentTable());
    // Exactly one is expected: none means that the rule didn't catch the include, and more means
    // that the tree had violations already or that one include was reported twice.
    ASSERT_EQ(violations.size(), 1) << violations.join(QLatin1Char('\n')).toStdString();
    const QString where = QStringLiteral("%1:%2: ").arg(QLatin1String(row.file)).arg(lines + 1);
    EXPECT_TRUE(violations[0].startsWith(where)) << violations[0].toStdString();
    EXPECT_TRUE(violations[0].contains(QLatin1String(row.reason))) << violations[0].toStdString();
}

// Each row breaks one rule and avoids the earlier checks, which would report it with another
// reason. The windows' and backends' rows, for example, need the target's folder to be allowed by
// the table, or the answer would be "may not include".
INSTANTIATE_TEST_SUITE_P(
    Table, LayerCheckCatches,
    ::testing::Values(
        BadInclude{"baseReachesUp", "base/Result.h", "log/LogFile.h", "base may not include log"},
        BadInclude{"platformReachesUp", "platform/Clock.h", "settings/Settings.h",
                   "platform may not include settings"},
        BadInclude{"logReachesTheSession", "log/LogFile.cpp", "session/MainWindowModel.h",
                   "log may not include session"},
        BadInclude{"sessionReachesTheHub", "session/Display.cpp", "mainform/MainForm.h",
                   "session may not include mainform"},
        BadInclude{"logicIncludesItsLinux", "dialup/DialupService.h",
                   "dialup/linux/NmDialupService.h", "logic may not include a linux/ folder"},
        BadInclude{"windowIncludesABackend", "mainform/ui/FrmMain.cpp",
                   "platform/linux/TaskbarHint.h", "a ui/ file may not include a linux/ folder"},
        BadInclude{"windowIncludesAnotherSubsystemsWindow", "mainform/ui/FrmMain.cpp",
                   "desktop/ui/QtTrayShell.h", "another subsystem's ui/ folder"},
        BadInclude{"backendIncludesAnotherBackend", "settings/linux/KeychainSecretStore.cpp",
                   "platform/linux/X11Connection.h", "another subsystem's linux/ folder"},
        BadInclude{"unknownFolder", "tariffs/Global.cpp", "core/Result.h",
                   "names no folder of the layer table"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LayerTable, MissingMarkersAreAnError) {
    QString error;
    // The row itself is well formed, so only the missing markers can keep it from being read.
    const LayerTable table = ReadLayerTable(QStringLiteral("| `base` | 0 | |"), &error);
    EXPECT_TRUE(table.mayInclude.isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

/*
 * Pins down where the program keeps its files. TProgramFolder is given a folder and a base name
 * and asked for paths in it; PrepareProgramFolder is run against real temporary folders, with two
 * small example files to copy. The fixture lays those examples out anew for each of its tests, and
 * two helpers read back permission bits and folder contents, so the checks see what is on disk and
 * not just a returned status. The last test lays out an installed and a portable copy and compares
 * the folders chosen for them.
 */
#include "platform/ProgramFolder.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace morvane;
using morvane::test::TempFolder;

TEST(ProgramFolder, NamesStayInsideTheFolder) {
    const TProgramFolder folder(QStringLiteral("/opt/m"), QStringLiteral("morvane"));
    // The directory part is dropped and the last component joined to the folder, so steps upwards
    // can't lead out of it.
    EXPECT_EQ(folder.FilePath(QStringLiteral("../../etc/passwd")), QStringLiteral("/opt/m/passwd"));
    // Backslashes separate too, although they are ordinary characters in a Unix file name;
    // otherwise the whole Windows path would end up as one name.
    EXPECT_EQ(folder.FilePath(QStringLiteral("C:\\Win\\isp.mvl")),
              QStringLiteral("/opt/m/isp.mvl"));
    // An extension already there is replaced, and a name without one gets it appended. Its case is
    // kept, as the .INI below shows, which matters where file names are case-sensitive.
    EXPECT_EQ(folder.FileWithExtension(QStringLiteral("home.txt"), QStringLiteral(".mvl")),
              QStringLiteral("/opt/m/home.mvl"));
    EXPECT_EQ(folder.FileWithExtension(QStringLiteral("home"), QStringLiteral(".INI")),
              QStringLiteral("/opt/m/home.INI"));
    EXPECT_EQ(folder.ExeWithExtension(QStringLiteral(".mvl")),
              QStringLiteral("/opt/m/morvane.mvl"));
    // Two dots would mean the parent folder, so they count as an empty name and just the folder
    // with its slash remains.
    EXPECT_EQ(folder.FilePath(QStringLiteral("..")), QStringLiteral("/opt/m/"));
}

namespace {

// Permission bits including setuid, setgid and sticky, with the file type masked off. If stat
// fails the result is -1, which equals no mode, so a missing folder fails the comparison.
int Mode(const QString &path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Names of everything in a folder, hidden entries included.
QStringList Entries(const QString &path) {
    // The order is by name with upper case before lower case, so Standard.MVT comes ahead of
    // morvane.INI; expected lists must follow it. Hidden entries are included so that a leftover
    // with a leading dot would show.
    return QDir(path).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

class ProgramFolderSetup : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(tmp.File(QStringLiteral("share/examples")));
        examples = tmp.File(QStringLiteral("share/examples"));
        tmp.Write(QStringLiteral("share/examples/Standard.MVT"),
                  "[Tarife]\r\n0=Day;0;24;2;60;60;2\r\n");
        tmp.Write(QStringLiteral("share/examples/morvane.INI"),
                  "[Konfiguration]\r\nTarifManuell=Standard\r\n");
        // Read-only like an installed file, and set after the content is written. A copy that took
        // these bits over could not be edited by its owner.
        QFile::setPermissions(tmp.File(QStringLiteral("share/examples/Standard.MVT")),
                              QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    TempFolder tmp;
    QString examples;
};

} // namespace

TEST_F(ProgramFolderSetup, AMissingFolderIsMadePrivateWithCopiesOfTheExamples) {
    const QString folder = tmp.File(QStringLiteral("home/.local/share/morvane-pro"));
    ASSERT_TRUE(PrepareProgramFolder(folder, examples).ok());
    // A plain mkdir under the common umask 022 would leave 0755, so this mode has to be asked for.
    EXPECT_EQ(Mode(folder), 0700);
    // Missing parents are private too, as the XDG base directories want them.
    EXPECT_EQ(Mode(tmp.File(QStringLiteral("home/.local"))), 0700);
    EXPECT_EQ(Entries(folder),
              (QStringList{QStringLiteral("Standard.MVT"), QStringLiteral("morvane.INI")}));
    EXPECT_EQ(tmp.Read(QStringLiteral("home/.local/share/morvane-pro/Standard.MVT")),
              tmp.Read(QStringLiteral("share/examples/Standard.MVT")));
    // The user's copy can be changed, though the installed file is read-only.
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Standard.MVT")).isWritable());
    // Nothing is left beside it.
    EXPECT_EQ(Entries(tmp.File(QStringLiteral("home/.local/share"))),
              QStringList{QStringLiteral("morvane-pro")});
}

TEST_F(ProgramFolderSetup, AFolderThatExistsIsNeverTouched) {
    // The file list serves twice, as what is put into the folder and as what must be there
    // afterwards, so it has to be in the order Entries returns.
    struct Row {
        const char *name;
        QStringList files;
    };
    const Row rows[] = {{"empty", {}},
                        {"one tariff deleted by the user", {QStringLiteral("morvane.INI")}},
                        {"other files", {QStringLiteral("morvane.mvl"), QStringLiteral("x.MVT")}}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder home;
        const QString folder = home.File(QStringLiteral("morvane-pro"));
        ASSERT_TRUE(QDir().mkdir(folder));
        // Mode 0750 differs from the 0700 of a newly made folder, so a permission change on an
        // existing one would show.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadGroup | QFile::ExeGroup);
        for (const QString &f : row.files)
            home.Write(QStringLiteral("morvane-pro/") + f, "mine");
        ASSERT_TRUE(PrepareProgramFolder(folder, examples).ok());
        EXPECT_EQ(Entries(folder), row.files);
        EXPECT_EQ(Mode(folder), 0750);
        for (const QString &f : row.files)
            EXPECT_EQ(home.Read(QStringLiteral("morvane-pro/") + f), QByteArray("mine"));
    }
}

TEST_F(ProgramFolderSetup, WithoutExamplesTheFolderIsMadeEmpty) {
    // An unset path and a path to nothing both count as having no examples, and neither turns the
    // call into an error.
    for (const QString &none : {QString(), tmp.File(QStringLiteral("no-such-folder"))}) {
        TempFolder home;
        const QString folder = home.File(QStringLiteral("morvane-pro"));
        ASSERT_TRUE(PrepareProgramFolder(folder, none).ok());
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_TRUE(Entries(folder).isEmpty());
    }
}

TEST_F(ProgramFolderSetup, AFolderThatCannotBeMadeIsAnErrorAndLeavesNothing) {
    // A file where a parent folder should be: no permission games, so it fails for root too.
    tmp.Write(QStringLiteral("blocked"), "x");
    const Status s =
        PrepareProgramFolder(tmp.File(QStringLiteral("blocked/morvane-pro")), examples);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.error().contains(tmp.File(QStringLiteral("blocked")))) << qPrintable(s.error());
    EXPECT_EQ(tmp.Read(QStringLiteral("blocked")), QByteArray("x"));
}

TEST_F(ProgramFolderSetup, AnInstalledCopyKeepsItsFilesInTheUserDataFolder) {
    // <prefix>/bin/morvane with <prefix>/share/morvane-pro: installed, though its folder is
    // writable here (as it is for root).
    QDir().mkpath(tmp.File(QStringLiteral("prefix/bin")));
    // The binary itself is not created: the layout around its path is what marks a copy as
    // installed.
    QDir().mkpath(tmp.File(QStringLiteral("prefix/share/morvane-pro/examples")));
    const QString installed = tmp.File(QStringLiteral("prefix/bin/morvane"));
    EXPECT_EQ(TProgramFolder::InstalledShareFolder(installed),
              QDir::cleanPath(tmp.File(QStringLiteral("prefix/share/morvane-pro"))));
    EXPECT_EQ(TProgramFolder::InstalledExamplesFolder(installed),
              QDir::cleanPath(tmp.File(QStringLiteral("prefix/share/morvane-pro"))) +
                  QStringLiteral("/examples"));
    EXPECT_EQ(TProgramFolder::ForExecutable(installed).Folder(),
              QDir::cleanPath(TProgramFolder::UserDataFolder()));
    EXPECT_EQ(TProgramFolder::ForExecutable(installed).ExeBaseName(), QStringLiteral("morvane"));

    // A portable copy in a writable folder keeps them beside itself.
    QDir().mkpath(tmp.File(QStringLiteral("portable")));
    const QString portable = tmp.File(QStringLiteral("portable/morvane"));
    // The fixture has put a share folder next to this one, but it holds no morvane-pro, so the
    // copy does not count as installed.
    EXPECT_TRUE(TProgramFolder::InstalledShareFolder(portable).isEmpty());
    EXPECT_TRUE(TProgramFolder::InstalledExamplesFolder(portable).isEmpty());
    EXPECT_EQ(TProgramFolder::ForExecutable(portable).Folder(),
              QDir::cleanPath(tmp.File(QStringLiteral("portable"))));
}

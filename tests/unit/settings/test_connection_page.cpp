/*
 * Checks how a TConnectionPage shows one entry of a connection list and writes edits back into
 * that entry's flat list of strings. The fixture builds the page over three connections and calls
 * Showing with the tariff and log file choices; a test then selects a connection, perhaps a
 * program, and compares the page with the stored fields. List choices and numbers reach the fields
 * at once, while typed text waits for CommitEdits or a move of the selection. Raw indexes follow
 * one layout: five connection fields, then five per program for path, start phase, window mode,
 * close flag and parameters.
 */
#include "settings/ConnectionPage.h"
#include "settings/Settings.h"
#include "support/MemorySecretStore.h"
#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace morvane;

namespace {

QStringList L(std::initializer_list<const char *> items) {
    QStringList l;
    for (const char *i : items)
        l << QString::fromLatin1(i);
    return l;
}

// Three connections: one never set up, one with three programs, one with settings and none.
struct PageFixture : ::testing::Test {
    TSettings settings;
    test::MemorySecretStore secrets;
    TConnectionList connections{
        {QStringLiteral("Fresh"), DefaultConnectionSettings()},
        {QStringLiteral("Work"),
         L({"anna",   "",  "isp", "7", "office", "/bin/a", "0", "0", "0", "",
            "/bin/b", "1", "2",   "1", "-x",     "/bin/c", "0", "1", "0", ""})},
        {QStringLiteral("Home"), L({"bob", "", "Gone", "12", "(Default)"})}};
    // Built from the three members above, so it has to be declared after them. It works on this
    // very list, which is why the tests can read its writes in connections.
    TConnectionPage page{connections, settings, &secrets};

    // The spelling "ISP" differs on purpose from the stored "isp", so that selecting Work needs a
    // match that ignores case.
    void SetUp() override { page.Showing(L({"ISP", "Other"}), L({"(Default)", "office"})); }
    // Returns the live list, not a copy. A test that writes here goes behind the page's back and
    // has to select the connection or program again before the page shows the change.
    QStringList &Fields(int i) { return connections[i].ConnectionSettings; }
};

TEST_F(PageFixture, AConnectionWithoutStoredSettingsShowsEmptyDefaults) {
    EXPECT_EQ(page.CbxConnections(), 0);
    EXPECT_EQ(page.CbxConnectionsItems(), L({"Fresh", "Work", "Home"}));
    EXPECT_TRUE(page.EdtUserId().isEmpty());
    EXPECT_TRUE(page.EdtPassword().isEmpty());
    // The tariff has no entry that stands for "none", so an empty name gives -1, whereas the log
    // file falls on "(Default)" at index 0.
    EXPECT_EQ(page.CbxTarif(), -1);
    EXPECT_EQ(page.UdVorlaufZeit(), 0);
    EXPECT_EQ(page.CbxLogdatei(), 0) << "(Default)";
    EXPECT_TRUE(page.LbxPrograms().isEmpty());
    EXPECT_EQ(page.LbxProgramsIndex(), -1);
    EXPECT_FALSE(page.BtnDeleteEnabled());
    EXPECT_FALSE(page.ProgramDetailsEnabled());
}

TEST_F(PageFixture, ShowingAConnectionMatchesWithoutRegardToCaseAndShowsTheFirstProgram) {
    page.SelectConnection(1);
    EXPECT_EQ(page.EdtUserId(), QStringLiteral("anna"));
    EXPECT_EQ(page.CbxTarif(), 0);
    EXPECT_EQ(page.UdVorlaufZeit(), 7);
    EXPECT_EQ(page.CbxLogdatei(), 1);
    EXPECT_EQ(page.LbxPrograms(), L({"/bin/a", "/bin/b", "/bin/c"}));
    EXPECT_EQ(page.LbxProgramsIndex(), 0);
    EXPECT_TRUE(page.BtnDeleteEnabled());
    EXPECT_TRUE(page.ProgramDetailsEnabled());
    // The second group starts at index 10 and holds "/bin/b", "1", "2", "1", "-x": phase 1 is the
    // connected choice, window mode 2 is maximized, and close flag 1 is checked.
    page.SelectProgram(1);
    EXPECT_TRUE(page.RadConnected());
    EXPECT_EQ(page.WindowModeShown(), TConnectionPage::kMaximized);
    EXPECT_TRUE(page.ChkCloseApps());
    EXPECT_EQ(page.EdtParameter(), QStringLiteral("-x"));
    // A tariff that is gone from the catalogue shows no selection.
    page.SelectConnection(2);
    EXPECT_EQ(page.CbxTarif(), -1);
}

// One removal: how many of Work's programs to keep beforehand, which one to delete, and the list
// and selection expected afterwards.
struct RemoveRow {
    const char *name;
    int programs;
    int removed;
    QStringList left;
    int selectedAfter;
};

class RemovingPrograms : public PageFixture, public ::testing::WithParamInterface<RemoveRow> {};

TEST_P(RemovingPrograms, SelectsTheProgramNowAtThatPlaceOrTheOneBefore) {
    const RemoveRow &row = GetParam();
    page.SelectConnection(1);
    // Cuts Work down to the row's number of programs; for one program 5 + 5 * 1 = 10 fields stay.
    // The connection is then selected again so that the page shows the shorter list.
    Fields(1).resize(kFirstProgram + kProgramFields * row.programs);
    page.SelectConnection(1);
    page.SelectProgram(row.removed);
    page.DeleteProgram();
    EXPECT_EQ(page.LbxPrograms(), row.left);
    EXPECT_EQ(page.LbxProgramsIndex(), row.selectedAfter);
    // The whole group of five has to go. A single field left behind would shift the meaning of all
    // the fields after it.
    EXPECT_EQ(Fields(1).size(), kFirstProgram + kProgramFields * row.left.size());
    const bool any = !row.left.isEmpty();
    EXPECT_EQ(page.BtnDeleteEnabled(), any);
    EXPECT_EQ(page.ProgramDetailsEnabled(), any);
}

// Deleting index 1 of three moves "/bin/c" up to index 1, which stays selected. Deleting index 2
// leaves nothing at that place, so the selection falls back to 1, and with no program left it
// becomes -1.
INSTANTIATE_TEST_SUITE_P(
    , RemovingPrograms,
    ::testing::Values(RemoveRow{"TheOnlyOne", 1, 0, {}, -1},
                      RemoveRow{"SecondOfThree", 3, 1, L({"/bin/a", "/bin/c"}), 1},
                      RemoveRow{"LastOfThree", 3, 2, L({"/bin/a", "/bin/b"}), 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PageFixture, AddingAppendsADefaultGroupAndSelectsIt) {
    page.SelectConnection(2);
    page.AddProgram(QStringLiteral("/usr/bin/mail"));
    // Home had only its five connection fields, so the new group begins exactly at kFirstProgram.
    EXPECT_EQ(Fields(2).mid(kFirstProgram), L({"/usr/bin/mail", "0", "0", "0", ""}));
    EXPECT_EQ(page.LbxProgramsIndex(), 0);
    EXPECT_TRUE(page.RadDial());
    EXPECT_EQ(page.WindowModeShown(), TConnectionPage::kNormalWindow);
    // A group cut short in the file is completed before the next one starts.
    Fields(2) << QStringLiteral("/bin/cut") << QStringLiteral("1");
    page.SelectConnection(2);
    page.AddProgram(QStringLiteral("/bin/next"));
    EXPECT_EQ(page.LbxPrograms(), L({"/usr/bin/mail", "/bin/cut", "/bin/next"}));
    EXPECT_EQ(page.LbxProgramsIndex(), 2);
}

TEST_F(PageFixture, EditingTheSelectedProgramWritesNormalisedFields) {
    page.SelectConnection(1);
    page.SelectProgram(2);
    page.SetStartPhase(TConnectionPage::kAfterLogin);
    page.SetWindowMode(TConnectionPage::kMinimized);
    page.SetCloseApps(true);
    // The third group starts at 5 + 2 * 5 = 15. Each setter writes its number as text straight
    // away, with no CommitEdits in between.
    EXPECT_EQ(Fields(1).mid(15, 4), L({"/bin/c", "1", "1", "1"}));
    // A close flag such as " 1" shows checked and is written back as "1".
    Fields(1)[8] = QStringLiteral(" 1");
    Fields(1)[6] = QStringLiteral("x");
    page.SelectProgram(0);
    EXPECT_TRUE(page.ChkCloseApps());
    EXPECT_EQ(Fields(1)[8], QStringLiteral("1"));
    EXPECT_EQ(Fields(1)[6], QStringLiteral("x")) << "an unknown phase is left as it stands";
}

TEST_F(PageFixture, CloseAfterDisconnectIsOfferedForProgramsNotForDocuments) {
    test::TempFolder folder;
    folder.Write(QStringLiteral("notes.txt"), "a document\n");
    folder.Write(QStringLiteral("tool"), "#!/bin/sh\n");
    // The script gets the owner's execute permission so that it can stand for a program; notes.txt
    // is given none here.
    QFile::setPermissions(folder.File(QStringLiteral("tool")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Every group stores close flag "1", so any difference between the three on the page comes
    // from the file and not from the setting. The groups start at 5, 10 and 15, which puts the
    // document's flag at index 13.
    for (const char *name : {"tool", "notes.txt", "gone"})
        Fields(2) << folder.File(QString::fromLatin1(name)) << L({"0", "0", "1", ""});
    page.SelectConnection(2);
    EXPECT_TRUE(page.ChkCloseAppsEnabled());
    EXPECT_TRUE(page.ChkCloseApps());
    EXPECT_TRUE(page.ChkCloseAppsHint().isEmpty());
    page.SelectProgram(1);
    EXPECT_FALSE(page.ChkCloseAppsEnabled()) << "a document's viewer is never closed";
    EXPECT_FALSE(page.ChkCloseApps());
    EXPECT_TRUE(page.ChkCloseAppsHint().contains(QStringLiteral("not closed")));
    EXPECT_EQ(Fields(2)[13], QStringLiteral("1")) << "the stored flag is left alone";
    // A path that is not there cannot be told apart: it keeps the flag.
    page.SelectProgram(2);
    EXPECT_TRUE(page.ChkCloseAppsEnabled());
    EXPECT_TRUE(page.ChkCloseAppsHint().isEmpty());
}

TEST_F(PageFixture, TypedTextIsWrittenWhenTheEditIsLeftOrTheSelectionMoves) {
    page.SelectConnection(1);
    page.TypeUserId(QStringLiteral("anna2"));
    EXPECT_EQ(Fields(1)[kUserField], QStringLiteral("anna")) << "not before the edit is left";
    page.CommitEdits();
    EXPECT_EQ(Fields(1)[kUserField], QStringLiteral("anna2"));

    // Switching to another connection writes into the one selected before.
    page.TypeUserId(QStringLiteral("carl"));
    // The pending text has to be committed before the selection changes; done the other way round,
    // "carl" would end up in Home.
    page.SelectConnection(2);
    EXPECT_EQ(Fields(1)[kUserField], QStringLiteral("carl"));
    EXPECT_EQ(Fields(2)[kUserField], QStringLiteral("bob"));

    // So does adding or removing a program, for the parameters being typed.
    page.SelectConnection(1);
    page.TypeParameter(QStringLiteral("--fast"));
    page.AddProgram(QStringLiteral("/bin/d"));
    // Index 9 holds the parameters of the first program, the one selected while typing. The new
    // program is selected only after that text has been written.
    EXPECT_EQ(Fields(1)[9], QStringLiteral("--fast"));
    EXPECT_EQ(page.LbxProgramsIndex(), 3);
}

TEST_F(PageFixture, ATypedPasswordGoesNowhereButTheConnectionUntilSaved) {
    // The store is keyed by the connection's name. It is filled before Work is selected, because
    // selecting is what looks the password up.
    secrets.secrets[QStringLiteral("Work")] = QStringLiteral("stored");
    page.SelectConnection(1);
    EXPECT_EQ(page.EdtPassword(), QStringLiteral("stored"));
    page.CommitEdits();
    // The page has to tell a password it loaded from one the user typed; otherwise merely looking
    // at a connection would mark its stored password as a change.
    EXPECT_FALSE(connections[1].typedPassword) << "an untouched password is not typed";
    page.TypePassword(QStringLiteral("n3w"));
    page.SelectConnection(0);
    EXPECT_EQ(connections[1].typedPassword, QStringLiteral("n3w"));
    EXPECT_TRUE(Fields(1)[kPasswordField].isEmpty());
    EXPECT_EQ(secrets.secrets[QStringLiteral("Work")], QStringLiteral("stored"));
    // Until it is saved, the typed password wins over the stored one when dialling.
    EXPECT_EQ(DialPassword(&secrets, connections[1]), QStringLiteral("n3w"));
}

TEST_F(PageFixture, AStoreThatDoesNotAnswerIsAskedOncePerShowing) {
    secrets.answers = false;
    // The fixture's own Showing may already have asked the store, so counting starts afresh here.
    secrets.calls = 0;
    page.Showing(L({"ISP"}), L({"(Default)"}));
    page.SelectConnection(1);
    page.SelectConnection(2);
    EXPECT_EQ(secrets.calls, 1);
    EXPECT_TRUE(page.EdtPassword().isEmpty());
    // A new showing gives the store another chance: this call alone raises the count to 2.
    page.Showing(L({"ISP"}), L({"(Default)"}));
    EXPECT_EQ(secrets.calls, 2);
}

TEST_F(PageFixture, ListsAndInitiatingTimeAreWrittenAtOnce) {
    page.SelectConnection(0);
    page.SelectTariff(1);
    page.SelectLogFile(1);
    // 250 is above the range, so 100 is both the limit and what gets stored.
    page.SetInitiatingTime(250);
    EXPECT_EQ(Fields(0).mid(2, 3), L({"Other", "100", "office"}));
    // Index -1 means no selection and is stored as an empty text, not as "-1".
    page.SelectTariff(-1);
    page.SelectLogFile(-1);
    EXPECT_EQ(Fields(0).mid(2, 3), L({"", "100", ""}));
}

TEST_F(PageFixture, MonitoringOffDisablesTheDetailsUntilAConnectionIsShownAgain) {
    page.SelectConnection(1);
    settings.SetChkAutomatik(false);
    EXPECT_FALSE(page.ProgramDetailsEnabled());
    EXPECT_FALSE(page.BtnDeleteEnabled());
    // Showing a connection follows the list alone.
    page.SelectConnection(1);
    EXPECT_TRUE(page.ProgramDetailsEnabled());
    EXPECT_TRUE(page.BtnDeleteEnabled());
    settings.SetChkAutomatik(true);
    page.SelectConnection(0);
    // The click handler sets the Delete button from the monitoring box, even for Fresh, which has
    // no programs. The details also need a selected program.
    settings.ChkAutomatikClick();
    EXPECT_TRUE(page.BtnDeleteEnabled());
    EXPECT_FALSE(page.ProgramDetailsEnabled()) << "no program selected";
}

} // namespace

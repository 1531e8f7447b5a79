/*
 * Checks the options dialog from showing to OK or Cancel, together with the fee mask and the
 * online time split of TSettings. The fixture writes a small settings file, loads it through a
 * real TSettingsStore and hands the dialog that store plus fakes for sound, message boxes,
 * documents and secrets. Page edits change the shared connection list while the dialog is open;
 * Accept saves them to the file and the secret store, and Cancel has to put the list and the
 * settings back. Tests therefore compare memory, file and secret store after closing.
 */
#include "settings/OptionsDialog.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "support/FakeSettingsHost.h"
#include "support/FakeSound.h"
#include "support/Formats.h"
#include "support/MemorySecretStore.h"
#include "support/RecordingDocumentOpener.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace morvane;

namespace {

const QString kIni = QStringLiteral("morvane.INI");

// An amount, the number format to use, and the exact text the mask should show for it.
struct FeeRow {
    const char *name;
    double amount;
    bool german;
    const char *shown;
};

class FeeMask : public ::testing::TestWithParam<FeeRow> {};

TEST_P(FeeMask, ShownThresholdsFillTheMaskAndReadBack) {
    const FeeRow &row = GetParam();
    const TFormatSettings formats = row.german ? test::DeDe() : test::EnUs();
    const QString text = formats.FeeThresholdText(row.amount);
    EXPECT_EQ(text, QString::fromLatin1(row.shown));
    EXPECT_TRUE(TSettings::FeeComplete(text, formats.decimalSeparator));
    // Exact comparison of doubles works here because 5, 12.5 and 0 have exact binary forms. An
    // amount such as 0.1 would also depend on how the text is parsed.
    EXPECT_EQ(formats.ParseFeeThreshold(text), row.amount);
}

INSTANTIATE_TEST_SUITE_P(, FeeMask,
                         ::testing::Values(FeeRow{"Five", 5, false, "05.00"},
                                           FeeRow{"TwelveAndAHalf", 12.5, false, "12.50"},
                                           FeeRow{"GermanSeparator", 5, true, "05,00"},
                                           FeeRow{"Zero", 0, false, "00.00"}),
                         [](const auto &info) { return std::string(info.param.name); });

// FeeWholeDigits counts the places before the separator, blanks included, so "__.__" gives 2. With
// that width passed on, every place must be filled: at width 3 "150.00" is complete, while "15.00"
// is one digit short and "150.0" lacks a decimal.
TEST(FeeMaskText, AMaskWideEnoughForAnAmountOfHundredsOrMore) {
    const QChar dot = QLatin1Char('.');
    EXPECT_EQ(TSettings::FeeWholeDigits(QStringLiteral("05.00"), dot), 2);
    EXPECT_EQ(TSettings::FeeWholeDigits(QStringLiteral("150.00"), dot), 3);
    EXPECT_EQ(TSettings::FeeWholeDigits(QStringLiteral("__.__"), dot), 2);
    EXPECT_TRUE(TSettings::FeeComplete(QStringLiteral("150.00"), dot, 3));
    EXPECT_FALSE(TSettings::FeeComplete(QStringLiteral("15.00"), dot, 3));
    EXPECT_FALSE(TSettings::FeeComplete(QStringLiteral("150.0"), dot, 3));
}

TEST(FeeMaskText, IncompleteAmountsAreRefused) {
    const QChar dot = QLatin1Char('.');
    // In turn: unfilled blanks, no decimals, one decimal, the wrong separator, nothing at all,
    // three whole digits where the default width is two, and a letter.
    for (const char *text : {"1_.__", "1.", "12.5", "12,50", "", "123.45", "1a.00"})
        EXPECT_FALSE(TSettings::FeeComplete(QString::fromLatin1(text), dot)) << text;
}

TEST(TimeOnline, SplitsIntoHoursMinutesSecondsAndBack) {
    TSettings s;
    // 3725 is 1 * 3600 + 2 * 60 + 5.
    s.SetSoundCtTime(3725);
    EXPECT_EQ(s.UdCtH(), 1);
    EXPECT_EQ(s.UdCtM(), 2);
    EXPECT_EQ(s.UdCtS(), 5);
    EXPECT_EQ(s.SoundCtSeconds(), 3725);
    s.SetUdCtS(100); // the seconds' up-down goes to 100
    // The seconds count in full although they exceed a minute: 3600 + 120 + 100 = 3820.
    EXPECT_EQ(s.SoundCtSeconds(), 3820);
}

// The dialog's logic over a real settings file in a temporary folder.
struct OptionsFixture : ::testing::Test {
    test::TempFolder folder;
    TSettings settings;
    test::FakeSettingsHost host;
    test::ScriptedDialogs dialogs;
    test::FakeSound sound;
    test::RecordingDocumentOpener documents;
    test::MemorySecretStore secrets;
    TFormatSettings formats = test::EnUs();
    TConnectionList connections{{QStringLiteral("Work"), DefaultConnectionSettings()},
                                {QStringLiteral("Home"), DefaultConnectionSettings()}};
    // The store is given the settings, host, dialogs, formats and secrets declared above, so it
    // has to come after them.
    TSettingsStore store{
        folder.File(kIni), settings, host,
        dialogs,           formats,  TProgramFolder(folder.Path(), QStringLiteral("morvane")),
        &secrets};
    std::unique_ptr<TOptionsDialog> options;

    void SetUp() override {
        // The keys 0 to 9 of a section are the indexes of the connection's list: five connection
        // fields and one program. Home has no section and so keeps its defaults after loading.
        folder.Write(kIni, "[Konfiguration]\r\nTarifManuell=Old\r\n"
                           "[Work]\r\n0=anna\r\n1=\r\n2=Old\r\n3=5\r\n4=(Default)\r\n"
                           "5=/bin/a\r\n6=0\r\n7=0\r\n8=0\r\n9=\r\n");
        // "Old" stands at index 1, the selection expected both for Work and for manual sessions.
        host.tariffs = {QStringLiteral("New"), QStringLiteral("Old")};
        // Loading comes before the dialog is built, so the dialog starts from the file's values.
        // If it fails, the assertion ends SetUp and the test body does not run.
        ASSERT_TRUE(store.LoadSettings(TSettingsStore::LoadForm::StartUp, connections).ok());
        TOptionsDialog::Deps deps;
        deps.settings = &settings;
        deps.connections = &connections;
        deps.store = &store;
        deps.host = &host;
        deps.sound = &sound;
        deps.dialogs = &dialogs;
        deps.documents = &documents;
        deps.secrets = &secrets;
        deps.logChoices = [] { return QStringList{QStringLiteral("(Default)")}; };
        options = std::make_unique<TOptionsDialog>(std::move(deps));
    }
};

TEST_F(OptionsFixture, OpensOnInfoFirstThenOnThePageShownLastOrTheOneAskedFor) {
    EXPECT_EQ(options->PageToOpen(std::nullopt), TOptionsPage::Info);
    // Changes the page remembered for later openings. A page asked for explicitly still wins over
    // it.
    options->SetActivePage(TOptionsPage::Sounds);
    EXPECT_EQ(options->PageToOpen(std::nullopt), TOptionsPage::Sounds);
    EXPECT_EQ(options->PageToOpen(TOptionsPage::Connection), TOptionsPage::Connection);
}

TEST_F(OptionsFixture, TariffsMadeOrDeletedShowOnlyAtTheNextShowing) {
    options->Showing();
    TConnectionPage &page = options->connectionPage();
    EXPECT_EQ(page.CbxTarifItems(), (QStringList{QStringLiteral("New"), QStringLiteral("Old")}));
    EXPECT_EQ(page.CbxTarif(), 1);
    // "Old" vanishes from the host while the dialog is showing. The lists and the selection are a
    // snapshot taken by Showing, so they must not move until it runs again.
    host.tariffs = {QStringLiteral("Fresh"), QStringLiteral("New")};
    EXPECT_EQ(settings.CbxTarifManItems().size(), 2);
    EXPECT_EQ(settings.CbxTarifMan(), QStringLiteral("Old")) << "not before the next showing";
    options->Showing();
    EXPECT_EQ(settings.CbxTarifManItems(), host.tariffs);
    EXPECT_EQ(page.CbxTarifItems(), host.tariffs);
    EXPECT_TRUE(settings.CbxTarifMan().isEmpty()) << "a deleted tariff shows no selection";
    EXPECT_EQ(page.CbxTarif(), -1);
}

TEST_F(OptionsFixture, CancelDiscardsEveryPerConnectionChange) {
    options->Showing();
    TConnectionPage &page = options->connectionPage();
    page.TypeUserId(QStringLiteral("changed"));
    // The time and the deletion are in the connection list at once, so dropping unsaved text is
    // not enough for Cancel; it has to restore the fields themselves.
    page.SetInitiatingTime(40);
    page.DeleteProgram();
    page.TypePassword(QStringLiteral("typed"));
    // Moving to Home commits the typed user name and password into Work, which means Cancel must
    // also clear a typedPassword that is already set.
    page.SelectConnection(1);
    page.AddProgram(QStringLiteral("/bin/new"));
    settings.SetChkAusblenden(true);
    // Taken just before Cancel, so the later comparison shows that cancelling leaves the file byte
    // for byte as it was.
    const QByteArray before = folder.Read(kIni);
    ASSERT_TRUE(options->Cancel().ok());
    EXPECT_EQ(
        connections[0].ConnectionSettings,
        (QStringList{QStringLiteral("anna"), QString(), QStringLiteral("Old"), QStringLiteral("5"),
                     QStringLiteral("(Default)"), QStringLiteral("/bin/a"), QStringLiteral("0"),
                     QStringLiteral("0"), QStringLiteral("0"), QString()}));
    EXPECT_FALSE(connections[0].typedPassword);
    EXPECT_EQ(connections[1].ConnectionSettings, DefaultConnectionSettings());
    EXPECT_FALSE(settings.ChkAusblenden());
    EXPECT_EQ(folder.Read(kIni), before);
    EXPECT_TRUE(secrets.secrets.isEmpty());
}

TEST_F(OptionsFixture, TextPendingAtCancelDoesNotComeBackAtTheNextShowing) {
    options->Showing();
    options->connectionPage().TypeUserId(QStringLiteral("typed"));
    options->connectionPage().TypeParameter(QStringLiteral("-p"));
    ASSERT_TRUE(options->Cancel().ok());
    options->Showing();
    // Moving the selection would commit any text still pending, so this step would bring the
    // cancelled input back if Cancel had kept it. Index 9 below holds the parameters of "/bin/a".
    options->connectionPage().SelectConnection(1);
    EXPECT_EQ(connections[0].ConnectionSettings[kUserField], QStringLiteral("anna"));
    EXPECT_TRUE(connections[0].ConnectionSettings[9].isEmpty());
}

TEST_F(OptionsFixture, OkWritesThePendingEditAndPutsThePasswordInTheStoreOnly) {
    options->Showing();
    TConnectionPage &page = options->connectionPage();
    page.TypeUserId(QStringLiteral("anna.b"));
    page.TypePassword(QStringLiteral("s3cret-pw"));
    // No CommitEdits comes first: Accept itself has to collect the text still being typed.
    ASSERT_TRUE(options->Accept().ok());
    const QByteArray ini = folder.Read(kIni);
    // Key 1, the password field, is written but stays empty.
    EXPECT_TRUE(ini.contains("[Work]\r\n0=anna.b\r\n1=\r\n")) << ini.constData();
    EXPECT_FALSE(ini.contains("s3cret")) << "never in the file";
    EXPECT_EQ(secrets.secrets.value(QStringLiteral("Work")), QStringLiteral("s3cret-pw"));
    // Once the store has taken the password, the typed copy is dropped.
    EXPECT_FALSE(connections[0].typedPassword);
}

TEST_F(OptionsFixture, APasswordTheStoreRefusesIsReportedAndKeptForTheRun) {
    options->Showing();
    options->connectionPage().TypePassword(QStringLiteral("pw"));
    // Set after Showing, so that only the save meets a store that does not answer.
    secrets.answers = false;
    EXPECT_FALSE(options->Accept().ok());
    EXPECT_EQ(dialogs.Texts(), QStringList{TSettingsStore::kPasswordError});
    // The typed copy survives the failed save, so dialling still works with it during this run.
    EXPECT_EQ(DialPassword(&secrets, connections[0]), QStringLiteral("pw"));
    EXPECT_FALSE(folder.Read(kIni).contains("1=pw"));
}

TEST_F(OptionsFixture, ATestSoundThatCannotPlayShowsPlaybackError) {
    settings.SetSoundFile(3, QStringLiteral("/no/such.wav"));
    // A path in failing is reported as soon as it is played, so the first box is there before the
    // second sound starts.
    sound.failing.insert(QStringLiteral("/no/such.wav"));
    options->TestSound(3);
    settings.SetSoundFile(1, QStringLiteral("/late.wav"));
    // A path in failingLater starts normally and fails only when FinishPlaying runs, which is why
    // the count goes from one box to two there.
    sound.failingLater.insert(QStringLiteral("/late.wav"));
    options->TestSound(1);
    EXPECT_EQ(sound.played,
              (QStringList{QStringLiteral("wave:/no/such.wav"), QStringLiteral("wave:/late.wav")}));
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Playback error!")});
    sound.FinishPlaying();
    EXPECT_EQ(dialogs.Texts().size(), 2);
}

TEST_F(OptionsFixture, LinksOpenInTheDesktopsPrograms) {
    // The opener only records what it is given, so no mail program or browser is started.
    options->OpenEmail();
    options->OpenAddress(TOptionsDialog::kHomePage);
    EXPECT_EQ(documents.opened, (QStringList{QStringLiteral("mailto:") + TOptionsDialog::kEmail +
                                                 QStringLiteral("?subject=Morvane Pro"),
                                             TOptionsDialog::kHomePage}));
}

} // namespace

struct AutostartRow {
    const char *name;
    bool enabledBefore;
    bool checked;
    bool refuse;           // the entry cannot be written
    bool ok;               // OK pressed, else Cancel
    QList<bool> expectSet; // what was asked of the desktop session's entry
    bool error;            // an error box
    // Without this, the test library prints a failing row as raw bytes; with it the row's name
    // appears.
    friend void PrintTo(const AutostartRow &row, std::ostream *os) { *os << row.name; }
};

class AutostartBox : public OptionsFixture, public ::testing::WithParamInterface<AutostartRow> {};

TEST_P(AutostartBox, IsWrittenAtOkOnlyWhenItChanged) {
    const AutostartRow &row = GetParam();
    // Checked before the two functions below are set, since the box depends on them being there.
    EXPECT_FALSE(options->AutostartAvailable()) << "hidden without the desktop's entry";
    bool enabled = row.enabledBefore;
    QList<bool> asked;
    options->autostartEnabled = [&] { return enabled; };
    // Stands in for the desktop's entry. The request is recorded before the refusal, so a refused
    // write still counts as asked, while enabled keeps its old value.
    options->setAutostart = [&](bool on) -> Status {
        asked << on;
        if (row.refuse) return Error{QStringLiteral("read-only")};
        enabled = on;
        return {};
    };
    options->Showing();
    EXPECT_EQ(options->AutostartChecked(), row.enabledBefore);
    options->SetAutostartChecked(row.checked);
    const Status closed = row.ok ? options->Accept() : options->Cancel();
    // A refused entry does not make closing fail; unlike a refused password, it is only reported
    // in a box.
    EXPECT_TRUE(closed.ok());
    EXPECT_EQ(asked, row.expectSet);
    EXPECT_EQ(!dialogs.Texts().isEmpty(), row.error);
    if (row.error) {
        EXPECT_EQ(dialogs.Texts().back(),
                  TOptionsDialog::kAutostartError.arg(QStringLiteral("read-only")));
    }
    // In the refused and cancelled rows the box was checked but the entry is still off, so it has
    // to come up unchecked now.
    options->Showing();
    EXPECT_EQ(options->AutostartChecked(), enabled) << "the next showing reads the entry again";
}

// An expected list of {} means the entry was never touched: either the box matches what Showing
// read, or Cancel was pressed. {true} and {false} mean exactly one request.
INSTANTIATE_TEST_SUITE_P(
    Table, AutostartBox,
    ::testing::Values(AutostartRow{"onAtOk", false, true, false, true, {true}, false},
                      AutostartRow{"offAtOk", true, false, false, true, {false}, false},
                      AutostartRow{"unchangedWritesNothing", true, true, false, true, {}, false},
                      AutostartRow{"cancelForgetsIt", false, true, false, false, {}, false},
                      AutostartRow{"refusedIsReported", false, true, true, true, {true}, true}),
    [](const auto &info) { return std::string(info.param.name); });

// Text still being typed when Cancel is pressed: hiding the dialog then takes the focus from the
// edit, which commits; nothing of it may reach the settings Cancel put back, nor the next save.
struct PendingAtCancelRow {
    const char *name;
    bool addProgram; // "+" first, so the text is a new program's parameters
    // Names the edit to type into; the three methods used share this signature, so one test body
    // serves them all.
    void (TConnectionPage::*type)(const QString &);
    friend void PrintTo(const PendingAtCancelRow &row, std::ostream *os) { *os << row.name; }
};

class PendingAtCancel : public OptionsFixture,
                        public ::testing::WithParamInterface<PendingAtCancelRow> {};

TEST_P(PendingAtCancel, IsNotWrittenByTheFocusLeavingTheEdit) {
    const PendingAtCancelRow &row = GetParam();
    options->Showing();
    TConnectionPage &page = options->connectionPage();
    // The new program is selected, so the text is bound for index 14 of a list of 15. Cancel cuts
    // the list back to ten, and a late commit would then have no field to go to.
    if (row.addProgram) page.AddProgram(QStringLiteral("/bin/new"));
    (page.*row.type)(QStringLiteral("typed-then-cancelled"));
    ASSERT_TRUE(options->Cancel().ok());
    page.CommitEdits(); // the edit loses the focus as the dialog hides
    EXPECT_EQ(
        connections[0].ConnectionSettings,
        (QStringList{QStringLiteral("anna"), QString(), QStringLiteral("Old"), QStringLiteral("5"),
                     QStringLiteral("(Default)"), QStringLiteral("/bin/a"), QStringLiteral("0"),
                     QStringLiteral("0"), QStringLiteral("0"), QString()}));
    EXPECT_FALSE(connections[0].typedPassword);
    // The next save writes what was there before the dialog opened.
    ASSERT_TRUE(store.SaveSettings(connections).ok());
    EXPECT_FALSE(folder.Read(kIni).contains("typed-then-cancelled"));
    EXPECT_TRUE(folder.Read(kIni).contains("[Work]\r\n0=anna\r\n1=\r\n2=Old\r\n3=5\r\n"));
    EXPECT_TRUE(secrets.secrets.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PendingAtCancel,
    ::testing::Values(PendingAtCancelRow{"userName", false, &TConnectionPage::TypeUserId},
                      PendingAtCancelRow{"password", false, &TConnectionPage::TypePassword},
                      PendingAtCancelRow{"parameters", false, &TConnectionPage::TypeParameter},
                      PendingAtCancelRow{"parametersOfAnAddedProgram", true,
                                         &TConnectionPage::TypeParameter}),
    [](const auto &info) { return std::string(info.param.name); });

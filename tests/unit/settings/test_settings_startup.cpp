/*
 * Runs the main form over fake services in a temporary program folder and checks how start-up and
 * exit use the settings file. A test first lays down the files it needs, then calls Start, which
 * builds the form and runs FormCreate, and looks at the form's model, settings and log path. Tests
 * of the exit call FormDestroy themselves and read the result back from disk, because that is the
 * step that saves.
 */
#include "mainform/MainForm.h"
#include "platform/ProfileFile.h"
#include "settings/SettingsStore.h"
#include "support/FakeServices.h"
#include "support/MemorySecretStore.h"
#include "tariffs/Global.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

using namespace morvane;

namespace {

const QString kIni = QStringLiteral("morvane.INI");

class SettingsStartup : public ::testing::Test {
  protected:
    // Declared before form, so it is destroyed after it: the form is built on these services.
    test::FakeServices fakes;
    std::unique_ptr<TMainForm> form;

    // The arguments have to be in place before the form is built. The result is that of
    // FormCreate; after false the form still exists, so a test can inspect it.
    bool Start(const QStringList &args = {}) {
        fakes.services.arguments = args;
        form = std::make_unique<TMainForm>(fakes.services);
        return form->FormCreate();
    }
};

TEST_F(SettingsStartup, WindowComesUpAsStored) {
    // The position, ImmerVorne and Ausblenden differ from what a first start gives (350,318, on
    // top, wide), so defaults cannot pass for stored values.
    fakes.folder.Write(kIni, "[Fenster]\r\nXPos=40\r\nYPos=60\r\n[Konfiguration]\r\n"
                             "ImmerVorne=0\r\nAusblenden=1\r\nSpringen=1\r\nLogFile=Work.mvl\r\n");
    ASSERT_TRUE(Start());
    EXPECT_EQ(form->model.position, QPoint(40, 60));
    EXPECT_FALSE(form->model.stayOnTop);
    EXPECT_TRUE(form->model.narrowLayout);
    EXPECT_EQ(form->WindowWidth(), 171);
    EXPECT_TRUE(form->settings.ChkJump());
    EXPECT_EQ(form->LogFilePath(), fakes.folder.File(QStringLiteral("Work.mvl")));
    EXPECT_EQ(form->settings.startDate, QDate(2026, 12, 21));
}

TEST_F(SettingsStartup, FirstStartIsOnTopAtTheDesignPosition) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(form->model.position, QPoint(350, 318));
    EXPECT_TRUE(form->model.stayOnTop);
    EXPECT_FALSE(form->model.narrowLayout);
    EXPECT_FALSE(form->hiddenToTray());
}

TEST_F(SettingsStartup, SettingsFileNamedOnTheCommandLine) {
    fakes.folder.Write(QStringLiteral("other.INI"), "[Fenster]\r\nXPos=1\r\nYPos=2\r\n");
    // The name comes without an extension; the file used is other.INI.
    ASSERT_TRUE(Start({QStringLiteral("/I:other")}));
    EXPECT_EQ(form->model.position, QPoint(1, 2));
    // Saving must go to the named file as well: the default file is not created, and Ver=900 shows
    // that other.INI was really written.
    form->FormDestroy();
    EXPECT_FALSE(fakes.folder.Exists(kIni));
    EXPECT_TRUE(fakes.folder.Read(QStringLiteral("other.INI")).contains("Ver=900\r\n"));
}

TEST_F(SettingsStartup, ExitSavesWhereTheWindowStands) {
    ASSERT_TRUE(Start());
    form->model.position = QPoint(5, 6);
    form->PnlMainDblClick(); // hides the start/stop button
    form->FormDestroy();
    const TProfileFile file(fakes.folder.File(kIni));
    EXPECT_EQ(file.ReadInteger(QStringLiteral("Fenster"), QStringLiteral("XPos"), 0), 5);
    EXPECT_EQ(file.ReadInteger(QStringLiteral("Fenster"), QStringLiteral("YPos"), 0), 6);
    EXPECT_TRUE(
        file.ReadBool(QStringLiteral("Konfiguration"), QStringLiteral("Ausblenden"), false));
    EXPECT_EQ(file.ReadInteger(QStringLiteral("Konfiguration"), QStringLiteral("Ver"), 0), 900);
    EXPECT_TRUE(fakes.dialogs.shown.empty());
}

TEST_F(SettingsStartup, ExitDuringASessionOnItsConnectionsLogKeepsTheDefaultLog) {
    TTariffFile tariff;
    tariff.rows.append({QStringLiteral("0"), QStringLiteral("Normal;0;24;60;60;1;2")});
    ASSERT_TRUE(TTariffCatalogue(fakes.programFolder).WriteTariffFile(QStringLiteral("ISP"), tariff));
    fakes.dialup.SetEntries({QStringLiteral("Work")});
    // In the connection's section, field 2 names the tariff file written above and field 4 the
    // log, so office becomes office.mvl while Work is connected.
    fakes.folder.Write(kIni, "[Konfiguration]\r\nLogFile=Main.mvl\r\n"
                             "[Work]\r\n2=ISP\r\n4=office\r\n");
    ASSERT_TRUE(Start());
    fakes.dialup.AddConnection(QStringLiteral("Work"), /*connected=*/true);
    for (int i = 0; i < 3; ++i) {
        form->Timer1Timer();
        fakes.clock.Advance(1);
    }
    ASSERT_TRUE(form->session.timing);
    // Without this switch away from Main.mvl the check after FormDestroy would prove nothing.
    ASSERT_TRUE(form->LogFilePath().endsWith(QStringLiteral("/office.mvl")));

    form->FormDestroy();
    // The session's line went to the connection's log; the default log stays the default.
    EXPECT_EQ(TProfileFile(fakes.folder.File(kIni))
                  .ReadString(QStringLiteral("Konfiguration"), QStringLiteral("LogFile"), QString()),
              QStringLiteral("Main.mvl"));
    EXPECT_TRUE(fakes.folder.Read(QStringLiteral("office.mvl")).contains("Work"));
}

// The conversion of old logs is done once it ran: the settings file says so at once, not only
// after a clean exit, so a crash before that does not convert the logs again.
TEST_F(SettingsStartup, ConvertingOldLogsIsRecordedAtOnce) {
    fakes.folder.Write(kIni, "[Fenster]\r\nXPos=40\r\nYPos=60\r\n");
    fakes.folder.Write(QStringLiteral("morvane.mvl"),
                       "H\r\nMon 21.12.1998 14:00:00 15:02:00     3720 I N  31   3,72 Home\r\n");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(fakes.folder.Read(QStringLiteral("morvane.mvl")).startsWith("H\r\nMon,21.12.1998,"));
    // Read while the form is still open: FormDestroy has not run, so Ver can only come from the
    // conversion.
    const TProfileFile file(fakes.folder.File(kIni));
    EXPECT_EQ(file.ReadInteger(QStringLiteral("Konfiguration"), QStringLiteral("Ver"), 0), 900);
    EXPECT_EQ(file.ReadInteger(QStringLiteral("Fenster"), QStringLiteral("XPos"), 0), 40)
        << "the rest of the file stays";
    EXPECT_TRUE(fakes.dialogs.shown.empty());
}

TEST_F(SettingsStartup, NoOldLogLeavesTheSettingsFileAlone) {
    // There is no Ver here either, but the log already has the comma format. The byte comparison
    // shows that a missing Ver alone causes no write.
    const QByteArray ini = "[Fenster]\r\nXPos=40\r\nYPos=60\r\n";
    fakes.folder.Write(kIni, ini);
    fakes.folder.Write(QStringLiteral("morvane.mvl"),
                       "H\r\n2,21-DEC-2026,14:00:00,15:02:00,3720,\"I\",\"N\",31,\"3.72\",\"\"\r\n");
    ASSERT_TRUE(Start());
    EXPECT_EQ(fakes.folder.Read(kIni), ini);
}

TEST_F(SettingsStartup, UnreadableFileEndsTheProgramWithoutSaving) {
    // A folder in the file's place exists but cannot be read as a file.
    QDir(fakes.folder.Path()).mkdir(kIni);
    EXPECT_FALSE(Start());
    EXPECT_EQ(fakes.dialogs.Texts(), QStringList{QStringLiteral("Error reading ini file!")});
    EXPECT_FALSE(form->Timer1.isActive());
    // Destroying the form after a failed start must neither save nor report a second error, so the
    // count of dialogs stays at one.
    form->FormDestroy();
    EXPECT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_TRUE(QFileInfo(fakes.folder.File(kIni)).isDir());
}

} // namespace

/*
 * Checks how the settings store moves values between the INI file, the settings object, the host
 * window and the list of connections. Most tests write a file into a temporary folder, build a
 * ProgramRun over it, add connections, load, change something, save, and compare the file's bytes
 * or single keys. A second ProgramRun over the same folder stands for the next program start, so
 * what it sees can only have come from disk. The last part follows passwords between field 1 of a
 * connection, where older files keep them scrambled, and the secret store.
 */
#include "base/Cp1252.h"
#include "platform/ProfileFile.h"
#include "settings/ConnectionSettings.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "support/FakeSettingsHost.h"
#include "support/Formats.h"
#include "support/MemorySecretStore.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>

#include <csignal>
#include <memory>
#include <sys/resource.h>

using namespace morvane;

namespace {

const QString kIni = QStringLiteral("morvane.INI");

// One program run's worth of settings objects over a temporary program folder.
struct ProgramRun {
    // The folder is held by reference and must outlive the run, which is why tests create it
    // first. Leaving out secrets means running with no secret store at all, and the default
    // formats are US ones, with a decimal point and month/day/year dates.
    explicit ProgramRun(const test::TempFolder &folder, ISecretStore *secrets = nullptr,
                        TFormatSettings formats = test::EnUs())
        : folder(folder), store(folder.File(kIni), settings, host, dialogs, formats,
                                TProgramFolder(folder.Path(), QStringLiteral("morvane")), secrets) {
        // A fixed date keeps the Datum key predictable: 12/21/2026 with the US formats, 21.12.2026
        // with the German ones.
        settings.startDate = QDate(2026, 12, 21);
    }
    // The connections are passed in and filled in place, so a test has to add them before it
    // loads. StartUp reads everything; Reload leaves out the values that belong to the start only.
    Status Load(TSettingsStore::LoadForm form = TSettingsStore::LoadForm::StartUp) {
        return store.LoadSettings(form, connections);
    }
    Status Save() { return store.SaveSettings(connections); }
    void AddConnection(const QString &name) {
        connections.push_back({name, DefaultConnectionSettings()});
    }

    const test::TempFolder &folder;
    TSettings settings;
    test::FakeSettingsHost host;
    test::ScriptedDialogs dialogs;
    TConnectionList connections;
    // Last on purpose: members are initialised in the order of declaration, and the store is
    // constructed from settings, host and dialogs, which have to exist by then.
    TSettingsStore store;
};

// Every key SaveSettings writes, with the default of a first start, in the order it writes them.
const QByteArray kFirstSave = "[Fenster]\r\n"
                              "XPos=350\r\n"
                              "YPos=318\r\n"
                              "\r\n"
                              "[TOnline]\r\n"
                              "Verbraucht=0\r\n"
                              "VerbrauchtMonat=\r\n"
                              "\r\n"
                              "[CityPlus]\r\n"
                              "Datum=12/21/2026\r\n"
                              "\r\n"
                              "[Konfiguration]\r\n"
                              "LogFile=morvane.mvl\r\n"
                              "ImmerVorne=1\r\n"
                              "Springen=0\r\n"
                              "Minimiert=0\r\n"
                              "Titelleiste=1\r\n"
                              "TitelformatLang=0\r\n"
                              "TarifManuell=\r\n"
                              "Signal=1\r\n"
                              "SignalAnmldg=1\r\n"
                              "SignalZeit=0\r\n"
                              "SignalDM=0\r\n"
                              "SignalAuflegen=0\r\n"
                              "WarnZeit=15\r\n"
                              "SoundFee=5\r\n"
                              "SoundCtTime=3600\r\n"
                              "Sound=\r\n"
                              "SoundAnmldg=\r\n"
                              "SoundZeit=\r\n"
                              "SoundDM=\r\n"
                              "SoundAuflegen=\r\n"
                              "Analyzer=\r\n"
                              "Automatik=1\r\n"
                              "AutoMaxMin=0\r\n"
                              "AutoBeenden=0\r\n"
                              "Ausblenden=0\r\n"
                              "NameManuell=0\r\n"
                              "WahlWdh=0\r\n"
                              "WahlWdhInt=30\r\n"
                              "FehlerZeigen=1\r\n"
                              "Analog=1\r\n"
                              "DarstArt=0\r\n"
                              "Ver=900\r\n"
                              "\r\n"
                              "[Modem]\r\n"
                              "0=\r\n"
                              "1=\r\n"
                              "2=0\r\n"
                              "3=0\r\n"
                              "4=(Default)\r\n";

TEST(SettingsStore, FirstStartWithoutFileGivesEveryDefault) {
    test::TempFolder folder;
    ProgramRun run(folder);
    run.AddConnection(QStringLiteral("Modem"));
    ASSERT_TRUE(run.Load());
    const TSettings &s = run.settings;

    EXPECT_EQ(run.host.pendingEventRuns, 1);
    EXPECT_EQ(run.host.position, QPoint(350, 318));
    EXPECT_TRUE(run.host.onTop);
    EXPECT_EQ(run.host.logFile, folder.File(QStringLiteral("morvane.mvl")));
    // With no version stored Ver reads as -1, which sets a fresh start apart from a file that was
    // saved before; a save writes 900.
    EXPECT_EQ(s.Ver, -1);
    EXPECT_EQ(s.freeMinutesUsed, 0);
    EXPECT_EQ(s.DarstArt, 0);

    EXPECT_TRUE(s.ChkImmerVorne());
    EXPECT_FALSE(s.ChkMinimiert());
    EXPECT_TRUE(s.ChkWindowDisplay());
    EXPECT_TRUE(s.RadTitleShort());
    EXPECT_TRUE(s.RadTitleLongEnabled());
    EXPECT_FALSE(s.ChkJump());
    EXPECT_FALSE(s.ChkRequestName());
    EXPECT_TRUE(s.CbxTarifMan().isEmpty());
    EXPECT_EQ(s.UdWarnZeit(), 15);
    // The fee is shown with two digits on both sides of the separator, so the default of 5 appears
    // as 05.00 although the file holds plain 5.
    EXPECT_EQ(s.EdtSoundFee(), QStringLiteral("05.00"));
    // The default connect time is 3600 seconds, split over three controls as 1 hour, 0 minutes, 0
    // seconds.
    EXPECT_EQ(s.UdCtH(), 1);
    EXPECT_EQ(s.UdCtM(), 0);
    EXPECT_EQ(s.UdCtS(), 0);
    // The signal keys hold 0 for no sound, 1 for the default sound and 2 for a sound file. Only
    // Signal and SignalAnmldg start as 1, hence the difference between the first two rows and the
    // rest.
    EXPECT_EQ(s.CbxSound1(), kDefaultSound); // unit end
    EXPECT_EQ(s.CbxSound2(), kDefaultSound); // login
    EXPECT_EQ(s.CbxSound3(), kNoSound);
    EXPECT_EQ(s.CbxSound4(), kNoSound);
    EXPECT_EQ(s.CbxSound5(), kNoSound);
    for (int row = 1; row <= 5; ++row)
        EXPECT_TRUE(s.SoundFile(row).isEmpty()) << row;
    EXPECT_TRUE(s.EdtAnalyzer().isEmpty());
    EXPECT_TRUE(s.ChkAutomatik());
    EXPECT_FALSE(s.ChkAutoMaxMin());
    EXPECT_FALSE(s.ChkBeenden());
    EXPECT_FALSE(s.ChkAusblenden());
    EXPECT_FALSE(s.ChkRedial());
    EXPECT_EQ(s.UdRedial(), 30);
    EXPECT_TRUE(s.ChkShowError());
    EXPECT_TRUE(s.RadAnalog());
    EXPECT_EQ(run.connections[0].ConnectionSettings, DefaultConnectionSettings());

    EXPECT_TRUE(run.dialogs.shown.empty());
    // Loading alone must not create the file; that is left to the first save.
    EXPECT_FALSE(folder.Exists(kIni));
}

TEST(SettingsStore, UnchangedRunWritesEveryKeyAndReadsItBack) {
    test::TempFolder folder;
    {
        // The block ends the first run before the second one starts, so nothing is carried over in
        // memory.
        ProgramRun first(folder);
        first.AddConnection(QStringLiteral("Modem"));
        ASSERT_TRUE(first.Load());
        ASSERT_TRUE(first.Save());
        // Compared byte for byte, so the order of sections and keys, the blank lines between
        // sections and the CRLF line ends count too. A new key that is written by default has to
        // be added to kFirstSave.
        EXPECT_EQ(folder.Read(kIni), kFirstSave);
    }
    ProgramRun second(folder);
    second.AddConnection(QStringLiteral("Modem"));
    ASSERT_TRUE(second.Load());
    EXPECT_EQ(second.settings.Ver, 900);
    EXPECT_EQ(second.host.position, QPoint(350, 318));
    EXPECT_EQ(second.settings.EdtSoundFee(), QStringLiteral("05.00"));
    ASSERT_TRUE(second.Save());
    // Saving over an existing file must neither repeat nor reorder keys: the second save gives the
    // same bytes as the first.
    EXPECT_EQ(folder.Read(kIni), kFirstSave);
    EXPECT_TRUE(second.dialogs.shown.empty());
}

// The data volume's keys are written once used, and read back; switched off, the display key goes.
TEST(SettingsStore, VolumeKeysOnlyOnceUsed) {
    test::TempFolder folder;
    {
        ProgramRun run(folder);
        ASSERT_TRUE(run.Load());
        run.settings.SetChkVolumeDisplay(true);
        run.settings.includedKBUsed = 2048;
        run.settings.includedKBMonth = QStringLiteral("2026-12");
        ASSERT_TRUE(run.Save());
    }
    const QByteArray saved = folder.Read(kIni);
    EXPECT_TRUE(saved.contains("VolumenStattEinheiten=1\r\n"));
    // One string covers both keys, so they must also stand directly below each other.
    EXPECT_TRUE(saved.contains("VerbrauchtKB=2048\r\nVerbrauchtKBMonat=2026-12\r\n"));
    ProgramRun again(folder);
    ASSERT_TRUE(again.Load());
    EXPECT_TRUE(again.settings.ChkVolumeDisplay());
    EXPECT_EQ(again.settings.includedKBUsed, 2048);
    EXPECT_EQ(again.settings.includedKBMonth, QStringLiteral("2026-12"));
    again.settings.SetChkVolumeDisplay(false);
    ASSERT_TRUE(again.Save());
    EXPECT_FALSE(folder.Read(kIni).contains("VolumenStattEinheiten"));
}

TEST(SettingsStore, StoredValuesReachEveryControlAndGoBack) {
    test::TempFolder folder;
    // Nearly all of these values differ from the defaults, so a key that is not read shows up as a
    // failed check. Log_Width is not one of the keys a first save writes; it is here to see
    // whether it survives.
    folder.Write(kIni, "[Fenster]\r\nXPos=12\r\nYPos=-4\r\nLog_Width=640\r\n"
                       "[TOnline]\r\nVerbraucht=77\r\nVerbrauchtMonat=2026-12\r\n"
                       "[Konfiguration]\r\nVer=712\r\nDarstArt=2\r\nImmerVorne=0\r\n"
                       "Minimiert=1\r\nTitelleiste=0\r\nSpringen=1\r\nTitelformatLang=1\r\n"
                       "NameManuell=1\r\nTarifManuell=telecom night\r\nWarnZeit=20\r\n"
                       "SoundFee=12,5\r\nSoundCtTime=3725\r\nSignal=2\r\nSignalAnmldg=0\r\n"
                       "SignalZeit=2\r\nSignalDM=1\r\nSignalAuflegen=2\r\n"
                       "Sound=/snd/a.wav\r\nSoundAnmldg=b.wav\r\nSoundZeit=c.wav\r\n"
                       "SoundDM=d.wav\r\nSoundAuflegen=e.wav\r\nAnalyzer=/opt/tessiva\r\n"
                       "Automatik=0\r\nAutoMaxMin=1\r\nAutoBeenden=1\r\nAusblenden=1\r\n"
                       "WahlWdh=1\r\nWahlWdhInt=45\r\nFehlerZeigen=0\r\nAnalog=0\r\n");
    // German formats make the comma in SoundFee=12,5 a decimal separator and also set the form of
    // the date written below.
    ProgramRun run(folder, nullptr, test::DeDe());
    // The host has to know the tariffs before the load: the stored name is looked up among them
    // regardless of case, and the host's spelling is taken, so telecom night becomes Telecom
    // Night.
    run.host.tariffs = {QStringLiteral("Telecom Day"), QStringLiteral("Telecom Night")};
    ASSERT_TRUE(run.Load());
    const TSettings &s = run.settings;
    EXPECT_EQ(run.host.position, QPoint(12, -4));
    EXPECT_FALSE(run.host.onTop);
    EXPECT_EQ(s.Ver, 712);
    EXPECT_EQ(s.DarstArt, 2);
    EXPECT_EQ(s.freeMinutesUsed, 77);
    EXPECT_EQ(s.freeMinutesMonth, QStringLiteral("2026-12"));
    EXPECT_TRUE(s.ChkMinimiert());
    EXPECT_FALSE(s.ChkWindowDisplay());
    // Titelleiste=0 disables the choice of title format but does not reset it: RadTitleLong is
    // still set from TitelformatLang=1 below.
    EXPECT_FALSE(s.RadTitleLongEnabled());
    EXPECT_TRUE(s.ChkJump());
    EXPECT_TRUE(s.RadTitleLong());
    EXPECT_TRUE(s.ChkRequestName());
    EXPECT_EQ(s.CbxTarifMan(), QStringLiteral("Telecom Night"));
    EXPECT_EQ(s.UdWarnZeit(), 20);
    EXPECT_EQ(s.EdtSoundFee(), QStringLiteral("12,50"));
    // 3725 seconds are 1 * 3600 + 2 * 60 + 5, so the controls show 1, 2 and 5; the save has to add
    // them up to 3725 again.
    EXPECT_EQ(s.UdCtH(), 1);
    EXPECT_EQ(s.UdCtM(), 2);
    EXPECT_EQ(s.UdCtS(), 5);
    EXPECT_EQ(s.CbxSound1(), kSoundFile);
    EXPECT_EQ(s.CbxSound2(), kNoSound);
    EXPECT_EQ(s.CbxSound3(), kSoundFile);
    // SignalDM=1 selects the default sound even though SoundDM names a file: the signal key
    // decides, not the presence of a file name.
    EXPECT_EQ(s.CbxSound4(), kDefaultSound);
    EXPECT_EQ(s.CbxSound5(), kSoundFile);
    EXPECT_EQ(s.EdtSound(), QStringLiteral("/snd/a.wav"));
    EXPECT_EQ(s.EdtSound5(), QStringLiteral("e.wav"));
    EXPECT_EQ(s.EdtAnalyzer(), QStringLiteral("/opt/tessiva"));
    EXPECT_FALSE(s.ChkAutomatik());
    // Automatik=0 also disables the controls that depend on monitoring.
    EXPECT_FALSE(s.MonitoringControlsEnabled());
    EXPECT_TRUE(s.ChkAutoMaxMin());
    EXPECT_TRUE(s.ChkBeenden());
    EXPECT_TRUE(s.ChkAusblenden());
    EXPECT_TRUE(s.ChkRedial());
    EXPECT_EQ(s.UdRedial(), 45);
    EXPECT_FALSE(s.ChkShowError());
    EXPECT_TRUE(s.RadISDN());

    ASSERT_TRUE(run.Save());
    const TProfileFile file(folder.File(kIni));
    const auto doc = file.Load();
    ASSERT_TRUE(doc.ok());
    const QString k = QStringLiteral("Konfiguration");
    // The padding to 12,50 is for display only; the file gets the short form back.
    EXPECT_EQ(doc->ReadString(k, QStringLiteral("SoundFee"), QString()), QStringLiteral("12,5"));
    EXPECT_EQ(doc->ReadString(k, QStringLiteral("SoundCtTime"), QString()), QStringLiteral("3725"));
    EXPECT_EQ(doc->ReadString(k, QStringLiteral("TarifManuell"), QString()),
              QStringLiteral("Telecom Night"));
    EXPECT_EQ(doc->ReadString(k, QStringLiteral("Ver"), QString()), QStringLiteral("900"));
    EXPECT_EQ(
        doc->ReadString(QStringLiteral("TOnline"), QStringLiteral("VerbrauchtMonat"), QString()),
        QStringLiteral("2026-12"));
    EXPECT_EQ(doc->ReadString(QStringLiteral("CityPlus"), QStringLiteral("Datum"), QString()),
              QStringLiteral("21.12.2026"));
    // Keys of other windows stay.
    EXPECT_EQ(doc->ReadInteger(QStringLiteral("Fenster"), QStringLiteral("Log_Width"), 0), 640);
    // Ver stays as read for the log conversion of this run.
    EXPECT_EQ(s.Ver, 712);
}

TEST(SettingsStore, ReloadPutsStoredValuesBackOnly) {
    test::TempFolder folder;
    // Fields 0 to 4 belong to the connection itself and 5 to 9 describe one program to start, so
    // this section loads as ten fields.
    folder.Write(kIni, "[Fenster]\r\nXPos=10\r\nYPos=20\r\n[TOnline]\r\nVerbraucht=5\r\n"
                       "[Konfiguration]\r\nAusblenden=1\r\nWarnZeit=30\r\n[Modem]\r\n0=anna\r\n"
                       "5=/usr/bin/mail\r\n6=1\r\n7=0\r\n8=1\r\n9=-x\r\n");
    ProgramRun run(folder);
    run.AddConnection(QStringLiteral("Modem"));
    ASSERT_TRUE(run.Load());
    // Connected only after the first load, so the count covers just the dialog's change and the
    // reload.
    int layoutSwitches = 0;
    QObject::connect(&run.settings, &TSettings::ChkAusblendenChanged, &run.settings,
                     [&](bool) { ++layoutSwitches; });

    // The dialog changes things, the main window moves and counts; then Cancel.
    run.settings.SetChkAusblenden(false);
    run.settings.SetUdWarnZeit(3);
    // The defaults have five fields, so this drops the program in fields 5 to 9; the reload must
    // bring it back.
    run.connections[0].ConnectionSettings = DefaultConnectionSettings();
    run.host.position = QPoint(99, 99);
    run.settings.freeMinutesUsed = 9;
    ASSERT_TRUE(run.Load(TSettingsStore::LoadForm::Reload));

    EXPECT_TRUE(run.settings.ChkAusblenden());
    EXPECT_EQ(layoutSwitches, 2); // off by the dialog, on again by the reload
    EXPECT_EQ(run.settings.UdWarnZeit(), 30);
    EXPECT_EQ(run.connections[0].ConnectionSettings.size(), 10);
    EXPECT_EQ(run.connections[0].ConnectionSettings[5], QStringLiteral("/usr/bin/mail"));
    // Start-up values are not read again.
    EXPECT_EQ(run.host.position, QPoint(99, 99));
    // The one move is that of the start-up load. The test set the position directly, which does
    // not count as a move, so a second one would mean that the reload had moved the window.
    EXPECT_EQ(run.host.moves, 1);
    EXPECT_EQ(run.host.pendingEventRuns, 1);
    EXPECT_EQ(run.settings.freeMinutesUsed, 9);
}

// One case of the log file rule. The expected name is checked twice: as the host's log path after
// loading and as the LogFile value after saving.
struct LogRow {
    // Also becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores and wants each name once per suite.
    const char *name;
    QByteArray ini;
    bool fromCommandLine;
    const char *before; // the log file as start-up set it, relative to the folder
    const char *expected;
    // Found by GoogleTest through argument-dependent lookup; without it a failure would print the
    // raw bytes of the row.
    friend void PrintTo(const LogRow &row, std::ostream *os) { *os << row.name; }
};

class SettingsLogFile : public ::testing::TestWithParam<LogRow> {};

TEST_P(SettingsLogFile, NameKeepsItsFileNamePartOnly) {
    const LogRow &row = GetParam();
    test::TempFolder folder;
    folder.Write(kIni, row.ini);
    ProgramRun run(folder);
    // Both values stand for what start-up has done before the settings are read, so they must be
    // set before Load.
    run.host.logFromCommandLine = row.fromCommandLine;
    run.host.logFile = folder.File(QString::fromLatin1(row.before));
    ASSERT_TRUE(run.Load());
    EXPECT_EQ(run.host.logFile, folder.File(QString::fromLatin1(row.expected)));
    ASSERT_TRUE(run.Save());
    // Only the bare file name is stored, without the folder, so the program folder can be moved.
    EXPECT_EQ(
        TProfileFile(folder.File(kIni))
            .ReadString(QStringLiteral("Konfiguration"), QStringLiteral("LogFile"), QString()),
        QString::fromLatin1(row.expected));
}

// Backslashes separate folders on this platform too, so ..\..\etc\passwd is cut down to passwd
// and, with the extension set, becomes passwd.mvl inside the program folder. In the last row the
// name from the command line beats the stored one and also replaces it in the file at the next
// save.
INSTANTIATE_TEST_SUITE_P(
    Rules, SettingsLogFile,
    ::testing::Values(LogRow{"StoredName", "[Konfiguration]\r\nLogFile=Work.mvl\r\n", false,
                             "morvane.mvl", "Work.mvl"},
                      LogRow{"ExtensionMadeMvl", "[Konfiguration]\r\nLogFile=Work.txt\r\n", false,
                             "morvane.mvl", "Work.mvl"},
                      LogRow{"PathsCannotLeaveTheFolder",
                             "[Konfiguration]\r\nLogFile=..\\..\\etc\\passwd\r\n", false,
                             "morvane.mvl", "passwd.mvl"},
                      LogRow{"WindowsPathOfTheOriginal",
                             "[Konfiguration]\r\nLogFile=C:\\Morvane\\Home.mvl\r\n", false,
                             "morvane.mvl", "Home.mvl"},
                      LogRow{"EmptyNameGivesTheDefault", "[Konfiguration]\r\nLogFile=\r\n", false,
                             "morvane.mvl", "morvane.mvl"},
                      LogRow{"CommandLineWins", "[Konfiguration]\r\nLogFile=Work.mvl\r\n", true,
                             "Cli.mvl", "Cli.mvl"}),
    [](const auto &info) { return std::string(info.param.name); });

// One case of a connection's section: the lines below its header in the file, the fields expected
// after loading, and the lines expected after saving. Loaded and saved can differ from the input,
// since missing fields are filled with defaults and surplus keys dropped.
struct ConnectionRow {
    const char *name;
    QByteArray section;
    QStringList loaded;
    QByteArray saved;
    friend void PrintTo(const ConnectionRow &row, std::ostream *os) { *os << row.name; }
};

class SettingsConnections : public ::testing::TestWithParam<ConnectionRow> {};

TEST_P(SettingsConnections, LoadAndSave) {
    const ConnectionRow &row = GetParam();
    test::TempFolder folder;
    // Gone has no connection in the list, while ISP belongs to the connection added as isp:
    // sections are matched regardless of case.
    folder.Write(kIni, "[Gone]\r\n0=old user\r\n7=x\r\n\r\n[ISP]\r\n" + row.section);
    ProgramRun run(folder);
    run.AddConnection(QStringLiteral("isp"));
    ASSERT_TRUE(run.Load());
    EXPECT_EQ(run.connections[0].ConnectionSettings, row.loaded);
    ASSERT_TRUE(run.Save());
    const QByteArray file = folder.Read(kIni);
    // A vanished entry's section is left as it was, in its place.
    EXPECT_TRUE(file.startsWith("[Gone]\r\n0=old user\r\n7=x\r\n\r\n[Fenster]\r\n"))
        << file.constData();
    // The section is written under the connection's own spelling, isp, and comes last in the file.
    // Comparing the end of the file also proves that no key follows the expected ones.
    EXPECT_TRUE(file.endsWith("[isp]\r\n" + row.saved)) << file.constData();
}

// Default of field 4; fields 2 and 3 default to k0, and fields 0 and 1 to empty.
const QString kDef = QStringLiteral("(Default)");
const QString k0 = QStringLiteral("0");

// A program takes five fields, from 5 on, so valid sections have 5, 10, 15 and so on. In
// OneProgramAndAStrayKey there is no field 10, so key 11 belongs to no program and disappears with
// the save. In StoredTildeEndsThePrograms the ~ in field 10 ends the list, and /bin/b after it is
// dropped, whereas the ~ in field 0 is an ordinary user name and stays.
INSTANTIATE_TEST_SUITE_P(
    Sections, SettingsConnections,
    ::testing::Values(
        ConnectionRow{"UserAndEmptyPasswordOnly",
                      "0=anna\r\n1=\r\n",
                      {QStringLiteral("anna"), QString(), k0, k0, kDef},
                      "0=anna\r\n1=\r\n2=0\r\n3=0\r\n4=(Default)\r\n"},
        ConnectionRow{"OneProgramAndAStrayKey",
                      "0=anna\r\n1=\r\n2=Telecom\r\n3=12\r\n4=Work\r\n5=/usr/bin/xterm\r\n"
                      "6=1\r\n7=2\r\n8=1\r\n9=-e top\r\n11=stray\r\n",
                      {QStringLiteral("anna"), QString(), QStringLiteral("Telecom"),
                       QStringLiteral("12"), QStringLiteral("Work"),
                       QStringLiteral("/usr/bin/xterm"), QStringLiteral("1"), QStringLiteral("2"),
                       QStringLiteral("1"), QStringLiteral("-e top")},
                      "0=anna\r\n1=\r\n2=Telecom\r\n3=12\r\n4=Work\r\n5=/usr/bin/xterm\r\n"
                      "6=1\r\n7=2\r\n8=1\r\n9=-e top\r\n"},
        ConnectionRow{"StoredTildeEndsThePrograms",
                      "0=~\r\n5=/bin/a\r\n6=0\r\n7=0\r\n8=0\r\n9=\r\n10=~\r\n11=/bin/b\r\n",
                      {QStringLiteral("~"), QString(), k0, k0, kDef, QStringLiteral("/bin/a"), k0,
                       k0, k0, QString()},
                      "0=~\r\n1=\r\n2=0\r\n3=0\r\n4=(Default)\r\n5=/bin/a\r\n6=0\r\n7=0\r\n"
                      "8=0\r\n9=\r\n"},
        ConnectionRow{"NoKeysAtAll",
                      "",
                      {QString(), QString(), k0, k0, kDef},
                      "0=\r\n1=\r\n2=0\r\n3=0\r\n4=(Default)\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SettingsStore, ConnectionNamedLikeAProgramSectionCannotEraseIt) {
    test::TempFolder folder;
    ProgramRun run(folder);
    run.AddConnection(QStringLiteral("Konfiguration"));
    // Set before the load on purpose: if the load read the program's own section as a connection,
    // this name would be overwritten.
    run.connections[0].ConnectionSettings[kUserField] = QStringLiteral("anna");
    ASSERT_TRUE(run.Load());
    ASSERT_TRUE(run.Save());
    const TProfileFile file(folder.File(kIni));
    EXPECT_EQ(file.ReadString(QStringLiteral("Konfiguration"), QStringLiteral("Ver"), QString()),
              QStringLiteral("900"));
    EXPECT_EQ(file.ReadString(QStringLiteral("Konfiguration"), QStringLiteral("Analog"), QString()),
              QStringLiteral("1"));
    // The connection's fields stay out of the file, as its numbered keys would otherwise land
    // among the program's settings. They remain in memory, as the check below shows.
    EXPECT_FALSE(file.Load()->HasKey(QStringLiteral("Konfiguration"), QStringLiteral("0")));
    EXPECT_EQ(run.connections[0].ConnectionSettings[kUserField], QStringLiteral("anna"));
}

TEST(SettingsStore, MonitoringDisabledKeepsTheStoredValueUnread) {
    test::TempFolder folder;
    folder.Write(kIni, "[Konfiguration]\r\nAutomatik=1\r\n");
    ProgramRun run(folder);
    // The control is switched off and disabled before the load, so the stored Automatik=1 must not
    // switch it on again.
    run.settings.SetChkAutomatik(false);
    run.settings.SetChkAutomatikEnabled(false);
    ASSERT_TRUE(run.Load());
    EXPECT_FALSE(run.settings.ChkAutomatik());
    EXPECT_FALSE(run.settings.MonitoringControlsEnabled());
    // Sounds 2 and 5 depend on monitoring and are disabled with it; sound 1 does not.
    EXPECT_FALSE(run.settings.CbxSoundEnabled(2));
    EXPECT_FALSE(run.settings.CbxSoundEnabled(5));
    EXPECT_TRUE(run.settings.CbxSoundEnabled(1));
}

TEST(SettingsStore, FeeThatCannotBeReadKeepsTheStoredAmount) {
    test::TempFolder folder;
    folder.Write(kIni, "[Konfiguration]\r\nSoundFee=7.25\r\n");
    ProgramRun run(folder);
    ASSERT_TRUE(run.Load());
    EXPECT_EQ(run.settings.EdtSoundFee(), QStringLiteral("07.25"));
    // This is the input mask with no digits typed, which gives no number. The save then keeps the
    // amount from the file, 7.25, and writes neither zero nor the default of 5.
    run.settings.SetEdtSoundFee(QStringLiteral("__.__"));
    ASSERT_TRUE(run.Save());
    EXPECT_EQ(
        TProfileFile(folder.File(kIni))
            .ReadString(QStringLiteral("Konfiguration"), QStringLiteral("SoundFee"), QString()),
        QStringLiteral("7.25"));
}

TEST(SettingsStore, HolidayCalendarIsWrittenOnceChosenAndReadBack) {
    test::TempFolder folder;
    const QString config = QStringLiteral("Konfiguration");
    const QString key = QStringLiteral("Feiertage");
    {
        ProgramRun run(folder);
        ASSERT_TRUE(run.Load());
        EXPECT_EQ(run.settings.CbxFeiertage(), QString());
        ASSERT_TRUE(run.Save());
        // As long as no calendar was chosen the key is left out, which is why kFirstSave does not
        // have it.
        EXPECT_FALSE(folder.Read(kIni).contains("Feiertage"));
        run.settings.SetCbxFeiertage(QStringLiteral("DE-BY"));
        ASSERT_TRUE(run.Save());
    }
    {
        ProgramRun run(folder);
        ASSERT_TRUE(run.Load());
        EXPECT_EQ(run.settings.CbxFeiertage(), QStringLiteral("DE-BY"));
        // Back to none: the key stays, empty, so the choice is not read back from an old value.
        run.settings.SetCbxFeiertage(QString());
        ASSERT_TRUE(run.Save());
    }
    // The fallback ? tells the two cases apart: a missing key would return it, a key that is there
    // but empty returns an empty string.
    EXPECT_EQ(TProfileFile(folder.File(kIni)).ReadString(config, key, QStringLiteral("?")),
              QString());
}

TEST(SettingsStore, LanguageIsWrittenOnceChosenAndReadBeforeTheWindows) {
    test::TempFolder folder;
    const QString path = folder.File(kIni);
    // Needs just the path, no store and no settings object, so it can run before there is any
    // window. A missing file gives an empty name, not an error.
    EXPECT_EQ(TSettingsStore::ReadLanguage(path), QString()); // no file yet
    {
        ProgramRun run(folder);
        ASSERT_TRUE(run.Load());
        EXPECT_EQ(run.settings.CbxSprache(), QString());
        ASSERT_TRUE(run.Save());
        EXPECT_FALSE(folder.Read(kIni).contains("Sprache"));
        run.settings.SetCbxSprache(QStringLiteral("de"));
        ASSERT_TRUE(run.Save());
    }
    EXPECT_EQ(TSettingsStore::ReadLanguage(path), QStringLiteral("de"));
    {
        ProgramRun run(folder);
        ASSERT_TRUE(run.Load());
        EXPECT_EQ(run.settings.CbxSprache(), QStringLiteral("de"));
        // Back to automatic: the key stays, empty.
        run.settings.SetCbxSprache(QString());
        ASSERT_TRUE(run.Save());
    }
    // ReadLanguage gives an empty name both for a missing and for an empty key, so the file itself
    // is searched to see that the key is still there.
    EXPECT_TRUE(folder.Read(kIni).contains("Sprache="));
    EXPECT_EQ(TSettingsStore::ReadLanguage(path), QString());
}

TEST(SettingsStore, UnreadableFileEndsWithoutSaving) {
    test::TempFolder folder;
    QDir(folder.Path()).mkdir(kIni); // a folder where the file should be
    ProgramRun run(folder);
    const Status loaded = run.Load();
    EXPECT_FALSE(loaded.ok());
    EXPECT_EQ(run.dialogs.Texts(), QStringList{QStringLiteral("Error reading ini file!")});
    EXPECT_EQ(run.dialogs.shown[0].kind, QStringLiteral("error"));
    // Whatever the caller does next, nothing is written.
    EXPECT_FALSE(run.Save().ok());
    // The refused save reports through its status only; the user has already seen the read error.
    EXPECT_EQ(run.dialogs.shown.size(), 1u);
    // Also catches a temporary file left beside the folder by an attempt to save.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{kIni});
}

// The file system refuses more than a few bytes per file, as a full disk would.
class FileSizeLimit {
  public:
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with an error instead, and the store can handle it like any other
    // write error. The limit holds for the whole process, so an object should live just around the
    // call under test.
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        // Only the soft limit is lowered. An unprivileged process cannot raise its hard limit
        // again, so lowering that one would make the destructor's restore fail.
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

  private:
    rlimit saved_{};
};

TEST(SettingsStore, FileThatCannotBeReplacedKeepsAllItsContent) {
    test::TempFolder folder;
    // These 63 bytes fit under the limit of 64 used below, but a full save with all keys does not,
    // so it is the new content that fails to be written.
    const QByteArray old =
        "[Konfiguration]\r\nWarnZeit=20\r\nAusblenden=1\r\n[History]\r\n0=Home\r\n";
    folder.Write(kIni, old);
    ProgramRun run(folder);
    run.AddConnection(QStringLiteral("Modem"));
    ASSERT_TRUE(run.Load());
    run.settings.SetUdWarnZeit(40);
    Status saved;
    {
        // The block lifts the limit before the checks, which read files and may write test output.
        FileSizeLimit limit(64);
        saved = run.Save();
    }
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(run.dialogs.Texts(), QStringList{QStringLiteral("Error writing to ini file!")});
    EXPECT_EQ(folder.Read(kIni), old);
    // The failed attempt must not leave a partly written file next to the old one.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList{kIni});
    // The program goes on, and the next save gets through.
    ASSERT_TRUE(run.Save());
    EXPECT_EQ(TProfileFile(folder.File(kIni))
                  .ReadInteger(QStringLiteral("Konfiguration"), QStringLiteral("WarnZeit"), 0),
              40);
}

TEST(SettingsStore, SettingsAndHistoryFilePaths) {
    const TProgramFolder folder(QStringLiteral("/opt/mp"), QStringLiteral("morvane"));
    EXPECT_EQ(TSettingsStore::SettingsFilePathFor(folder, QString()),
              QStringLiteral("/opt/mp/morvane.INI"));
    EXPECT_EQ(TSettingsStore::SettingsFilePathFor(folder, QStringLiteral("work")),
              QStringLiteral("/opt/mp/work.INI"));
    // Folders and extension of the given name are dropped: ../../etc/x.cfg leaves x, which becomes
    // x.INI in the program folder.
    EXPECT_EQ(TSettingsStore::SettingsFilePathFor(folder, QStringLiteral("../../etc/x.cfg")),
              QStringLiteral("/opt/mp/x.INI"));
    // Takes no name, so the history stays in the program's default file even if the settings are
    // read from another one.
    EXPECT_EQ(TSettingsStore::HistoryFilePath(folder), QStringLiteral("/opt/mp/morvane.INI"));
}

// --- passwords ------------------------------------------------------------------------------

// Compared without printing: a failing check must not show a password.
bool Same(const QString &a, const QString &b) { return a == b; }

TEST(Passwords, ScrambleIsItsOwnInverseAndKeepsPrintablesOnTheLine) {
    QString printable;
    // Runs through the 95 printable ASCII characters, from the blank at 0x20 to the tilde at 0x7e.
    for (char16_t c = 0x20; c < 0x7f; ++c)
        printable += QChar(c);
    const QString scrambled = scramblePassword(printable);
    EXPECT_EQ(scrambled.size(), printable.size());
    EXPECT_TRUE(Same(scramblePassword(scrambled), printable));
    for (QChar c : scrambled) {
        EXPECT_GT(c.unicode(), 0x20); // no zero byte, blank or line break
        EXPECT_NE(c, QLatin1Char('='));
    }
    EXPECT_TRUE(scramblePassword(QString()).isEmpty());
    // Characters beyond ASCII have to survive the round trip as well.
    EXPECT_TRUE(Same(scramblePassword(scramblePassword(QStringLiteral("Gr\u00fc\u00dfe"))),
                     QStringLiteral("Gr\u00fc\u00dfe")));
}

// A file written by an earlier version holds the password scrambled in field 1.
QByteArray LegacyFile(const QString &password) {
    // The password is scrambled first and then encoded, as the file holds Cp1252 bytes. Field 2
    // follows it so that a test can see whether the neighbouring lines are kept.
    return "[Konfiguration]\r\nVer=800\r\n[ISP]\r\n0=anna\r\n1=" +
           ToCp1252(scramblePassword(password)) + "\r\n2=Telecom\r\n";
}

TEST(Passwords, LegacyPasswordMovesToTheSecretStore) {
    test::TempFolder folder;
    // The accented letter takes the password through the Cp1252 conversion as well as the
    // scrambling.
    const QString secret = QStringLiteral("s3cr\u00e9t!");
    folder.Write(kIni, LegacyFile(secret));
    test::MemorySecretStore secrets;
    ProgramRun run(folder, &secrets);
    run.AddConnection(QStringLiteral("ISP"));
    ASSERT_TRUE(run.Load());
    // The store files the password under the connection's name.
    EXPECT_TRUE(Same(secrets.secrets.value(QStringLiteral("ISP")), secret));
    // Emptied in memory by the load itself, so the save that follows has nothing left to write
    // into field 1.
    EXPECT_TRUE(run.connections[0].ConnectionSettings[kPasswordField].isEmpty());
    EXPECT_TRUE(Same(DialPassword(&secrets, run.connections[0]), secret));
    ASSERT_TRUE(run.Save());
    const QByteArray file = folder.Read(kIni);
    EXPECT_TRUE(file.contains("[ISP]\r\n0=anna\r\n1=\r\n2=Telecom\r\n"));
    // Neither the scrambled nor the plain form may remain anywhere in the file.
    EXPECT_FALSE(file.contains(ToCp1252(scramblePassword(secret))));
    EXPECT_FALSE(file.contains(ToCp1252(secret)));
}

TEST(Passwords, WithoutAStoreTheLegacyPasswordStaysWhereItWas) {
    test::TempFolder folder;
    const QString secret = QStringLiteral("hunter2");
    folder.Write(kIni, LegacyFile(secret) + "[Other]\r\n1=" + ToCp1252(scramblePassword(secret)) +
                           "\r\n");
    test::MemorySecretStore secrets;
    // The store is there but does not answer, which must be treated like having none: the password
    // may not be removed from the file before it is kept elsewhere.
    secrets.answers = false;
    ProgramRun run(folder, &secrets);
    run.AddConnection(QStringLiteral("ISP"));
    run.AddConnection(QStringLiteral("Other"));
    ASSERT_TRUE(run.Load());
    // The dialer can still use it; the store was asked once, not for each connection.
    EXPECT_TRUE(Same(DialPassword(&secrets, run.connections[0]), secret));
    EXPECT_EQ(secrets.calls, 2); // one write at load, one read by the dialer
    ASSERT_TRUE(run.Save());
    EXPECT_TRUE(folder.Read(kIni).contains("1=" + ToCp1252(scramblePassword(secret)) + "\r\n"));
    EXPECT_FALSE(folder.Read(kIni).contains(ToCp1252(secret)));
}

TEST(Passwords, TypedPasswordGoesToTheStoreOnly) {
    test::TempFolder folder;
    test::MemorySecretStore secrets;
    ProgramRun run(folder, &secrets);
    run.AddConnection(QStringLiteral("ISP"));
    ASSERT_TRUE(run.Load());
    EXPECT_TRUE(StorePassword(&secrets, run.connections[0], QStringLiteral("typed pw")));
    ASSERT_TRUE(run.Save());
    // Searched in both forms, since a scrambled copy in the file would be as wrong here as a plain
    // one.
    EXPECT_FALSE(folder.Read(kIni).contains("typed pw"));
    EXPECT_FALSE(
        folder.Read(kIni).contains(ToCp1252(scramblePassword(QStringLiteral("typed pw")))));
    EXPECT_TRUE(Same(DialPassword(&secrets, run.connections[0]), QStringLiteral("typed pw")));
    // Clearing the field removes it.
    EXPECT_TRUE(StorePassword(&secrets, run.connections[0], QString()));
    EXPECT_TRUE(secrets.secrets.isEmpty());

    // No store: kept nowhere, the dialer asks.
    secrets.answers = false;
    // False tells the caller that the password was not kept. It is not put into field 1 as a
    // substitute either, because the next save would write it to the file.
    EXPECT_FALSE(StorePassword(&secrets, run.connections[0], QStringLiteral("typed pw")));
    EXPECT_TRUE(run.connections[0].ConnectionSettings[kPasswordField].isEmpty());
    EXPECT_TRUE(DialPassword(&secrets, run.connections[0]).isEmpty());
    // A null store is allowed and gives the same answer as one that does not respond.
    EXPECT_FALSE(StorePassword(nullptr, run.connections[0], QStringLiteral("typed pw")));
}

} // namespace

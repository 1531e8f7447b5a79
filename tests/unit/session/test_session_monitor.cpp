/*
 * Drives the session monitor one timer tick at a time and checks what it does to the model, the
 * log files, the sounds, the dialogs and the hooks. A test sets up connections in the in-memory
 * dial-up service, calls Tick, and reads the results from the shared model and session objects or
 * from the files in a temporary folder. Detected sessions start and end inside a tick, manual ones
 * in the start/stop handler. Several tests run further ticks while a message box is open, since
 * the monitor has to cope with being entered again. Times in the expected records follow from the
 * number of ticks, so an added or removed Tick shifts them.
 */
#include "base/Cp1252.h"
#include "log/SessionLog.h"
#include "session/CostEngine.h"
#include "session/Display.h"
#include "session/SessionMonitor.h"
#include "settings/Settings.h"
#include "support/FakeCaptionShell.h"
#include "support/FakeClock.h"
#include "support/FakeSound.h"
#include "support/MemoryDialupService.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "tariffs/Global.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace morvane;

namespace {

// Monday 21 December 2026, 14:00.
const QDateTime kMonday(QDate(2026, 12, 21), QTime(14, 0));
const QString kHome = QStringLiteral("Home");
const QString kWork = QStringLiteral("Work");

// A whole program around the monitor: real tariff and log files in a temporary program folder,
// the in-memory dial-up service, a fake clock, scripted dialogs and recording sound and caption.
class MonitorFixture : public ::testing::Test {
protected:
    // The order of the members is the order in which they are built, and the later ones hold on to
    // the earlier ones. The log and the monitor are pointers because SetUp has to write tariffs
    // and settings before they can be made.
    test::TempFolder dir;
    TProgramFolder folder{dir.Path(), QStringLiteral("morvane")};
    // Fixed formats keep the expected texts, such as "0.60" and "0:01:00", independent of the
    // machine's region.
    TFormatSettings formats = TFormatSettings::EnUs();
    test::FakeClock clock{kMonday};
    test::ScriptedDialogs dialogs;
    test::FakeSound sound;
    test::FakeCaptionShell captions;
    test::TMemoryDialupService dialup{{kHome, kWork}};
    TMainWindowModel model;
    SessionState session;
    TSettings settings;
    TConnectionList connections;
    TTariffCatalogue tariffs{folder};
    TCostEngine costs{clock, dialogs, model, tariffs};
    TDisplay display{model, formats, sound, captions};
    TSessionLogSource source{session, costs, settings};
    std::unique_ptr<TSessionLog> log;
    std::unique_ptr<TSessionMonitor> monitor;

    // What the hooks were asked to do.
    QStringList hookCalls;

    // Tariffs are written before the list of them fills the manual tariff box, the log is prepared
    // before the monitor is given it, and the hooks are complete before they are passed on.
    void SetUp() override {
        // By the second, 0.60 a minute, every hour of every day.
        WriteTariff(QStringLiteral("ISP"), "Normal;0;24;60;60;1;2");
        // One unit of 60 s for 0.12.
        WriteTariff(QStringLiteral("Units"), "Day;0;24;12;60;60;2");
        for (const QString &name : {kHome, kWork}) {
            QStringList fields = DefaultConnectionSettings();
            fields[kTariffField] = QStringLiteral("ISP");
            connections.append({name, fields});
        }
        settings.FillCbxTarifMan(tariffs.ListTariffs(), QStringLiteral("ISP"));
        model.dialMenu = DialMenu::Connect;
        // With this on, a login and a disconnect both play a beep, so Beeps() counts the two
        // together.
        settings.SetCbxSound(5, kDefaultSound); // the disconnect sound is off by default
        log = std::make_unique<TSessionLog>(folder, formats, dialogs, model, source, sound);
        log->PrepareLogFile();
        TSessionHooks hooks;
        // Flips the flag as the window would, so a second call undoes the first. A test can thus
        // tell a restore from a hide, and one call too many shows in the flag.
        hooks.MnuMinimierenClick = [this] {
            hookCalls << QStringLiteral("minimize");
            model.hiddenToTray = !model.hiddenToTray;
        };
        hooks.MnuKonfigurierenClick = [this](bool fromButton) {
            hookCalls << (fromButton ? QStringLiteral("settings:general")
                                     : QStringLiteral("settings:last"));
        };
        hooks.CloseMainWindow = [this] { hookCalls << QStringLiteral("close"); };
        hooks.launchPhasePrograms = [this](int phase) {
            hookCalls << QStringLiteral("programs:%1").arg(phase);
        };
        monitor = std::make_unique<TSessionMonitor>(model, session, dialup, costs, display, *log,
                                                    settings, connections, dialogs, clock, formats,
                                                    hooks);
        // Set last, because the function reads the traffic from the monitor, which has just been
        // made. Without it the records would get no volumes from this fixture.
        source.volume = [this] { return RecordVolumeOf(monitor->traffic()); };
    }

    // A failed ASSERT leaves just this helper; the calling test goes on, with the failure
    // recorded.
    void WriteTariff(const QString &name, const char *row) {
        TTariffFile file;
        file.rows.append({QStringLiteral("0"), QString::fromUtf8(row)});
        ASSERT_TRUE(tariffs.WriteTariffFile(name, file).ok());
    }

    // The timer runs before the clock moves on, so the first tick sees 14:00:00 and the nth sees n
    // - 1 seconds later. A connection that is online from the beginning starts its session on the
    // second tick, at 14:00:01, and after k more ticks it shows k seconds.
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            monitor->Timer1Timer();
            clock.Advance(1);
        }
    }

    // Lines of a log after its header.
    QStringList LogLines(const QString &name = QStringLiteral("morvane")) const {
        // Splitting at the line ends leaves the header as the first piece and an empty piece after
        // the final line end; both are dropped. A log that can't be opened gives an empty list,
        // like one with a header alone.
        QFile f(folder.FilePath(name + QStringLiteral(".mvl")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList lines = FromCp1252(f.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty()) lines.removeFirst();
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }

    // Sounds from files are recorded with a "wave:" prefix, so they don't count here.
    int Beeps() const { return static_cast<int>(sound.played.count(QStringLiteral("beep"))); }
};

TEST_F(MonitorFixture, AlreadyOnlineAtStartConnectsOnTheSecondTick) {
    dialup.AddConnection(kHome, /*connected=*/true);

    // The first sight of a connection shows it as connecting and locks the manual controls, even
    // though it is online already. Timing waits for the next tick.
    Tick();
    EXPECT_EQ(model.LblMorvane, QStringLiteral("Connecting..."));
    EXPECT_TRUE(model.LblMorvaneRed);
    EXPECT_FALSE(session.timing);
    EXPECT_EQ(model.trayImages, TrayImages::Conn);
    EXPECT_EQ(model.trayToolTip, QStringLiteral("Connecting..."));
    EXPECT_EQ(model.dialMenu, DialMenu::Disconnect);
    EXPECT_TRUE(model.MnuAutoHangVisible);
    EXPECT_FALSE(model.BtnStartStopEnabled);
    EXPECT_FALSE(model.MnuManuellStartenEnabled);
    EXPECT_EQ(hookCalls, QStringList{QStringLiteral("programs:0")});

    Tick();
    EXPECT_TRUE(session.timing);
    EXPECT_EQ(model.LblMorvane, QStringLiteral("Morvane Pro"));
    EXPECT_EQ(model.trayImages, TrayImages::Run);
    EXPECT_TRUE(model.trayAnimate);
    EXPECT_EQ(hookCalls, (QStringList{QStringLiteral("programs:0"), QStringLiteral("programs:1")}));
    EXPECT_EQ(Beeps(), 1) << "the login sound";
    EXPECT_FALSE(model.LblEinheitenVisible) << "charged by the second";

    // The session began at 14:00:01, so the 60th tick from here runs at 14:01:01 and shows one
    // minute at 0.01 a second.
    Tick(60);
    EXPECT_EQ(model.LblZeit, QStringLiteral("0:01:00"));
    EXPECT_EQ(model.LblBetrag, QStringLiteral("0.60"));
    EXPECT_EQ(model.trayToolTip, QStringLiteral("0.60 / 0:01:00 / 0 KB"));

    dialup.DropAll();
    Tick();
    EXPECT_FALSE(session.timing);
    EXPECT_FALSE(model.LblMorvaneRed);
    EXPECT_EQ(model.LblMorvane, QStringLiteral("Morvane Pro"));
    EXPECT_EQ(model.trayToolTip, QStringLiteral("Morvane Pro"));
    EXPECT_FALSE(model.trayAnimate);
    EXPECT_EQ(model.dialMenu, DialMenu::Connect);
    EXPECT_FALSE(model.MnuAutoHangVisible);
    EXPECT_TRUE(model.BtnStartStopEnabled);
    EXPECT_EQ(model.BtnStartStopHint, QStringLiteral("Start manually"));
    EXPECT_EQ(Beeps(), 2) << "the disconnect sound after a login";
    // The tick that sees the connection gone runs at 14:01:02 and still counts, hence 61 seconds
    // and 0.61 in the record where the display last showed 0.60 before the drop.
    EXPECT_EQ(LogLines().join(QLatin1Char('|')).toStdString(),
              "2,21-DEC-2026,14:00:01,14:01:02,61,\"ISP\",\"Normal\",0,\"0.61\",\"Home\"");
    // The tail file belongs to an open record and must go once the record is complete, or the next
    // start would take the session for a crashed one.
    EXPECT_FALSE(dir.Exists(QStringLiteral("morvane.err")));
    EXPECT_TRUE(session.activeConnectionName.isEmpty());
    EXPECT_EQ(session.lastConnectionName, kHome);
}

TEST_F(MonitorFixture, InitiatingTimeSetsTheStartBack) {
    // The 30 seconds are added in front of the session. It is detected at 14:00:01 and starts at
    // 13:59:31, so its first tick at 14:00:02 shows 31 seconds and the end at 14:00:03 logs 32.
    connections[0].ConnectionSettings[kInitiatingField] = QStringLiteral("30");
    const TRasHandle h = dialup.AddConnection(kHome);
    Tick();
    dialup.SetConnected(h);
    Tick(); // the session starts here, at 14:00:01
    Tick(); // its first tick
    EXPECT_EQ(model.LblZeit, QStringLiteral("0:00:31"));
    dialup.DropAll();
    Tick();
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("2,21-DEC-2026,13:59:31,14:00:03,32,")))
        << lines[0].toStdString();
}

TEST_F(MonitorFixture, ConnectionWithItsOwnLogGoesBackToTheDefaultAfterwards) {
    // The log named in the connection's settings is in use just for the session. Afterwards the
    // default log must be open again, or the next session without a log of its own would land in
    // "office".
    connections[1].ConnectionSettings[kLogField] = QStringLiteral("office");
    const TRasHandle h = dialup.AddConnection(kWork);
    Tick();
    dialup.SetConnected(h);
    Tick(5);
    EXPECT_TRUE(log->logFile().FileName().endsWith(QStringLiteral("/office.mvl")));
    dialup.DropAll();
    Tick();
    EXPECT_EQ(LogLines(QStringLiteral("office")).size(), 1);
    EXPECT_TRUE(LogLines().isEmpty());
    EXPECT_TRUE(log->logFile().FileName().endsWith(QStringLiteral("/morvane.mvl")));
}

TEST_F(MonitorFixture, AbandonedStartGoesBackToTheDefaultLog) {
    // The row ends at 8 o'clock and the session starts at 14:00, so no row fits. With the warning
    // armed, the start reports that and gives up.
    WriteTariff(QStringLiteral("Night"), "Night;0;8;60;60;1;2");
    connections[1].ConnectionSettings[kTariffField] = QStringLiteral("Night");
    connections[1].ConnectionSettings[kLogField] = QStringLiteral("office");
    monitor->tariffRowWarningArmed = true;
    dialup.AddConnection(kWork, true);
    Tick(2);
    EXPECT_EQ(dialogs.Texts(), QStringList{kMissingRowMessage});
    EXPECT_FALSE(session.timing);
    // The attempt may have changed to the connection's log before it gave up, so the default has
    // to be back in place.
    EXPECT_TRUE(log->logFile().FileName().endsWith(QStringLiteral("/morvane.mvl")));
    // The connection is still online, so the next tick tries again. This time it goes through with
    // the fallback row, and the log changes to "office".
    Tick(); // retried with the fallback row
    EXPECT_TRUE(session.timing);
    EXPECT_EQ(costs.RowName(), QStringLiteral("No tariff file found"));
    EXPECT_TRUE(log->logFile().FileName().endsWith(QStringLiteral("/office.mvl")));
}

TEST_F(MonitorFixture, SessionKeepsItsTariffWhenTheSettingsChange) {
    dialup.AddConnection(kHome, true);
    Tick(2);
    // Both places that name a tariff are changed while the session runs. Had the session followed
    // them, 60 seconds would show one unit for 0.12 instead of 0.60.
    connections[0].ConnectionSettings[kTariffField] = QStringLiteral("Units");
    settings.SetCbxTarifMan(QStringLiteral("Units"));
    Tick(60);
    EXPECT_EQ(model.LblBetrag, QStringLiteral("0.60"));
    EXPECT_FALSE(model.LblEinheitenVisible);
    dialup.DropAll();
    Tick();
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\"ISP\",\"Normal\",0,\"0.61\",\"Home\"")))
        << lines[0].toStdString();
}

TEST_F(MonitorFixture, UnknownConnectionUsesNoInitiatingTimeAndTheDefaultLog) {
    // "Phone" is in the dial-up service but not in the program's own list of connections, so there
    // are no settings to look up. The session is still timed and logged under its name.
    const TRasHandle h = dialup.AddConnection(QStringLiteral("Phone"), true);
    Tick(2);
    ASSERT_TRUE(session.timing);
    EXPECT_EQ(model.LblZeit, QStringLiteral("0:00:00"));
    EXPECT_EQ(costs.RowName(), QStringLiteral("No tariff file found"));
    dialup.Drop(h);
    Tick();
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(",\"Phone\""))) << lines[0].toStdString();
}

TEST_F(MonitorFixture, RestoresWhenAConnectionAppearsAndHidesAfterTheDisconnect) {
    // The hook flips the flag, so the number of calls matters as much as the flag: one call when
    // the connection appears, none while it is being timed, and one after it has gone.
    settings.SetChkAutoMaxMin(true);
    model.hiddenToTray = true;
    const TRasHandle h = dialup.AddConnection(kHome);
    Tick();
    EXPECT_FALSE(model.hiddenToTray);
    dialup.SetConnected(h);
    Tick(3);
    EXPECT_EQ(hookCalls.count(QStringLiteral("minimize")), 1) << "restored once";
    dialup.DropAll();
    Tick();
    EXPECT_TRUE(model.hiddenToTray);
    EXPECT_EQ(hookCalls.count(QStringLiteral("minimize")), 2);
}

TEST_F(MonitorFixture, ClosesAfterTheDisconnectWithoutAsking) {
    // Closing comes after the record is written, and autoClosing has to be set so that the close
    // can pass without a question to the user.
    settings.SetChkBeenden(true);
    dialup.AddConnection(kHome, true);
    Tick(3);
    dialup.DropAll();
    Tick();
    EXPECT_TRUE(session.autoClosing);
    EXPECT_TRUE(hookCalls.contains(QStringLiteral("close")));
    EXPECT_EQ(LogLines().size(), 1) << "the session was written before closing";
    EXPECT_TRUE(dialogs.shown.empty());
}

struct DialErrorRow {
    const char *name;
    bool showError;
    int boxes;
    friend void PrintTo(const DialErrorRow &row, std::ostream *os) { *os << row.name; }
};

class DialErrors : public MonitorFixture, public ::testing::WithParamInterface<DialErrorRow> {};

// The connection fails before it gets online. It must be hung up once whether or not the box is
// shown, and no session, sound or record may come of it.
TEST_P(DialErrors, HangUpAndTheErrorBoxWhenAsked) {
    settings.SetChkShowError(GetParam().showError);
    dialup.SetErrorText(678, QStringLiteral("The remote computer did not respond."));
    const TRasHandle h = dialup.AddConnection(kHome);
    Tick();
    dialup.SetError(h, 678);
    // A tick nested in the error box must not report the error again.
    dialogs.whileOpen = [this] { monitor->Timer1Timer(); };
    Tick();
    EXPECT_EQ(dialup.HangUps(), QList<TRasHandle>{h});
    EXPECT_FALSE(session.connectionPending);
    EXPECT_EQ(static_cast<int>(dialogs.shown.size()), GetParam().boxes);
    if (GetParam().boxes) {
        EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("The remote computer did not respond."));
    }
    // Cleared so that the ticks below run without nesting.
    dialogs.whileOpen = nullptr;
    Tick();
    EXPECT_EQ(model.LblMorvane, QStringLiteral("Morvane Pro"));
    EXPECT_FALSE(model.LblMorvaneRed);
    EXPECT_EQ(Beeps(), 0) << "no login happened, so no disconnect sound";
    EXPECT_TRUE(LogLines().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, DialErrors,
                         ::testing::Values(DialErrorRow{"withErrorBox", true, 1},
                                           DialErrorRow{"silent", false, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

// A connection that ends with an error while its session is timed: the ticks inside the error
// box end the session, and the tick that opened the box must not start it again.
TEST_F(MonitorFixture, ErrorOfATimedConnectionEndsTheSessionOnce) {
    // The session starts at 14:00:01 and the error is seen by the tick at 14:00:05. The box it
    // opens runs three more ticks, at 14:00:06 to 14:00:08, which find the connection gone and end
    // the session.
    settings.SetChkShowError(true);
    const TRasHandle h = dialup.AddConnection(kHome, true);
    Tick(5);
    ASSERT_TRUE(session.timing);
    dialup.SetError(h, 628);
    dialogs.whileOpen = [this] {
        // The clock moves before the timer here, unlike in Tick, because the outer tick has
        // already used the current second.
        for (int i = 0; i < 3; ++i) {
            clock.Advance(1);
            monitor->Timer1Timer();
        }
    };
    Tick();
    dialogs.whileOpen = nullptr;
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_FALSE(session.timing);
    // Ticks after the box has closed would show a session that was started again by mistake, as a
    // timed state or as a second record.
    Tick(3);
    EXPECT_FALSE(session.timing);
    EXPECT_FALSE(model.LblMorvaneRed);
    EXPECT_EQ(LogLines().size(), 1) << LogLines().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(dir.Exists(QStringLiteral("morvane.err")));
}

struct ManualRow {
    const char *name;
    TStartStopSender sender;
    friend void PrintTo(const ManualRow &row, std::ostream *os) { *os << row.name; }
};

class ManualSessions : public MonitorFixture, public ::testing::WithParamInterface<ManualRow> {
protected:
    // What the view does: a click on the button toggles it before the handler runs.
    void Click() {
        // The menu item does not touch the button, so for that sender the handler itself has to
        // bring BtnStartStopDown into line. The tests expect the same button state for both.
        if (GetParam().sender == TStartStopSender::Button)
            model.BtnStartStopDown = !model.BtnStartStopDown;
        monitor->BtnStartStopClick(GetParam().sender);
    }
};

// A manual session starts in the click itself, at 14:00:00, without waiting for a tick. The 90
// ticks run from 14:00:00 to 14:01:29, and the click that stops it logs the figures of the last
// tick, 89 seconds, although the clock already stands at 14:01:30.
TEST_P(ManualSessions, StartAndStopByHand) {
    Click();
    EXPECT_TRUE(session.timing);
    EXPECT_TRUE(session.manualSession);
    EXPECT_TRUE(model.BtnStartStopDown);
    EXPECT_TRUE(model.LblMorvaneRed);
    EXPECT_EQ(model.BtnStartStopHint, QStringLiteral("Stop manually"));
    EXPECT_EQ(model.MnuManuellStartenCaption, QStringLiteral("&Stop manually"));
    EXPECT_FALSE(model.ConnectMenuEnabled);
    // No poll runs during a manual session: a connection is not seen.
    dialup.AddConnection(kHome, true);
    Tick(90);
    EXPECT_NE(model.LblMorvane, QStringLiteral("Connecting..."));
    dialup.DropAll();
    Click();
    EXPECT_FALSE(session.timing);
    EXPECT_FALSE(session.manualSession);
    EXPECT_FALSE(model.BtnStartStopDown);
    EXPECT_FALSE(model.LblMorvaneRed);
    EXPECT_EQ(model.MnuManuellStartenCaption, QStringLiteral("&Start manually"));
    // The connect menu is locked for as long as the manual session runs and has to come back with
    // its end.
    EXPECT_TRUE(model.ConnectMenuEnabled);
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 1);
    // The last field is empty because a manual session belongs to no connection, even though one
    // was online for part of the time.
    EXPECT_EQ(lines[0], QStringLiteral(
                            "2,21-DEC-2026,14:00:00,14:01:29,89,\"ISP\",\"Normal\",0,\"0.89\",\"\""));
}

// The displays still show 0.89 from the first session when the second one starts at 14:01:30. The
// tail file is written at that moment, so the figures have to be reset before it is.
TEST_P(ManualSessions, TailFileOfANewSessionHoldsNoOldFigures) {
    Click();
    Tick(90);
    Click();
    ASSERT_EQ(model.LblBetrag, QStringLiteral("0.89")) << "the displays keep the last figures";
    Click();
    // What a crash now would complete the record with: the new session's own start.
    EXPECT_EQ(QString::fromLatin1(dir.Read(QStringLiteral("morvane.err"))),
              QStringLiteral("14:01:30,0,\"ISP\",\"Normal\",0,\"0.00\",\"\"\r\n"));
}

// The click has already pushed the button down when the handler finds no tariff, so the handler
// has to release it again. The sender decides which page of the settings opens.
TEST_P(ManualSessions, NoManualTariffOpensTheSettings) {
    settings.SetCbxTarifMan(QString());
    Click();
    EXPECT_FALSE(session.timing);
    EXPECT_FALSE(model.BtnStartStopDown);
    EXPECT_EQ(dialogs.Texts(),
              QStringList{QStringLiteral(
                  "You must first assign a tariff for manual connections in Settings/General.")});
    EXPECT_EQ(hookCalls, QStringList{GetParam().sender == TStartStopSender::Button
                                         ? QStringLiteral("settings:general")
                                         : QStringLiteral("settings:last")});
}

TEST_P(ManualSessions, MissingTariffFileLeavesTheButtonUp) {
    // The tariff is still chosen in the settings, but its file is gone, so the start fails later
    // than with no choice at all. It must leave the flags, the button and the log as they were.
    QFile::remove(tariffs.TariffFilePath(QStringLiteral("ISP")));
    Click();
    EXPECT_FALSE(session.timing);
    EXPECT_FALSE(session.manualSession);
    EXPECT_FALSE(model.BtnStartStopDown);
    EXPECT_FALSE(model.LblMorvaneRed);
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral(
                                   "No tariff file assigned or tariff file does not exist.")});
    EXPECT_TRUE(log->logFile().FileName().endsWith(QStringLiteral("/morvane.mvl")));
    EXPECT_TRUE(LogLines().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, ManualSessions,
                         ::testing::Values(ManualRow{"button", TStartStopSender::Button},
                                           ManualRow{"menu", TStartStopSender::Menu}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MonitorFixture, LoginSoundOncePerLoginAndDisconnectSoundOnlyAfterALogin) {
    // A connection that never gets online: no sound at all.
    dialup.AddConnection(kHome);
    // Three ticks without getting online show that the beep hangs on the login and not on the
    // connection being seen, and that a drop without a login stays silent.
    Tick(3);
    dialup.DropAll();
    Tick();
    EXPECT_EQ(Beeps(), 0);

    // Online, briefly back to connecting, online again: two logins, two sessions.
    const TRasHandle h = dialup.AddConnection(kHome);
    Tick();
    dialup.SetConnected(h);
    Tick(3);
    EXPECT_EQ(Beeps(), 1);
    // The connection falls back to connecting without disappearing. That ends the session and
    // writes its record, but plays no disconnect sound, since the connection is still there.
    dialup.SetConnected(h, false);
    Tick();
    EXPECT_FALSE(session.timing);
    EXPECT_EQ(model.LblMorvane, QStringLiteral("Morvane Pro"))
        << "the connection is still pending, so no first-sight actions";
    dialup.SetConnected(h, true);
    Tick(2);
    EXPECT_TRUE(session.timing);
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(session.activeConnectionName, kHome) << "the last connection's name stands in";
    dialup.DropAll();
    Tick();
    // Two logins and one disconnect make three beeps, while the two online stretches make two
    // records.
    EXPECT_EQ(Beeps(), 3);
    EXPECT_EQ(LogLines().size(), 2);
}

TEST_F(MonitorFixture, UnitTariffShowsUnitsAndCountdown) {
    // The session starts on the second tick, so 61 more bring it to 61 seconds. That is one second
    // into the second unit: 2 * 0.12 = 0.24. The end, a second later, is still in the same unit.
    connections[0].ConnectionSettings[kTariffField] = QStringLiteral("Units");
    dialup.AddConnection(kHome, true);
    Tick(2);
    EXPECT_TRUE(model.LblEinheitenVisible);
    EXPECT_TRUE(model.LblCountDownVisible);
    Tick(61);
    EXPECT_EQ(model.LblEinheiten, QStringLiteral("2"));
    EXPECT_EQ(model.LblBetrag, QStringLiteral("0.24"));
    dialup.DropAll();
    Tick();
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\"Units\",\"Day\",2,\"0.24\",\"Home\"")))
        << lines[0].toStdString();
}

TEST_F(MonitorFixture, AShortSessionLogsTheMinimumAndAHolidayTheWeekendRow) {
    // Written as raw text because the minimum charge stands outside the rows that WriteTariff
    // fills in. One begun unit of the holiday row costs 0.03, which the minimum raises to 0.20.
    dir.Write(QStringLiteral("Mobile.MVT"), "[Tarife]\r\n0=Week;0;24;9;60;60;0\r\n"
                                            "1=Holiday;0;24;3;60;60;1\r\n[Allgemein]\r\n"
                                            "Mindestbetrag=20\r\n");
    connections[0].ConnectionSettings[kTariffField] = QStringLiteral("Mobile");
    settings.SetCbxFeiertage(QStringLiteral("DE"));
    // The date is a working day by its weekday, so the holiday row can be chosen only through the
    // German holidays set above. Both rows end up at the minimum of 0.20, which leaves the row
    // name in the record to tell them apart.
    clock.SetLocal(QDateTime(QDate(2026, 12, 25), QTime(10, 0))); // Christmas Day, a Friday
    dialup.AddConnection(kHome, true);
    Tick(3);
    EXPECT_EQ(model.LblBetrag, QStringLiteral("0.20"));
    Tick(5);
    dialup.DropAll();
    Tick();
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\"Mobile\",\"Holiday\",1,\"0.20\",\"Home\"")))
        << lines[0].toStdString();
}

// Each row describes a tariff that opens a message during the start of a session, together with
// the message expected. In the first no row covers 14:00; in the second one entry has a letter
// where a number belongs, beside a row that can be used.
struct NestedStartRow {
    const char *name;
    QStringList rows; // of the connection's tariff, which reports a message at the start
    QString message;
    friend void PrintTo(const NestedStartRow &row, std::ostream *os) { *os << row.name; }
};

class NestedStart : public MonitorFixture, public ::testing::WithParamInterface<NestedStartRow> {
};

// The ticks that run while a message of a session start is open start the session themselves;
// the start that opened the message must leave that session and its log alone afterwards.
TEST_P(NestedStart, SessionStartedInsideTheStartsMessage) {
    // Entries are numbered from 0 by the size of the list so far.
    TTariffFile file;
    for (const QString &row : GetParam().rows)
        file.rows.append({QString::number(file.rows.size()), row});
    ASSERT_TRUE(tariffs.WriteTariffFile(QStringLiteral("Odd"), file).ok());
    connections[1].ConnectionSettings[kTariffField] = QStringLiteral("Odd");
    connections[1].ConnectionSettings[kLogField] = QStringLiteral("office");
    // Without this the missing row would be replaced by the fallback without a message, and there
    // would be no box to run ticks in.
    monitor->tariffRowWarningArmed = true; // a manual session started earlier in the run
    const TRasHandle h = dialup.AddConnection(kWork);
    Tick();
    dialup.SetConnected(h);
    // The outer tick at 14:00:01 opens the message while it is starting the session. The ticks
    // inside run at 14:00:02 to 14:00:04, find the connection online and untimed, and start the
    // session themselves.
    dialogs.whileOpen = [this] {
        for (int i = 0; i < 3; ++i) {
            clock.Advance(1);
            monitor->Timer1Timer();
        }
    };
    Tick();
    dialogs.whileOpen = nullptr;
    // One message in all: the start inside the box must not report the same thing again.
    EXPECT_EQ(dialogs.Texts(), QStringList{GetParam().message});
    EXPECT_TRUE(session.timing);
    Tick(5);
    EXPECT_TRUE(session.timing);
    dialup.DropAll();
    Tick();
    // A single record in "office" shows that the outer start neither began a second session nor
    // changed the log back under the running one.
    EXPECT_EQ(LogLines(QStringLiteral("office")).size(), 1);
    EXPECT_TRUE(LogLines().isEmpty());
    EXPECT_TRUE(log->logFile().FileName().endsWith(QStringLiteral("/morvane.mvl")))
        << log->logFile().FileName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, NestedStart,
    ::testing::Values(NestedStartRow{"missingRow",
                                     {QStringLiteral("Night;0;8;60;60;1;2")},
                                     kMissingRowMessage},
                      NestedStartRow{"unreadableEntry",
                                     {QStringLiteral("Bad;0;24;x;60;1;2"),
                                      QStringLiteral("Normal;0;24;60;60;1;2")},
                                     kUnreadableEntriesMessage}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MonitorFixture, TimeSoundAtZeroPlaysInEverySession) {
    // Zero means the limit is reached as soon as the session starts. The sound may play once in a
    // session however many ticks follow, and has to be ready again for the next one, so two
    // sessions give two sounds.
    settings.SetUdCtH(0);
    settings.SetCbxSound(4, kSoundFile);
    settings.SetSoundFile(4, QStringLiteral("time.wav"));
    for (int i = 0; i < 2; ++i) {
        monitor->BtnStartStopClick(TStartStopSender::Menu);
        Tick(3);
        monitor->BtnStartStopClick(TStartStopSender::Menu);
        Tick();
    }
    EXPECT_EQ(sound.played.count(QStringLiteral("wave:time.wav")), 2);
}

TEST_F(MonitorFixture, CountdownTurnsRedOncePerUnitWithOneSound) {
    connections[0].ConnectionSettings[kTariffField] = QStringLiteral("Units");
    // The warning begins when 15 seconds of the unit are left. Within 180 seconds that happens at
    // 45, 105 and 165 seconds, each time with 0:15 on the display.
    settings.SetUdWarnZeit(15);
    settings.SetCbxSound(1, kSoundFile);
    settings.SetSoundFile(1, QStringLiteral("unit.wav"));
    dialup.AddConnection(kHome, true);
    Tick(2);
    QStringList turnedRedAt;
    for (int i = 0; i < 180; ++i) {
        // Remembered before the tick, so that the change to red is caught and not each red second.
        // For a second catch the colour has to go back at the start of the next unit.
        const bool wasRed = model.LblCountDownRed;
        Tick();
        if (!wasRed && model.LblCountDownRed) turnedRedAt << model.LblCountDown;
    }
    // Three equal entries check both the count and the moment. The sound is counted on its own
    // below, since it could repeat while the colour stays red.
    EXPECT_EQ(turnedRedAt, QStringList(3, QStringLiteral("0:15")));
    EXPECT_EQ(sound.played.count(QStringLiteral("wave:unit.wav")), 3);
}

// A crash loses at most a minute: the tail file follows the running figures once a minute, and
// the recovery at the next start completes the record with them.
TEST_F(MonitorFixture, TailFileFollowsTheFiguresOnceAMinuteAndACrashKeepsThem) {
    // The tail file starts with the time and the duration reached so far; the date and the start
    // are already in the log's open record.
    dialup.AddConnection(kHome, /*connected=*/true);
    Tick(2); // the session starts at 14:00:01
    const QByteArray atStart = dir.Read(QStringLiteral("morvane.err"));
    EXPECT_EQ(atStart, "14:00:01,0,\"ISP\",\"Normal\",0,\"0.00\",\"Home\"\r\n");
    // Brings the session to 58 seconds. The two ticks after the check reach 59 and 60, and the
    // refresh comes with the 60th.
    Tick(58);
    EXPECT_EQ(dir.Read(QStringLiteral("morvane.err")), atStart) << "refreshed before a minute";
    Tick(2);
    const QByteArray afterAMinute = dir.Read(QStringLiteral("morvane.err"));
    EXPECT_EQ(afterAMinute, "14:01:01,60,\"ISP\",\"Normal\",0,\"0.60\",\"Home\"\r\n");
    Tick(59);
    EXPECT_EQ(dir.Read(QStringLiteral("morvane.err")), afterAMinute);
    // Runs from 120 to 179 seconds. The refresh at 120 still stands at the end, because the next
    // one is due at 180.
    Tick(60);
    EXPECT_TRUE(dir.Read(QStringLiteral("morvane.err")).startsWith("14:02:01,120,"));

    // The program dies here; the next start completes the record from the tail file.
    TSessionLog next(folder, formats, dialogs, model, source, sound);
    next.PrepareLogFile();
    EXPECT_EQ(LogLines().join(QLatin1Char('|')).toStdString(),
              "2,21-DEC-2026,14:00:01,14:02:01,120,\"ISP\",\"Normal\",0,\"1.20\",\"Home\"");
    EXPECT_FALSE(dir.Exists(QStringLiteral("morvane.err")));
}

// The session counts what its connection moved from the session's start, one reading a tick; a
// counter that starts again keeps what was counted.
TEST_F(MonitorFixture, DetectedSessionCountsItsConnectionsBytesFromItsStart) {
    const TRasHandle h = dialup.AddConnection(kHome, /*connected=*/true);
    // The counters already stand at high values when the session starts, so the first reading has
    // to serve as the base and not as traffic.
    dialup.SetTraffic(h, {TRasTraffic::State::Counting, 900'000, 50'000});
    Tick(2);
    ASSERT_TRUE(session.timing);
    ASSERT_EQ(dialup.Watches(), (QList<QPair<TRasHandle, bool>>{{h, true}}));
    EXPECT_TRUE(monitor->traffic().HasCounters());
    EXPECT_EQ(monitor->traffic().Received(), 0u) << "what came before the session is not its";

    dialup.AddTraffic(h, 3000, 400);
    // The count is taken beforehand because the ticks above have read the counters too.
    const int reads = dialup.TrafficReads();
    Tick(10);
    EXPECT_EQ(dialup.TrafficReads() - reads, 10) << "one reading a tick";
    EXPECT_EQ(monitor->traffic().Received(), 3000u);
    EXPECT_EQ(monitor->traffic().Sent(), 400u);

    // The device was made anew: its counters start again from a small value.
    dialup.SetTraffic(h, {TRasTraffic::State::Counting, 100, 10});
    Tick();
    dialup.AddTraffic(h, 1000, 0);
    Tick();
    EXPECT_EQ(monitor->traffic().Received(), 4000u);
    EXPECT_EQ(monitor->traffic().Sent(), 400u);

    dialup.DropAll();
    Tick();
    EXPECT_FALSE(session.timing);
    // The watch that began with the session is ended with it, once each, for the same handle.
    EXPECT_EQ(dialup.Watches(), (QList<QPair<TRasHandle, bool>>{{h, true}, {h, false}}));
    EXPECT_TRUE(dialogs.shown.empty());
}

// A tariff per megabyte: the fees follow what moved, the tooltip shows it, the month's included
// volume is counted at the end.
TEST_F(MonitorFixture, VolumeTariffChargesWhatTheConnectionMoved) {
    TTariffFile mobile;
    // The price for time is 0, so the whole fee comes from the volume.
    mobile.rows.append({QStringLiteral("0"), QStringLiteral("Data;0;24;0;60;1;2")});
    mobile.volume = {QStringLiteral("25"), QStringLiteral("1024"), QStringLiteral("1")};
    ASSERT_TRUE(tariffs.WriteTariffFile(QStringLiteral("Mobile"), mobile).ok());
    connections[0].ConnectionSettings[kTariffField] = QStringLiteral("Mobile");
    const TRasHandle h = dialup.AddConnection(kHome, /*connected=*/true);
    Tick(2);
    ASSERT_TRUE(session.timing);
    // Both directions count: 3072 KB received and 512 KB sent make 3584 KB. Less the included 1024
    // that leaves 2560 KB, or 2.5 MB, which is charged as three begun megabytes at 0.25.
    dialup.AddTraffic(h, 3 * 1024 * 1024, 512 * 1024); // 3.5 MB, 1 of them included
    Tick();
    EXPECT_EQ(model.LblBetrag, QStringLiteral("0.75")) << "3 whole megabytes beyond the first";
    EXPECT_EQ(model.trayToolTip, QStringLiteral("0.75 / 0:00:01 / 3.5 MB"));
    dialup.DropAll();
    Tick();
    // The used volume stops at the 1024 KB that are included, although 3584 KB moved. The month is
    // kept beside it because the allowance belongs to that month.
    EXPECT_EQ(settings.includedKBUsed, 1024);
    EXPECT_EQ(settings.includedKBMonth, QStringLiteral("2026-12"));
    EXPECT_TRUE(LogLines().value(0).endsWith(QStringLiteral(",\"0.75\",\"Home\"")))
        << LogLines().value(0).toStdString();
}

TEST_F(MonitorFixture, ServiceThatCannotCountSaysSoOnceAndTimesAsBefore) {
    const TRasHandle h = dialup.AddConnection(kHome, /*connected=*/true);
    // Waiting means that the service may still deliver counters, so the user is not told anything
    // yet. Only Unavailable settles it.
    dialup.SetTraffic(h, {TRasTraffic::State::Waiting, 0, 0});
    Tick(3);
    EXPECT_TRUE(dialogs.shown.empty()) << "still waiting for the service";
    dialup.SetTraffic(h, {TRasTraffic::State::Unavailable, 0, 0});
    // Five ticks in that state give one message. Timing is not held up: eight ticks in all, with
    // the start on the second, make 6 seconds.
    Tick(5);
    EXPECT_EQ(dialogs.Texts(), QStringList{kVolumeUnavailableMessage});
    EXPECT_FALSE(monitor->traffic().HasCounters());
    EXPECT_EQ(model.LblZeit, QStringLiteral("0:00:06"));

    // A manual session has no connection to count.
    dialup.DropAll();
    Tick();
    settings.SetChkAutomatik(false);
    // Set by hand because the view toggles the button before the handler is called; the handler
    // reads the state that the click has left.
    model.BtnStartStopDown = true;
    monitor->BtnStartStopClick(TStartStopSender::Button);
    Tick(3);
    EXPECT_FALSE(monitor->traffic().HasCounters());
    // Still the one message from before: with no connection to count, the manual session has
    // nothing to report.
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// The volumes go to the companion beside the log, keyed by the record; the tail refresh of once a
// minute carries them too, so a crash keeps the last refreshed volume with the recovered record.
TEST_F(MonitorFixture, VolumesGoBesideTheLogAndSurviveACrash) {
    // Kept to show at the end that the session adds to the log and leaves what was there before
    // unchanged.
    const QByteArray logBefore = dir.Read(QStringLiteral("morvane.mvl"));
    const TRasHandle h = dialup.AddConnection(kHome, /*connected=*/true);
    Tick(2); // 14:00:01
    dialup.AddTraffic(h, 1000, 100);
    Tick(30);
    dialup.AddTraffic(h, 5000, 500);
    Tick(30);
    dialup.DropAll();
    Tick();
    // The record's date, log-in and log-out are repeated in the companion as its key, followed by
    // the sums 1000 + 5000 and 100 + 500. The log's own line has no volume fields.
    EXPECT_EQ(dir.Read(QStringLiteral("morvane.mvv")).toStdString(),
              "Date,LogIn,LogOut,Received,Sent\r\n21-DEC-2026,14:00:01,14:01:02,6000,600\r\n");
    EXPECT_FALSE(dir.Exists(QStringLiteral("morvane.mvr")));
    EXPECT_TRUE(dir.Read(QStringLiteral("morvane.mvl")).startsWith(logBefore));
    EXPECT_EQ(LogLines().value(0).toStdString(),
              "2,21-DEC-2026,14:00:01,14:01:02,61,\"ISP\",\"Normal\",0,\"0.61\",\"Home\"")
        << "the log's own line as ever";

    // The next session dies after two refreshes; what moved after the last one is lost.
    const TRasHandle again = dialup.AddConnection(kHome, /*connected=*/true);
    // The clock stands at 14:01:03 after the first session, so the second tick from here starts
    // the next one at 14:01:04.
    Tick(2); // 14:01:04
    dialup.AddTraffic(again, 70'000, 7'000);
    Tick(60);
    dialup.AddTraffic(again, 30'000, 3'000);
    // The refresh at 120 seconds, at 14:03:04, writes 70'000 + 30'000 received and 7'000 + 3'000
    // sent. The 999 bytes added next come 30 ticks before the program stops, too early for the
    // refresh at 180.
    Tick(60);
    dialup.AddTraffic(again, 999, 9);
    Tick(30);
    ASSERT_TRUE(dir.Exists(QStringLiteral("morvane.mvr")));
    TSessionLog next(folder, formats, dialogs, model, source, sound);
    // The recovery has to complete two files from the last refresh: the record in the log and its
    // line in the companion. Both need the same log-out time, or the volume could not be matched
    // to the record.
    next.PrepareLogFile();
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2,21-DEC-2026,14:01:04,14:03:04,120,")))
        << lines[1].toStdString();
    EXPECT_TRUE(dir.Read(QStringLiteral("morvane.mvv"))
                    .endsWith("\r\n21-DEC-2026,14:01:04,14:03:04,100000,10000\r\n"))
        << dir.Read(QStringLiteral("morvane.mvv")).toStdString();
    EXPECT_FALSE(dir.Exists(QStringLiteral("morvane.mvr")));
    Result<TVolumeIndex> read = TVolumeIndex::Read(folder.FilePath(QStringLiteral("morvane.mvl")));
    ASSERT_TRUE(read.ok());
    TVolumeIndex index = *read;
    // Looks the volume up as a reader would, by a key taken from the recovered line itself, which
    // shows that the two files agree.
    EXPECT_EQ(index.Take(*VolumeKeyOfRecord(ToCp1252(lines[1]))), (TRecordVolume{100000, 10000}));
}

TEST_F(MonitorFixture, MonitoringOffSeesNothing) {
    // With monitoring off the dial-up service is not polled, so even a connection that is online
    // for three ticks leaves no trace in the session or on the display.
    settings.SetChkAutomatik(false);
    dialup.AddConnection(kHome, true);
    Tick(3);
    EXPECT_FALSE(session.connectionPending);
    EXPECT_EQ(model.LblMorvane, QStringLiteral("Morvane Pro"));
}

} // namespace

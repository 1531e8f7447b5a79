/*
 * Drives the main form with fake services, from the command line and start-up through mouse, menu
 * and tray events to closing. The shared fixture owns the fakes and the form; whatever the form
 * reads at start-up, such as files, formats, arguments or the clock, has to be in the fakes before
 * FormCreate runs. The tests then call the form's handlers directly, in place of a window, and
 * step the time by hand. Results are read from the form's model and from what the fake tray,
 * dialogs, documents and files have recorded. Functions that would open other windows are replaced
 * by lambdas that look at the form's state while the window would be open.
 */
#include "mainform/CommandLine.h"
#include "mainform/MainForm.h"
#include "mainform/SessionParts.h"
#include "support/FakeServices.h"
#include "support/ScriptedNamePrompt.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <QDir>

#include <memory>
#include <stdexcept>

using namespace morvane;

namespace {

// The order of the members matters: the form is declared last and so destroyed first, while the
// fakes it was built with still exist.
class MainFormTest : public ::testing::Test {
protected:
    test::FakeServices fakes;
    std::unique_ptr<TMainForm> form;

    // Builds the form and runs its start-up, so a test must prepare the fakes before calling this.
    // A check that ends the function, such as ASSERT_TRUE, is not possible here because the
    // function returns a value. The reference holds until the form is replaced or the fixture
    // ends.
    TMainForm &Create(const QStringList &args = {}) {
        fakes.services.arguments = args;
        form = std::make_unique<TMainForm>(fakes.services);
        EXPECT_TRUE(form->FormCreate());
        return *form;
    }
    QString InFolder(const QString &name) const { return fakes.folder.File(name); }
};

// ---- command line ----

struct CommandLineRow {
    const char *name;
    QStringList args;
    QString log;      // file name in the program folder
    bool logFromCommandLine;
    QString settings; // file name in the program folder
    // Empty when no name to dial was given.
    QString dial;
};

// MainFormTest already brings the test base class, so just the parameter interface is added to run
// the same fixture once for each row.
class CommandLine : public MainFormTest, public ::testing::WithParamInterface<CommandLineRow> {};

// The expected log and settings files are both looked for in the program folder, whatever folder
// the argument names.
TEST_P(CommandLine, SetsLogSettingsAndDialName) {
    const auto &row = GetParam();
    TMainForm &f = Create(row.args);
    EXPECT_EQ(f.LogFilePath(), InFolder(row.log));
    EXPECT_EQ(f.logFromCommandLine, row.logFromCommandLine);
    EXPECT_EQ(f.settingsFilePath, InFolder(row.settings));
    EXPECT_EQ(f.dialAtStartName, row.dial);
}

// The names that hold when the arguments give none, or none that can be used.
const QString kDefLog = QStringLiteral("morvane.mvl");
const QString kDefIni = QStringLiteral("morvane.INI");

// A name is cut down to its last part and given the program's own extension: "../../etc/passwd"
// becomes passwd.mvl, "notes.txt" becomes notes.mvl, and a backslash separates folders as a slash
// does. "/I:.." leaves no name, so the default stays. Of two names for one thing the later wins,
// even if one is written /L: and the other --log=. A switch without its colon, or without its
// slash, changes nothing.
INSTANTIATE_TEST_SUITE_P(
    MainForm, CommandLine,
    ::testing::Values(
        CommandLineRow{"None", {}, kDefLog, false, kDefIni, {}},
        CommandLineRow{"LowerCaseSwitches",
                       {QStringLiteral("/l:Work"), QStringLiteral("/i:Other"),
                        QStringLiteral("/v:My ISP")},
                       QStringLiteral("Work.mvl"), true, QStringLiteral("Other.INI"),
                       QStringLiteral("My ISP")},
        CommandLineRow{"ExtensionReplaced",
                       {QStringLiteral("/L:notes.txt"), QStringLiteral("/I:cfg.ini")},
                       QStringLiteral("notes.mvl"), true, QStringLiteral("cfg.INI"), {}},
        CommandLineRow{"FoldersDropped",
                       {QStringLiteral("/L:../../etc/passwd"),
                        QStringLiteral("/I:C:\\Programs\\Morvane\\alt.ini")},
                       QStringLiteral("passwd.mvl"), true, QStringLiteral("alt.INI"), {}},
        CommandLineRow{"LaterOverridesEarlier",
                       {QStringLiteral("/L:one"), QStringLiteral("--log=two"),
                        QStringLiteral("/V:a"), QStringLiteral("/V:b")},
                       QStringLiteral("two.mvl"), true, kDefIni, QStringLiteral("b")},
        CommandLineRow{"LongOptions",
                       {QStringLiteral("--settings=s"), QStringLiteral("--dial=Home"),
                        QStringLiteral("--dialup=sim")},
                       kDefLog, false, QStringLiteral("s.INI"), QStringLiteral("Home")},
        CommandLineRow{"EmptyNamesKeepTheDefaults",
                       {QStringLiteral("/L:"), QStringLiteral("/I:.."), QStringLiteral("/V:")},
                       kDefLog, false, kDefIni, {}},
        CommandLineRow{"OthersIgnored",
                       {QStringLiteral("/X:foo"), QStringLiteral("L:bar"), QStringLiteral("-L"),
                        QStringLiteral("/L")},
                       kDefLog, false, kDefIni, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// An option the parser has no field for is kept by name and value for others to read. The bare
// --log is an error and does not swallow the argument after it: --help still counts.
TEST(CommandLineParse, KeepsOtherOptionsAndReportsMissingValues) {
    const TCommandLine cl = ParseCommandLine(
        {QStringLiteral("--dialup=networkmanager"), QStringLiteral("--log"),
         QStringLiteral("--help"), QStringLiteral("--version")});
    EXPECT_EQ(cl.options.value(QStringLiteral("dialup")), QStringLiteral("networkmanager"));
    ASSERT_EQ(cl.errors.size(), 1);
    EXPECT_TRUE(cl.errors[0].contains(QStringLiteral("--log=NAME")));
    EXPECT_FALSE(cl.logName.has_value());
    EXPECT_TRUE(cl.help);
    EXPECT_TRUE(cl.version);
}

// The result has three states. A missing value equals neither true nor false, so the first two
// checks also fail if the option is not recognised at all.
TEST(CommandLineParse, AutostartTakesOnOrOff) {
    EXPECT_EQ(ParseCommandLine({QStringLiteral("--autostart=on")}).autostart, true);
    EXPECT_EQ(ParseCommandLine({QStringLiteral("--autostart=off")}).autostart, false);
    // Not given must stay distinct from "off", or a plain start would look like a request to
    // switch autostart off.
    EXPECT_FALSE(ParseCommandLine({}).autostart.has_value());
    for (const QString &bad : {QStringLiteral("--autostart"), QStringLiteral("--autostart=yes"),
                               QStringLiteral("--autostart=")}) {
        const TCommandLine cl = ParseCommandLine({bad});
        EXPECT_FALSE(cl.autostart.has_value()) << qPrintable(bad);
        ASSERT_EQ(cl.errors.size(), 1) << qPrintable(bad);
        EXPECT_TRUE(cl.errors[0].contains(QStringLiteral("--autostart=on|off")));
    }
}

// ---- start-up ----

TEST_F(MainFormTest, FormCreateResetsTheDisplaysInTheRegionalFormats) {
    fakes.formats = TFormatSettings::DeDe();
    // Differs from the decimal comma on purpose, so that the labels show which of the two
    // separators each one uses: 0,00 for the amount, 0.00.00 for the time.
    fakes.formats.timeSeparator = QLatin1Char('.');
    TMainForm &f = Create();
    EXPECT_EQ(f.model.LblBetrag, QStringLiteral("0,00"));
    EXPECT_EQ(f.model.LblZeit, QStringLiteral("0.00.00"));
    EXPECT_EQ(f.model.LblCountDown, QStringLiteral("0.00"));
    EXPECT_EQ(f.model.LblMorvane, QStringLiteral("Morvane Pro"));
}

TEST_F(MainFormTest, FormCreateSetsUpTrayTimerAndStartDate) {
    // The start date has to come from this clock and not from the machine's.
    fakes.clock.SetLocal(QDateTime(QDate(2026, 3, 9), QTime(23, 59, 30)));
    TMainForm &f = Create();
    EXPECT_EQ(f.startDate, QDate(2026, 3, 9));
    EXPECT_TRUE(f.Timer1.isActive());
    EXPECT_EQ(f.Timer1.interval(), 988);
    EXPECT_FALSE(f.TmrHangUp.isActive());

    EXPECT_TRUE(f.TiMain.Active());
    EXPECT_FALSE(f.TiMain.Animate());
    EXPECT_EQ(f.TiMain.AnimateInterval(), 500);
    EXPECT_EQ(f.TiMain.Images(), &f.ImlRun);
    EXPECT_EQ(f.TiMain.Icon(), f.ImlIco.Picture(0));
    EXPECT_EQ(f.TiMain.ToolTip(), QStringLiteral("Morvane Pro"));
    // Added once, before the window had a picture; the refresh shows the idle icon.
    EXPECT_EQ(fakes.tray.Count(QStringLiteral("add")), 1);
    // The refresh comes through the event loop, which does not run by itself in a test. The count
    // of additions above is therefore taken before it.
    QCoreApplication::processEvents();
    ASSERT_NE(fakes.tray.Last(), nullptr);
    EXPECT_EQ(fakes.tray.Last()->picture, f.ImlIco.Picture(0));
    EXPECT_EQ(fakes.tray.Last()->toolTip, QStringLiteral("Morvane Pro"));
    EXPECT_FALSE(f.hiddenToTray());
}

// ---- hiding to the tray ----

TEST_F(MainFormTest, StartMinimizedShowsOnlyTheTrayIconUntilADoubleClick) {
    fakes.services.arguments = {};
    // Written before the form exists, because the form decides during its start-up whether it
    // begins hidden.
    fakes.folder.Write(QStringLiteral("morvane.INI"), "[Konfiguration]\r\nMinimiert=1\r\n");
    form = std::make_unique<TMainForm>(fakes.services);
    ASSERT_TRUE(form->FormCreate());
    EXPECT_TRUE(form->hiddenToTray());
    // One menu entry serves both directions, so its caption has to change together with the hidden
    // state.
    EXPECT_EQ(form->model.MnuMinimierenCaption, QStringLiteral("&Restore"));

    fakes.tray.Mouse(TrayMouse::LeftButtonDblClk);
    EXPECT_FALSE(form->hiddenToTray());
    EXPECT_EQ(form->model.MnuMinimierenCaption, QStringLiteral("Mi&nimize"));
}

TEST_F(MainFormTest, ClickOnTheTrayIconBringsTheApplicationToTheFront) {
    TMainForm &f = Create();
    int front = 0;
    QObject::connect(&f, &TMainForm::ApplicationToFront, &f, [&] { ++front; });
    // Releasing the button is the single click. It asks for the front once and must not hide a
    // window that is showing.
    fakes.tray.Mouse(TrayMouse::LeftButtonUp);
    EXPECT_EQ(front, 1);
    EXPECT_FALSE(f.hiddenToTray());
}

TEST_F(MainFormTest, AWindowMinimizedByThePlatformGoesToTheTrayAtTheNextTick) {
    TMainForm &f = Create();
    f.WindowMinimized();
    // The tick is called by hand: Timer1 is active but cannot fire without a running event loop.
    f.Timer1Timer();
    EXPECT_FALSE(f.model.minimized);
    EXPECT_TRUE(f.hiddenToTray());
    // Already hidden: it stays hidden and is only put back to its normal state.
    f.WindowMinimized();
    f.Timer1Timer();
    EXPECT_FALSE(f.model.minimized);
    EXPECT_TRUE(f.hiddenToTray());
}

// ---- the window ----

TEST_F(MainFormTest, DoubleClickSwitchesTheLayoutBothWays) {
    TMainForm &f = Create();
    EXPECT_EQ(f.WindowWidth(), 200);
    // The layout is kept in the setting, so the width and the setting have to change together at
    // each double click.
    f.PnlMainDblClick();
    EXPECT_TRUE(f.settings.ChkAusblenden());
    EXPECT_EQ(f.WindowWidth(), 171);
    f.PnlMainDblClick();
    EXPECT_FALSE(f.settings.ChkAusblenden());
    EXPECT_EQ(f.WindowWidth(), 200);
}

TEST_F(MainFormTest, LeftDragMovesTheWindowOtherButtonsDoNot) {
    TMainForm &f = Create();
    // A press and move with the right button must leave the window at its starting place, 350,
    // 318.
    f.PnlMainMouseDown(Qt::RightButton, QPoint(10, 10));
    f.PnlMainMouseMove(QPoint(30, 30), Qt::RightButton, Qt::NoModifier, 1024);
    EXPECT_EQ(f.model.position, QPoint(350, 318));

    f.PnlMainMouseDown(Qt::LeftButton, QPoint(10, 10));
    // The window follows the pointer's distance from the point of the press: from 10, 10 to 15, 7
    // is 5 right and 3 up, so 350, 318 becomes 355, 315.
    f.PnlMainMouseMove(QPoint(15, 7), Qt::LeftButton, Qt::NoModifier, 1024);
    EXPECT_EQ(f.model.position, QPoint(355, 315));
    f.PnlMainMouseUp();
    // After the release the press point must no longer count, or this move would drag the window
    // along.
    f.PnlMainMouseMove(QPoint(50, 50), Qt::NoButton, Qt::NoModifier, 1024);
    EXPECT_EQ(f.model.position, QPoint(355, 315));
}

struct JumpRow {
    const char *name;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    bool jumps;
};

class JumpGate : public MainFormTest, public ::testing::WithParamInterface<JumpRow> {};

// A jump mirrors the window across the width passed in, 1024: the 350 free on its left becomes the
// free space on its right, so x is 1024 - 350 - 200 = 474. The height stays as it was.
TEST_P(JumpGate, OnlyABarePointerMakesTheWindowJump) {
    TMainForm &f = Create();
    // Needed in each row, since jumping is off until it is switched on.
    f.settings.SetChkJump(true);
    f.PnlMainMouseMove(QPoint(20, 20), GetParam().buttons, GetParam().modifiers, 1024);
    EXPECT_EQ(f.model.position.x(), GetParam().jumps ? 1024 - 350 - 200 : 350);
    EXPECT_EQ(f.model.position.y(), 318);
}

// A held button or one of Shift, Ctrl and Alt keeps the window in place, so that it can still be
// reached. Qt reports the keypad flag as a modifier as well, but it must not hold the window.
INSTANTIATE_TEST_SUITE_P(
    MainForm, JumpGate,
    ::testing::Values(JumpRow{"Bare", Qt::NoButton, Qt::NoModifier, true},
                      JumpRow{"Shift", Qt::NoButton, Qt::ShiftModifier, false},
                      JumpRow{"Ctrl", Qt::NoButton, Qt::ControlModifier, false},
                      JumpRow{"Alt", Qt::NoButton, Qt::AltModifier, false},
                      JumpRow{"Button", Qt::MiddleButton, Qt::NoModifier, false},
                      JumpRow{"KeypadIsNotAModifier", Qt::NoButton, Qt::KeypadModifier, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MainFormTest, JumpingIsOffByDefault) {
    TMainForm &f = Create();
    // The same bare pointer that makes the window jump in the rows above, here without the
    // setting.
    f.PnlMainMouseMove(QPoint(20, 20), Qt::NoButton, Qt::NoModifier, 1024);
    EXPECT_EQ(f.model.position, QPoint(350, 318));
}

TEST_F(MainFormTest, CtrlSpaceOpensTheMenuBelowTheTopLeftCorner) {
    TMainForm &f = Create();
    // Away from the default place, to show that the menu's point is reckoned from the window: 100
    // + 25 and 200 + 40.
    f.model.position = QPoint(100, 200);
    EXPECT_EQ(f.FormKeyDown(Qt::Key_Space, Qt::ControlModifier), QPoint(125, 240));
    EXPECT_FALSE(f.FormKeyDown(Qt::Key_Space, Qt::NoModifier));
    // The modifiers must match exactly; Ctrl together with Shift gives no point, just as Space
    // alone does.
    EXPECT_FALSE(f.FormKeyDown(Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_FALSE(f.FormKeyDown(Qt::Key_M, Qt::ControlModifier));
}

// ---- other windows, help, shutdown ----

struct RecordingMenu : IPopupMenu {
    // Nothing has to pop up: the tests compare the address of the menu, to see whether the tray
    // icon holds it.
    void PopupAt(QPoint) override {}
};

TEST_F(MainFormTest, AModalWindowIsNotCoveredAndTakesTheTrayMenuAway) {
    TMainForm &f = Create();
    RecordingMenu menu;
    f.TiMain.PopupMenu = &menu;
    bool shown = false;
    // Runs inside the click below, in place of the modal window, so its checks see the form as it
    // is while that window is open. The flag proves that it ran; without it these checks could be
    // skipped unnoticed.
    f.ShowTariffEditor = [&](const std::optional<QString> &tariff) {
        EXPECT_FALSE(tariff) << "the menu keeps the editor's first entry";
        shown = true;
        EXPECT_FALSE(f.model.stayOnTop);
        EXPECT_EQ(f.TiMain.PopupMenu, nullptr);
    };
    f.MnuEditorClick();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(f.model.stayOnTop);
    EXPECT_EQ(f.TiMain.PopupMenu, &menu);

    // Not "Always on top": it stays a normal window afterwards.
    f.settings.SetChkImmerVorne(false);
    f.MnuEditorClick();
    EXPECT_FALSE(f.model.stayOnTop);
}

// Both changes made for a modal window have to be undone when its function leaves by an exception
// as well. Otherwise the tray icon would be left without its menu and the window would stay behind
// others. The exception itself must still reach the caller.
TEST_F(MainFormTest, AModalWindowThatFailsStillGivesTheMenuBack) {
    TMainForm &f = Create();
    RecordingMenu menu;
    f.TiMain.PopupMenu = &menu;
    f.ShowTariffOverview = [](const std::optional<QString> &) {
        throw std::runtime_error("failed");
    };
    EXPECT_THROW(f.MnuTarifbersichtClick(), std::runtime_error);
    EXPECT_EQ(f.TiMain.PopupMenu, &menu);
    EXPECT_TRUE(f.model.stayOnTop);
}

TEST_F(MainFormTest, AModalWindowWhileHiddenLeavesTheWindowAlone) {
    TMainForm &f = Create();
    f.MnuMinimierenClick();
    // Set by hand after hiding, so that a change made for the modal window, before or after it,
    // would show.
    f.model.stayOnTop = true;
    f.ShowSettings = [&](TOptionsPage) { EXPECT_TRUE(f.model.stayOnTop); };
    f.MnuKonfigurierenClick();
    EXPECT_TRUE(f.model.stayOnTop);
}

TEST_F(MainFormTest, LogViewerWithoutAUsableLogShowsTheErrorOnly) {
    TMainForm &f = Create();
    int shown = 0;
    f.ShowLogViewer = [&] { ++shown; };
    f.MnuLogDateiClick();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    // Stands in for a log that cannot be used. The first click has shown that the viewer opens
    // otherwise, so the count staying at 1 means the second click was stopped.
    f.parts->log.ClearLogAvailable();
    f.MnuLogDateiClick();
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_EQ(fakes.dialogs.shown[0].kind, QStringLiteral("error"));
    EXPECT_EQ(fakes.dialogs.shown[0].text, QStringLiteral("Access to log file failed!"));
}

TEST_F(MainFormTest, HelpPagesOpenFromTheProgramFolderElseTheSharedFolder) {
    test::TempFolder shared;
    shared.Write(QStringLiteral("faq.htm"), "<html></html>");
    fakes.services.sharedDataFolder = shared.Path();
    fakes.folder.Write(QStringLiteral("morvane.htm"), "<html></html>");
    TMainForm &f = Create();
    f.MnuMorvaneTxtClick();
    f.MnuFAQClick();
    f.MnuWhatsNewClick(); // nowhere: the desktop reports the missing file
    // One page for each outcome: found in the program folder, found just in the shared folder, and
    // found in neither, where the path in the program folder is handed on.
    EXPECT_EQ(fakes.documents.opened,
              (QStringList{InFolder(QStringLiteral("morvane.htm")), shared.File(QStringLiteral("faq.htm")),
                           InFolder(QStringLiteral("whatsnew.htm"))}));
    // The form adds no error box of its own for the missing page.
    EXPECT_TRUE(fakes.dialogs.shown.empty());
}

// Where a page exists in both languages in the same folder, the one under "de" is taken:
// morvane.htm in the program folder, faq.htm in the shared one. A page without a German version
// falls back to the English file instead of failing.
TEST_F(MainFormTest, GermanWindowsOpenTheGermanHelpPagesWhereThereAreAny) {
    test::TempFolder shared;
    QDir(shared.Path()).mkdir(QStringLiteral("de"));
    shared.Write(QStringLiteral("de/faq.htm"), "<html lang=\"de\"></html>");
    shared.Write(QStringLiteral("faq.htm"), "<html></html>");
    shared.Write(QStringLiteral("whatsnew.htm"), "<html></html>");
    fakes.services.sharedDataFolder = shared.Path();
    fakes.services.language = QStringLiteral("de");
    QDir(fakes.folder.Path()).mkdir(QStringLiteral("de"));
    fakes.folder.Write(QStringLiteral("de/morvane.htm"), "<html lang=\"de\"></html>");
    fakes.folder.Write(QStringLiteral("morvane.htm"), "<html></html>");
    TMainForm &f = Create();
    f.MnuMorvaneTxtClick();
    f.MnuFAQClick();
    f.MnuWhatsNewClick(); // no German one: the English page
    EXPECT_EQ(fakes.documents.opened, (QStringList{InFolder(QStringLiteral("de/morvane.htm")),
                                                   shared.File(QStringLiteral("de/faq.htm")),
                                                   shared.File(QStringLiteral("whatsnew.htm"))}));
}

struct CloseRow {
    const char *name;
    bool red;
    bool autoClosing;
    // What the fake dialog answers to the confirmations; empty in the rows where no question may
    // come up.
    std::deque<bool> answers;
    bool asks;
    bool closes;
};

class CloseQuery : public MainFormTest, public ::testing::WithParamInterface<CloseRow> {};

TEST_P(CloseQuery, AsksOnlyWhileAConnectionRuns) {
    const auto &row = GetParam();
    TMainForm &f = Create();
    // The red label is what tells the form that a connection runs, so it is set directly instead
    // of starting a session.
    f.model.LblMorvaneRed = row.red;
    f.session.autoClosing = row.autoClosing;
    fakes.dialogs.confirmAnswers = row.answers;
    EXPECT_EQ(f.FormCloseQuery(), row.closes);
    if (row.asks) {
        ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
        EXPECT_EQ(fakes.dialogs.shown[0].kind, QStringLiteral("confirm"));
        EXPECT_EQ(fakes.dialogs.shown[0].text,
                  QStringLiteral("Connection is still running. Exit anyway?"));
    } else {
        EXPECT_TRUE(fakes.dialogs.shown.empty());
    }
}

// The answer to the question decides whether the form closes. While the program is closing by
// itself it must not ask, since the question would hold up the closing.
INSTANTIATE_TEST_SUITE_P(
    MainForm, CloseQuery,
    ::testing::Values(CloseRow{"Idle", false, false, {}, false, true},
                      CloseRow{"RedYes", true, false, {true}, true, true},
                      CloseRow{"RedNo", true, false, {false}, true, false},
                      CloseRow{"RedAutoClosing", true, true, {}, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MainFormTest, CloseFromTheMenuGoesThroughTheWindow) {
    TMainForm &f = Create();
    int close = 0;
    QObject::connect(&f, &TMainForm::CloseRequested, &f, [&] { ++close; });
    // The menu entry does no more than ask for the close; the signal lets the window go through
    // its usual way out, with the question about a running connection.
    f.MnuBeendenClick();
    EXPECT_EQ(close, 1);
}

TEST_F(MainFormTest, FormDestroyStopsTimingAndTheTick) {
    TMainForm &f = Create();
    // Set by hand, without a session having been started, so that the check below shows the form
    // clearing it.
    f.session.timing = true;
    f.FormDestroy();
    EXPECT_FALSE(f.session.timing);
    EXPECT_FALSE(f.Timer1.isActive());
}

// ---- the tray follows the model ----

TEST_F(MainFormTest, TrayAnimatesTheImagesTheModelNames) {
    TMainForm &f = Create();
    f.model.trayImages = TrayImages::Conn;
    f.model.trayAnimate = true;
    f.model.trayToolTip = QStringLiteral("Connecting...");
    // The tray takes over the three fields at the commit, so they can be set one after the other
    // before it.
    f.model.Commit();
    EXPECT_TRUE(f.TiMain.Animate());
    EXPECT_EQ(f.TiMain.Images(), &f.ImlConn);
    EXPECT_EQ(f.TiMain.ToolTip(), QStringLiteral("Connecting..."));
    // One step by hand leads from the first picture, number 0, to number 1.
    f.TiMain.AnimationTick();
    EXPECT_EQ(f.TiMain.Icon(), f.ImlConn.Picture(1));

    f.model.trayImages = TrayImages::Run;
    f.model.Commit();
    EXPECT_TRUE(f.TiMain.Animate());
    EXPECT_EQ(f.TiMain.Images(), &f.ImlRun);
    // Again picture 1, although the other images had already reached theirs: changing the images
    // starts the animation from the beginning.
    f.TiMain.AnimationTick();
    EXPECT_EQ(f.TiMain.Icon(), f.ImlRun.Picture(1));

    f.model.trayAnimate = false;
    f.model.Commit();
    EXPECT_FALSE(f.TiMain.Animate());
    // Stopping puts back the idle icon rather than leaving the last picture of the animation
    // standing.
    EXPECT_EQ(f.TiMain.Icon(), f.ImlIco.Picture(0));
}

} // namespace

namespace {

class MainFormSettingsTest : public MainFormTest {};

TEST_F(MainFormSettingsTest, TheDialogOpensOnThePageShownLastOrOnThePageAskedFor) {
    TMainForm &f = Create();
    std::vector<TOptionsPage> opened;
    // Switching to the Sounds page inside the lambda plays a user who leaves the dialog there,
    // which the next opening has to remember.
    f.ShowSettings = [&](TOptionsPage page) {
        opened.push_back(page);
        f.options->SetActivePage(TOptionsPage::Sounds);
    };
    f.MnuKonfigurierenClick();
    f.MnuKonfigurierenClick();
    // The monitor's hook asks for its own page: General opens although Sounds was shown last.
    f.parts->monitor.hooks().MnuKonfigurierenClick(true);
    f.OpenSettings(TOptionsPage::Connection);
    EXPECT_EQ(opened, (std::vector<TOptionsPage>{TOptionsPage::Info, TOptionsPage::Sounds,
                                                 TOptionsPage::General,
                                                 TOptionsPage::Connection}));
}

TEST_F(MainFormSettingsTest, TheDialogsTariffButtonsUseTheTariffWindowsOfTheMainForm) {
    // Create cannot be used here, as it would run FormCreate at once. The editor function has to
    // be set between construction and FormCreate, which passes it on to the options.
    form = std::make_unique<TMainForm>(fakes.services);
    std::vector<std::optional<QString>> shown;
    form->ShowTariffEditor = [&](const std::optional<QString> &t) { shown.push_back(t); };
    ASSERT_TRUE(form->FormCreate());
    ASSERT_TRUE(form->options->ShowTariffEditor);
    // The form was given no overview function, so the options must have none either; a wrapper
    // around an empty function would look usable and throw when called.
    EXPECT_FALSE(form->options->ShowTariffOverview) << "no overview to open";
    form->options->ShowTariffEditor(QStringLiteral("ISP"));
    EXPECT_EQ(shown, (std::vector<std::optional<QString>>{QStringLiteral("ISP")}));
}

// The settings come from other.INI, yet the history of names belongs to morvane.INI, whichever
// settings file was chosen.
TEST_F(MainFormSettingsTest, AManualSessionIsNamedAndTheNameKeptBesideTheExecutableEvenWithI) {
    test::ScriptedNamePrompt prompt;
    prompt.answers = {QStringLiteral("Office")};
    fakes.services.namePrompt = &prompt;
    fakes.folder.Write(QStringLiteral("ISP.MVT"),
                       "[Allgemein]\r\nFreiminuten=0\r\nEinmalig=0\r\n"
                       "[Tarife]\r\n0=Normal;0;24;12;60;60;2\r\n");
    fakes.folder.Write(QStringLiteral("other.INI"),
                       "[Konfiguration]\r\nNameManuell=1\r\nTarifManuell=ISP\r\n");
    TMainForm &f = Create({QStringLiteral("/I:other")});
    f.BtnStartStopClick(TStartStopSender::Menu);
    ASSERT_TRUE(f.session.timing);
    fakes.clock.Advance(5);
    f.Timer1Timer();
    // The same entry that started the session stops it, and stopping is what brings up the
    // question for the name.
    f.BtnStartStopClick(TStartStopSender::Menu);
    ASSERT_EQ(prompt.offered.size(), 1u);
    const QList<QByteArray> lines = fakes.folder.Read(QStringLiteral("morvane.mvl")).split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith(",\"Office\"\r")) << lines[1].constData();
    // Compared as a whole: the history has to be all that is written there, with no settings
    // beside it.
    EXPECT_EQ(fakes.folder.Read(QStringLiteral("morvane.INI")), "[History]\r\n0=Office\r\n");
    EXPECT_FALSE(fakes.folder.Read(QStringLiteral("other.INI")).contains("History"));
}

TEST_F(MainFormSettingsTest, AManualSessionStillTimedAtANormalExitIsNamedOnce) {
    test::ScriptedNamePrompt prompt;
    // The blanks around the name have to be gone in both the log and the history.
    prompt.answers = {QStringLiteral(" Office ")};
    fakes.services.namePrompt = &prompt;
    fakes.folder.Write(QStringLiteral("ISP.MVT"), "[Allgemein]\r\nFreiminuten=0\r\nEinmalig=0\r\n"
                                                  "[Tarife]\r\n0=Normal;0;24;12;60;60;2\r\n");
    fakes.folder.Write(QStringLiteral("morvane.INI"),
                       "[Konfiguration]\r\nNameManuell=1\r\nTarifManuell=ISP\r\n");
    TMainForm &f = Create();
    f.BtnStartStopClick(TStartStopSender::Menu);
    ASSERT_TRUE(f.session.timing);
    fakes.clock.Advance(5);
    f.Timer1Timer();
    // Agrees to exit with the session still running, so the session is ended by the closing and
    // not by the menu.
    fakes.dialogs.confirmAnswers = {true};
    ASSERT_TRUE(f.FormCloseQuery());
    EXPECT_EQ(fakes.dialogs.Texts(),
              QStringList{QStringLiteral("Connection is still running. Exit anyway?")});
    f.FormDestroy();
    // Closing goes through two steps, the query and FormDestroy, and the name must be asked for in
    // just one of them.
    EXPECT_EQ(prompt.offered.size(), 1u);
    const QList<QByteArray> lines = fakes.folder.Read(QStringLiteral("morvane.mvl")).split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith(",\"Office\"\r")) << lines[1].constData();
    // Here morvane.INI is the settings file too and holds other sections, so the history is looked
    // for inside it rather than compared with the whole file.
    EXPECT_TRUE(
        fakes.folder.Read(QStringLiteral("morvane.INI")).contains("[History]\r\n0=Office\r\n"));
}

} // namespace

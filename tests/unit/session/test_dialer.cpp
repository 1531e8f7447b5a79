/*
 * Runs the main form against fake dial-up, clock, dialog, prompt and launcher services, with no
 * real timer or window. A test builds the form, dials through the connect menu's handler, changes
 * the fake connection's state and steps the one-second handler by hand. It then compares what the
 * fakes recorded with the form's model and session. Answers to prompts must be queued before the
 * tick or click that opens them. Callbacks such as whileRedialOpen run ticks inside an open box,
 * to check what happens when the handler is entered again there. The redial countdown is tested by
 * itself, without the form.
 */
#include "dialup/RedialCountdown.h"
#include "mainform/MainForm.h"
#include "mainform/SessionParts.h"
#include "settings/ConnectionSettings.h"
#include "support/FakeServices.h"
#include "support/QtPrinters.h"
#include "tariffs/Global.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace morvane;

namespace {

const QString kHome = QStringLiteral("Home");
const QString kWork = QStringLiteral("Work");
const QString kNoTariff = QStringLiteral(
    "You must first assign the relating tariff for this connection in Settings/Connection "
    "settings");
const QString kNoTariffFile = QStringLiteral(
    "The tariff file assigned to this connection does not exist. Check in Settings/Connection "
    "settings");
// Create gives this code its text in the fake service, so a test that finds the text in a box or
// prompt knows that it came from the service.
constexpr quint32 kBusy = 676;

// Stands in for the tray icon's popup menu. The tests compare its address with TiMain.PopupMenu to
// see whether the menu is attached.
class NoMenu final : public IPopupMenu {
  public:
    void PopupAt(QPoint) override {}
};

// The whole main window's logic on fakes: the phonebook Home and Work, both on the tariff ISP.
class DialerTest : public ::testing::Test {
  protected:
    // Declared before the form, which is built on these services, so that it is destroyed after
    // the form.
    test::FakeServices fakes;
    std::unique_ptr<TMainForm> form;
    NoMenu menu;
    // Counts the requests for the Connection page of the settings; other pages are not counted.
    int connectionSettingsRequests = 0;

    // Phonebook, tariff file, settings file and arguments are all in place before FormCreate,
    // which may already dial. The entries' order gives the connection indexes: with the default
    // list 0 is Home and 1 is Work.
    TMainForm &Create(const QStringList &args = {}, QStringList entries = {kHome, kWork}) {
        fakes.dialup.SetEntries(entries);
        fakes.dialup.SetErrorText(kBusy, QStringLiteral("The line is busy."));
        TTariffFile file;
        file.rows.append({QStringLiteral("0"), QStringLiteral("Normal;0;24;60;60;1;2")});
        EXPECT_TRUE(TTariffCatalogue(fakes.programFolder)
                        .WriteTariffFile(QStringLiteral("ISP"), file)
                        .ok());
        // Both connections on the tariff ISP, without a stored password, as the settings file
        // holds them at start-up.
        QByteArray ini;
        for (const QString &e : entries)
            ini += "[" + e.toUtf8() + "]\r\n0=\r\n1=\r\n2=ISP\r\n3=0\r\n4=(Default)\r\n";
        fakes.folder.Write(QStringLiteral("morvane.INI"), ini);
        fakes.services.arguments = args;
        form = std::make_unique<TMainForm>(fakes.services);
        // Set before FormCreate, so that a request made during start-up is counted too.
        form->ShowSettings = [this](TOptionsPage page) {
            if (page == TOptionsPage::Connection) ++connectionSettingsRequests;
        };
        form->TiMain.PopupMenu = &menu;
        EXPECT_TRUE(form->FormCreate());
        // The passwords are filled in after FormCreate, so later dials go ahead without a prompt.
        // A dial made during start-up still finds an empty password and asks for one.
        for (TConnectionEntry &e : form->connections)
            e.ConnectionSettings[kPasswordField] = scramblePassword(QStringLiteral("pw"));
        return *form;
    }
    // A reference into the form's live list: a change takes effect at the next dial without being
    // saved. Create must have run, since there is no form before it.
    QStringList &Fields(int index) { return form->connections[index].ConnectionSettings; }
    // Appends one program as five consecutive fields, so the order of the values matters. Phase 0
    // starts while the connection is dialing, phase 1 after login. Mode 1 is minimized and mode 2
    // maximized.
    void AddProgram(int index, const QString &path, int phase, bool close, int mode = 0) {
        Fields(index) << path << QString::number(phase) << QString::number(mode)
                      << QString::number(close ? 1 : 0) << QStringLiteral("--x");
    }
    // Calls the timer's handler directly and then moves the clock on, so the first tick still sees
    // the time at which the test changed the connection's state.
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            form->Timer1Timer();
            fakes.clock.Advance(1);
        }
    }
    void Dial(const QString &caption) { form->ConnectMenuClick(caption); }
    // Dials Home, sees it connecting (its "when dialing" programs start), then the service
    // reports an error.
    void DialAndFail() {
        // The tick between dial and error lets the form see the connection while it is still
        // connecting. The error is left for the caller's next Tick, which leaves room to queue the
        // answers for the prompts it will open.
        Dial(kHome);
        Tick();
        fakes.dialup.SetError(fakes.dialup.LastHandle(), kBusy);
    }
};

// ---- dialConnection ----

struct TariffRow {
    const char *name;
    const char *tariff;
    // Also selects which half of the test's expectations applies.
    QString message; // empty: it dials
};

class DialTariff : public DialerTest, public ::testing::WithParamInterface<TariffRow> {};

// The dial is asked for as "home" but must reach the service as "Home", the phonebook's spelling.
// A refused dial opens one error box, asks for the Connection settings page and leaves
// lastDialedIndex at -1.
TEST_P(DialTariff, NeedsAnExistingTariffFile) {
    Create();
    Fields(0)[kTariffField] = QString::fromUtf8(GetParam().tariff);
    Dial(QStringLiteral("home"));
    if (GetParam().message.isEmpty()) {
        ASSERT_EQ(fakes.dialup.Dials().size(), 1);
        EXPECT_EQ(fakes.dialup.Dials()[0].entryName, kHome);
        EXPECT_TRUE(fakes.dialogs.shown.empty());
        EXPECT_EQ(connectionSettingsRequests, 0);
        EXPECT_EQ(form->parts->dialer.lastDialedIndex, 0);
    } else {
        EXPECT_TRUE(fakes.dialup.Dials().isEmpty());
        EXPECT_EQ(fakes.dialogs.Texts(), QStringList{GetParam().message});
        EXPECT_EQ(fakes.dialogs.shown[0].kind, QStringLiteral("error"));
        EXPECT_EQ(connectionSettingsRequests, 1);
        EXPECT_EQ(form->parts->dialer.lastDialedIndex, -1);
    }
    // Every dial arms the report of a missing tariff row.
    EXPECT_TRUE(form->parts->monitor.tariffRowWarningArmed);
}

// "0" is not empty, so it passes the first check and fails as a file that does not exist. "isp"
// finds the file written as "ISP", since case does not count.
INSTANTIATE_TEST_SUITE_P(Dialer, DialTariff,
                         ::testing::Values(TariffRow{"Empty", "", kNoTariff},
                                           TariffRow{"NeverChosen", "0", kNoTariffFile},
                                           TariffRow{"MissingFile", "Gone", kNoTariffFile},
                                           TariffRow{"OtherCase", "isp", {}},
                                           TariffRow{"Present", "ISP", {}}),
                         [](const auto &info) { return std::string(info.param.name); });

struct PasswordRow {
    const char *name;
    QString stored;
    // The answers to the password prompt in order: nullopt is Cancel, while an empty string is a
    // confirmed empty password.
    std::deque<std::optional<QString>> typed;
    bool dials;
    QString dialedWith;
    int prompts;
};

class DialPasswordTest : public DialerTest, public ::testing::WithParamInterface<PasswordRow> {};

// A stored password is dialed without asking; an empty one opens the prompt. Only Cancel stops the
// dial, and it does so without an error box.
TEST_P(DialPasswordTest, StoredOrTypedNeverKept) {
    Create();
    Fields(1)[kUserField] = QStringLiteral("alice");
    Fields(1)[kPasswordField] = scramblePassword(GetParam().stored);
    fakes.prompts.passwords = GetParam().typed;
    Dial(kWork);
    EXPECT_EQ(fakes.prompts.shown.size(), GetParam().prompts);
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    ASSERT_EQ(fakes.dialup.Dials().size(), GetParam().dials ? 1 : 0);
    if (GetParam().dials) {
        EXPECT_EQ(fakes.dialup.Dials()[0].userName, QStringLiteral("alice"));
        EXPECT_EQ(fakes.dialup.Dials()[0].password, GetParam().dialedWith);
    }
    // A typed password is kept nowhere: not in the connection, not in the settings file.
    EXPECT_EQ(Fields(1)[kPasswordField], scramblePassword(GetParam().stored));
    // The form is shut down before the file is read, so that anything written on the way out is
    // searched for the typed password as well.
    form->FormDestroy();
    const QByteArray ini = fakes.folder.Read(QStringLiteral("morvane.INI"));
    EXPECT_FALSE(ini.contains("typed-secret"));
    // An empty stored password asks again at the next dial.
    if (GetParam().stored.isEmpty()) {
        // Just the number of prompts matters here: had the typed password been remembered, this
        // dial would not ask again.
        Dial(kWork);
        EXPECT_EQ(fakes.prompts.shown.size(), GetParam().prompts + 1);
    }
}

// "EmptyTypedStillDials" and the Cancel row differ only in the answer, an empty string against
// nullopt, and so pin down that the two are told apart. In the Cancel row dialedWith is not looked
// at.
INSTANTIATE_TEST_SUITE_P(
    Dialer, DialPasswordTest,
    ::testing::Values(
        PasswordRow{
            "StoredDialsWithoutAPrompt", QStringLiteral("pw"), {}, true, QStringLiteral("pw"), 0},
        PasswordRow{"EmptyAsks",
                    {},
                    {QStringLiteral("typed-secret")},
                    true,
                    QStringLiteral("typed-secret"),
                    1},
        PasswordRow{"EmptyTypedStillDials", {}, {QString()}, true, QString(), 1},
        PasswordRow{"CancelDialsNothingAndShowsNothing", {}, {std::nullopt}, false, {}, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DialerTest, LongTextsAreCutForTheService) {
    Create();
    // 300 characters are more than the 256 passed on, so both the password and the user name must
    // arrive shortened.
    Fields(0)[kPasswordField] = scramblePassword(QString(300, QLatin1Char('p')));
    Fields(0)[kUserField] = QString(300, QLatin1Char('u'));
    Dial(kHome);
    ASSERT_EQ(fakes.dialup.Dials().size(), 1);
    EXPECT_EQ(fakes.dialup.Dials()[0].password.size(), 256);
    EXPECT_EQ(fakes.dialup.Dials()[0].userName.size(), 256);
}

// ---- menus and the dial at start-up ----

TEST_F(DialerTest, MenusFollowThePhonebook) {
    Create();
    EXPECT_EQ(form->model.dialMenu, DialMenu::Connect);
    EXPECT_EQ(form->model.ConnectMenuEntries, (QStringList{kHome, kWork}));
}

TEST_F(DialerTest, NoPhonebookEntriesNoMenus) {
    Create({}, {});
    EXPECT_EQ(form->model.dialMenu, DialMenu::None);
    // A connection made by another dialer is still timed, but no dial menu or hang-up item
    // shows.
    fakes.dialup.AddConnection(kHome, true);
    Tick(3);
    EXPECT_EQ(form->model.dialMenu, DialMenu::None);
    EXPECT_FALSE(form->model.MnuAutoHangVisible);
}

struct StartDialRow {
    const char *name;
    QString argument;
    // 0 or 1; it also serves as the condition for the checks on the dial.
    int dials;
};

class DialAtStart : public DialerTest, public ::testing::WithParamInterface<StartDialRow> {};

// An unknown name is dropped silently: neither a password prompt nor an error box may appear. The
// timer must be running afterwards in every row, whether or not something was dialed.
TEST_P(DialAtStart, DialsANameOfThePhonebookOnce) {
    // Needed by the row that dials: at start-up the stored password is still empty, so the dial
    // asks for one.
    fakes.prompts.passwords = {QStringLiteral("typed")};
    Create({GetParam().argument});
    ASSERT_EQ(fakes.dialup.Dials().size(), GetParam().dials);
    if (GetParam().dials) {
        EXPECT_EQ(fakes.dialup.Dials()[0].entryName, kHome);
        EXPECT_EQ(form->parts->dialer.lastDialedIndex, 0);
    } else {
        EXPECT_TRUE(fakes.prompts.shown.isEmpty());
    }
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    EXPECT_TRUE(form->Timer1.isActive());
}

// "None" passes one empty argument, not an empty argument list.
INSTANTIATE_TEST_SUITE_P(Dialer, DialAtStart,
                         ::testing::Values(StartDialRow{"LowerCase", QStringLiteral("/v:home"), 1},
                                           StartDialRow{"NotInThePhonebook",
                                                        QStringLiteral("/V:Nowhere"), 0},
                                           StartDialRow{"None", QString(), 0}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- dial errors and the redial ----

TEST_F(DialerTest, RedialKeepsTheFirstAttemptsProgramsAndDialsAgain) {
    Create();
    form->settings.SetChkRedial(true);
    form->settings.SetUdRedial(30);
    AddProgram(0, QStringLiteral("/opt/dialing"), 0, true);
    AddProgram(0, QStringLiteral("/opt/login"), 1, true);
    DialAndFail();
    ASSERT_EQ(fakes.launcher.Paths(), QStringList{QStringLiteral("/opt/dialing")});
    // Starts as the real menu, so the check for null below also fails if the callback was not run.
    IPopupMenu *menuWhileOpen = &menu;
    fakes.prompts.whileRedialOpen = [&] { menuWhileOpen = form->TiMain.PopupMenu; };
    fakes.prompts.redials = {true};
    // This one tick sees the error, opens the redial window, takes the queued yes and dials again.
    Tick();
    EXPECT_EQ(fakes.prompts.shown, QStringList{QStringLiteral("redial:The line is busy.:30")});
    EXPECT_EQ(menuWhileOpen, nullptr) << "the tray icon had its popup menu";
    EXPECT_EQ(form->TiMain.PopupMenu, &menu);
    EXPECT_TRUE(fakes.dialogs.shown.empty());
    ASSERT_EQ(fakes.dialup.Dials().size(), 2);
    EXPECT_EQ(fakes.dialup.Dials()[1].entryName, kHome);
    EXPECT_TRUE(form->session.redialActive);
    // The redialed connection is seen and connects: only the "After login" program starts.
    Tick();
    fakes.dialup.SetConnected(fakes.dialup.LastHandle());
    Tick(2);
    // The second attempt passes through the dialing phase again, yet "/opt/dialing" is listed
    // once: it was kept from the first attempt and is neither closed nor started anew.
    EXPECT_EQ(fakes.launcher.Paths(),
              (QStringList{QStringLiteral("/opt/dialing"), QStringLiteral("/opt/login")}));
    EXPECT_TRUE(fakes.launcher.Closed().isEmpty());
    EXPECT_FALSE(form->session.redialActive);
    EXPECT_TRUE(form->session.timing);
}

// Giving up the redial ends the attempt as a hang-up would: programs with the close flag are
// closed, the others stay open, and the tray icon gets its menu back.
TEST_F(DialerTest, CancelledRedialClosesTheFlaggedPrograms) {
    Create();
    form->settings.SetChkRedial(true);
    AddProgram(0, QStringLiteral("/opt/close-me"), 0, true);
    AddProgram(0, QStringLiteral("/opt/keep-me"), 0, false);
    DialAndFail();
    fakes.prompts.redials = {false};
    Tick();
    EXPECT_EQ(fakes.dialup.Dials().size(), 1);
    EXPECT_EQ(fakes.launcher.Closed(), QStringList{QStringLiteral("/opt/close-me")});
    EXPECT_FALSE(form->session.redialActive);
    EXPECT_EQ(form->TiMain.PopupMenu, &menu);
}

TEST_F(DialerTest, RedialWhosePasswordPromptIsCancelledEndsLikeCancel) {
    Create();
    form->settings.SetChkRedial(true);
    // Emptied so that both the first dial and the redial ask for a password. The queue below
    // answers the first with "x" and cancels the second.
    Fields(0)[kPasswordField].clear();
    fakes.prompts.passwords = {QStringLiteral("x"), std::nullopt};
    AddProgram(0, QStringLiteral("/opt/close-me"), 0, true);
    DialAndFail();
    fakes.prompts.redials = {true};
    Tick();
    // The redial was accepted, but its cancelled password prompt kept it from reaching the
    // service, so the count stays at the first dial. The attempt must then be cleaned up, or
    // redialActive would stay set with nothing being dialed.
    EXPECT_EQ(fakes.dialup.Dials().size(), 1);
    EXPECT_FALSE(form->session.redialActive);
    EXPECT_EQ(fakes.launcher.Closed(), QStringList{QStringLiteral("/opt/close-me")});
}

// With redial not switched on, the error box takes the place of the redial window. The failed
// connection is hung up and the flagged program closed in the same tick.
TEST_F(DialerTest, DialErrorWithoutRedialHangsUpAndShowsTheServicesText) {
    Create();
    AddProgram(0, QStringLiteral("/opt/close-me"), 0, true);
    DialAndFail();
    Tick();
    EXPECT_EQ(fakes.dialogs.Texts(), QStringList{QStringLiteral("The line is busy.")});
    EXPECT_TRUE(fakes.prompts.shown.isEmpty());
    EXPECT_EQ(fakes.launcher.Closed(), QStringList{QStringLiteral("/opt/close-me")});
    EXPECT_TRUE(fakes.dialup.Connections().isEmpty());
}

// Home is dialed by the program and timed; Work, another dialer's, connects alongside.
struct SecondConnectionRow {
    const char *name;
    // The order in which the service lists the connections. The timed session must be found by its
    // own connection and not by its place in the list.
    bool workListedFirst;
    // Auto redial on and error messages off: the failure still shows, and is not redialed.
    bool redialOn = false;
    // Lets GoogleTest print the row by its name in place of a dump of its bytes.
    friend void PrintTo(const SecondConnectionRow &row, std::ostream *os) { *os << row.name; }
};

class SecondConnection : public DialerTest,
                         public ::testing::WithParamInterface<SecondConnectionRow> {
  protected:
    TRasHandle home = 0;
    TRasHandle work = 0;

    // Home must be connected and timed before Work appears, so that Work is plainly the second
    // connection. The two settings are opposites here: the row with redial on has error messages
    // off.
    void HomeTimedWorkConnecting() {
        Create();
        form->settings.SetChkRedial(GetParam().redialOn);
        form->settings.SetChkShowError(!GetParam().redialOn);
        AddProgram(0, QStringLiteral("/opt/login"), 1, true);
        Dial(kHome);
        home = fakes.dialup.LastHandle();
        Tick();
        fakes.dialup.SetConnected(home);
        Tick(2);
        ASSERT_TRUE(form->session.timing);
        work = fakes.dialup.AddConnection(kWork);
        if (GetParam().workListedFirst) fakes.dialup.ListFirst(work);
        Tick(2);
    }
    // The label must not change to "Connecting..." for Work, and a second "/opt/login" in the list
    // would mean that Home's login had been handled twice.
    void ExpectHomeStillTimed() {
        EXPECT_TRUE(form->session.timing);
        EXPECT_EQ(form->session.activeConnectionName, kHome);
        EXPECT_EQ(form->model.LblMorvane, QStringLiteral("Morvane Pro"));
        EXPECT_EQ(fakes.launcher.Paths(), QStringList{QStringLiteral("/opt/login")})
            << "the login actions ran again";
        EXPECT_TRUE(fakes.launcher.Closed().isEmpty());
    }
};

TEST_P(SecondConnection, ItsFailureHangsUpItAloneWithOneMessage) {
    HomeTimedWorkConnecting();
    ASSERT_NO_FATAL_FAILURE(ExpectHomeStillTimed());
    fakes.dialup.SetError(work, kBusy);
    // Ticks once more while the message box is open, as the running timer would. The failure being
    // reported must not be reported or hung up a second time by that inner tick.
    fakes.dialogs.whileOpen = [&] { Tick(); };
    Tick();
    fakes.dialogs.whileOpen = nullptr;
    Tick(2);
    EXPECT_EQ(fakes.dialup.HangUps(), QList<TRasHandle>{work});
    EXPECT_EQ(fakes.dialogs.Texts(), QStringList{QStringLiteral("The line is busy.")});
    // Holds in the row with redial on as well: a redial is not offered while another connection is
    // being timed.
    EXPECT_TRUE(fakes.prompts.shown.isEmpty());
    EXPECT_FALSE(form->session.redialActive);
    ExpectHomeStillTimed();
}

// With both connections up, Disconnect must pick the one being timed, whichever is listed first.
TEST_P(SecondConnection, DisconnectHangsUpTheSessionsConnection) {
    HomeTimedWorkConnecting();
    fakes.dialup.SetConnected(work);
    Tick();
    form->DisconnectMenuClick();
    EXPECT_EQ(fakes.dialup.HangUps(), QList<TRasHandle>{home});
    EXPECT_EQ(fakes.launcher.Closed(), QStringList{QStringLiteral("/opt/login")});
    // Home's session ends; Work, still up, is then timed on its own.
    Tick();
    // One tick closes Home's session before another begins, so Work gets a session of its own and
    // does not continue Home's. The ticks after it start timing Work.
    EXPECT_FALSE(form->session.timing);
    Tick(2);
    EXPECT_TRUE(form->session.timing);
    EXPECT_EQ(form->session.activeConnectionName, kWork);
    EXPECT_EQ(fakes.dialup.HangUps(), QList<TRasHandle>{home});
}

INSTANTIATE_TEST_SUITE_P(Dialer, SecondConnection,
                         ::testing::Values(SecondConnectionRow{"ListedAfter", false},
                                           SecondConnectionRow{"ListedFirst", true},
                                           SecondConnectionRow{"ListedFirstRedialOn", true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

struct RedialEntryRow {
    const char *name;
    bool programDialedHomeBefore;
    QString failing;  // the entry of the connection that fails
    QString redialed; // empty: no redial window, the error box instead
    bool showErrors = true;
    friend void PrintTo(const RedialEntryRow &row, std::ostream *os) { *os << row.name; }
};

class RedialEntry : public DialerTest, public ::testing::WithParamInterface<RedialEntryRow> {};

TEST_P(RedialEntry, DialsTheEntryThatFailedOrReportsTheError) {
    const RedialEntryRow &row = GetParam();
    Create();
    form->settings.SetChkRedial(true);
    form->settings.SetChkShowError(row.showErrors);
    // Leaves Home as the program's last dialed entry. When Work then fails, redialing the last
    // dialed entry would call the wrong one.
    if (row.programDialedHomeBefore) {
        Dial(kHome);
        fakes.dialup.SetConnected(fakes.dialup.LastHandle());
        Tick(3);
        fakes.dialup.DropAll();
        Tick();
        ASSERT_FALSE(form->session.timing);
    }
    // Dials made while setting up are cut off by this count, so only a redial remains in the list
    // below.
    const qsizetype dialsBefore = fakes.dialup.Dials().size();
    // Dialed by another program.
    const TRasHandle h = fakes.dialup.AddConnection(row.failing);
    Tick();
    fakes.dialup.SetError(h, kBusy);
    fakes.prompts.redials = {true};
    Tick();
    const QList<test::TMemoryDialupService::Dial> dials = fakes.dialup.Dials().mid(dialsBefore);
    // A name outside the phonebook cannot be redialed, so the error box appears instead, even in
    // the row where error messages are turned off. The queued yes is then left unused.
    if (row.redialed.isEmpty()) {
        EXPECT_TRUE(fakes.prompts.shown.isEmpty());
        EXPECT_TRUE(dials.isEmpty());
        EXPECT_EQ(fakes.dialogs.Texts(), QStringList{QStringLiteral("The line is busy.")});
        EXPECT_FALSE(form->session.redialActive);
    } else {
        // No interval was set in this test, so the 30 is the setting's default.
        EXPECT_EQ(fakes.prompts.shown, QStringList{QStringLiteral("redial:The line is busy.:30")});
        ASSERT_EQ(dials.size(), 1);
        EXPECT_EQ(dials[0].entryName, row.redialed);
        EXPECT_TRUE(fakes.dialogs.shown.empty());
    }
    // The failed connection is hung up once, whether it is redialed or just reported.
    EXPECT_EQ(fakes.dialup.HangUps(), QList<TRasHandle>{h});
}

INSTANTIATE_TEST_SUITE_P(
    Dialer, RedialEntry,
    ::testing::Values(RedialEntryRow{"NoDialOfItsOwn", false, kWork, kWork},
                      RedialEntryRow{"AfterTheProgramDialedAnother", true, kWork, kWork},
                      RedialEntryRow{"NotInThePhonebook", false, QStringLiteral("Elsewhere"), {}},
                      RedialEntryRow{"NotInThePhonebookWithoutErrorMessages",
                                     false,
                                     QStringLiteral("Elsewhere"),
                                     {},
                                     false}),
    [](const auto &info) { return std::string(info.param.name); });

// Home's redial window is open when Work fails. Work's error goes to a message box, Home's
// countdown goes on, and the redial that follows dials Home and not Work.
TEST_F(DialerTest, ASecondFailureWhileTheRedialCountsDownOpensNoSecondWindow) {
    Create();
    form->settings.SetChkRedial(true);
    DialAndFail();
    int depth = 0;
    fakes.prompts.whileRedialOpen = [&] {
        // Keeps the callback from adding failure after failure if a second window did open, so the
        // test would end with a failed check and not in endless nesting.
        if (++depth > 1) return;
        // Another dialer's Work fails while the countdown runs.
        const TRasHandle work = fakes.dialup.AddConnection(kWork);
        Tick();
        fakes.dialup.SetError(work, kBusy);
        Tick();
    };
    // The second yes would serve a second window, should one open; the check on the prompts below
    // expects just one.
    fakes.prompts.redials = {true, true};
    Tick();
    EXPECT_EQ(fakes.prompts.shown, QStringList{QStringLiteral("redial:The line is busy.:30")});
    EXPECT_EQ(fakes.dialogs.Texts(), QStringList{QStringLiteral("The line is busy.")});
    EXPECT_EQ(form->TiMain.PopupMenu, &menu) << "the tray icon lost its popup menu";
    ASSERT_EQ(fakes.dialup.Dials().size(), 2);
    EXPECT_EQ(fakes.dialup.Dials()[1].entryName, kHome);
}

struct CountdownRow {
    const char *name;
    int interval;
    QString firstText;
    // Counts the tick made on opening, so an interval of 30 needs 30 ticks although the last of
    // them comes 29 seconds after the first.
    int ticksToClose;
};

class RedialCountdown : public ::testing::TestWithParam<CountdownRow> {};

// The first tick already shows one second less than the interval. With 30 it reads 29, the loop
// finds the countdown unfinished after ticks 1 to 29, and tick 30 finishes it. With 0 or 1 the
// first tick is enough and the loop does not run.
TEST_P(RedialCountdown, ClosesOneIntervalAfterOpening) {
    TRedialCountdown countdown(GetParam().interval);
    EXPECT_EQ(countdown.Tick(), GetParam().firstText);
    for (int t = 2; t <= GetParam().ticksToClose; ++t) {
        EXPECT_FALSE(countdown.Done()) << "closed after " << t - 1 << " s";
        countdown.Tick();
    }
    EXPECT_TRUE(countdown.Done());
}

INSTANTIATE_TEST_SUITE_P(
    Dialer, RedialCountdown,
    ::testing::Values(CountdownRow{"ZeroCountsAsOne", 0,
                                   QStringLiteral("Next redial in 0 Seconds."), 1},
                      CountdownRow{"One", 1, QStringLiteral("Next redial in 0 Seconds."), 1},
                      CountdownRow{"Thirty", 30, QStringLiteral("Next redial in 29 Seconds."), 30}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- automatic hang-up ----

TEST_F(DialerTest, AutoHangUpAsksUntilAWholeNumberAboveZeroAndHangsUpAfterIt) {
    Create();
    Dial(kHome);
    fakes.dialup.SetConnected(fakes.dialup.LastHandle());
    Tick(2);
    ASSERT_TRUE(form->model.MnuAutoHangVisible);
    // The first four answers are refused and asked again: zero, a negative number, a word and a
    // fraction. The fifth is taken, which makes five prompts.
    fakes.prompts.inputs = {QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("x"),
                            QStringLiteral("2.5"), QStringLiteral("1")};
    form->MnuAutoHangClick();
    EXPECT_EQ(fakes.prompts.shown.size(), 5);
    EXPECT_EQ(fakes.prompts.shown[0],
              QStringLiteral("input:Disconnect automatically:Disconnect after x minutes::"));
    EXPECT_TRUE(form->model.MnuAutoHangChecked);
    EXPECT_EQ(form->model.MnuAutoHangCaption, QStringLiteral("Disconnect &automatically (1)"));
    EXPECT_TRUE(form->TmrHangUp.isActive());
    // Calls the timer's handler directly, which saves waiting a minute. With one minute set, this
    // first call hangs up and resets the menu item.
    form->parts->dialer.TmrHangUpTimer();
    EXPECT_EQ(fakes.dialup.HangUps().size(), 1);
    EXPECT_FALSE(form->model.MnuAutoHangChecked);
    EXPECT_EQ(form->model.MnuAutoHangCaption, QStringLiteral("Disconnect &automatically"));
    EXPECT_FALSE(form->TmrHangUp.isActive());
}

// With 5 entered, four timer calls bring the caption down to (1) and the fifth hangs up, so the
// caption does not get to show (0).
TEST_F(DialerTest, AutoHangUpCaptionCountsDownTheMinutes) {
    Create();
    Dial(kHome);
    Tick();
    fakes.prompts.inputs = {QStringLiteral("5")};
    form->MnuAutoHangClick();
    QStringList captions{form->model.MnuAutoHangCaption};
    for (int i = 0; i < 4; ++i) {
        form->parts->dialer.TmrHangUpTimer();
        captions << form->model.MnuAutoHangCaption;
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Disconnect &automatically (5)"),
                                     QStringLiteral("Disconnect &automatically (4)"),
                                     QStringLiteral("Disconnect &automatically (3)"),
                                     QStringLiteral("Disconnect &automatically (2)"),
                                     QStringLiteral("Disconnect &automatically (1)")}));
    EXPECT_TRUE(fakes.dialup.HangUps().isEmpty());
    form->parts->dialer.TmrHangUpTimer();
    EXPECT_EQ(fakes.dialup.HangUps().size(), 1);
}

TEST_F(DialerTest, AutoHangUpCancelLeavesItUncheckedAndUnchecking) {
    Create();
    Dial(kHome);
    Tick();
    fakes.prompts.inputs = {std::nullopt};
    form->MnuAutoHangClick();
    EXPECT_FALSE(form->model.MnuAutoHangChecked);
    EXPECT_FALSE(form->TmrHangUp.isActive());
    // Checked, then unchecked by the user: the caption loses its number, the timer stops.
    fakes.prompts.inputs = {QStringLiteral("3")};
    form->MnuAutoHangClick();
    ASSERT_TRUE(form->TmrHangUp.isActive());
    // A click on the checked item switches it off without asking. The two prompts counted below
    // are the cancelled one and the one answered with 3.
    form->MnuAutoHangClick();
    EXPECT_EQ(fakes.prompts.shown.size(), 2);
    EXPECT_FALSE(form->model.MnuAutoHangChecked);
    EXPECT_EQ(form->model.MnuAutoHangCaption, QStringLiteral("Disconnect &automatically"));
    EXPECT_FALSE(form->TmrHangUp.isActive());
}

TEST_F(DialerTest, AutoHangUpStaysOffWhenTheConnectionEndsWhileItsBoxIsOpen) {
    Create();
    Dial(kHome);
    Tick();
    // The connection is gone before the box returns its answer. The 5 must then be dropped, or the
    // timer would run on with no connection to hang up.
    fakes.prompts.whileInputOpen = [&] {
        fakes.dialup.DropAll();
        Tick();
    };
    fakes.prompts.inputs = {QStringLiteral("5")};
    form->MnuAutoHangClick();
    EXPECT_FALSE(form->model.MnuAutoHangVisible);
    EXPECT_FALSE(form->model.MnuAutoHangChecked);
    EXPECT_EQ(form->model.MnuAutoHangCaption, QStringLiteral("Disconnect &automatically"));
    EXPECT_FALSE(form->TmrHangUp.isActive());
}

// ---- auto-start programs ----

TEST_F(DialerTest, ProgramsStartPerPhaseInOrderAndOnlyFlaggedOnesClose) {
    // The programs are entered with their phases mixed. Each phase starts its own in the order of
    // entry, giving a, c and then b, d, so started[2] below is b with mode 2.
    Create();
    AddProgram(0, QStringLiteral("/opt/a"), 0, true, 1);
    AddProgram(0, QStringLiteral("/opt/b"), 1, false, 2);
    AddProgram(0, QStringLiteral("/opt/c"), 0, false);
    AddProgram(0, QStringLiteral("/opt/d"), 1, true);
    Dial(kHome);
    Tick();
    EXPECT_EQ(fakes.launcher.Paths(),
              (QStringList{QStringLiteral("/opt/a"), QStringLiteral("/opt/c")}));
    fakes.dialup.SetConnected(fakes.dialup.LastHandle());
    Tick();
    EXPECT_EQ(fakes.launcher.Paths(),
              (QStringList{QStringLiteral("/opt/a"), QStringLiteral("/opt/c"),
                           QStringLiteral("/opt/b"), QStringLiteral("/opt/d")}));
    const auto &started = *fakes.launcher.started;
    EXPECT_EQ(started[0].mode, TWindowMode::Minimized);
    EXPECT_EQ(started[2].mode, TWindowMode::Maximized);
    EXPECT_EQ(started[0].parameters, QStringLiteral("--x"));
    form->DisconnectMenuClick();
    EXPECT_EQ(fakes.launcher.Closed(),
              (QStringList{QStringLiteral("/opt/a"), QStringLiteral("/opt/d")}));
    // The list is emptied by the hang-up, so a later one does not try to close these programs
    // again.
    EXPECT_TRUE(form->parts->autoStart.launchedPrograms().empty());
}

TEST_F(DialerTest, AProgramThatCannotStartIsReportedAndTheOthersGoOn) {
    Create();
    AddProgram(0, QStringLiteral("/opt/missing"), 0, true);
    AddProgram(0, QStringLiteral("/opt/b"), 0, true);
    fakes.launcher.failing.insert(QStringLiteral("/opt/missing"));
    Dial(kHome);
    Tick();
    // The report is not shown inside the tick but waits for the event loop, so it has to be run
    // here before the dialogs are counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_TRUE(fakes.dialogs.shown[0].text.contains(QStringLiteral("/opt/missing")));
    EXPECT_EQ(fakes.launcher.Paths(), QStringList{QStringLiteral("/opt/b")});
    // Still listed for closing, where it closes nothing.
    EXPECT_EQ(form->parts->autoStart.launchedPrograms().size(), 2u);
    form->DisconnectMenuClick();
    EXPECT_EQ(fakes.launcher.Closed(), QStringList{QStringLiteral("/opt/b")});
}

// The tick must not wait on a message box: the ticks that run while the first failure is on screen
// have to start the session, set the label and tray icon, and keep the time.
TEST_F(DialerTest, AProgramThatCannotStartHoldsBackNeitherTheSessionNorItsState) {
    Create();
    const QString dialing = QStringLiteral("/nonexistent/dialing");
    const QString login = QStringLiteral("/nonexistent/login");
    AddProgram(0, dialing, 0, false);
    AddProgram(0, login, 1, false);
    fakes.launcher.failing = {dialing, login};
    Dial(kHome);
    const TRasHandle h = fakes.dialup.LastHandle();
    Tick();
    EXPECT_TRUE(fakes.dialogs.shown.empty()) << "the tick waited on the message";
    EXPECT_EQ(form->model.LblMorvane, QStringLiteral("Connecting..."));
    // The message opens once the tick is over; the connection comes up while it is open, and the
    // ticks inside it start the session.
    TDateTime connectedAt = 0;
    fakes.dialogs.whileOpen = [&] {
        // The callback runs for the login program's message as well; the connection is to come up
        // only during the first.
        if (fakes.dialogs.shown.size() != 1) return;
        fakes.dialup.SetConnected(h);
        connectedAt = fakes.clock.Now();
        Tick(20);
    };
    QCoreApplication::processEvents();
    ASSERT_EQ(fakes.dialogs.shown.size(), 1u);
    EXPECT_TRUE(fakes.dialogs.shown[0].text.contains(dialing));
    EXPECT_TRUE(form->session.timing);
    EXPECT_EQ(form->model.LblMorvane, QStringLiteral("Morvane Pro"));
    EXPECT_EQ(form->model.trayImages, TrayImages::Run);
    EXPECT_TRUE(form->model.trayAnimate);
    // TDateTime counts in days, so the tolerance of 1.5 seconds is divided by the seconds in a
    // day. Had the session started only after the message closed, it would be about 20 ticks late
    // and fail here.
    EXPECT_NEAR(form->session.startTime, connectedAt, 1.5 / kSecondsPerDay)
        << "the session was not timed from its start";
    EXPECT_NE(form->model.LblZeit, QStringLiteral("0:00:00"));
    // The login program's failure follows, also after its tick.
    QCoreApplication::processEvents();
    ASSERT_EQ(fakes.dialogs.shown.size(), 2u);
    EXPECT_TRUE(fakes.dialogs.shown[1].text.contains(login));
    EXPECT_TRUE(form->session.timing);
}

// No dial is made by the form here: the programs start because the connection is seen. Its name
// "WORK" is matched to the entry Work without regard to case.
TEST_F(DialerTest, AConnectionOfAnotherDialerStartsItsProgramsToo) {
    Create();
    AddProgram(1, QStringLiteral("/opt/w"), 0, false);
    fakes.dialup.AddConnection(QStringLiteral("WORK"));
    Tick();
    EXPECT_EQ(fakes.launcher.Paths(), QStringList{QStringLiteral("/opt/w")});
}

} // namespace

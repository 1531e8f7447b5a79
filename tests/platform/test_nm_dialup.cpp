// The NetworkManager backend against a mocked NetworkManager on a private bus.
#include "PrivateBus.h"

#include "dialup/SimDialupService.h"
#include "dialup/linux/DialupFactory.h"
#include "dialup/linux/NmDialupService.h"
#include "dialup/linux/NmErrors.h"
#include "dialup/linux/NmSecretAgent.h"

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QTemporaryDir>

// Readable failures.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace morvane;
using morvane::test::WaitUntil;

namespace {

const QString kNm = QStringLiteral("org.freedesktop.NetworkManager");
const QString kNmPath = QStringLiteral("/org/freedesktop/NetworkManager");
// The control methods for the tests are called on this interface, at the same bus name and object
// path as the mocked service itself.
const QString kMock = QStringLiteral("org.freedesktop.DBus.Mock");
const QString kTemplate = QStringLiteral(MORVANE_TEST_SOURCE_DIR "/platform/nm_dialup_template.py");

// connection.metered of AddProfile: -1 leaves it out.
constexpr int kNoMetered = -1;
// NetworkManager's secret flags for the profile's password: with 0 the service keeps it, with 2 it
// is not saved and has to be supplied for an activation.
constexpr uint kSaved = 0;
constexpr uint kNotSaved = 2;

// Each test gets a fresh bus and a fresh mock. The service under test is made in the test body, so
// profiles and planned failures can be in place before the service looks for the first time.
class NmDialupTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the bodies can use bus_ without
    // checking it again.
    void SetUp() override {
        ASSERT_TRUE(bus_.Ok()) << "no private D-Bus bus";
        ASSERT_TRUE(bus_.StartMock(kTemplate, kNm)) << "the NetworkManager mock did not start";
    }

    // Returns the object path of the new profile, by which later calls name it. The C++ types
    // matter: int and uint go over the bus as the distinct D-Bus types i and u.
    QString AddProfile(const QString &name, const QString &kind, int metered = kNoMetered,
                       uint passwordFlags = kSaved) {
        const QDBusMessage r =
            MockCall(QStringLiteral("AddProfile"), {name, kind, metered, passwordFlags});
        return r.arguments().value(0).value<QDBusObjectPath>().path();
    }
    QDBusMessage MockCall(const QString &method, const QVariantList &args = {}) {
        QDBusMessage r = bus_.Call(kNm, kNmPath, kMock, method, args);
        // EXPECT and not ASSERT, because googletest's fatal checks need a void function. The test
        // is marked as failed and goes on with the error reply.
        EXPECT_EQ(r.type(), QDBusMessage::ReplyMessage)
            << method.toStdString() << ": " << r.errorMessage().toStdString();
        return r;
    }
    QStringList MockList(const QString &method) {
        return MockCall(method).arguments().value(0).toStringList();
    }
    // NetworkManager's state reasons: 2 activated, 4 deactivated.
    void SetActiveState(const QString &activePath, uint state, uint reason) {
        // A dial stays pending until the test calls this, so the test decides when a connection
        // comes up or ends.
        MockCall(QStringLiteral("SetActiveState"),
                 {QVariant::fromValue(QDBusObjectPath(activePath)), state, reason});
    }
    // Asks the mock directly and not the service under test, so a test can tell what
    // NetworkManager holds from what the service has noticed so far.
    QStringList ActivePaths() {
        const QDBusMessage r =
            bus_.Call(kNm, kNmPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                      QStringLiteral("Get"), {kNm, QStringLiteral("ActiveConnections")});
        QStringList paths;
        // Get wraps the property in a variant, and Qt leaves an array of object paths inside it as
        // an undecoded QDBusArgument, hence the three steps.
        const QDBusArgument arg =
            r.arguments().value(0).value<QDBusVariant>().variant().value<QDBusArgument>();
        for (const QDBusObjectPath &p : qdbus_cast<QList<QDBusObjectPath>>(arg))
            paths.append(p.path());
        return paths;
    }
    // One map for each answer the mock got to its requests for secrets, oldest first. A given
    // secret has a key such as gsm.password, a refusal has the key error with the D-Bus error
    // name.
    QList<QMap<QString, QString>> SecretsReplies() {
        const QDBusMessage r = MockCall(QStringLiteral("GetSecretsReplies"));
        QList<QMap<QString, QString>> replies;
        const QDBusArgument arg = r.arguments().value(0).value<QDBusArgument>();
        arg >> replies;
        return replies;
    }
    // The service shares the fixture's connection, so its secret agent is found on the bus under
    // bus_.Bus().baseService(), the name the agent tests look for.
    std::unique_ptr<TNmDialupService> MakeService() {
        return std::make_unique<TNmDialupService>(bus_.Bus());
    }
    // Dials entry and waits for its activation to show as the only connection.
    TRasHandle DialAndWait(TNmDialupService &nm, const QString &entry,
                           const QString &password = {}) {
        nm.RasDial(entry, QStringLiteral("someone"), password);
        // Waits for a list of exactly one, so earlier connections must be gone before this is
        // called. A result of 0 means failure; a caller that goes on with the handle has to check
        // it, as this helper cannot end the test.
        EXPECT_TRUE(WaitUntil([&] { return nm.RasEnumConnections().size() == 1; }));
        const QList<TRasConnection> list = nm.RasEnumConnections();
        if (list.size() != 1) return 0;
        EXPECT_EQ(list[0].entryName, entry);
        return list[0].handle;
    }

    // Outlives the service, which is a local of the test body, so the service is taken down while
    // its bus still runs.
    test::PrivateBus bus_;
};

TEST_F(NmDialupTest, PhonebookIsTheDialupAndMeteredProfilesByNameKeptCurrent) {
    AddProfile(QStringLiteral("Zeta Mobile"), QStringLiteral("gsm"));
    AddProfile(QStringLiteral("alpha"), QStringLiteral("cdma"));
    const QString dsl = AddProfile(QStringLiteral("DSL"), QStringLiteral("pppoe"));
    AddProfile(QStringLiteral("Phone BT"), QStringLiteral("bluetooth"));
    // Metered 1 is yes and 2 is no, so of the two wireless profiles Hotspot belongs in the
    // phonebook and Home WiFi does not. Wired has no setting and stays out as well.
    AddProfile(QStringLiteral("Hotspot"), QStringLiteral("802-11-wireless"), 1);
    AddProfile(QStringLiteral("Home WiFi"), QStringLiteral("802-11-wireless"), 2);
    const QString wired = AddProfile(QStringLiteral("Wired"), QStringLiteral("802-3-ethernet"));
    auto nm = MakeService();
    ASSERT_TRUE(nm->Answered());
    Result<QStringList> entries = nm->RasEnumEntries();
    ASSERT_TRUE(entries.ok());
    // The order ignores case: a plain comparison would put DSL before alpha, since capital letters
    // have the lower codes.
    EXPECT_EQ(*entries, (QStringList{QStringLiteral("alpha"), QStringLiteral("DSL"),
                                     QStringLiteral("Hotspot"), QStringLiteral("Phone BT"),
                                     QStringLiteral("Zeta Mobile")}));

    // The running service has to follow an added, a removed and a changed profile. Beta comes in,
    // DSL goes, and Wired enters because its metered setting turns to 1.
    AddProfile(QStringLiteral("Beta"), QStringLiteral("gsm"));
    MockCall(QStringLiteral("RemoveProfile"), {QVariant::fromValue(QDBusObjectPath(dsl))});
    MockCall(QStringLiteral("SetProfileMetered"), {QVariant::fromValue(QDBusObjectPath(wired)), 1});
    const QStringList expected{QStringLiteral("alpha"),   QStringLiteral("Beta"),
                               QStringLiteral("Hotspot"), QStringLiteral("Phone BT"),
                               QStringLiteral("Wired"),   QStringLiteral("Zeta Mobile")};
    EXPECT_TRUE(WaitUntil([&] { return nm->RasEnumEntries().value() == expected; }))
        << nm->RasEnumEntries().value().join(u',').toStdString();
}

TEST_F(NmDialupTest, ListingThatFailsAtStartIsAskedAgain) {
    AddProfile(QStringLiteral("Mobile"), QStringLiteral("gsm"));
    // Planned before the service is made, so that its very first listing is the one that fails.
    MockCall(QStringLiteral("FailListConnections"), {1u});
    auto nm = MakeService();
    EXPECT_FALSE(nm->Answered());
    // A service that is on the bus but has not listed its profiles yet is expected to give an
    // empty phonebook; one that is gone gives an error, as a later test checks.
    EXPECT_TRUE(nm->RasEnumEntries().value().isEmpty());
    // Twice the usual time, as the service must first come round to asking again.
    EXPECT_TRUE(WaitUntil([&] { return nm->Answered(); }, 30000));
    EXPECT_TRUE(WaitUntil(
        [&] { return nm->RasEnumEntries().value() == QStringList{QStringLiteral("Mobile")}; }));
}

TEST_F(NmDialupTest, DialIsSeenConnectingThenConnected) {
    const QString home = AddProfile(QStringLiteral("Home"), QStringLiteral("gsm"));
    AddProfile(QStringLiteral("Wired"), QStringLiteral("802-3-ethernet"));
    auto nm = MakeService();
    const TRasHandle h = DialAndWait(*nm, QStringLiteral("Home"));
    ASSERT_NE(h, 0u);
    // The whole list is compared, so a second activation, or one of another profile, would fail
    // here too.
    EXPECT_EQ(MockList(QStringLiteral("GetActivations")), QStringList{home});
    // Connecting shows as not connected together with no error; either value alone would not tell
    // it from a failed dial.
    EXPECT_FALSE(nm->RasGetConnectStatus(h).connected);
    EXPECT_EQ(nm->RasGetConnectStatus(h).error, kRasNoError);

    const QStringList active = ActivePaths();
    ASSERT_EQ(active.size(), 1);
    SetActiveState(active[0], 2, 1);
    EXPECT_TRUE(WaitUntil([&] { return nm->RasGetConnectStatus(h).connected; }));
    EXPECT_EQ(nm->RasEnumConnections().size(), 1);

    // An activation of a profile outside the phonebook is not a dial-up connection.
    bus_.Call(kNm, kNmPath, kNm, QStringLiteral("ActivateConnection"),
              {QVariant::fromValue(QDBusObjectPath(
                   AddProfile(QStringLiteral("LAN"), QStringLiteral("802-3-ethernet")))),
               QVariant::fromValue(QDBusObjectPath(QStringLiteral("/"))),
               QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))});
    // This proves that the mock has the second activation, not that the service has heard of it.
    ASSERT_TRUE(WaitUntil([&] { return ActivePaths().size() == 2; }));
    // A check that something does not happen would pass too early otherwise. The predicate never
    // holds, so the event loop runs for the full 300 ms, and the false result is ignored.
    WaitUntil([] { return false; }, 300); // let the service see the second one
    EXPECT_EQ(nm->RasEnumConnections().size(), 1);
}

// The device's counters: its refresh rate is set for the watch and put back after it, and the
// counters come with PropertiesChanged.
TEST_F(NmDialupTest, WatchedConnectionCountsItsDevicesBytes) {
    AddProfile(QStringLiteral("Home"), QStringLiteral("gsm"));
    auto nm = MakeService();
    const TRasHandle h = DialAndWait(*nm, QStringLiteral("Home"));
    ASSERT_NE(h, 0u);
    const QStringList active = ActivePaths();
    ASSERT_EQ(active.size(), 1);
    SetActiveState(active[0], 2, 1);
    ASSERT_TRUE(WaitUntil([&] { return nm->RasGetConnectStatus(h).connected; }));
    // The device of the first activation. The number is fixed because each test has a fresh mock
    // and this one dials once.
    const QString device = QStringLiteral("/org/freedesktop/NetworkManager/Devices/1");
    // Reads the rate from the mock's device, past the service, to see what the service really set
    // there.
    const auto rate = [&] {
        const QDBusMessage r = bus_.Call(
            kNm, device, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
            {QStringLiteral("org.freedesktop.NetworkManager.Device.Statistics"),
             QStringLiteral("RefreshRateMs")});
        return r.arguments().value(0).value<QDBusVariant>().variant().toUInt();
    };
    EXPECT_EQ(nm->RasGetTraffic(h).state, TRasTraffic::State::Unavailable) << "not watched";

    nm->RasWatchTraffic(h, true);
    // No event loop runs between this call and the one before it, so this is the state before the
    // counters have come in.
    EXPECT_EQ(nm->RasGetTraffic(h).state, TRasTraffic::State::Waiting);
    ASSERT_TRUE(
        WaitUntil([&] { return nm->RasGetTraffic(h).state == TRasTraffic::State::Counting; }));
    EXPECT_EQ(rate(), 1000u);
    // The received count is beyond 32 bits on purpose: cut to 32 bits, 5,000,000,000 would come
    // out as 705,032,704.
    MockCall(QStringLiteral("DeviceTraffic"), {QVariant::fromValue(QDBusObjectPath(active[0])),
                                               qulonglong(5'000'000'000), qulonglong(600)});
    ASSERT_TRUE(WaitUntil([&] { return nm->RasGetTraffic(h).received == 5'000'000'000u; }));
    EXPECT_EQ(nm->RasGetTraffic(h).sent, 600u);

    nm->RasWatchTraffic(h, false);
    EXPECT_EQ(nm->RasGetTraffic(h).state, TRasTraffic::State::Unavailable);
    // The device started with a rate of 0, so 0 is what has to be restored. The watch already
    // reads as ended, but the write to the device may still be on its way.
    EXPECT_TRUE(WaitUntil([&] { return rate() == 0u; })) << "the rate found is put back";
}

TEST_F(NmDialupTest, DeviceWithoutCountersLeavesTheConnectionUncounted) {
    AddProfile(QStringLiteral("Home"), QStringLiteral("gsm"));
    // Has to come before the dial, so that the device of the activation is one without counters.
    MockCall(QStringLiteral("WithStatistics"), {false});
    auto nm = MakeService();
    const TRasHandle h = DialAndWait(*nm, QStringLiteral("Home"));
    ASSERT_NE(h, 0u);
    SetActiveState(ActivePaths().value(0), 2, 1);
    ASSERT_TRUE(WaitUntil([&] { return nm->RasGetConnectStatus(h).connected; }));
    nm->RasWatchTraffic(h, true);
    // Unavailable is also the state before a watch, but here it has to come back after the watch
    // was asked for, once the device turns out to have no counters.
    EXPECT_TRUE(
        WaitUntil([&] { return nm->RasGetTraffic(h).state == TRasTraffic::State::Unavailable; }));
    // Ending a watch that never got to count must work as well.
    nm->RasWatchTraffic(h, false);
}

// Rows: the reason the activation ended with before it was up; the code the status then gives
// (0: the connection just disappears, as after a hang-up elsewhere).
struct Ending {
    // Becomes part of the test's name, so it may hold letters and digits but no spaces.
    const char *name;
    uint reason;
    quint32 code;
};

// Makes googletest print the row's name instead of its bytes. It is found through the namespace of
// Ending, so it has to stay in the same one.
void PrintTo(const Ending &row, std::ostream *os) { *os << row.name; }

class NmDialupEndingTest : public NmDialupTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(NmDialupEndingTest, ActivationEndingBeforeItIsUpReportsItsReason) {
    AddProfile(QStringLiteral("Home"), QStringLiteral("gsm"));
    auto nm = MakeService();
    const TRasHandle h = DialAndWait(*nm, QStringLiteral("Home"));
    ASSERT_NE(h, 0u);
    const QStringList active = ActivePaths();
    ASSERT_EQ(active.size(), 1);
    // State 4 without a 2 before it: the activation ends while it is still connecting.
    SetActiveState(active[0], 4, GetParam().reason);
    ASSERT_TRUE(WaitUntil([&] { return ActivePaths().isEmpty(); }));

    // An ending that counts as a hang-up leaves nothing behind: the entry vanishes by itself,
    // without RasHangUp and without an error to read.
    if (GetParam().code == 0) {
        EXPECT_TRUE(WaitUntil([&] { return nm->RasEnumConnections().isEmpty(); }));
        return;
    }
    ASSERT_TRUE(WaitUntil([&] { return nm->RasGetConnectStatus(h).error == GetParam().code; }))
        << nm->RasGetConnectStatus(h).error;
    // NetworkManager has dropped it; the failure stays until the program hangs up.
    ASSERT_EQ(nm->RasEnumConnections().size(), 1);
    // The handle from the dial stays good for the failed entry, so the program can still ask for
    // the error and hang up.
    EXPECT_EQ(nm->RasEnumConnections()[0].handle, h);
    EXPECT_FALSE(nm->RasGetConnectStatus(h).connected);
    EXPECT_FALSE(nm->RasGetErrorString(GetParam().code).isEmpty());
    nm->RasHangUp(h);
    // Hanging up removes a kept failure at once, with no wait for the bus.
    EXPECT_TRUE(nm->RasEnumConnections().isEmpty());
}

// The code is 1000 plus NetworkManager's reason: 10 gives 1010, and the unknown reason 0 gives
// 1000, so it cannot be taken for no error. UserDisconnected, reason 2, would give 1002 but counts
// as a hang-up and has code 0.
INSTANTIATE_TEST_SUITE_P(Reasons, NmDialupEndingTest,
                         ::testing::Values(Ending{"LoginFailed", 10, 1010},
                                           Ending{"NoSecrets", 9, 1009}, Ending{"Unknown", 0, 1000},
                                           Ending{"ConnectTimeout", 6, 1006},
                                           Ending{"UserDisconnected", 2, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

// Rows: which of the device's failure and the connection's end NetworkManager sends first.
class NmDeviceReasonTest : public NmDialupTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NmDeviceReasonTest, AFailedDeviceGivesItsOwnReasonNotTheConnections) {
    AddProfile(QStringLiteral("DSL"), QStringLiteral("pppoe"));
    auto nm = MakeService();
    const TRasHandle h = DialAndWait(*nm, QStringLiteral("DSL"));
    ASSERT_NE(h, 0u);
    const QString active = ActivePaths().value(0);
    // The connection's properties, with its device, are read once it is seen.
    WaitUntil([] { return false; }, 300);
    // NetworkManager's device state reason for a failed PPP session. Device reasons are a list of
    // their own, apart from the reasons of a connection.
    constexpr uint kPppFailed = 14;
    MockCall(QStringLiteral("FailOnDevice"),
             {QVariant::fromValue(QDBusObjectPath(active)), kPppFailed, GetParam()});
    // The separate base keeps a device's reason 14 from sharing a code with a connection's reason
    // 14.
    const quint32 code = kNmDeviceReasonErrorBase + kPppFailed;
    // Waits for this very code and not for just any error: when the connection's end is sent
    // first, the device's reason arrives later and still has to win.
    ASSERT_TRUE(WaitUntil([&] { return nm->RasGetConnectStatus(h).error == code; }))
        << nm->RasGetConnectStatus(h).error;
    EXPECT_EQ(nm->RasGetErrorString(code),
              QStringLiteral("PPP failed (NetworkManager device reason 14)."));
}

INSTANTIATE_TEST_SUITE_P(Order, NmDeviceReasonTest, ::testing::Bool(),
                         [](const auto &info) {
                             // Bool() runs the test with false and true; true makes the mock send
                             // the device's failure first.
                             return std::string(info.param ? "DeviceFirst" : "ConnectionFirst");
                         });

TEST_F(NmDialupTest, AgentRegistersAgainUntilNetworkManagerTakesIt) {
    // A NetworkManager that has just taken its bus name answers the first registrations with
    // UnknownMethod.
    MockCall(QStringLiteral("FailRegister"), {2u});
    // Made after the refusals are planned, so two registrations fail and the third is the first
    // that can succeed. The wait is longer than usual to leave room for the pauses between
    // attempts.
    auto nm = MakeService();
    EXPECT_TRUE(WaitUntil(
        [&] { return MockList(QStringLiteral("GetAgents")).contains(bus_.Bus().baseService()); },
        20'000));
}

TEST_F(NmDialupTest, ErrorTextsAreReadableAndUnknownCodesHaveNone) {
    EXPECT_EQ(NmErrorText(1010),
              QStringLiteral("The login failed: the user name or password was rejected."));
    EXPECT_EQ(NmErrorText(1009),
              QStringLiteral("The connection needs a password, and none was given."));
    // Reason 77 has no sentence of its own, so the general text names the number, which is the
    // code less 1000.
    EXPECT_EQ(NmErrorText(1077),
              QStringLiteral("The connection failed (NetworkManager reason 77)."));
    // Both codes lie below 1000, where the NetworkManager reasons begin, and an empty text says
    // that this backend does not know them.
    EXPECT_TRUE(NmErrorText(691).isEmpty());
    EXPECT_TRUE(NmErrorText(600).isEmpty());
}

TEST_F(NmDialupTest, DialOfUnknownEntryFailsWithItsOwnCode) {
    AddProfile(QStringLiteral("Home"), QStringLiteral("gsm"));
    AddProfile(QStringLiteral("Wired"), QStringLiteral("802-3-ethernet"));
    auto nm = MakeService();
    // One name has no profile at all, the other has a profile that is not in the phonebook. Both
    // have to fail alike.
    for (const QString &name : {QStringLiteral("Nowhere"), QStringLiteral("Wired")}) {
        nm->RasDial(name, {}, {});
        // Read without waiting: the failed dial has to be listed as soon as RasDial returns.
        const QList<TRasConnection> list = nm->RasEnumConnections();
        ASSERT_EQ(list.size(), 1) << name.toStdString();
        EXPECT_EQ(list[0].entryName, name);
        EXPECT_EQ(nm->RasGetConnectStatus(list[0].handle).error, kNmErrorNoProfile);
        // Clears the failure, so that the next round again finds a list of exactly one.
        nm->RasHangUp(list[0].handle);
        EXPECT_TRUE(nm->RasEnumConnections().isEmpty());
    }
    // Neither dial may have reached NetworkManager, not even for Wired, which it could have
    // activated.
    EXPECT_TRUE(MockList(QStringLiteral("GetActivations")).isEmpty());
}

TEST_F(NmDialupTest, HangUpDeactivatesAndTheConnectionIsGoneAtOnce) {
    AddProfile(QStringLiteral("Home"), QStringLiteral("pppoe"));
    auto nm = MakeService();
    const TRasHandle h = DialAndWait(*nm, QStringLiteral("Home"));
    ASSERT_NE(h, 0u);
    const QString active = ActivePaths().value(0);
    SetActiveState(active, 2, 1);
    ASSERT_TRUE(WaitUntil([&] { return nm->RasGetConnectStatus(h).connected; }));

    nm->RasHangUp(h);
    EXPECT_TRUE(nm->RasEnumConnections().isEmpty()); // before NetworkManager has answered
    EXPECT_FALSE(nm->RasGetConnectStatus(h).connected);
    EXPECT_TRUE(WaitUntil([&] { return ActivePaths().isEmpty(); }));
    // Exactly one request, and for the active connection's path, not the profile's.
    EXPECT_EQ(MockList(QStringLiteral("GetDeactivations")), QStringList{active});
    // Gives late signals about the ending time to arrive; they must neither bring the connection
    // back nor turn it into a failure.
    WaitUntil([] { return false; }, 300);
    EXPECT_TRUE(nm->RasEnumConnections().isEmpty());
    EXPECT_EQ(nm->RasGetConnectStatus(h).error, kRasNoError); // a hang-up is no failure
}

TEST_F(NmDialupTest, ServiceVanishingTakesItsConnectionsAndComingBackReloads) {
    AddProfile(QStringLiteral("Home"), QStringLiteral("gsm"));
    auto nm = MakeService();
    const TRasHandle h = DialAndWait(*nm, QStringLiteral("Home"));
    ASSERT_NE(h, 0u);
    SetActiveState(ActivePaths().value(0), 2, 1);
    ASSERT_TRUE(WaitUntil([&] { return nm->RasGetConnectStatus(h).connected; }));

    // Kills the mock, so its bus name is lost without any signal about the single connections. The
    // service has to conclude from the name that they are gone.
    bus_.StopMock();
    EXPECT_TRUE(WaitUntil([&] { return nm->RasEnumConnections().isEmpty(); }));
    EXPECT_FALSE(nm->RasGetConnectStatus(h).connected);
    // An error and not an empty list, so the program can tell a missing service from one without
    // profiles.
    EXPECT_FALSE(nm->RasEnumEntries().ok());
    nm->RasHangUp(h); // nothing to hang up; must not block or crash
    // A dial with no service still gives an entry with a handle, so the caller reads this failure
    // the same way as any other.
    nm->RasDial(QStringLiteral("Home"), {}, {});
    ASSERT_EQ(nm->RasEnumConnections().size(), 1);
    const TRasHandle failed = nm->RasEnumConnections()[0].handle;
    EXPECT_EQ(nm->RasGetConnectStatus(failed).error, kNmErrorNotRunning);
    // Clears the failed entry, because DialAndWait below needs the new connection to be the only
    // one listed.
    nm->RasHangUp(failed);

    ASSERT_TRUE(bus_.StartMock(kTemplate, kNm));
    // The new mock starts without profiles. A phonebook of just Office therefore shows that the
    // old list with Home was dropped and not added to.
    AddProfile(QStringLiteral("Office"), QStringLiteral("cdma"));
    EXPECT_TRUE(WaitUntil([&] {
        Result<QStringList> e = nm->RasEnumEntries();
        return e.ok() && *e == QStringList{QStringLiteral("Office")};
    }));
    EXPECT_NE(DialAndWait(*nm, QStringLiteral("Office")), 0u);
}

TEST_F(NmDialupTest, DialPasswordIsOfferedToNetworkManagerForThatActivationOnly) {
    // A password that is not saved makes the mock ask the registered agent for it during the
    // activation.
    AddProfile(QStringLiteral("Home"), QStringLiteral("gsm"), kNoMetered, kNotSaved);
    auto nm = MakeService();
    // The agent must be registered before the dial, or the mock would have nobody to ask.
    ASSERT_TRUE(WaitUntil(
        [&] { return MockList(QStringLiteral("GetAgents")).contains(bus_.Bus().baseService()); }));

    const TRasHandle h = DialAndWait(*nm, QStringLiteral("Home"), QStringLiteral("pw-123"));
    ASSERT_NE(h, 0u);
    ASSERT_TRUE(WaitUntil([&] { return SecretsReplies().size() == 1; }));
    // The password only: the user name is not a secret and stays the profile's.
    EXPECT_EQ(SecretsReplies()[0],
              (QMap<QString, QString>{{QStringLiteral("gsm.password"), QStringLiteral("pw-123")}}));
    SetActiveState(ActivePaths().value(0), 2, 1);
    ASSERT_TRUE(WaitUntil([&] { return nm->RasGetConnectStatus(h).connected; }));
    nm->RasHangUp(h);
    // The first connection has to be gone from the mock too, so that the next dial is an
    // activation of its own.
    ASSERT_TRUE(WaitUntil([&] { return ActivePaths().isEmpty(); }));

    // Without a password the desktop's agent is left to ask.
    DialAndWait(*nm, QStringLiteral("Home"));
    // The replies add up over the test, so index 1 belongs to the second dial.
    ASSERT_TRUE(WaitUntil([&] { return SecretsReplies().size() == 2; }));
    // The refusal also shows that the password of the first dial was not kept for the second.
    EXPECT_EQ(SecretsReplies()[1].value(QStringLiteral("error")),
              QStringLiteral("org.freedesktop.NetworkManager.SecretAgent.NoSecrets"));
}

TEST_F(NmDialupTest, FactoryChoosesBySwitchOrByWhatAnswersOnTheBus) {
    AddProfile(QStringLiteral("Home"), QStringLiteral("gsm"));
    QTemporaryDir folder;
    // Writes one simulated entry into the folder that is later handed to the factory, so its name
    // in a result shows that the simulator was chosen.
    ASSERT_TRUE(TSimDialupStore(folder.path()).Update([](TSimState &s) -> Status {
        s.entries.append({QStringLiteral("Simulated"), 0, 0});
        return {};
    }));
    // Turns each outcome into one string: the entry names, absent when a service was made but
    // cannot list, or the error text when none was made. The service lives for one call, so every
    // call chooses afresh.
    const auto entries = [&](const QString &choice) {
        Result<std::unique_ptr<IDialupService>> service =
            CreateDialupService(choice, folder.path(), bus_.Bus());
        if (!service.ok()) return QStringLiteral("error: ") + service.error();
        Result<QStringList> e = service.value()->RasEnumEntries();
        return e.ok() ? e->join(u',') : QStringLiteral("absent");
    };
    EXPECT_EQ(entries(QString()), QStringLiteral("Home"));
    EXPECT_EQ(entries(QStringLiteral("networkmanager")), QStringLiteral("Home"));
    EXPECT_EQ(entries(QStringLiteral("sim")), QStringLiteral("Simulated"));
    // This backend cannot be had here, and the error has to name a switch that works.
    EXPECT_TRUE(entries(QStringLiteral("ras")).startsWith(QStringLiteral("error: ")));
    EXPECT_TRUE(entries(QStringLiteral("ras")).contains(QStringLiteral("--dialup=sim")));

    bus_.StopMock();
    // The process has ended by now, but the bus may take a moment to release its name.
    ASSERT_TRUE(
        WaitUntil([&] { return !bus_.Bus().interface()->isServiceRegistered(kNm).value(); }));
    // With no choice given and nobody on the bus, the factory must not fall back to the simulator,
    // which would show made-up entries.
    EXPECT_EQ(entries(QString()), QStringLiteral("absent"));
    EXPECT_EQ(entries(QStringLiteral("networkmanager")), QStringLiteral("absent"));
    EXPECT_EQ(entries(QStringLiteral("sim")), QStringLiteral("Simulated"));
}

TEST_F(NmDialupTest, AgentAnswersNobodyButNetworkManager) {
    const QString home =
        AddProfile(QStringLiteral("Home"), QStringLiteral("gsm"), kNoMetered, kNotSaved);
    auto nm = MakeService();
    // A dial that stays pending, so that a password is on offer.
    ASSERT_NE(DialAndWait(*nm, QStringLiteral("Home"), QStringLiteral("pw-123")), 0u);

    // Another client on the same bus asks the agent directly.
    QDBusMessage ask = QDBusMessage::createMethodCall(
        bus_.Bus().baseService(), QStringLiteral("/org/freedesktop/NetworkManager/SecretAgent"),
        QStringLiteral("org.freedesktop.NetworkManager.SecretAgent"), QStringLiteral("GetSecrets"));
    // The arguments of GetSecrets are the settings, profile path, setting name, hints and flags.
    // Path and setting match the pending dial, so the sender is the reason left for a refusal.
    ask << QVariant::fromValue(TNmSettings{}) << QVariant::fromValue(QDBusObjectPath(home))
        << QStringLiteral("gsm") << QStringList{} << 1u;
    // Connect gives the caller a bus name of its own. The call must not block, since the agent
    // lives in this same thread and answers while the event loop runs.
    QDBusPendingCall call = bus_.Connect(QStringLiteral("intruder")).asyncCall(ask, 10000);
    ASSERT_TRUE(WaitUntil([&] { return call.isFinished(); }));
    const QDBusMessage reply = call.reply();
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(),
              QStringLiteral("org.freedesktop.NetworkManager.SecretAgent.PermissionDenied"));
}

} // namespace

// The figures the running program publishes, their changes at most once a second, and the
// methods that do what the menu does.
#include "mainform/MainForm.h"
#include "mainform/MeterFeed.h"
#include "mainform/SessionParts.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

using namespace morvane;

namespace {

// Drives a form, a feed and the menu actions over fake services. No real time passes: a test moves
// the fake clock, runs the form's timer handler itself and then lets the event loop deliver what
// was queued.
class MeterFeedTest : public ::testing::Test {
  protected:
    // The files must be in the folder before Create builds the form; a test that needs another
    // tariff overwrites ISP.MVT first. The single row runs from 0 to 24 and costs 12 cents per
    // unit of 60 seconds, so every expected fee is a multiple of 0.12.
    MeterFeedTest() {
        fakes.folder.Write(QStringLiteral("ISP.MVT"),
                           "[Allgemein]\r\nFreiminuten=0\r\nEinmalig=0\r\n"
                           "[Tarife]\r\n0=Normal;0;24;12;60;60;2\r\n");
        fakes.folder.Write(QStringLiteral("morvane.INI"),
                           "[Konfiguration]\r\nTarifManuell=ISP\r\n"
                           "[Home]\r\n0=\r\n1=\r\n2=ISP\r\n3=0\r\n4=(Default)\r\n");
        fakes.dialup.SetEntries({QStringLiteral("Home")});
    }
    // The feed and the actions refer to the form, so the form is made first. The publish callback
    // is set before listening starts, so that no change can come without a receiver.
    TMainForm &Create() {
        form = std::make_unique<TMainForm>(fakes.services);
        EXPECT_TRUE(form->FormCreate());
        feed = std::make_unique<TMeterFeed>(*form, fakes.clock);
        feed->publish = [this](const QVariantMap &changed) { published.push_back(changed); };
        feed->SetListening(true);
        actions = std::make_unique<TMeterActions>(*form);
        return *form;
    }
    // What the event loop does after the tick's commits.
    void Settle() { QCoreApplication::processEvents(); }
    // The clock moves before the timer handler runs, so the handler sees the new time. Settling
    // comes last because the feed learns of the commits through the event loop.
    void Tick(double seconds = 1.0) {
        fakes.clock.Advance(seconds);
        form->Timer1Timer();
        Settle();
    }
    // ASSERT_TRUE returns from this helper and not from the calling test, so after a refused
    // action the test goes on, already marked as failed.
    static void Run(Result<std::function<void()>> action) {
        ASSERT_TRUE(action.ok()) << qPrintable(action.error());
        action.value()();
    }

    // Members are destroyed in reverse order: the actions and the feed go before the form they
    // refer to, and the fakes outlive all three.
    test::FakeServices fakes;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TMeterFeed> feed;
    std::unique_ptr<TMeterActions> actions;
    std::vector<QVariantMap> published;
};

TEST_F(MeterFeedTest, FiguresAreThoseTheWindowShows) {
    TMainForm &f = Create();
    EXPECT_EQ(feed->Value(QStringLiteral("Online")), QVariant(false));
    EXPECT_EQ(feed->Value(QStringLiteral("Row")), QVariant(QString()));
    Run(actions->StartManual());
    // 65 seconds reach into the second unit of 60, which is charged as a whole: 2 units, 2 x 0.12
    // = 0.24, and 120 - 65 = 55 seconds left.
    for (int i = 0; i < 65; ++i)
        Tick();
    const QVariantMap all = feed->All();
    EXPECT_EQ(all.value(QStringLiteral("Online")), QVariant(true));
    EXPECT_EQ(all.value(QStringLiteral("Tariff")), QVariant(QStringLiteral("ISP")));
    EXPECT_EQ(all.value(QStringLiteral("Row")), QVariant(QStringLiteral("Normal")));
    EXPECT_EQ(all.value(QStringLiteral("FeesText")), QVariant(f.model.LblBetrag));
    EXPECT_EQ(all.value(QStringLiteral("Fees")), QVariant(0.24));
    EXPECT_EQ(all.value(QStringLiteral("Units")), QVariant(2u));
    EXPECT_EQ(all.value(QStringLiteral("SecondsOnline")), QVariant(65u));
    EXPECT_EQ(all.value(QStringLiteral("SecondsLeftInUnit")), QVariant(55u));
    // Fails when a property is added to the list without a figure in All, or the other way round.
    EXPECT_EQ(all.size(), static_cast<qsizetype>(MeterProperties().size()));
}

TEST_F(MeterFeedTest, BytesAreThoseTheSessionsConnectionMoved) {
    Create();
    const TRasHandle h = fakes.dialup.AddConnection(QStringLiteral("Home"), /*connected=*/true);
    // The counters already stand at 900,000 and 50,000 when the session begins, so a feed that
    // passed them on unchanged would fail below.
    fakes.dialup.SetTraffic(h, {TRasTraffic::State::Counting, 900'000, 50'000});
    Tick();
    Tick();
    ASSERT_EQ(feed->Value(QStringLiteral("Online")), QVariant(true));
    // The received counter now stands at 903,000; less the 900,000 at the session's start that
    // gives the 3,000 expected.
    fakes.dialup.AddTraffic(h, 3000, 400);
    Tick();
    EXPECT_EQ(feed->Value(QStringLiteral("BytesReceived")), QVariant(qulonglong(3000)));
    EXPECT_EQ(feed->Value(QStringLiteral("BytesSent")), QVariant(qulonglong(400)));
    fakes.dialup.DropAll();
    Tick();
    EXPECT_EQ(feed->Value(QStringLiteral("BytesReceived")), QVariant(qulonglong(0)));
}

TEST_F(MeterFeedTest, TheCycleIsThatOfTheSessionsTariff) {
    // Replaces the fixture's tariff with one that has a budget, which must happen before Create.
    // The limit is written with a decimal comma and has to come out as 30.0.
    fakes.folder.Write(QStringLiteral("ISP.MVT"),
                       "[Allgemein]\r\nFreiminuten=0\r\nEinmalig=0\r\n"
                       "[Tarife]\r\n0=Normal;0;24;12;60;60;2\r\n"
                       "[Budget]\r\nGeldlimit=30,00\r\n");
    TMainForm &f = Create();
    // Without a session there is no tariff whose cycle could be shown, so the cap is zero.
    EXPECT_EQ(feed->Value(QStringLiteral("CycleCap")), QVariant(0.0));
    f.parts->budget.ReadLogs(); // as the program does once its window shows
    Run(actions->StartManual());
    for (int i = 0; i < 65; ++i)
        Tick();
    EXPECT_EQ(feed->Value(QStringLiteral("CycleCap")), QVariant(30.0));
    // The folder holds no earlier log, so the sum is the running session's two units alone.
    EXPECT_NEAR(feed->Value(QStringLiteral("CycleSpent")).toDouble(), 0.24, 1e-9);
}

TEST_F(MeterFeedTest, ChangesArePublishedAtMostOnceASecondAndOnlyWhatChanged) {
    TMainForm &f = Create();
    // Idle, nothing changes and nothing is told.
    for (int i = 0; i < 3; ++i)
        Tick();
    EXPECT_TRUE(published.empty());

    Run(actions->StartManual());
    // No tick is needed: starting the session commits by itself, and the first change goes out at
    // once.
    Settle();
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].value(QStringLiteral("Online")), QVariant(true));
    EXPECT_FALSE(published[0].contains(QStringLiteral("Connection"))) << "it stayed empty";

    // Two ticks inside one second: the second change waits for its second to pass.
    fakes.clock.AdvanceMs(400);
    f.Timer1Timer();
    Settle();
    ASSERT_EQ(published.size(), 1u);
    // A key that is missing from the map gives an invalid QVariant, so this says that
    // SecondsOnline was not sent; it was still 0.
    EXPECT_EQ(published[0].value(QStringLiteral("SecondsOnline")), QVariant());
    // 400 + 600 ms is exactly one second after the first message, so the limit must let a change
    // through at one second and not just beyond it.
    fakes.clock.AdvanceMs(600);
    // No tick lies between, so the held message carries the figures of the tick at 0.4 seconds:
    // one unit begun, still 0 whole seconds online.
    feed->Flush();
    ASSERT_EQ(published.size(), 2u);
    // The first unit's fees and units, and the countdown; the rest stands.
    EXPECT_EQ(published[1].value(QStringLiteral("Units")), QVariant(1u));
    EXPECT_EQ(published[1].value(QStringLiteral("FeesText")), QVariant(QStringLiteral("0.12")));
    for (const char *same : {"Online", "Tariff", "Row", "Connection", "SecondsOnline"})
        EXPECT_FALSE(published[1].contains(QLatin1String(same))) << same;

    // The window moved: none of the figures changed.
    fakes.clock.Advance(5);
    f.model.position += QPoint(10, 0);
    f.model.Commit();
    Settle();
    EXPECT_EQ(published.size(), 2u);
}

TEST_F(MeterFeedTest, NothingIsLookedAtOrToldWhileNoOneListens) {
    Create();
    feed->SetListening(false);
    Run(actions->StartManual());
    for (int i = 0; i < 3; ++i)
        Tick();
    EXPECT_TRUE(published.empty());
    // A client that starts to listen has read the figures as they are: only later changes come.
    feed->SetListening(true);
    // Flush would send anything pending, so the empty list shows that listening began from the
    // current figures and not from those of before the session.
    feed->Flush();
    EXPECT_TRUE(published.empty());
    Tick();
    ASSERT_EQ(published.size(), 1u);
    // Three ticks passed unheard and one was heard: 4 seconds. Online changed during the unheard
    // ones and is therefore missing from the message.
    EXPECT_EQ(published[0].value(QStringLiteral("SecondsOnline")), QVariant(4u));
    EXPECT_FALSE(published[0].contains(QStringLiteral("Online")));
}

TEST_F(MeterFeedTest, MethodsDoWhatTheMenuDoesAndOnlyWhenItOffersIt) {
    TMainForm &f = Create();
    EXPECT_FALSE(actions->StopManual().ok());
    EXPECT_FALSE(actions->Disconnect().ok());
    const auto unknown = actions->Connect(QStringLiteral("Office"));
    ASSERT_FALSE(unknown.ok());
    EXPECT_TRUE(unknown.error().contains(QStringLiteral("Office")));

    // The same question as from the menu: the password, as none is stored.
    fakes.prompts.passwords = {QStringLiteral("secret")};
    Run(actions->Connect(QStringLiteral("Home")));
    EXPECT_EQ(fakes.prompts.shown, QStringList{QStringLiteral("password")});
    ASSERT_EQ(fakes.dialup.Dials().size(), 1);
    EXPECT_EQ(fakes.dialup.Dials()[0].entryName, QStringLiteral("Home"));
    // The dial alone does not start the session; the connection has to be reported as up and the
    // timer has to see it.
    fakes.dialup.SetConnected(fakes.dialup.LastHandle());
    Tick();
    Tick();
    ASSERT_TRUE(f.session.timing);
    EXPECT_FALSE(actions->StartManual().ok()) << "the menu item is disabled online";
    EXPECT_FALSE(actions->Connect(QStringLiteral("Home")).ok());

    // The action is checked again when it runs: the connection may have gone meanwhile.
    Result<std::function<void()>> disconnect = actions->Disconnect();
    ASSERT_TRUE(disconnect.ok());
    disconnect.value()();
    Tick();
    EXPECT_FALSE(f.session.timing);
    // The second run finds nothing to disconnect, so the count of hang-ups stays at 1.
    disconnect.value()();
    EXPECT_EQ(fakes.dialup.HangUps().size(), 1);
    // The record is written when the session ends. It names ISP because the Home section of the
    // INI file assigns that tariff.
    const QByteArray log = fakes.folder.Read(QStringLiteral("morvane.mvl"));
    EXPECT_TRUE(log.contains(",\"ISP\",\"Normal\",")) << log.constData();

    Run(actions->StartManual());
    EXPECT_TRUE(f.session.manualSession);
    Run(actions->StopManual());
    EXPECT_FALSE(f.session.timing);
}

TEST_F(MeterFeedTest, NothingIsDoneWhileADialogIsOpen) {
    bool dialogOpen = true;
    // Captures the local flag by reference, so changing it later changes the answer without
    // building the form again.
    fakes.services.otherWindowOpen = [&dialogOpen] { return dialogOpen; };
    Create();
    const auto refused = actions->StartManual();
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().contains(QStringLiteral("window")));
    dialogOpen = false;
    EXPECT_TRUE(actions->StartManual().ok());
}

// The interface's description kept beside the code says what the code offers.
TEST(MeterInterface, DescriptionInTheSourcesIsTheOneServed) {
    QFile file(QStringLiteral(MORVANE_SOURCE_DIR "/resources/dbus/" MORVANE_APP_ID ".xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
    const QString kept = QString::fromUtf8(file.readAll());
    // The dot also matches line ends and the match is greedy, so the group runs from the indented
    // opening tag to the last closing tag and its newline. The comparison is exact, indentation
    // included.
    const QRegularExpression element(QStringLiteral("(  <interface .*</interface>\n)"),
                                     QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = element.match(kept);
    ASSERT_TRUE(m.hasMatch()) << qPrintable(kept);
    EXPECT_EQ(m.captured(1), MeterInterfaceXml(MeterBusName()));
    EXPECT_EQ(MeterObjectPath(), QStringLiteral("/org/example/MorvanePro"));
}

} // namespace

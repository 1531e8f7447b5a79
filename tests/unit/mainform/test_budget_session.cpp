// A session of a tariff with a budget, as the main form runs it: the tooltip's cycle line, the
// alerts of the levels and the hang-up at the cap.
#include "desktop/Notifier.h"
#include "mainform/MainForm.h"
#include "mainform/SessionParts.h"
#include "support/FakeServices.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

using namespace morvane;

namespace {

class RecordingNotifier final : public INotifier {
  public:
    void Notify(const QString &summary, const QString &body) override {
        summaries << summary;
        bodies << body;
    }
    QStringList summaries;
    QStringList bodies;
};

TEST(BudgetSession, AManualSessionIsWarnedAtEachLevelAndStoppedAtTheCap) {
    test::FakeServices fakes;
    RecordingNotifier notifier;
    fakes.services.notifier = &notifier;
    fakes.clock.SetLocal(QDateTime(QDate(2026, 12, 26), QTime(12, 0)));
    fakes.folder.Write(QStringLiteral("ISP.MVT"),
                       "[Allgemein]\r\nFreiminuten=0\r\nEinmalig=0\r\n"
                       "[Tarife]\r\n0=Normal;0;24;12;60;60;2\r\n"
                       "[Budget]\r\nZyklustag=15\r\nGeldlimit=1,00\r\nAuflegen=1\r\n");
    fakes.folder.Write(QStringLiteral("morvane.INI"),
                       "[Konfiguration]\r\nTarifManuell=ISP\r\nSignal=0\r\nSignalZeit=1\r\n");
    fakes.folder.Write(
        QStringLiteral("morvane.mvl"),
        "DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection\r\n"
        "2,21-DEC-2026,10:00:00,11:00:00,3600,\"ISP\",\"Normal\",6,\"0.70\",\"\"\r\n");
    TMainForm f(fakes.services);
    ASSERT_TRUE(f.FormCreate());
    // Read on a thread of its own, as the program reads them; its end comes through the loop.
    f.parts->budget.ReadLogs();
    QDeadlineTimer deadline(10000);
    while (f.parts->budget.Reading() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(f.parts->budget.LogsRead());

    f.BtnStartStopClick(TStartStopSender::Menu);
    ASSERT_TRUE(f.session.timing);
    fakes.clock.Advance(1);
    f.Timer1Timer(); // 0.82 of 1.00
    EXPECT_TRUE(f.model.trayToolTip.endsWith(QStringLiteral("\nCycle: 0.82 of 1.00 (82 %)")))
        << f.model.trayToolTip.toStdString();
    EXPECT_EQ(notifier.summaries, QStringList{QStringLiteral("Budget: 80 % reached")});
    for (int i = 0; i < 60; ++i) {
        fakes.clock.Advance(1);
        f.Timer1Timer();
    } // 0.94
    EXPECT_EQ(notifier.summaries.size(), 2);
    for (int i = 0; i < 60 && f.session.timing; ++i) {
        fakes.clock.Advance(1);
        f.Timer1Timer();
        QCoreApplication::processEvents();
    } // 1.06
    EXPECT_FALSE(f.session.timing);
    ASSERT_EQ(notifier.summaries.size(), 3);
    EXPECT_EQ(notifier.summaries[2], QStringLiteral("Budget: 100 % reached"));
    EXPECT_TRUE(notifier.bodies[2].contains(QStringLiteral("Hung up")));
    const QList<QByteArray> lines = fakes.folder.Read(QStringLiteral("morvane.mvl")).split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[2].contains(",\"ISP\",\"Normal\",3,\"0.36\",")) << lines[2].constData();
    EXPECT_DOUBLE_EQ(*f.parts->budget.CycleSpent(QStringLiteral("isp")), 1.06);
    // The fee sound with each alert; the session's own fee threshold is not reached.
    EXPECT_EQ(fakes.sound.played.size(), 3);
    f.FormDestroy();
}

} // namespace

/*
 * Feeds the spending window with made-up budget cycles and reads back its labels, progress bars,
 * chart models and painted pixels. View builds one tariff's figures for a fixed day, 26 December
 * 2026, so that each expected text can be worked out by hand. The views go in through the
 * constructor, or later through SetViews when the window first stood in its reading state. One
 * test leaves the window aside and follows a non-modal message from its appearance to its
 * deletion.
 */
#include "desktop/ui/MessageNotifier.h"
#include "session/ui/FrmSpending.h"
#include "support/Formats.h"

#include "ui_FrmSpending.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QMessageBox>
#include <QPointer>
#include <QtTest>

using namespace morvane;

// The spending window offscreen: its figures, its bar and its chart as drawn.
class TstSpending : public QObject {
    Q_OBJECT

    static TSpendingView View(double spent, int dataCapMb = 0) {
        TBudget budget;
        budget.cycleDay = 15;
        budget.moneyCap = 30;
        budget.dataCapMb = dataCapMb;
        TCycleSpending s = NewCycleSpending(QStringLiteral("Isp"), budget, QDate(2026, 12, 26));
        // Half of the sum, in cents, is put on one logged day: 12.40 * 50 = 620 cents, or 6.20.
        // The whole sum goes separately to SpendingViewOf, so the logged part and the total
        // differ.
        s.dayCents[2] = qint64(spent * 50);
        s.loggedCents = s.dayCents[2];
        s.loggedBytes = 750ull << 20;
        // The earlier cycles cost 10.00, 11.00, 12.00 and so on, so none of them equals the 12.40
        // of the current one.
        for (qsizetype i = 0; i < s.earlier.size(); ++i)
            s.earlier[i].cents = 1000 + 100 * i;
        return SpendingViewOf(s, spent, QDateTime(QDate(2026, 12, 26), QTime(12, 0)), test::EnUs());
    }

    // How many pixels of the picture are near the colour.
    static int Pixels(const QImage &image, const QColor &colour) {
        // Near means that the differences in red, green and blue add up to less than 30: being off
        // by 10, 10 and 9 counts, by 10, 10 and 10 does not. This leaves room for smoothed edges.
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                        std::abs(c.blue() - colour.blue()) <
                    30)
                    ++n;
            }
        return n;
    }

  private Q_SLOTS:
    void showsEachBudgetAndDrawsItsChart() {
        TFrmSpending w({View(12.40), View(31.00)});
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto &ui = w.ui();
        QCOMPARE(w.windowTitle(), QStringLiteral("Spending"));
        QVERIFY(!ui.LblNone->isVisible());
        QCOMPARE(ui.LblCycle->text(), QStringLiteral("12/15/2026 to 1/14/2027"));
        // 12.40 / 30.00 is 41.3 %, shown without decimals.
        QCOMPARE(ui.LblSpent->text(), QStringLiteral("12.40 of 30.00 (41 %)"));
        QCOMPARE(ui.PbSpent->value(), 41);
        // From 26 December to 14 January, both included, there are 6 + 14 = 20 days; the 17.60
        // left over them makes 0.88 a day.
        QCOMPARE(ui.LblAllowance->text(), QStringLiteral("0.88 a day for 20 days"));
        QCOMPARE(ui.LblData->text(), QStringLiteral("No data cap"));
        QCOMPARE(ui.LblSpent->accessibleName(), QStringLiteral("Spent: 12.40 of 30.00 (41 %)"));
        QCOMPARE(w.ChartView()->accessibleName(), QStringLiteral("Spending in the cycle by day"));
        QCOMPARE(w.Model().rowCount(), 31);

        // The bars are drawn in their set's colour; the next tariff fills the bar.
        const auto *bars = qobject_cast<QBarSeries *>(w.ChartView()->chart()->series().value(0));
        QVERIFY(bars && bars->count() == 1);
        const QColor barColour = bars->barSets().first()->color();
        // Tried again until it holds, as the bars need not be painted at the first grab.
        QTRY_VERIFY(Pixels(w.ChartView()->grab().toImage(), barColour) > 20);
        ui.CbxTariff->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ui.CbxTariff, Qt::Key_Down);
        // 31.00 of 30.00 is 103 %: the bar stops at its maximum while the text keeps the true
        // figure.
        QCOMPARE(ui.PbSpent->value(), 100);
        QCOMPARE(ui.LblSpent->text(), QStringLiteral("31.00 of 30.00 (103 %)"));
    }

    // The data cap's figures and bar, and the chart of the last twelve cycles on its own page,
    // reached by its mnemonic.
    void showsTheDataCapAndTheLastTwelveCycles() {
        TFrmSpending w({View(12.40, 1000)});
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto &ui = w.ui();
        QCOMPARE(ui.LblData->text(), QStringLiteral("750.0 MB of 1000.0 MB (75 %)"));
        QVERIFY(ui.PbData->isVisible());
        QCOMPARE(ui.PbData->value(), 75);
        QVERIFY(!w.CyclesView()->isVisible());
        QTest::keyClick(&w, Qt::Key_L, Qt::AltModifier);
        QTRY_VERIFY(w.CyclesView()->isVisible());
        QCOMPARE(w.CyclesView()->accessibleName(),
                 QStringLiteral("Spending in the last twelve cycles"));
        QCOMPARE(w.CyclesModel().rowCount(), 12);
        // Row 11 is the last of the twelve and holds the current cycle.
        QCOMPARE(w.CyclesModel().data(w.CyclesModel().index(11, TCycleChartModel::Spent)), 12.40);
        const auto *bars = qobject_cast<QBarSeries *>(w.CyclesView()->chart()->series().value(0));
        QVERIFY(bars && bars->count() == 1);
        QCOMPARE(bars->barSets().first()->count(), 12);
        QTRY_VERIFY(Pixels(w.CyclesView()->grab().toImage(), bars->barSets().first()->color()) >
                    100);
    }

    // Opened while the logs are read: it says so, then shows what the read found.
    void waitsForTheLogsThenShowsThem() {
        TFrmSpending w({});
        w.ShowReading();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.ui().LblNone->text(), QStringLiteral("Reading the logs..."));
        QVERIFY(!w.ui().ChartTabs->isVisible());
        // The checks follow without running the event loop, so SetViews has to switch the widgets
        // over before it returns.
        w.SetViews({View(12.40)});
        QVERIFY(!w.ui().LblNone->isVisible());
        QVERIFY(w.ui().ChartTabs->isVisible());
        QVERIFY(!w.ui().PbData->isVisible()); // no data cap
        QCOMPARE(w.ui().LblSpent->text(), QStringLiteral("12.40 of 30.00 (41 %)"));
    }

    void followsADarkPalette() {
        TFrmSpending w({View(12.40)});
        // A copy of the window's palette with two roles changed, set before the window shows; both
        // charts must take it over, the one on the hidden page too.
        QPalette dark = w.palette();
        dark.setColor(QPalette::Window, QColor(30, 30, 30));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        w.setPalette(dark);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.ChartView()->chart()->theme(), QChart::ChartThemeDark);
        QCOMPARE(w.ChartView()->chart()->backgroundBrush().color(), QColor(30, 30, 30));
        QCOMPARE(w.CyclesView()->chart()->theme(), QChart::ChartThemeDark);
        QCOMPARE(w.CyclesView()->chart()->backgroundBrush().color(), QColor(30, 30, 30));
    }

    // The budget's alert where no notification service runs: shown, and nothing waits for it.
    void alertMessageIsNotModal() {
        ShowNonModalMessage(QStringLiteral("Morvane Pro"), QStringLiteral("Budget: 80 % reached"),
                            QStringLiteral("Isp: 24.00 of 30.00"));
        QMessageBox *box = nullptr;
        QTRY_VERIFY((box = qobject_cast<QMessageBox *>(QApplication::activeWindow())) != nullptr);
        QVERIFY(box->isVisible());
        // A modal box would be reported here and would block the other windows.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(box->text(), QStringLiteral("Budget: 80 % reached\nIsp: 24.00 of 30.00"));
        // Becomes null when the box is deleted. Closing alone only hides a message box, so the
        // wait below passes only if the box is set to delete itself; that deletion needs the event
        // loop, hence the retry.
        QPointer<QMessageBox> gone(box);
        box->close();
        QTRY_VERIFY(gone.isNull());
    }

    void withoutBudgetsSaysWhereToSetOne() {
        TFrmSpending w({});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.ui().LblNone->isVisible());
        QVERIFY(!w.ui().ChartHost->isVisible());
        QCOMPARE(w.ui().LblNone->text(), kNoBudgets);
    }
};

QTEST_MAIN(TstSpending)
#include "tst_spending.moc"

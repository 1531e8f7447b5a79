/*
 * Opens the windows listed by AllWindows() on fake data and checks how they look and read: texts
 * that fit, colours with enough contrast, names for a screen reader, pictures with the right
 * number of pixels. The data-driven window tests carry just an index into that list; Show() builds
 * the window and waits until it is exposed, and OnEveryPage() repeats a check over its tabs.
 * initTestCase() sets the scaling and the language on which the expected values depend, so it has
 * to run first. Two tests plant faults on purpose, to show that the checks can find something.
 */
#include "base/Language.h"
#include "base/ui/Contrast.h"
#include "base/ui/Controls.h"
#include "base/ui/Pictures.h"
#include "base/ui/Translations.h"
#include "log/ui/LogPictures.h"
#include "ui/AllWindows.h"
#include "ui/DesktopChecks.h"

#include "ui_FrmSpending.h"

#include <QAbstractSeries>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGroupBox>
#include <QHeaderView>
#include <QLocale>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace morvane;
using namespace morvane::test;

namespace {

// A dark theme as the desktops build theirs: light text on a dark window, lighter and darker
// edges from the window colour.
QPalette DarkPalette(const QColor &window = QColor(0x35, 0x35, 0x35)) {
    const QColor text(0xEE, 0xEE, 0xEE);
    // The arguments run window text, button, light, dark, mid, text, bright text, base, window.
    // The shades are multiples of the window's brightness, so for a black window they all stay
    // black.
    QPalette p(text, window, window.lighter(150), window.darker(150), window.lighter(120), text,
               Qt::white, window.darker(120), window);
    // The constructor fills the active, inactive and disabled groups alike, so the grey of
    // disabled text has to be set afterwards.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

QPalette LightPalette(const QColor &window) {
    const QColor text(Qt::black);
    return QPalette(text, window, window.lighter(150), window.darker(150), window.darker(120),
                    text, Qt::white, Qt::white, window);
}

// The application palette for the length of one test.
class ThemeScope {
public:
    // The old palette is copied in the initialiser, before the new one is set. Processing events
    // lets windows that are already open take in the change before the test goes on.
    explicit ThemeScope(const QPalette &palette) : before_(QApplication::palette()) {
        QApplication::setPalette(palette);
        QCoreApplication::processEvents();
    }
    // Runs also when a failed check returns early from the test, so the next test starts with the
    // old palette.
    ~ThemeScope() {
        QApplication::setPalette(before_);
        QCoreApplication::processEvents();
    }

private:
    QPalette before_;
};

} // namespace

// Every window on the desktops people run: at the scaling QT_SCALE_FACTOR sets (ctest runs this
// at 1, 1.5 and 2), in a dark theme, and read by a screen reader.
class TstDesktops : public QObject {
    Q_OBJECT

    double scale_ = 1.0;
    bool german_ = false;

    // What a test expects in the language of this run.
    QString In(const char *english, const char *german) const {
        // Both texts are UTF-8 literals; the German ones hold umlauts and typographic quotes.
        return QString::fromUtf8(german_ ? german : english);
    }

    static void WindowRows() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(AllWindows().size()); ++i)
            QTest::newRow(AllWindows()[size_t(i)].name) << i;
    }
    // Returns null when the window could not be made or was not exposed in time, so callers check
    // the result before use. They declare the fakes ahead of the window, which is therefore
    // destroyed before the fakes it was made from.
    static std::unique_ptr<QWidget> Show(WindowFakes &fakes, int index) {
        std::unique_ptr<QWidget> window = AllWindows()[size_t(index)].make(fakes);
        if (!window) return nullptr;
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
        return window;
    }
    // The window belongs to keep; the returned pointer is valid only as long as keep holds it.
    // Index 0 is the main window, which initTestCase() makes sure of. A failed Show() gives null
    // here too, as the cast passes null through.
    TFrmMain *MainWindow(WindowFakes &fakes, std::unique_ptr<QWidget> &keep) {
        keep = Show(fakes, 0);
        return qobject_cast<TFrmMain *>(keep.get());
    }

    // A check over every page of the window's tabs, each page shown in turn; each finding once.
    static QStringList OnEveryPage(QWidget *window, QStringList (*check)(QWidget *)) {
        // The first pass takes the window as it opened and is the only one for a window without
        // tabs.
        QStringList found = check(window);
        for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
                // Texts outside the tabs are met again on each page, so a finding already in the
                // list is skipped.
                for (const QString &f : check(window))
                    if (!found.contains(f)) found << f;
            }
        }
        return found;
    }

private Q_SLOTS:
    void initTestCase() {
        bool ok = false;
        // Without the variable the conversion fails and scale_ keeps 1.0.
        const double s = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
        if (ok) scale_ = s;
        // ctest runs this in German too (LANGUAGE=de), as the program starts on a German desktop.
        const QString language = UiLanguage(QString(), QLocale::system().uiLanguages());
        // Kept for In(), so that the expected texts follow the language that was really installed.
        german_ = language == QLatin1String(kGermanLanguage);
        QVERIFY(InstallTranslations(language));
        // MainWindow() relies on this place in the list. If the order changes, the run stops here,
        // since Qt Test runs no test after a failed initTestCase().
        QCOMPARE(QString::fromLatin1(AllWindows()[0].name), QStringLiteral("MainWindow"));
    }

    // The checks below find what they look for: a window made with each fault.
    void theChecksSeeEachFault() {
        ThemeScope dark(DarkPalette());
        QWidget window;
        auto *label = new QLabel(QStringLiteral("Charged Units"), &window);
        label->setGeometry(0, 0, 30, 30);
        auto *low = new QLabel(QStringLiteral("Fees"), &window);
        // Wide enough for its text but not high enough: of the 30 pixels of height the bottom
        // margin set below takes 20, which leaves 10.
        low->setGeometry(0, 40, 100, 30);
        low->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        low->setContentsMargins(0, 0, 0, 20);
        auto *box = new QCheckBox(QStringLiteral("Always on top"), &window);
        box->setGeometry(0, 80, 40, 30);
        // Black on the dark window is the one planted contrast fault. The other texts keep the
        // theme's colours, hence the count of exactly 1 below.
        QPalette black = label->palette();
        black.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(black);
        // A line edit's content is no name for it, and nothing labels this one yet, so it is the
        // one unnamed control.
        auto *edit = new QLineEdit(QStringLiteral("a value"), &window);
        edit->setGeometry(0, 120, 100, 30);
        window.resize(200, 160);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString clipped = ClippedTexts(&window).join(QLatin1Char('\n'));
        QVERIFY2(clipped.contains(QLatin1String("Charged Units")), qPrintable(clipped));
        QVERIFY2(clipped.contains(QLatin1String("\"Fees\"")), qPrintable(clipped));
        QVERIFY2(clipped.contains(QLatin1String("Always on top")), qPrintable(clipped));
        QCOMPARE(UnreadableTexts(&window).size(), 1);
        QCOMPARE(UnnamedControls(&window).size(), 1);
        auto *name = new QLabel(QStringLiteral("&Value"), &window);
        // As its buddy the label lends the edit its accessible name, and the finding must go away.
        name->setBuddy(edit);
        // A child added to a window already on screen stays hidden until it is shown itself.
        name->show();
        QVERIFY(UnnamedControls(&window).isEmpty());
    }

    // A group's title, a list's column heads, a box's choices and the tabs are held to their
    // space too.
    void theFitCheckSeesCutTitlesAndColumnHeads() {
        QWidget window;
        auto *group = new QGroupBox(QStringLiteral("Budget of the cycle"), &window);
        group->setGeometry(0, 0, 40, 30);
        auto *table = new QTableWidget(1, 2, &window);
        table->setHorizontalHeaderLabels({QStringLiteral("Connection"), QStringLiteral("Fees")});
        // Only the first column is squeezed. The second keeps its default width, so one table
        // gives both a cut head and a whole one.
        table->horizontalHeader()->resizeSection(0, 20);
        table->setGeometry(0, 40, 300, 80);
        auto *combo = new QComboBox(&window);
        // The short choice is the current one. The long one must be found although the closed box
        // does not show it.
        combo->addItems({QStringLiteral("A"), QStringLiteral("Automatic, as the desktop says")});
        combo->setGeometry(0, 130, 80, 30);
        auto *tabs = new QTabBar(&window);
        // With scroll buttons the bar may be narrower than its tabs, so the second tab runs past
        // the 90 pixels while the first still fits.
        tabs->setUsesScrollButtons(true);
        tabs->addTab(QStringLiteral("General"));
        tabs->addTab(QStringLiteral("Connection settings"));
        tabs->setGeometry(0, 170, 90, 30);
        window.resize(320, 210);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString clipped = ClippedTexts(&window).join(QLatin1Char('\n'));
        QVERIFY2(clipped.contains(QLatin1String("title \"Budget of the cycle\"")),
                 qPrintable(clipped));
        QVERIFY2(clipped.contains(QLatin1String("column \"Connection\"")), qPrintable(clipped));
        // The texts that fit must stay out of the findings, or a check that reported everything
        // would pass as well.
        QVERIFY2(!clipped.contains(QLatin1String("column \"Fees\"")), qPrintable(clipped));
        QVERIFY2(clipped.contains(QLatin1String("choice \"Automatic")), qPrintable(clipped));
        QVERIFY2(!clipped.contains(QLatin1String("choice \"A\"")), qPrintable(clipped));
        QVERIFY2(clipped.contains(QLatin1String("tab \"Connection settings\"")),
                 qPrintable(clipped));
        QVERIFY2(!clipped.contains(QLatin1String("tab \"General\"")), qPrintable(clipped));
    }

    void textsFitAtThisScaling_data() { WindowRows(); }
    void textsFitAtThisScaling() {
        QFETCH(int, index);
        WindowFakes fakes;
        const std::unique_ptr<QWidget> window = Show(fakes, index);
        QVERIFY(window);
        // The run really is at the scaling it is named for.
        QCOMPARE(window->devicePixelRatio(), scale_);
        // Any finding fails the row, and the message lists them all, one to a line.
        const QStringList clipped = OnEveryPage(window.get(), ClippedTexts);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }

    void mainWindowSizesAreLogical() {
        WindowFakes fakes;
        std::unique_ptr<QWidget> keep;
        TFrmMain *main = MainWindow(fakes, keep);
        QVERIFY(main);
        // Logical pixels: the size must be the same at each scaling.
        QCOMPARE(main->size(), QSize(200, 49));
        // Drawn with as many device pixels as the scaling gives: sharp, not blown up.
        const QPixmap shot = main->grab();
        // At 1.5 the picture is 300 by 74 pixels: 49 * 1.5 = 73.5, which toSize() rounds up.
        QCOMPARE(shot.size(), (QSizeF(200, 49) * scale_).toSize());
        QCOMPARE(shot.devicePixelRatio(), scale_);
    }

    void readableInADarkTheme_data() { WindowRows(); }
    void readableInADarkTheme() {
        QFETCH(int, index);
        // Declared before the window, so the window is built in the dark palette and is gone again
        // before the old palette returns.
        ThemeScope dark(DarkPalette());
        WindowFakes fakes;
        const std::unique_ptr<QWidget> window = Show(fakes, index);
        QVERIFY(window);
        const QStringList unreadable = OnEveryPage(window.get(), UnreadableTexts);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1Char('\n'))));
    }

    void everyControlIsNamed_data() { WindowRows(); }
    void everyControlIsNamed() {
        QFETCH(int, index);
        WindowFakes fakes;
        const std::unique_ptr<QWidget> window = Show(fakes, index);
        QVERIFY(window);
        const QStringList unnamed = OnEveryPage(window.get(), UnnamedControls);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    }

    void mainWindowFiguresAreReadWithTheirHints() {
        WindowFakes fakes;
        std::unique_ptr<QWidget> keep;
        TFrmMain *main = MainWindow(fakes, keep);
        QVERIFY(main);
        // Asks through the accessibility interface, as a screen reader does, so the test sees the
        // name that is read out and not the label's bare text.
        const auto name = [](QWidget *w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        };
        QCOMPARE(name(main->LblBetrag), In("Fees: 0.00", "Kosten: 0.00"));
        QCOMPARE(name(main->LblEinheiten), In("Charged Units: 0", "Berechnete Einheiten: 0"));
        QCOMPARE(name(main->LblZeit), In("Time Online: 0:00:00", "Onlinezeit: 0:00:00"));
        QCOMPARE(name(main->LblCountDown), In("Remaining time for this cycle unit: 0:00",
                                              "Restzeit dieser Takteinheit: 0:00"));
        QCOMPARE(name(main->BtnStartStop), In("Start manually", "Manuell starten"));
        QCOMPARE(name(main->LblMorvane), QStringLiteral("Morvane Pro"));
        QCOMPARE(main->Label2->text(), In("Units", "Einheiten"));
        // The figures go into the model, and Commit() hands them on. The names are read again
        // afterwards, so a name put together just once at the start would fail.
        fakes.form->model.LblBetrag = QStringLiteral("1.24");
        fakes.form->model.LblZeit = QStringLiteral("0:03:10");
        fakes.form->model.Commit();
        QCOMPARE(name(main->LblBetrag), In("Fees: 1.24", "Kosten: 1.24"));
        QCOMPARE(name(main->LblZeit), In("Time Online: 0:03:10", "Onlinezeit: 0:03:10"));
    }

    // The spending window's figures, chart and names for a screen reader, in the run's language.
    void spendingWindowSpeaksTheLanguage() {
        WindowFakes fakes;
        int index = 0;
        // Found by name, since only the main window's place in the list is fixed.
        while (QLatin1String(AllWindows()[size_t(index)].name) != QLatin1String("Spending"))
            ++index;
        const std::unique_ptr<QWidget> window = Show(fakes, index);
        auto *spending = qobject_cast<TFrmSpending *>(window.get());
        QVERIFY(spending);
        const auto &ui = spending->ui();
        // The language changes the words between the dates, not the dates: both runs expect
        // month/day/year.
        QCOMPARE(ui.LblCycle->text(), In("12/15/2026 to 1/14/2027", "12/15/2026 bis 1/14/2027"));
        // 12.40 / 30.00 is 0.413, shown as 41 %.
        QCOMPARE(ui.LblSpent->text(), In("12.40 of 30.00 (41 %)", "12.40 von 30.00 (41 %)"));
        QCOMPARE(ui.LblSpent->accessibleName(),
                 In("Spent: 12.40 of 30.00 (41 %)", "Ausgegeben: 12.40 von 30.00 (41 %)"));
        // The 17.60 left of the 30.00, spread over 25 days, is 0.704 a day.
        QCOMPARE(ui.LblAllowance->text(), In("0.70 a day for 25 days", "0.70 pro Tag für 25 Tage"));
        QCOMPARE(ui.LblData->text(), In("0 KB of 4.88 GB (0 %)", "0 KB von 4.88 GB (0 %)"));
        QCOMPARE(spending->ChartView()->accessibleName(),
                 In("Spending in the cycle by day", "Ausgaben im Abrechnungszeitraum nach Tagen"));
        QStringList legend;
        for (QAbstractSeries *series : spending->ChartView()->chart()->series()) {
            // A bar series is labelled in the legend by its bar sets, other series by their own
            // name, so each is read from where its legend text comes from.
            if (auto *bars = qobject_cast<QBarSeries *>(series))
                legend << bars->barSets().value(0)->label();
            else
                legend << series->name();
        }
        // Compared as lists, so the order of the series counts as well as their names.
        QCOMPARE(
            legend,
            In("Spent|Cap|Projection", "Ausgegeben|Limit|Hochrechnung").split(QLatin1Char('|')));

        // Made from an empty argument, the window has no budget to show and must say where to set
        // one.
        TFrmSpending none({});
        QCOMPARE(none.ui().LblNone->text(),
                 In("No tariff has a budget. Set one in the tariff editor's Budget group.",
                    "Kein Tarif hat ein Budget. Legen Sie eines in der Gruppe „Budget“ des "
                    "Tarifeditors fest."));
    }

    void alertRedReadsOnTheWindowColour_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("black") << DarkPalette(Qt::black);
        QTest::newRow("dark grey") << DarkPalette(QColor(0x24, 0x24, 0x24));
        QTest::newRow("fusion dark") << DarkPalette(QColor(0x35, 0x35, 0x35));
        QTest::newRow("blue-grey dark") << DarkPalette(QColor(0x31, 0x36, 0x3B));
        // This window has hue 0 like the alert colour itself, so lightness alone can tell the two
        // apart.
        QTest::newRow("dark red") << DarkPalette(QColor(0x40, 0x10, 0x10));
        QTest::newRow("white") << LightPalette(Qt::white);
        QTest::newRow("light grey") << LightPalette(QColor(0xEF, 0xEF, 0xEF));
        QTest::newRow("classic") << LightPalette(QColor(0xD4, 0xD0, 0xC8));
    }
    void alertRedReadsOnTheWindowColour() {
        QFETCH(QPalette, palette);
        ThemeScope theme(palette);
        WindowFakes fakes;
        std::unique_ptr<QWidget> keep;
        TFrmMain *main = MainWindow(fakes, keep);
        QVERIFY(main);
        // The contrast is measured against the panel behind the labels. The check below makes sure
        // that the panel really took the theme's window colour.
        const QColor window = main->PnlMain->palette().color(QPalette::Window);
        QCOMPARE(window, palette.color(QPalette::Window));
        // The normal colour is the theme's.
        QCOMPARE(main->LblBetrag->palette().color(QPalette::WindowText),
                 palette.color(QPalette::WindowText));
        fakes.form->model.LblMorvaneRed = true;
        fakes.form->model.LblCountDownRed = true;
        fakes.form->model.Commit();
        for (QLabel *label : {main->LblMorvane, main->LblCountDown}) {
            const QColor red = label->palette().color(QPalette::WindowText);
            // On failure the message names both colours, so the pair can be tried by hand.
            QVERIFY2(ContrastRatio(red, window) >= kTextContrast,
                     qPrintable(red.name() + QStringLiteral(" on ") + window.name()));
            // The red may be made lighter or darker to suit the window but has to stay red.
            // Saturation is taken in HSL, where a lightened red such as #FF8080 still has the full
            // 255; in HSV it would fall to about half.
            QCOMPARE(red.hslHue(), 0);
            QVERIFY(red.hslSaturation() > 200);
        }
    }

    void aThemeChangedWhileRunningGivesANewRed() {
        WindowFakes fakes;
        std::unique_ptr<QWidget> keep;
        TFrmMain *main = MainWindow(fakes, keep);
        QVERIFY(main);
        fakes.form->model.LblCountDownRed = true;
        fakes.form->model.Commit();
        const QColor light = main->LblCountDown->palette().color(QPalette::WindowText);
        // The theme changes here, with the window open and its label already red.
        ThemeScope dark(DarkPalette());
        // Nothing is committed between the two readings, so the new red has to come from the
        // palette change alone.
        const QColor red = main->LblCountDown->palette().color(QPalette::WindowText);
        QVERIFY(red != light);
        QVERIFY(ContrastRatio(red, main->PnlMain->palette().color(QPalette::Window)) >=
                kTextContrast);
        // Back to the normal colour: the dark theme's text colour.
        fakes.form->model.LblCountDownRed = false;
        fakes.form->model.Commit();
        // The model no longer asks for red, so no trace of the alert colour may stay in the
        // label's own palette.
        QCOMPARE(main->LblCountDown->palette().color(QPalette::WindowText),
                 QApplication::palette().color(QPalette::WindowText));
    }

    // Each picture is drawn with the device pixels the scaling gives, not a smaller one blown up.
    void picturesAreDrawnForTheRatio_data() {
        QTest::addColumn<QIcon>("icon");
        QTest::addColumn<int>("side");
        QTest::addColumn<QIcon::State>("state");
        QTest::addColumn<double>("ratio");
        const struct {
            const char *name;
            QIcon icon;
            int side;
            // StartStopGlyphs() holds both glyphs in one icon: Off gives start, On gives stop.
            QIcon::State state;
        } pictures[] = {
            {"tray idle", FaceIcon(Face::Idle, 0), 22, QIcon::Off},
            {"tray run", FaceIcon(Face::Run, 1), 22, QIcon::Off},
            {"tray connecting", FaceIcon(Face::Conn, 2), 24, QIcon::Off},
            {"start", StartStopGlyphs(), 16, QIcon::Off},
            {"stop", StartStopGlyphs(), 16, QIcon::On},
            {"large start", StartStopGlyphs(), 24, QIcon::Off},
            {"log print", LogIcon(LogPicture::Print), 16, QIcon::Off},
            {"log mark", LogIcon(LogPicture::Mark), 16, QIcon::Off},
        };
        // Eight pictures at three ratios make 24 rows, named like "tray idle at 1.5".
        for (const auto &p : pictures) {
            for (double ratio : {1.0, 1.5, 2.0})
                QTest::addRow("%s at %g", p.name, ratio) << p.icon << p.side << p.state << ratio;
        }
    }
    void picturesAreDrawnForTheRatio() {
        QFETCH(QIcon, icon);
        QFETCH(int, side);
        QFETCH(QIcon::State, state);
        QFETCH(double, ratio);
        const QPixmap pm = icon.pixmap(QSize(side, side), ratio, QIcon::Normal, state);
        // A side of 22 at ratio 1.5 asks for 33 pixels.
        const int pixels = qRound(side * ratio);
        // QIcon may return a pixmap smaller than asked for, so an icon without a large enough
        // picture shows up here.
        QCOMPARE(pm.size(), QSize(pixels, pixels));
        // The ratio decides the size on screen: 33 pixels marked as 1.0 would be drawn 33 wide,
        // not 22.
        QCOMPARE(pm.devicePixelRatio(), ratio);
    }

    void theStartStopButtonShowsItsGlyphAtTheScreensRatio() {
        WindowFakes fakes;
        std::unique_ptr<QWidget> keep;
        TFrmMain *main = MainWindow(fakes, keep);
        QVERIFY(main);
        // Uses the button's own icon size, so the check below also holds that size to 16 by 16.
        const QPixmap pm = main->BtnStartStop->icon().pixmap(main->BtnStartStop->iconSize(),
                                                              main->devicePixelRatio());
        QCOMPARE(pm.size(), (QSizeF(16, 16) * scale_).toSize());
    }
};

// The include after this line brings in the code moc makes for a Q_OBJECT class that is declared
// in a .cpp file.
QTEST_MAIN(TstDesktops)
#include "tst_desktops.moc"

/*
 * Checks the small main window as a user meets it: layout, texts, menus, tray, mouse handling and
 * closing. Before a test runs, init() builds fake services, the form on top of them and the window
 * on top of the form; cleanup() takes them down in reverse. A typical test writes fields of
 * form->model, calls Commit() and reads the widgets, or it drives the widgets and reads the model,
 * the settings or what the fakes recorded. Requests to stay above other windows go to a recording
 * callback, so they can be checked without a real window manager.
 */
#include "base/ui/Contrast.h"
#include "base/ui/Controls.h"
#include "mainform/MainForm.h"
#include "mainform/WindowGeometry.h"
#include "mainform/ui/FigureWidths.h"
#include "mainform/ui/FrmMain.h"
#include "support/FakeServices.h"

#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <memory>
#include <optional>

using namespace morvane;

namespace {

// A translation that counts what it is asked.
class CountingTranslator : public QTranslator {
  public:
    // Context and disambiguation are ignored, so a source text matches wherever it is used. The
    // null string returned for other texts makes Qt fall back to the source, which keeps them in
    // English.
    QString translate(const char *, const char *source, const char * = nullptr,
                      int = -1) const override {
        // Counted before the text is examined, so a lookup that finds no translation costs one
        // too.
        ++lookups;
        const QString english = QString::fromUtf8(source);
        if (english == QLatin1String("Units")) return QStringLiteral("Einheiten");
        if (english == QLatin1String("Start manually")) return QStringLiteral("Manuell starten");
        if (english == QLatin1String("Connecting...")) return QStringLiteral("Verbinde ...");
        return QString();
    }
    // A QTranslator with no file loaded reports itself empty, and installTranslator() then returns
    // false and sends no LanguageChange. Overriding this makes the hand-written translations count
    // as content.
    bool isEmpty() const override { return false; }
    // Mutable because translate() is const in QTranslator and still has to count.
    mutable int lookups = 0;
};

} // namespace

// Qt Test runs the private slots one by one on a single object. The members therefore outlive a
// test, and init() and cleanup() have to renew them. A slot ending in _data supplies the rows for
// the slot of the same name, and init() and cleanup() run around each row.
class TstFrmMain : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FakeServices> fakes;
    // Declared after the fakes and before the window, so that destruction, which runs in reverse
    // order of declaration, also ends the window first and the fakes last.
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TFrmMain> window;
    // What the window manager was asked: stay above the others or not, and on which window.
    QList<std::pair<QWindow *, bool>> aboveAsked;
    // Only the latest request counts: after on, off, on the answer is true. With no request
    // recorded it is false.
    bool OnTop() const { return !aboveAsked.isEmpty() && aboveAsked.last().second; }

    // Creates the three layers from the bottom up and starts them. It expects the earlier set to
    // be gone already: fakes is assigned first, so an old form and window would otherwise outlive
    // the services they were built on.
    void Build(bool startMinimized = false) {
        // Records from the test before would hold pointers to a native window that no longer
        // exists.
        aboveAsked.clear();
        fakes = std::make_unique<test::FakeServices>();
        form = std::make_unique<TMainForm>(fakes->services);
        // The setting has to be in the folder before FormCreate() and Start() run, since the
        // window is to come up hidden from the beginning.
        if (startMinimized)
            fakes->folder.Write(QStringLiteral("morvane.INI"), "[Konfiguration]\r\nMinimiert=1\r\n");
        window = std::make_unique<TFrmMain>(*form, TFrmMain::WindowHint{},
                                            [this](QWindow *native, bool on) {
                                                // Just records the request. Tests compare both
                                                // parts: the window it was made for and whether it
                                                // was on or off.
                                                aboveAsked.append({native, on});
                                            });
        QVERIFY(form->FormCreate());
        window->Start();
    }
    // Turns the control name of a data row into the widget. Rows carry names because the _data
    // slots run before init() builds the window whose pointers would be needed. The table is made
    // on each call, so it refers to the current window; an unknown name gives a null pointer.
    QWidget *Control(const QString &name) {
        const QHash<QString, QWidget *> controls = {
            {QStringLiteral("PnlMain"), window->PnlMain},
            {QStringLiteral("BtnStartStop"), window->BtnStartStop},
            {QStringLiteral("Label1"), window->Label1},
            {QStringLiteral("LblBetrag"), window->LblBetrag},
            {QStringLiteral("Bevel1"), window->Bevel1},
            {QStringLiteral("Label2"), window->Label2},
            {QStringLiteral("LblEinheiten"), window->LblEinheiten},
            {QStringLiteral("Bevel4"), window->Bevel4},
            {QStringLiteral("LblZeit"), window->LblZeit},
            {QStringLiteral("Bevel2"), window->Bevel2},
            {QStringLiteral("LblTarif"), window->LblTarif},
            {QStringLiteral("Bevel5"), window->Bevel5},
            {QStringLiteral("LblCountDown"), window->LblCountDown},
            {QStringLiteral("Bevel3"), window->Bevel3},
            {QStringLiteral("LblMorvane"), window->LblMorvane}};
        return controls.value(name);
    }

private Q_SLOTS:
    void init() { Build(); }
    // Window before form before fakes: each was constructed from the next one, so the user goes
    // before what it uses. startMinimizedShowsNoWindow() also calls this by hand to build a second
    // time.
    void cleanup() {
        window.reset();
        form.reset();
        fakes.reset();
    }

    void windowIsSmallFramelessAndOnTop() {
        QCOMPARE(window->size(), QSize(200, 49));
        QCOMPARE(window->pos(), QPoint(350, 318));
        QVERIFY(window->isVisible());
        const Qt::WindowFlags f = window->windowFlags();
        QVERIFY(f.testFlag(Qt::FramelessWindowHint));
        QVERIFY(OnTop());
        // The request must name the window's own native window, not merely have been made.
        QCOMPARE(aboveAsked.last().first, window->windowHandle());
        // A tool window: no taskbar button.
        QCOMPARE(f & Qt::WindowType_Mask, Qt::Tool);
        QCOMPARE(window->windowTitle(), QStringLiteral("Morvane Pro"));
        QCOMPARE(window->PnlMain->toolTip(), QStringLiteral("Left click move / right click menu"));
    }

    // Lists the wide positions once and derives the narrow ones from them. The narrow layout drops
    // the start button and moves the rest 29 pixels left: Bevel1 at x 33 goes to 4, and the window
    // shrinks from 200 to 171.
    void geometry_data() {
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("rect"); // width/height of 0: sized to its text, not checked
        const struct {
            const char *name;
            QRect wide;
        } rows[] = {
            {"BtnStartStop", QRect(4, 4, 25, 25)}, {"Label1", QRect(35, 1, 0, 0)},
            {"LblBetrag", QRect(35, 11, 51, 21)},  {"Bevel1", QRect(33, 4, 56, 30)},
            {"Label2", QRect(93, 1, 0, 0)},        {"LblEinheiten", QRect(94, 11, 33, 21)},
            {"Bevel4", QRect(91, 4, 38, 30)},      {"Bevel2", QRect(131, 4, 66, 20)},
            {"LblTarif", QRect(133, 29, 0, 0)},    {"Bevel5", QRect(131, 26, 29, 20)},
            {"Bevel3", QRect(162, 26, 35, 20)},
        };
        for (bool narrow : {false, true}) {
            const int s = narrow ? 29 : 0;
            const char *layout = narrow ? "narrow" : "wide";
            for (const auto &r : rows) {
                // The button has no narrow position to compare. That it is hidden there is checked
                // by geometry() in the other narrow rows.
                if (narrow && QByteArray(r.name) == "BtnStartStop") continue;
                QTest::addRow("%s %s", layout, r.name)
                    << narrow << QString::fromLatin1(r.name) << r.wide.translated(-s, 0);
            }
            // The status label does not move.
            QTest::addRow("%s LblMorvane", layout)
                << narrow << QStringLiteral("LblMorvane") << QRect(4, 34, 0, 0);
            QTest::addRow("%s PnlMain", layout)
                << narrow << QStringLiteral("PnlMain") << QRect(0, 0, 200 - s, 49);
        }
    }
    // Switches the layout through the form, then compares one control. The window width and the
    // button's visibility are checked again in each row, as they must hold whichever control is
    // looked at.
    void geometry() {
        QFETCH(bool, narrow);
        QFETCH(QString, control);
        QFETCH(QRect, rect);
        form->SetAusblenden(narrow);
        QWidget *w = Control(control);
        QVERIFY(w);
        QCOMPARE(w->pos(), rect.topLeft());
        // Labels given with width 0 take their size from the font, so only their top left corner
        // is fixed.
        if (rect.width() > 0) QCOMPARE(w->size(), rect.size());
        QCOMPARE(window->width(), narrow ? 171 : 200);
        QCOMPARE(window->BtnStartStop->isVisible(), !narrow);
    }

    // Sized by pattern, not by each text: never narrower than the text, never more than a digit
    // wider, whatever the digits; a font change is measured anew.
    void figureWidthsCoverEveryTextOfAPattern() {
        // One object serves both font sizes, so a width remembered for 16 pixels and wrongly
        // reused at 24 would fail the lower bound below.
        TFigureWidths widths;
        for (const int px : {16, 24}) {
            QFont font = window->LblZeit->font();
            font.setPixelSize(px);
            const QFontMetricsF fm(font);
            qreal widestDigit = 0;
            for (char16_t d = u'0'; d <= u'9'; ++d)
                widestDigit = qMax(widestDigit, fm.horizontalAdvance(QChar(d)));
            for (const TFormatSettings &f : {TFormatSettings::EnUs(), TFormatSettings::DeDe()}) {
                // The step of 599 seconds makes both texts vary. The duration climbs by 9:59 up to
                // just under 40 hours, so it gains a second hour digit, while t % 600 falls by one
                // each time: 599, 598, 597 and on down to 360.
                for (qint64 t = 0; t < 40 * 3600; t += 599) {
                    for (const QString &text : {f.DurationText(t), f.CountDownText(t % 600)}) {
                        // Advances are fractional, and a label is whole pixels wide, so the need
                        // is rounded up: 50.2 becomes 51.
                        const int exact = qCeil(fm.horizontalAdvance(text));
                        const int kept = widths.Width(font, text);
                        QVERIFY2(kept >= exact, qPrintable(text));
                        QVERIFY2(kept <= exact + qCeil(widestDigit), qPrintable(text));
                    }
                }
            }
            // Both texts reduce to the pattern 0:00:00, so they must get the same width even in a
            // font whose 1 is narrower than its 8. That keeps a running clock from jittering.
            QCOMPARE(widths.Width(font, QStringLiteral("1:11:11")),
                     widths.Width(font, QStringLiteral("8:88:88")));
        }
        QCOMPARE(TFigureWidths::Pattern(QStringLiteral("12:34.5")), QStringLiteral("00:00.0"));
    }

    // The time and the countdown grow to the left. Their right edges are noted with the short
    // starting texts 0:00:00 and 0:00, then compared after longer texts and after the change to
    // the narrow layout.
    void rightAlignedDisplaysKeepTheirRightEdge() {
        const int zeitRight = window->LblZeit->geometry().right();
        const int countRight = window->LblCountDown->geometry().right();
        // Its design caption began at 133; widths are whole pixels covering the text.
        const QFontMetricsF fm(window->LblZeit->font());
        // The fixed edge is where an eight-character text starting at 133 would end. The shown
        // text has one digit less, so the label starts further right: if 00:00:00 took 60 pixels
        // and the label were 52 wide, x would be 133 + 60 - 52 = 141.
        QCOMPARE(window->LblZeit->x(), 133 + qCeil(fm.horizontalAdvance(QStringLiteral("00:00:00"))) -
                                           window->LblZeit->width());
        form->model.LblZeit = QStringLiteral("12:34:56");
        form->model.LblCountDown = QStringLiteral("10:00");
        form->model.Commit();
        QCOMPARE(window->LblZeit->geometry().right(), zeitRight);
        QCOMPARE(window->LblCountDown->geometry().right(), countRight);
        // Bevel2 starts at 131 and is 66 wide, so 197 is the first pixel outside it.
        // QRect::right() is the last pixel inside the label, hence the strict comparison.
        QVERIFY(window->LblZeit->geometry().right() < 131 + 66);
        form->SetAusblenden(true);
        QCOMPARE(window->LblZeit->geometry().right(), zeitRight - 29);
    }

    void captionsFontsAndHints_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("px");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("hint");
        QTest::newRow("Label1") << "Label1" << "Fees" << 11 << false << "";
        QTest::newRow("LblBetrag") << "LblBetrag" << "0.00" << 20 << true << "Fees";
        QTest::newRow("Label2") << "Label2" << "Units" << 11 << false << "";
        QTest::newRow("LblEinheiten") << "LblEinheiten" << "0" << 20 << true << "Charged Units";
        QTest::newRow("LblZeit") << "LblZeit" << "0:00:00" << 16 << false << "Time Online";
        QTest::newRow("LblTarif") << "LblTarif" << "Tariff" << 11 << false << "";
        QTest::newRow("LblCountDown") << "LblCountDown" << "0:00" << 16 << false
                                      << "Reamining time for this cycle unit";
        QTest::newRow("LblMorvane") << "LblMorvane" << "Morvane Pro" << 11 << false << "";
    }
    void captionsFontsAndHints() {
        QFETCH(QString, control);
        QFETCH(QString, caption);
        QFETCH(int, px);
        QFETCH(bool, bold);
        QFETCH(QString, hint);
        // The cast gives null for a widget that is not a QLabel, which fails the row before its
        // text is read.
        auto *label = qobject_cast<QLabel *>(Control(control));
        QVERIFY(label);
        QCOMPARE(label->text(), caption);
        // QFont::family() returns the family asked for, not the one the system substitutes, so
        // this holds on machines without Arial.
        QCOMPARE(label->font().family(), QStringLiteral("Arial"));
        QCOMPARE(label->font().pixelSize(), px);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->toolTip(), hint);
    }

    void framesAndButtonHints() {
        QCOMPARE(window->Bevel1->toolTip(), QStringLiteral("Fees"));
        QCOMPARE(window->Bevel4->toolTip(), QStringLiteral("Charged Units"));
        QCOMPARE(window->BtnStartStop->toolTip(), QStringLiteral("Start manually"));
        QVERIFY(window->BtnStartStop->isCheckable());
        QVERIFY(!window->BtnStartStop->icon().isNull());
    }

    // With the setting on and a session with counters, the units' place shows the volume in its
    // frame; the log still reads the units.
    void volumeInPlaceOfTheUnits() {
        TMainWindowModel &m = form->model;
        m.LblEinheiten = QStringLiteral("7");
        m.LblEinheitenVisible = false; // charged by the second
        m.LblVolume = QStringLiteral("12.4");
        m.LblVolumeUnit = QStringLiteral("MB");
        m.Commit();
        QCOMPARE(window->LblEinheiten->text(), QStringLiteral("7"));
        QCOMPARE(window->Label2->text(), QStringLiteral("Units"));

        // Until now the volume was present but unused; the flag alone switches the display. The
        // label becomes visible although LblEinheitenVisible is still false, because that field
        // governs the units and not the volume.
        m.volumeInPlaceOfUnits = true;
        m.Commit();
        QCOMPARE(window->LblEinheiten->text(), QStringLiteral("12.4"));
        QVERIFY(window->LblEinheiten->isVisibleTo(window.get()));
        QCOMPARE(window->Label2->text(), QStringLiteral("MB"));
        QCOMPARE(window->LblEinheiten->accessibleName(), QStringLiteral("Data Volume in MB: 12.4"));
        const QFontMetrics metrics(window->LblEinheiten->font());
        // The wide digits stand in for any volume of this shape: three digits and a point have to
        // fit the place made for the units.
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("88.8")) <= window->LblEinheiten->width());
        QCOMPARE(m.ShownUnits(), QStringLiteral("7"));

        m.LblVolume.clear(); // a session without counters
        m.Commit();
        QCOMPARE(window->LblEinheiten->text(), QStringLiteral("7"));
        QVERIFY(!window->LblEinheiten->isVisibleTo(window.get()));
        QCOMPARE(window->Label2->text(), QStringLiteral("Units"));
        QCOMPARE(window->LblEinheiten->font().pixelSize(), 20);
    }

    // Render runs twice a tick: a text it showed before costs no lookup, and another language
    // takes effect at once.
    void renderLooksUpOnlyChangedTextsAndFollowsTheLanguage() {
        CountingTranslator german;
        QVERIFY(QCoreApplication::installTranslator(&german));
        QCoreApplication::sendPostedEvents(); // the LanguageChange
        QCOMPARE(window->Label2->text(), QStringLiteral("Einheiten"));
        QCOMPARE(window->BtnStartStop->toolTip(), QStringLiteral("Manuell starten"));
        QCOMPARE(window->BtnStartStop->accessibleName(), QStringLiteral("Manuell starten"));
        QVERIFY(german.lookups > 0);

        TMainWindowModel &m = form->model;
        // Installing the translator caused lookups for the texts already on display. They are
        // dropped here so that the zero expected below concerns the ticks alone.
        german.lookups = 0;
        for (int s = 1; s <= 10; ++s) {
            // The seconds are padded to two digits, so the loop runs from 0:00:01 to 0:00:10 and
            // each commit brings a changed text.
            m.LblZeit = QStringLiteral("0:00:%1").arg(s, 2, 10, QLatin1Char('0'));
            m.Commit();
        }
        QCOMPARE(window->LblZeit->text(), QStringLiteral("0:00:10"));
        QCOMPARE(german.lookups, 0);
        m.LblMorvane = QStringLiteral("Connecting...");
        m.Commit();
        m.Commit();
        QCOMPARE(window->LblMorvane->text(), QStringLiteral("Verbinde ..."));
        QCOMPARE(german.lookups, 1);

        // The model still holds the English source and only the display was translated. Taking the
        // translator away must therefore bring back Connecting... without a new value in the
        // model.
        QCoreApplication::removeTranslator(&german);
        // QApplication posts the language change to its windows, and no event loop runs here, so
        // it has to be delivered before the texts are read.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(window->Label2->text(), QStringLiteral("Units"));
        QCOMPARE(window->LblMorvane->text(), QStringLiteral("Connecting..."));
        QCOMPARE(window->BtnStartStop->toolTip(), QStringLiteral("Start manually"));
    }

    void statusTurnsRed() {
        const QColor before = window->LblMorvane->palette().color(QPalette::WindowText);
        // Guards the test itself: if the normal colour were already red, the change could not be
        // seen.
        QVERIFY(before != QColor(Qt::red));
        form->model.LblMorvaneRed = true;
        form->model.LblMorvane = QStringLiteral("Connecting...");
        form->model.Commit();
        // A red that reads on the window's colour.
        const QColor red = window->LblMorvane->palette().color(QPalette::WindowText);
        // Hue 0 at full saturation fixes the colour as red but leaves its lightness open, so it
        // can be made lighter or darker until it reaches the contrast asked for below.
        QCOMPARE(red.hslHue(), 0);
        QCOMPARE(red.hslSaturation(), 255);
        QVERIFY(ContrastRatio(red, window->PnlMain->palette().color(QPalette::Window)) >= 4.5);
        QCOMPARE(window->LblMorvane->text(), QStringLiteral("Connecting..."));
        form->model.LblMorvaneRed = false;
        form->model.Commit();
        QCOMPARE(window->LblMorvane->palette().color(QPalette::WindowText), before);
    }

    // Compares the whole menu as one list, with separators as dashes, so a missing, additional or
    // moved item shows up. The ampersands are part of the texts and fix the shortcut letters too.
    void menuItemsInOrder() {
        QStringList items;
        for (QAction *a : window->MnuPopUp()->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        const QStringList expected = {
            QStringLiteral("&Start manually"),     QStringLiteral("Disconect &Automatically"),
            QStringLiteral("-"),                   QStringLiteral("&Log file..."),
            QStringLiteral("S&ettings..."),        QStringLiteral("Tariff edito&r..."),
            QStringLiteral("&Tariff overview..."), QStringLiteral("S&pending..."),
            QStringLiteral("-"),
            QStringLiteral("&Help"),               QStringLiteral("Mi&nimize"),
            QStringLiteral("&Close")};
        QCOMPARE(items, expected);
        QStringList help;
        for (QAction *a : window->MnuHelp->menu()->actions()) help << a->text();
        QCOMPARE(help, (QStringList{QStringLiteral("&How to..."), QStringLiteral("&FAQ..."),
                                    QStringLiteral("&What's new...")}));
        // Hidden until a connection exists.
        QVERIFY(!window->MnuAutoHang->isVisible());
        QVERIFY(window->MnuBeenden->isEnabled());
    }

    // The dial menu is put in front of the fixed items and taken out again. Going straight from
    // Connect to Disconnect must replace the one with the other, and None must leave the manual
    // start item first.
    void dialMenuStandsAtPositionZero() {
        form->model.dialMenu = DialMenu::Connect;
        form->model.Commit();
        QCOMPARE(window->MnuPopUp()->actions().first(), window->ConnectMenu);
        form->model.dialMenu = DialMenu::Disconnect;
        form->model.MnuAutoHangVisible = true;
        form->model.Commit();
        QCOMPARE(window->MnuPopUp()->actions().first(), window->DisconnectMenu);
        QVERIFY(!window->MnuPopUp()->actions().contains(window->ConnectMenu));
        QVERIFY(window->MnuAutoHang->isVisible());
        form->model.dialMenu = DialMenu::None;
        form->model.Commit();
        QCOMPARE(window->MnuPopUp()->actions().first(), window->MnuManuellStarten);
    }

    // Hides by the menu and returns by a double click on the tray icon. While the window is hidden
    // the same action reads Restore and is the menu's default item; once the window is back there
    // is no default.
    void hidingToTheTrayAndBack() {
        window->MnuMinimieren->trigger();
        QVERIFY(!window->isVisible());
        QCOMPARE(window->MnuMinimieren->text(), QStringLiteral("&Restore"));
        QCOMPARE(window->MnuPopUp()->defaultAction(), window->MnuMinimieren);
        fakes->tray.Mouse(TrayMouse::LeftButtonDblClk);
        QVERIFY(window->isVisible());
        QCOMPARE(window->MnuMinimieren->text(), QStringLiteral("Mi&nimize"));
        QCOMPARE(window->MnuPopUp()->defaultAction(), nullptr);
    }

    void startMinimizedShowsNoWindow() {
        // init() has already built a visible window. It is taken down first, since Build() expects
        // nothing left over.
        cleanup();
        Build(true);
        QVERIFY(!window->isVisible());
        QCOMPARE(window->MnuPopUp()->defaultAction(), window->MnuMinimieren);
    }

    void doubleClickSwitchesLayout_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("switches");
        for (const char *name : {"PnlMain", "Label1", "LblBetrag", "LblEinheiten", "LblZeit",
                                 "LblCountDown", "LblMorvane", "Bevel1"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        // The counterexample: a double click on the tariff caption leaves the width at 200 and the
        // setting off.
        QTest::newRow("LblTarif") << QStringLiteral("LblTarif") << false;
    }
    void doubleClickSwitchesLayout() {
        QFETCH(QString, control);
        QFETCH(bool, switches);
        QWidget *w = Control(control);
        QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(window->width(), switches ? 171 : 200);
        QCOMPARE(form->settings.ChkAusblenden(), switches);
        // Where the first double click changed nothing there is nothing to switch back. In the
        // other rows a second one on the same control must restore the wide layout and the button.
        if (!switches) return;
        QTest::mouseDClick(w, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(window->width(), 200);
        QVERIFY(window->BtnStartStop->isVisible());
    }

    void dragMovesTheWindow() {
        QWidget *w = window->LblBetrag;
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
        // Built by hand so that the left button is reported as held. In a Qt move event the button
        // that changed is NoButton, and the held ones are in the buttons state.
        QMouseEvent move(QEvent::MouseMove, QPointF(25, 15), w->mapToGlobal(QPointF(25, 15)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(25, 15));
        // The pointer went from (5, 5) to (25, 15), so the window moves by 20 and 10, from (350,
        // 318) to (370, 328). Model and window must agree on the new place.
        QCOMPARE(form->model.position, QPoint(370, 328));
        QCOMPARE(window->pos(), QPoint(370, 328));
    }

    // The mirrored place is screen - width - left: 1024 - 200 - 100 = 724. From 412 it is 412
    // again, so the window would stay under the pointer and goes to 0 instead, unless the pointer
    // is at x 0. Results off the screen are clamped: from 900 the mirror is -124 and becomes 0,
    // from -300 it is 1124 and becomes 824.
    void jumpingWindow_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("expected");
        QTest::newRow("mirror") << 1024 << 100 << 200 << 10 << 724;
        QTest::newRow("mirror narrow") << 1024 << 350 << 171 << 10 << 503;
        QTest::newRow("mirror under pointer: left edge") << 1024 << 412 << 200 << 50 << 0;
        QTest::newRow("pointer on the mirror's edge stays") << 1024 << 412 << 200 << 0 << 412;
        QTest::newRow("clamped at the left") << 1024 << 900 << 200 << 10 << 0;
        QTest::newRow("clamped at the right") << 1024 << -300 << 200 << 10 << 824;
    }
    void jumpingWindow() {
        QFETCH(int, screen);
        QFETCH(int, left);
        QFETCH(int, width);
        QFETCH(int, x);
        QFETCH(int, expected);
        QCOMPARE(JumpingWindowLeft(screen, left, width, x), expected);
    }

    void jumpingWindowMovesOnAPointerMove() {
        form->settings.SetChkJump(true);
        const int screenWidth = window->screen()->geometry().width();
        QTest::mouseMove(window->LblMorvane, QPoint(3, 3));
        // The expected place comes from the function tested above. The label starts at x 4 and the
        // pointer is 3 pixels into it, so the window sees it at 7; the height must not change.
        QCOMPARE(window->x(), JumpingWindowLeft(screenWidth, 350, 200, 4 + 3));
        QCOMPARE(window->y(), 318);
    }

    void ctrlSpaceOpensTheMenu() {
        QTest::keyClick(window.get(), Qt::Key_Space, Qt::ControlModifier);
        QTRY_VERIFY(window->MnuPopUp()->isVisible());
        // The menu opens at a fixed offset from the window's corner, not at the mouse pointer, as
        // it was called by the keyboard.
        QCOMPARE(window->MnuPopUp()->pos(), QPoint(350 + 25, 318 + 40));
        // An open popup takes the mouse and keyboard input of the application, so it is closed
        // before the window is taken down.
        window->MnuPopUp()->hide();
    }

    // The red status stands for a running connection and is enough to bring up the question. A
    // refusal leaves the window open without a Closed signal; agreeing the second time gives
    // exactly one signal and hides it.
    void exitQuestionWhileTheStatusIsRed() {
        QSignalSpy closed(window.get(), &TFrmMain::Closed);
        form->model.LblMorvaneRed = true;
        form->model.Commit();
        fakes->dialogs.confirmAnswers = {false};
        window->MnuBeenden->trigger();
        QCOMPARE(fakes->dialogs.Texts(),
                 QStringList{QStringLiteral("Connection is still running. Exit anyway?")});
        QVERIFY(window->isVisible());
        QCOMPARE(closed.count(), 0);

        fakes->dialogs.confirmAnswers = {true};
        window->MnuBeenden->trigger();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!window->isVisible());
    }

    void closeWithoutSessionAsksNothing() {
        QSignalSpy closed(window.get(), &TFrmMain::Closed);
        window->MnuBeenden->trigger();
        QCOMPARE(closed.count(), 1);
        QVERIFY(fakes->dialogs.shown.empty());
    }

    // Opens the three items in turn and compares the recorded list, so both the order and the full
    // path in the application's folder matter.
    void helpItemsOpenTheirDocuments() {
        window->MnuMorvaneTxt->trigger();
        window->MnuFAQ->trigger();
        window->MnuWhatsNew->trigger();
        QCOMPARE(fakes->documents.opened,
                 (QStringList{fakes->folder.File(QStringLiteral("morvane.htm")),
                              fakes->folder.File(QStringLiteral("faq.htm")),
                              fakes->folder.File(QStringLiteral("whatsnew.htm"))}));
    }

    void alwaysOnTopOffDuringAModalWindow() {
        // Starts as true, so the test also fails if the menu item never calls the handler.
        bool onTopWhileOpen = true;
        // This stands in for the modal window: it is open for as long as the handler runs. The
        // state is noted inside the handler, as by the time trigger() returns the window is on top
        // again.
        form->ShowTariffEditor = [&](const std::optional<QString> &) { onTopWhileOpen = OnTop(); };
        form->model.Commit(); // the item follows whether its window exists
        QVERIFY(window->MnuEditor->isEnabled());
        window->MnuEditor->trigger();
        QVERIFY(!onTopWhileOpen);
        QVERIFY(OnTop());
        QVERIFY(window->isVisible());
    }

    // Taskbars, window rules and the caption shell know the window by its native window: it
    // stays the same over modal windows, a layout change and the tray, on top or not.
    void theNativeWindowStays_data() {
        QTest::addColumn<QStringList>("steps");
        const QString editor = QStringLiteral("editor"), settings = QStringLiteral("settings"),
                      layout = QStringLiteral("layout"), tray = QStringLiteral("tray");
        QTest::newRow("tariffEditor") << QStringList{editor};
        QTest::newRow("settingsDialog") << QStringList{settings};
        QTest::newRow("layoutChange") << QStringList{layout, layout};
        QTest::newRow("tray") << QStringList{tray};
        QTest::newRow("settingsThenTray") << QStringList{settings, tray, editor};
        QTest::newRow("trayAfterLayout") << QStringList{editor, layout, tray, layout, settings};
    }
    void theNativeWindowStays() {
        QFETCH(QStringList, steps);
        // The native window is taken as the reference only once it is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QWindow *native = window->windowHandle();
        QVERIFY(native);
        const WId id = window->winId();
        // Qt's own flags stay as made: on X11 a change of them makes a new native window, with a
        // new id, at the next showing (offscreen keeps the id, so the flags are what shows it).
        const Qt::WindowFlags flags = native->flags();
        QVERIFY(OnTop());
        // Empty means that the current step opened no modal window. It is reset before each step,
        // so a value from the editor is not read again after a layout or tray step.
        std::optional<bool> onTopWhileOpen;
        Qt::WindowFlags flagsWhileOpen = flags;
        // Shared by both handlers below. It records the state in the middle of a modal window,
        // which the checks after the step could no longer see.
        const auto modal = [&] {
            onTopWhileOpen = OnTop();
            flagsWhileOpen = window->windowHandle()->flags();
        };
        form->ShowTariffEditor = [&](const std::optional<QString> &) { modal(); };
        form->ShowSettings = [&](TOptionsPage) { modal(); };
        form->model.Commit();
        for (const QString &step : steps) {
            onTopWhileOpen.reset();
            if (step == QLatin1String("editor")) window->MnuEditor->trigger();
            if (step == QLatin1String("settings")) window->MnuKonfigurieren->trigger();
            if (step == QLatin1String("layout"))
                QTest::mouseDClick(window->LblBetrag, Qt::LeftButton, {}, QPoint(2, 2));
            if (step == QLatin1String("tray")) {
                window->MnuMinimieren->trigger();
                QVERIFY(!window->isVisible());
                fakes->tray.Mouse(TrayMouse::LeftButtonDblClk);
            }
            if (onTopWhileOpen) QVERIFY2(!*onTopWhileOpen, qPrintable(step));
            QVERIFY2(window->isVisible(), qPrintable(step));
            QVERIFY2(window->windowHandle() == native, qPrintable(step));
            QVERIFY2(window->winId() == id, qPrintable(step));
            QVERIFY2(native->flags() == flags && flagsWhileOpen == flags, qPrintable(step));
            QVERIFY2(OnTop(), qPrintable(step));
            // Goes through the whole record, including the requests made while the window was
            // being built, so a request for a short-lived other native window would be found too.
            for (const auto &asked : aboveAsked)
                QVERIFY2(asked.first == native, qPrintable(step));
        }
    }
};

QTEST_MAIN(TstFrmMain)
#include "tst_frmmain.moc"

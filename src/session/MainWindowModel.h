#pragma once

#include "base/Shown.h"
#include "log/ShownFigures.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace morvane {

// Which animation the tray icon shows.
enum class TrayImages { Run, Conn };
// Which of the two dial-up menu items stands at position 0 of the popup menu.
enum class DialMenu { None, Connect, Disconnect };

// What the main window and its tray icon show. The logic writes it; TFrmMain renders it after
// Changed() and forwards the user's actions. Names follow the window's controls.
class TMainWindowModel : public QObject, public IShownFigures {
    Q_OBJECT
public:
    using QObject::QObject;

    // Labels
    QString LblBetrag = QStringLiteral("0.00");
    QString LblEinheiten = QStringLiteral("0");
    QString LblZeit = QStringLiteral("0:00:00");
    QString LblCountDown = QStringLiteral("0:00");
    QString LblMorvane = QStringLiteral("Morvane Pro");
    QString LblTarifHint;
    bool LblMorvaneRed = false;
    bool LblCountDownRed = false;
    bool LblEinheitenVisible = true;
    bool LblCountDownVisible = true;
    // The session's data volume ("12.4" and "MB"; empty without counters), which the units'
    // place shows instead of the units when volumeInPlaceOfUnits is set. LblEinheiten keeps the
    // units: the log is written from it.
    QString LblVolume;
    QString LblVolumeUnit;
    bool volumeInPlaceOfUnits = false;

    // Start/stop button and the manual menu item
    bool BtnStartStopDown = false;
    bool BtnStartStopEnabled = true;
    QString BtnStartStopHint = QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Start manually"));
    QString MnuManuellStartenCaption =
        QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "&Start manually"));
    bool MnuManuellStartenEnabled = true;
    bool MnuManuellStartenChecked = false;

    // Popup menu
    DialMenu dialMenu = DialMenu::None;
    bool ConnectMenuEnabled = true;
    QStringList ConnectMenuEntries; // the phonebook entries under "Connect"

    bool MnuAutoHangVisible = false;
    bool MnuAutoHangChecked = false;
    QString MnuAutoHangCaption =
        QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Disconect &Automatically"));
    QString MnuMinimierenCaption = QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Mi&nimize"));

    // The window
    bool hiddenToTray = false; // only the tray icon shows; MnuMinimieren is the default item
    bool minimized = false;    // the platform minimized the window; the next tick restores it
    bool narrowLayout = false; // start/stop button hidden, 171 pixels wide
    bool stayOnTop = true;
    QPoint position{350, 318};

    // Tray icon
    QString trayToolTip = QStringLiteral("Morvane Pro");
    bool trayAnimate = false;
    TrayImages trayImages = TrayImages::Run;

    QString ShownTime() const override { return LblZeit; }
    QString ShownUnits() const override { return LblEinheiten; }
    QString ShownFees() const override { return LblBetrag; }

    // Call after a batch of changes so the views render them.
    void Commit() { Q_EMIT Changed(); }

Q_SIGNALS:
    void Changed();
};

} // namespace morvane

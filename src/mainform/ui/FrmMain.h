#pragma once

#include "base/Shown.h"
#include "desktop/TrayShell.h"
#include "mainform/ui/FigureWidths.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QAction;
class QToolButton;
class QWindow;

namespace morvane {

class TMainForm;
class TPanel;
class TBevel;

// The small frameless main window: renders TMainForm's model and forwards the user's actions.
class TFrmMain : public QWidget {
    Q_OBJECT
public:
    // keepOffTaskbar asks the window manager for no taskbar entry, keepAbove for the window to
    // stay above the others or not; the platform provides them. Without keepAbove, Qt's flag.
    using WindowHint = std::function<void(QWindow *)>;
    using AboveHint = std::function<void(QWindow *, bool on)>;
    explicit TFrmMain(TMainForm &form, WindowHint keepOffTaskbar = {}, AboveHint keepAbove = {},
                      QWidget *parent = nullptr);
    ~TFrmMain() override;

    // Shows the window unless it starts hidden to the tray; the model decides from then on.
    void Start();
    void Render();

    TMainForm &Form() { return form_; }
    QMenu *MnuPopUp() const { return MnuPopUp_; }

    // Controls, named as the logic names them.
    TPanel *PnlMain = nullptr;
    QToolButton *BtnStartStop = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *LblBetrag = nullptr;
    TBevel *Bevel1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *LblEinheiten = nullptr;
    TBevel *Bevel4 = nullptr;
    QLabel *LblZeit = nullptr;
    TBevel *Bevel2 = nullptr;
    QLabel *LblTarif = nullptr;
    TBevel *Bevel5 = nullptr;
    QLabel *LblCountDown = nullptr;
    TBevel *Bevel3 = nullptr;
    QLabel *LblMorvane = nullptr;

    QAction *ConnectMenu = nullptr;
    QAction *DisconnectMenu = nullptr;
    QAction *MnuManuellStarten = nullptr;
    QAction *MnuAutoHang = nullptr;
    QAction *MnuLogDatei = nullptr;
    QAction *MnuKonfigurieren = nullptr;
    QAction *MnuEditor = nullptr;
    QAction *MnuTarifbersicht = nullptr;
    QAction *MnuSpending = nullptr;
    QAction *MnuHelp = nullptr;
    QAction *MnuMorvaneTxt = nullptr;
    QAction *MnuFAQ = nullptr;
    QAction *MnuWhatsNew = nullptr;
    QAction *MnuMinimieren = nullptr;
    QAction *MnuBeenden = nullptr;

Q_SIGNALS:
    // The window closed for good (FormCloseQuery agreed).
    void Closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    class MenuAdapter;

    WindowHint keepOffTaskbar_;
    AboveHint keepAbove_;

    void BuildControls();
    void BuildMenu();
    void PlaceControls();
    void RenderMenu();
    // themeChanged: the red is made anew for the new window colour; otherwise a label's colour
    // is set only when its red flag changed.
    // The units, or the data volume when the setting asks for it and the session has counters.
    void RenderUnitsOrVolume();
    void ShowColorsAndNames(bool themeChanged = false);
    void SetStayOnTop(bool on);
    void ApplyStayOnTop();
    void SetRightAlignedText(QLabel *label, int rightEdge, const QString &text);
    void TranslateNames();

    TMainForm &form_;
    QMenu *MnuPopUp_ = nullptr;
    std::unique_ptr<MenuAdapter> menuAdapter_;
    bool started_ = false;
    bool stayOnTop_ = true; // as the model starts
    bool layoutNarrow_ = false;
    bool volumeShown_ = false; // the units' place shows the data volume
    bool placed_ = false; // the controls have been placed for layoutNarrow_
    TFigureWidths figureWidths_;
    int zeitRight_ = 0;      // right edges of the right-aligned, self-sizing labels (wide layout)
    int countDownRight_ = 0;
    QStringList connectEntries_;
    // The red flags the labels' colours were last set for; none before the first render.
    std::optional<bool> morvaneRedShown_;
    std::optional<bool> countDownRedShown_;
    // Render runs twice a tick: its texts are looked up once for each text they show, and again
    // when the language changes.
    struct TNames {
        QString unitsCaption, fees, units, time, countDown, startManually;
        QString volumeUnit, volumeIn; // "Data Volume in %1" for that unit
    } names_;
    TShownText shownMorvane_;
    TShownText shownStartStopHint_;
    TShownText shownVolumeUnit_;
    TShownText shownStartCaption_;
    TShownText shownAutoHangCaption_;
    TShownText shownMinimizeCaption_;
};

} // namespace morvane

#pragma once

#include "desktop/TrayIcon.h"
#include "mainform/Services.h"
#include "mainform/TickGrid.h"
#include "session/MainWindowModel.h"
#include "session/SessionState.h"
#include "settings/ConnectionSettings.h"
#include "settings/OptionsDialog.h"
#include "settings/Settings.h"

#include <QDate>
#include <QObject>
#include <QPoint>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace morvane {

class ISettingsHost;
class TSettingsStore;
struct TSessionParts;
enum class TStartStopSender;

// The main window's logic: start-up, what the window and its tray icon show, the user's actions
// on them, and shutdown. TFrmMain renders `model` and forwards events here.
class TMainForm : public QObject {
    Q_OBJECT
public:
    // Frames of the tray animations and the idle icon list.
    static constexpr int kRunFrames = 4;
    static constexpr int kConnFrames = 4;
    static constexpr int kTrayAnimateInterval = 500;
    static constexpr int kTimer1Interval = 988;
    static constexpr int kHangUpInterval = 60'000;

    explicit TMainForm(const TServices &services, QObject *parent = nullptr);
    ~TMainForm() override;

    const TServices &services;
    TMainWindowModel model;
    SessionState session;

    TImageList ImlRun;
    TImageList ImlConn;
    TImageList ImlIco;
    TTrayIcon TiMain;
    QTimer Timer1;
    QTimer TmrHangUp;
    // Brings Timer1 onto the grid the tray animation keeps to (TTickGrid); single shot.
    QTimer TmrTickGrid;

    // Main-window state
    bool dragging = false;
    QPoint dragOrigin;
    QString settingsFilePath;
    bool logFromCommandLine = false;
    QString dialAtStartName;
    QDate startDate;
    // The log can be written; cleared for the rest of the run by any log error.
    bool LogAvailable() const;
    // The current log file.
    QString LogFilePath() const;
    // --name=value options of the command line that other parts read (--dialup=...).
    QMap<QString, QString> commandLineOptions;

    // The working values of all settings, and the connection list with its settings.
    TSettings settings;
    TConnectionList connections;
    // Loads and saves them; made by FormCreate once the settings file is known.
    std::unique_ptr<TSettingsStore> settingsStore;
    // The settings dialog's logic, made by FormCreate and kept until the end.
    std::unique_ptr<TOptionsDialog> options;
    // Cost engine, display, log writer and session monitor; made by FormCreate with the log.
    std::unique_ptr<TSessionParts> parts;
    // Sets "Show/hide manual Start/Stop button"; each change switches the layout.
    void SetAusblenden(bool on);

    bool hiddenToTray() const { return model.hiddenToTray; }
    int WindowWidth() const;

    // Windows the menu opens modally, set by whoever builds them; an unset one leaves its item
    // disabled.
    std::function<void()> ShowLogViewer;
    // The settings dialog, opened on the page given.
    std::function<void(TOptionsPage)> ShowSettings;
    // The tariff editor and overview, given the tariff to show: nullopt keeps the window's own
    // first choice (the menu); a name selects that tariff (the settings dialog's buttons, which
    // call these hooks themselves).
    using TariffWindowHook = std::function<void(const std::optional<QString> &tariff)>;
    TariffWindowHook ShowTariffEditor;
    TariffWindowHook ShowTariffOverview;
    // The spending window of the budgets; unset, its menu item is disabled.
    std::function<void()> ShowSpending;

    // Start-up; false when the program must end.
    bool FormCreate();
    // Start-up done, the last step of FormCreate: the tick starts.
    void StartupDone();
    void Timer1Timer();

    void MnuMinimierenClick();
    void TiMainClick();
    // Positions are relative to the window's top left corner.
    void PnlMainMouseDown(Qt::MouseButton button, QPoint pos);
    void PnlMainMouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                          int screenWidth);
    void PnlMainMouseUp();
    void PnlMainDblClick();
    // Where the menu opens for a key, if it does.
    std::optional<QPoint> FormKeyDown(int key, Qt::KeyboardModifiers modifiers) const;
    // The platform minimized the window; the next tick puts it back.
    void WindowMinimized();

    void MnuLogDateiClick();
    void MnuKonfigurierenClick();
    // The settings dialog on a page of the caller's choice (the dialer's tariff checks ask for
    // the connection page).
    void OpenSettings(TOptionsPage page);
    void MnuEditorClick();
    void MnuTarifbersichtClick();
    void MnuSpendingClick();
    void MnuMorvaneTxtClick();
    void MnuFAQClick();
    void MnuWhatsNewClick();
    void MnuBeendenClick();
    // The start/stop button (already toggled by the click) and the "&Start manually" item.
    void BtnStartStopClick(TStartStopSender sender);
    void DisconnectMenuClick();
    // A sub-item of "Connect", by its caption.
    void ConnectMenuClick(const QString &caption);
    // "Disconnect &automatically" (the view does not toggle it; the logic does).
    void MnuAutoHangClick();
    // Opens the settings dialog on its "&Connection settings" page.
    void OpenConnectionSettings();
    // Whether the window may close.
    bool FormCloseQuery();
    void FormDestroy();

    // The common steps around a window shown modally from the menu.
    void RunModal(const std::function<void()> &show);
    // A help document: in the program folder, else in the shared data folder.
    QString HelpDocument(const QString &fileName) const;

Q_SIGNALS:
    // The window is to close (runs FormCloseQuery through the view).
    void CloseRequested();
    // Bring the application to the front.
    void ApplicationToFront();

private:
    void ReadCommandLine();
    void BuildConnectionList();
    void SyncTray();
    void OpenHelp(const QString &fileName);
    void CreateOptions();
    void ApplyLayout(bool narrow);

    std::unique_ptr<ISettingsHost> settingsHost_;
    // The tray icon's popup menu while the redial window has taken it.
    IPopupMenu *takenPopupMenu_ = nullptr;

    QString shownToolTip_;
    bool shownAnimate_ = false;
    TrayImages shownImages_ = TrayImages::Run;
    TTickGrid tickGrid_;
};

} // namespace morvane

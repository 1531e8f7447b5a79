#include "mainform/MainForm.h"

#include "base/Dialogs.h"
#include "base/Shown.h"
#include "desktop/Autostart.h"
#include "dialup/DialupService.h"
#include "log/LogFile.h"
#include "mainform/CommandLine.h"
#include "mainform/SessionParts.h"
#include "mainform/WindowGeometry.h"
#include "platform/Clock.h"
#include "platform/DocumentOpener.h"
#include "platform/ProgramFolder.h"
#include "platform/RegionalFormats.h"
#include "session/NameHistory.h"
#include "settings/SettingsHost.h"
#include "settings/SettingsStore.h"
#include "tariffs/Global.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace morvane {

namespace {

const QString kExitQuestion =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Connection is still running. Exit anyway?"));
const QString kLogAccessFailed =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Access to log file failed!"));

// Puts the window's state back after a modal window, also when showing it threw.
class ModalGuard {
public:
    explicit ModalGuard(TMainForm &form) : form_(form), menu_(form.TiMain.PopupMenu) {
        if (!form_.hiddenToTray()) {
            form_.model.stayOnTop = false;
            form_.model.Commit();
        }
        form_.TiMain.PopupMenu = nullptr;
    }
    ~ModalGuard() {
        form_.TiMain.PopupMenu = menu_;
        if (!form_.hiddenToTray() && form_.settings.ChkImmerVorne()) {
            form_.model.stayOnTop = true;
            form_.model.Commit();
        }
    }
    ModalGuard(const ModalGuard &) = delete;
    ModalGuard &operator=(const ModalGuard &) = delete;

private:
    TMainForm &form_;
    IPopupMenu *menu_;
};

// What loading and saving the settings do to the main window and its log.
class MainFormSettingsHost final : public ISettingsHost {
public:
    explicit MainFormSettingsHost(TMainForm &form) : form_(form) {}
    void ProcessPendingEvents() override { QCoreApplication::processEvents(); }
    QPoint MainWindowPosition() const override { return form_.model.position; }
    void MoveMainWindow(const QPoint &topLeft) override {
        form_.model.position = topLeft;
        form_.model.Commit();
    }
    void MakeMainWindowNormal() override {
        form_.model.stayOnTop = false;
        form_.model.Commit();
    }
    // The settings keep the default log: while a session writes to its connection's own log, that
    // is the log the session started from.
    QString LogFilePath() const override {
        if (form_.session.timing && form_.parts &&
            !form_.parts->log.defaultLogFileName().isEmpty())
            return form_.parts->log.defaultLogFileName();
        return form_.LogFilePath();
    }
    void SetLogFilePath(const QString &path) override {
        form_.parts->log.ApplyLogFileSetting(path);
    }
    bool LogFromCommandLine() const override { return form_.logFromCommandLine; }
    QStringList TariffNames() const override {
        // The list shows them sorted.
        QStringList names = TTariffCatalogue(*form_.services.programFolder).ListTariffs();
        std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        return names;
    }

private:
    TMainForm &form_;
};

} // namespace

TMainForm::TMainForm(const TServices &s, QObject *parent)
    : QObject(parent),
      services(s),
      ImlRun(QStringLiteral("run"), kRunFrames),
      ImlConn(QStringLiteral("conn"), kConnFrames),
      ImlIco(QStringLiteral("ico"), 1),
      TiMain(*s.trayShell) {
    Q_ASSERT(s.clock && s.formats && s.programFolder && s.dialogs && s.trayShell && s.documents);
    Timer1.setInterval(kTimer1Interval);
    TmrHangUp.setInterval(kHangUpInterval);
    connect(&Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    TmrTickGrid.setSingleShot(true);
    TmrTickGrid.setTimerType(Qt::PreciseTimer);
    connect(&TmrTickGrid, &QTimer::timeout, this, [this] {
        Timer1.start();
        Timer1Timer();
    });

    // The tray icon as the window sets it up: active before it has a tooltip or a picture, so its
    // deferred refresh shows whatever it has once events run.
    TiMain.SetActive(true);
    TiMain.SetAnimateInterval(kTrayAnimateInterval);
    TiMain.SetImages(&ImlRun);
    TiMain.SetToolTip(Shown(model.trayToolTip));
    TiMain.OnClick = [this](TTrayIcon *) { TiMainClick(); };
    TiMain.OnDblClick = [this](TTrayIcon *) { MnuMinimierenClick(); };
    shownToolTip_ = model.trayToolTip;
    connect(&model, &TMainWindowModel::Changed, this, &TMainForm::SyncTray);
    connect(&settings, &TSettings::ChkAusblendenChanged, this, &TMainForm::ApplyLayout);
    // "Connect" follows monitoring.
    connect(&settings, &TSettings::ChkAutomatikChanged, this, [this](bool on) {
        if (model.ConnectMenuEnabled == on) return;
        model.ConnectMenuEnabled = on;
        model.Commit();
    });
    settingsHost_ = std::make_unique<MainFormSettingsHost>(*this);
}

TMainForm::~TMainForm() = default;

int TMainForm::WindowWidth() const {
    return model.narrowLayout ? kNarrowWindowWidth : kMainWindowWidth;
}

void TMainForm::SetAusblenden(bool on) { settings.SetChkAusblenden(on); }

void TMainForm::ApplyLayout(bool narrow) {
    if (model.narrowLayout == narrow) return;
    model.narrowLayout = narrow;
    model.Commit();
}

bool TMainForm::FormCreate() {
    const TProgramFolder &folder = *services.programFolder;
    const TFormatSettings &formats = *services.formats;

    // The log object for the default log (executable name, ".mvl"), with the cost engine, the
    // display and the session monitor around it.
    parts = std::make_unique<TSessionParts>(*this);
    TSessionHooks &hooks = parts->monitor.hooks();
    hooks.MnuMinimierenClick = [this] { MnuMinimierenClick(); };
    // Started by hand without a manual tariff: the page that sets it.
    hooks.MnuKonfigurierenClick = [this](bool fromStartStop) {
        if (fromStartStop)
            OpenSettings(TOptionsPage::General);
        else
            MnuKonfigurierenClick();
    };
    if (services.namePrompt) {
        INamePrompt *prompt = services.namePrompt;
        // Always the file named after the executable, whatever "/I:" says.
        const TNameHistory history(TSettingsStore::HistoryFilePath(folder));
        parts->logSource.queryName = [prompt, history](const QString &initial) {
            return history.Query(*prompt, initial);
        };
    }
    hooks.CloseMainWindow = [this] { Q_EMIT CloseRequested(); };
    hooks.StopHangUpTimer = [this] { TmrHangUp.stop(); };
    hooks.launchPhasePrograms = [this](int phase) {
        parts->autoStart.launchPhasePrograms(session.activeConnectionName, phase);
    };
    hooks.CloseLaunchedPrograms = [this] { parts->autoStart.CloseFlagged(); };
    hooks.CanRedial = [this](const QString &entryName) {
        return parts->dialer.CanRedial(entryName);
    };
    hooks.Redial = [this](const QString &errorText, const QString &entryName) {
        return parts->dialer.Redial(errorText, entryName);
    };
    TDialerHooks &dialHooks = parts->dialer.hooks();
    dialHooks.openConnectionSettings = [this] { OpenConnectionSettings(); };
    dialHooks.trayPopupMenu = [this](bool present) {
        if (!present) {
            takenPopupMenu_ = TiMain.PopupMenu;
            TiMain.PopupMenu = nullptr;
        } else if (takenPopupMenu_) {
            TiMain.PopupMenu = takenPopupMenu_;
            takenPopupMenu_ = nullptr;
        }
    };
    connect(&TmrHangUp, &QTimer::timeout, this, [this] { parts->dialer.TmrHangUpTimer(); });

    TiMain.SetIcon(ImlIco.Picture(0));

    model.LblBetrag = formats.FormatFixed(0.0, 2);
    model.LblZeit = TLogFile::FormatDuration(0, true, formats.timeSeparator);
    model.LblCountDown = TLogFile::FormatDuration(0, false, formats.timeSeparator);
    // The regional formats were read once before this and are not read again.

    // The cost engine's list of tariff rows is created here.
    settingsFilePath = folder.ExeWithExtension(QStringLiteral(".INI"));
    ReadCommandLine();

    BuildConnectionList();

    startDate = DateOf(services.clock->Now());
    settings.startDate = startDate;

    // A read error has been reported; the program ends without saving.
    settingsStore = std::make_unique<TSettingsStore>(settingsFilePath, settings, *settingsHost_,
                                                     *services.dialogs, formats, folder,
                                                     services.secrets);
    CreateOptions();
    if (!settingsStore->LoadSettings(TSettingsStore::LoadForm::StartUp, connections).ok())
        return false;
    // A log that cannot be converted keeps its old content, and is tried again at the next start;
    // start-up goes on. Logs that were rewritten are recorded at once; when none was, the
    // settings file is left as it is.
    int converted = 0;
    if (parts->log.ConvertOldLogs(settings.Ver, &converted).isEmpty() && converted > 0)
        (void)settingsStore->SaveVersion();
    parts->log.PrepareLogFile();

    if (settings.ChkMinimiert()) MnuMinimierenClick();

    model.Commit();
    StartupDone();
    return true;
}

void TMainForm::ReadCommandLine() {
    const TProgramFolder &folder = *services.programFolder;
    const TCommandLine cl = ParseCommandLine(services.arguments);
    // Values are file names only; an empty one (or a bare folder) names no file and is ignored.
    if (cl.logName && !TProgramFolder::FileNamePart(*cl.logName).isEmpty()) {
        parts->log.SetLogFromCommandLine(*cl.logName);
        logFromCommandLine = true;
    }
    if (cl.dialAtStartName) dialAtStartName = *cl.dialAtStartName;
    if (cl.settingsName && !TProgramFolder::FileNamePart(*cl.settingsName).isEmpty())
        settingsFilePath = folder.FileWithExtension(*cl.settingsName, QStringLiteral(".INI"));
    commandLineOptions = cl.options;
}

bool TMainForm::LogAvailable() const { return !parts || parts->log.logAvailable(); }

QString TMainForm::LogFilePath() const {
    return parts ? parts->log.logFile().FileName() : QString();
}

void TMainForm::BuildConnectionList() {
    // The phonebook is read once, at start-up.
    const Result<QStringList> entries = services.dialup->RasEnumEntries();
    if (!entries) {
        // No dial-up service: monitoring is off and cannot be switched on.
        settings.SetChkAutomatik(false);
        settings.SetChkAutomatikEnabled(false);
        return;
    }
    connections.clear();
    for (const QString &name : *entries) connections.append({name, DefaultConnectionSettings()});
    model.ConnectMenuEntries = *entries;
    model.dialMenu = entries->isEmpty() ? DialMenu::None : DialMenu::Connect;
}

void TMainForm::BtnStartStopClick(TStartStopSender sender) {
    if (parts) parts->monitor.BtnStartStopClick(sender);
}

void TMainForm::DisconnectMenuClick() {
    if (parts) parts->monitor.hangUp();
}

void TMainForm::ConnectMenuClick(const QString &caption) {
    if (parts) parts->dialer.dialConnection(&caption);
}

void TMainForm::MnuAutoHangClick() {
    if (parts) parts->dialer.MnuAutoHangClick();
}

void TMainForm::OpenConnectionSettings() {
    OpenSettings(TOptionsPage::Connection);
}

void TMainForm::StartupDone() {
    Timer1.start();
    if (parts) parts->dialer.DialAtStart(dialAtStartName);
}

// What the tick does, and must keep doing cheaply, is listed at TSessionMonitor::Timer1Timer.
void TMainForm::Timer1Timer() {
    // When the tick fired, not when it returned: a dialog may have been open in between.
    const qint64 firedAt = services.clock->SteadyMs();
    if (model.minimized) {
        model.minimized = false;
        if (!hiddenToTray()) MnuMinimierenClick();
        model.Commit();
    }
    if (parts) parts->monitor.Timer1Timer();
    // The tick again at the grid point, less than a tick from now: no second goes unshown.
    if (const qint64 wait = tickGrid_.AfterTick(firedAt); wait > 0 && Timer1.isActive()) {
        qint64 left = firedAt + wait - services.clock->SteadyMs();
        while (left <= 0) left += TTickGrid::kGridMs;
        Timer1.stop();
        TmrTickGrid.start(int(left));
    }
}

void TMainForm::WindowMinimized() {
    model.minimized = true;
}

void TMainForm::MnuMinimierenClick() {
    if (hiddenToTray())
        model.MnuMinimierenCaption = QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Mi&nimize"));
    else
        model.MnuMinimierenCaption = QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "&Restore"));
    model.hiddenToTray = !model.hiddenToTray;
    model.Commit();
}

void TMainForm::TiMainClick() { Q_EMIT ApplicationToFront(); }

void TMainForm::PnlMainMouseDown(Qt::MouseButton button, QPoint pos) {
    if (button != Qt::LeftButton) return;
    dragging = true;
    dragOrigin = pos;
}

void TMainForm::PnlMainMouseMove(QPoint pos, Qt::MouseButtons buttons,
                                 Qt::KeyboardModifiers modifiers, int screenWidth) {
    const auto held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (settings.ChkJump() && buttons == Qt::NoButton && !(modifiers & held)) {
        const int left = JumpingWindowLeft(screenWidth, model.position.x(), WindowWidth(), pos.x());
        if (left != model.position.x()) {
            // No drag can be under way without a button held.
            model.position.setX(left);
            model.Commit();
            return;
        }
    }
    if (dragging) {
        model.position += pos - dragOrigin;
        model.Commit();
    }
}

void TMainForm::PnlMainMouseUp() { dragging = false; }

void TMainForm::PnlMainDblClick() { SetAusblenden(!settings.ChkAusblenden()); }

std::optional<QPoint> TMainForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) const {
    const auto mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                   Qt::MetaModifier);
    if (key == Qt::Key_Space && mods == Qt::ControlModifier)
        return model.position + kKeyboardMenuOffset;
    return std::nullopt;
}

void TMainForm::RunModal(const std::function<void()> &show) {
    ModalGuard guard(*this);
    show();
}

void TMainForm::MnuLogDateiClick() {
    if (!LogAvailable()) {
        services.dialogs->Error(kLogAccessFailed);
        return;
    }
    if (ShowLogViewer) RunModal(ShowLogViewer);
}

void TMainForm::CreateOptions() {
    TOptionsDialog::Deps deps;
    deps.settings = &settings;
    deps.connections = &connections;
    deps.store = settingsStore.get();
    deps.host = settingsHost_.get();
    deps.sound = services.sound;
    deps.dialogs = services.dialogs;
    deps.documents = services.documents;
    deps.secrets = services.secrets;
    deps.logChoices = [this] { return parts->log.logChoiceItems(); };
    options = std::make_unique<TOptionsDialog>(std::move(deps));
    // The dialog's tariff buttons open the tariff windows on their list's tariff.
    if (ShowTariffOverview)
        options->ShowTariffOverview = [this](const QString &tariff) { ShowTariffOverview(tariff); };
    if (ShowTariffEditor)
        options->ShowTariffEditor = [this](const QString &tariff) { ShowTariffEditor(tariff); };
    if (const TAutostart *autostart = services.autostart) {
        options->autostartEnabled = [autostart] { return autostart->Enabled(); };
        options->setAutostart = [autostart](bool on) { return autostart->SetEnabled(on); };
    }
    // A settings file that cannot be read back ends the program, without saving.
    connect(options.get(), &TOptionsDialog::ReloadFailed, this, [this] {
        session.autoClosing = true;
        Q_EMIT CloseRequested();
    });
}

void TMainForm::MnuKonfigurierenClick() {
    OpenSettings(options ? options->PageToOpen(std::nullopt) : TOptionsPage::Info);
}

void TMainForm::OpenSettings(TOptionsPage page) {
    if (ShowSettings) RunModal([this, page] { ShowSettings(page); });
}

void TMainForm::MnuEditorClick() {
    if (ShowTariffEditor) RunModal([this] { ShowTariffEditor(std::nullopt); });
}

void TMainForm::MnuTarifbersichtClick() {
    if (ShowTariffOverview) RunModal([this] { ShowTariffOverview(std::nullopt); });
}

void TMainForm::MnuSpendingClick() {
    if (ShowSpending) RunModal(ShowSpending);
}

QString TMainForm::HelpDocument(const QString &fileName) const {
    // The document in the windows' language where there is one, else the English one.
    const QString &language = services.language;
    if (!language.isEmpty() && language != QLatin1String("en")) {
        const QString translated = language + QLatin1Char('/') + fileName;
        // Joined by hand: FilePath keeps a file-name part only. Both parts are the program's own.
        const QString local = services.programFolder->Folder() + QLatin1Char('/') + translated;
        if (QFileInfo::exists(local)) return local;
        const QString shared = services.sharedDataFolder + QLatin1Char('/') + translated;
        if (!services.sharedDataFolder.isEmpty() && QFileInfo::exists(shared)) return shared;
    }
    const QString local = services.programFolder->FilePath(fileName);
    if (QFileInfo::exists(local) || services.sharedDataFolder.isEmpty()) return local;
    const QString shared = services.sharedDataFolder + QLatin1Char('/') + fileName;
    return QFileInfo::exists(shared) ? shared : local;
}

void TMainForm::OpenHelp(const QString &fileName) {
    // A document that cannot be opened is left to the desktop to report.
    services.documents->Open(HelpDocument(fileName));
}

void TMainForm::MnuMorvaneTxtClick() {
    OpenHelp(services.programFolder->ExeBaseName() + QStringLiteral(".htm"));
}

void TMainForm::MnuFAQClick() { OpenHelp(QStringLiteral("faq.htm")); }

void TMainForm::MnuWhatsNewClick() { OpenHelp(QStringLiteral("whatsnew.htm")); }

void TMainForm::MnuBeendenClick() { Q_EMIT CloseRequested(); }

bool TMainForm::FormCloseQuery() {
    if (session.autoClosing || !model.LblMorvaneRed) return true;
    return services.dialogs->Confirm(kExitQuestion);
}

void TMainForm::FormDestroy() {
    // A failed save has been reported; closing goes on.
    if (settingsStore) settingsStore->SaveSettings(connections);
    if (session.timing) {
        session.timing = false;
        // The line is finished as at a session end; the free minutes and a caption written into
        // another window stay as they are.
        if (parts && parts->log.logAvailable()) parts->log.LogSession(true);
    }
    // The log file names and the tariff rows are freed here; started programs keep running.
    Timer1.stop();
    TmrTickGrid.stop();
    TmrHangUp.stop();
}

void TMainForm::SyncTray() {
    // The model says what the tray shows; tell the icon only what changed.
    if (model.trayImages != shownImages_) {
        shownImages_ = model.trayImages;
        const bool running = TiMain.Animate();
        if (running) TiMain.SetAnimate(false);
        TiMain.SetImages(shownImages_ == TrayImages::Conn ? &ImlConn : &ImlRun);
        if (running && model.trayAnimate) {
            TiMain.SetAnimate(true);
            shownAnimate_ = TiMain.Animate();
        }
    }
    if (model.trayAnimate != shownAnimate_) {
        TiMain.SetAnimate(model.trayAnimate);
        shownAnimate_ = TiMain.Animate();
    }
    if (model.trayToolTip != shownToolTip_) {
        shownToolTip_ = model.trayToolTip;
        TiMain.SetToolTip(Shown(shownToolTip_));
    }
}

} // namespace morvane

#include "app/PlatformChoice.h"
#include "app/QueryMain.h"
#include "base/AppId.h"
#include "base/Language.h"
#include "base/ui/Pictures.h"
#include "base/ui/QtDialogs.h"
#include "base/ui/Translations.h"
#include "desktop/Autostart.h"
#include "desktop/linux/DbusNotifier.h"
#include "desktop/linux/SingleInstance.h"
#include "desktop/ui/MessageNotifier.h"
#include "desktop/ui/QtTrayShell.h"
#include "dialup/linux/DialupFactory.h"
#include "dialup/ui/QtDialerPrompts.h"
#include "log/ui/FrmLog.h"
#include "mainform/CommandLine.h"
#include "mainform/LogViewerHost.h"
#include "mainform/MainForm.h"
#include "mainform/MeterFeed.h"
#include "mainform/linux/MeterBus.h"
#include "mainform/SessionParts.h"
#include "mainform/ui/FrmMain.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/RegionalFormats.h"
#include "platform/linux/CanberraSound.h"
#include "platform/linux/DesktopDocumentOpener.h"
#include "platform/linux/PosixProcessLauncher.h"
#include "platform/linux/TaskbarHint.h"
#include "platform/linux/TerminationSignals.h"
#include "platform/linux/X11CaptionShell.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11WindowPlacer.h"
#include "session/ui/FrmQryName.h"
#include "session/ui/FrmSpending.h"
#include "settings/SettingsStore.h"
#include "settings/ui/FrmOptions.h"
#include "settings/linux/KeychainSecretStore.h"
#include "settings/ui/FrmOptions.h"
#include "tariffs/Global.h"
#include "tariffs/ui/TariffWindowsUi.h"

#include <QApplication>
#include <QDBusConnection>
#include <QTimer>
#include <QDialog>
#include <QWidget>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cstdio>
#include <optional>

using namespace morvane;

// The meter and its windows, a module the morvane executable loads (app/launcher): the GUI
// libraries come with it.
// --report and --status never come here: the launcher answers them before it loads the module.
extern "C" __attribute__((visibility("default"))) int MorvaneGuiMain(int argc, char **argv) {
    // The title comes first: the single-instance guard is named after it.
    QCoreApplication::setApplicationName(QStringLiteral("Morvane Pro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MORVANE_VERSION));

    const QStringList arguments = ProgramArguments(argc, argv);
    TCommandLine cl = ParseCommandLine(arguments);
    const QString programName = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    std::optional<QCoreApplication> commandApp;
    const TProgramFolder commandFolder =
        TProgramFolder::ForExecutable(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    SpeakWindowsLanguage(argc, argv, arguments, cl, commandApp, commandFolder);
    if (!cl.errors.isEmpty()) {
        for (const QString &e : cl.errors)
            std::fprintf(stderr, "%s: %s\n", qPrintable(programName), qPrintable(e));
        std::fputs(qPrintable(TryHelp(programName)), stderr);
        return 2;
    }
    if (cl.help) {
        std::fputs(qPrintable(UsageText(programName)), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("Morvane Pro %s\n", MORVANE_VERSION);
        return 0;
    }

    // The running executable itself, however it was found (argv[0] may be a bare name).
    const TAutostart autostart =
        TAutostart::ForUser(AppId(), QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    if (cl.autostart) {
        // Works while the program runs too: it only writes or removes the session's entry.
        if (const Status s = autostart.SetEnabled(*cl.autostart); !s) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(programName), qPrintable(s.error()));
            return 1;
        }
        return 0;
    }
    commandApp.reset(); // the windows' application object comes below

    // A second copy ends here, before it connects to the display: nothing of it is ever seen.
    TSingleInstance singleInstance(QCoreApplication::applicationName());
    if (singleInstance.AlreadyRunning()) return 0;

    // On Wayland with XWayland the program is an X11 client, so its window keeps its place.
    TQtArguments qtArguments(argc, argv);
    QApplication app(qtArguments.Count(), qtArguments.Values());
    ReportSessionLimits();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Morvane Pro"));
    // Lets the desktop match the window to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(AppId());
    QGuiApplication::setWindowIcon(ProgramIcon());
    // The window lives on in the tray when hidden; only closing it ends the program.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    const QString exePath = QCoreApplication::applicationFilePath();
    const TProgramFolder programFolder = TProgramFolder::ForExecutable(exePath);
    // The language comes before any text is made: the setting, or else the desktop's (LANGUAGE
    // changes it and leaves the regional formats as they are).
    const QString language = WindowsLanguage(programFolder, cl.settingsName.value_or(QString()));
    if (!InstallTranslations(language))
        std::fprintf(stderr, "%s: no translation for %s\n", qPrintable(programName),
                     qPrintable(language));
    const QString sharedData = TProgramFolder::InstalledShareFolder(exePath);
    // First start of an installed copy: the user's folder, with the example tariffs. A folder
    // that cannot be made is reported; the program still starts, as it does on a read-only disk.
    if (const Status s = PrepareProgramFolder(programFolder.Folder(),
                                              TProgramFolder::InstalledExamplesFolder(exePath));
        !s)
        std::fprintf(stderr, "%s: %s\n", qPrintable(programName), qPrintable(s.error()));
    const TFormatSettings formats = TFormatSettings::FromLocale(QLocale::system());
    SystemClock clock;
    QtDialogs dialogs;
    QtTrayShell trayShell;
    DesktopDocumentOpener documents;
    TKeychainSecretStore secrets;
    TCanberraSound sound;
    QtNamePrompt namePrompt;
    const auto captions = CreateCaptionShell();
    // Programs of a connection; their first window is minimized or maximized where X11 shows it.
    TX11WindowPlacer windowPlacer(QtX11Connection());
    TPosixProcessLauncher launcher(
        [&windowPlacer](qint64 pid, TWindowMode mode) { windowPlacer.Place(pid, mode); });
    QtDialerPrompts prompts;
    // --dialup=sim or --dialup=networkmanager; without it NetworkManager when it answers.
    Result<std::unique_ptr<IDialupService>> dialupChoice =
        CreateDialupService(cl.options.value(QStringLiteral("dialup")), programFolder.Folder());
    if (!dialupChoice) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(programName), qPrintable(dialupChoice.error()));
        return 2;
    }
    const std::unique_ptr<IDialupService> dialup = std::move(dialupChoice).value();

    // The budget's alerts: the desktop's notifications, a plain message where none answer.
    TDbusNotifier notifier(QDBusConnection::sessionBus(), QStringLiteral("Morvane Pro"),
                           [](const QString &summary, const QString &body) {
                               ShowNonModalMessage(QStringLiteral("Morvane Pro"), summary, body);
                           });
    TServices services;
    services.notifier = &notifier;
    services.clock = &clock;
    services.formats = &formats;
    services.programFolder = &programFolder;
    services.dialogs = &dialogs;
    services.trayShell = &trayShell;
    services.documents = &documents;
    services.secrets = &secrets;
    services.namePrompt = &namePrompt;
    services.sound = &sound;
    services.captions = captions.get();
    services.dialup = dialup.get();
    services.launcher = &launcher;
    services.autostart = &autostart;
    services.prompts = &prompts;
    // Every window the logic opens besides the main window is modal.
    services.otherWindowOpen = [] { return QApplication::activeModalWidget() != nullptr; };
    services.arguments = arguments;
    services.sharedDataFolder = sharedData;
    services.language = language;

    TMainForm form(services);
    TFrmMain window(form, KeepOffTaskbar, KeepAbove);

    // The tariff windows, opened by the menu and the settings dialog through the main form.
    const TTariffCatalogue tariffCatalogue(programFolder);
    TTariffWindowContext tariffWindows;
    tariffWindows.catalogue = &tariffCatalogue;
    tariffWindows.dialogs = &dialogs;
    tariffWindows.clock = &clock;
    tariffWindows.formats = &formats;
    tariffWindows.keepWindowSize = [&form] { return form.LogAvailable(); };
    tariffWindows.chartView = [&form] { return form.settings.DarstArt; };
    tariffWindows.setChartView = [&form](int view) { form.settings.DarstArt = view; };
    tariffWindows.manualTariff = [&form] { return form.settings.CbxTarifMan(); };
    tariffWindows.isdn = [&form] { return form.settings.RadISDN(); };
    tariffWindows.holidays = [&form] { return form.settings.CbxFeiertage(); };
    form.ShowTariffEditor = [&tariffWindows](const std::optional<QString> &tariff) {
        ShowTariffEditor(tariffWindows, tariff);
    };
    form.ShowTariffOverview = [&tariffWindows](const std::optional<QString> &tariff) {
        ShowTariffOverview(tariffWindows, tariff);
    };
    form.ShowSpending = [&] {
        if (!form.parts) return;
        TBudgetWatch &budget = form.parts->budget;
        if (!budget.LogsRead() && !budget.Reading()) budget.ReadLogs();
        const auto views = [&] {
            return SpendingViews(budget, FromTDateTime(clock.Now()), formats);
        };
        TFrmSpending spending(budget.LogsRead() ? views() : QList<TSpendingView>{});
        // The logs are read away from the ticks: the window waits for them, the program does not.
        if (!budget.LogsRead()) spending.ShowReading();
        budget.hooks().logsRead = [&] { spending.SetViews(views()); };
        spending.exec();
        budget.hooks().logsRead = nullptr;
    };
    // "Launch Tessiva" starts the analysis program through the auto-start programs' launcher.
    form.ShowLogViewer = [&] {
        TMainFormLogViewerHost host(form);
        TFrmLog viewer(host, programFolder, formats, clock, dialogs, launcher);
        viewer.exec();
        // The viewer may have deleted rows: the cycles' totals are counted again.
        if (form.parts) form.parts->budget.ReadLogs();
    };
    QObject::connect(&window, &TFrmMain::Closed, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    // Logout, shutdown or kill: no question can be answered then, but the program still ends the
    // ordinary way, so the settings are saved and a running session's log line is finished.
    TTerminationSignals termination;
    bool terminated = false;
    bool looping = false;
    namePrompt.ending = [&terminated] { return terminated; };
    QObject::connect(&termination, &TTerminationSignals::Received, &app, [&] {
        terminated = true;
        if (looping) {
            // exit(), not quit(): quit() first asks every window to close, and the main window
            // would ask whether to end a running session.
            QCoreApplication::exit(0);
            return;
        }
        // Outside the main loop (start-up, or the end after it) quit() has nothing to end, and a
        // message box would keep the program alive: the box is closed, and the program goes on
        // to its end without entering the loop.
        if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget())) box->reject();
    });
    if (!form.FormCreate()) return 1;
    // The figures for panels and scripts, on the session bus; the meter runs on without one.
    TMeterFeed meterFeed(form, clock);
    TMeterActions meterActions(form);
    TMeterBus meterBus(meterFeed, meterActions);
    meterBus.Register(QDBusConnection::sessionBus());
    tariffWindows.settingsFile = form.settingsFilePath;
    // The settings dialog lives until the end; the menu and the logic open it on a page.
    TFrmOptions options(*form.options, dialogs, QLocale::system().currencySymbol(),
                        formats.decimalSeparator);
    form.ShowSettings = [&options](TOptionsPage page) { options.Open(page); };
    int rc = 0;
    if (!terminated) {
        window.Start();
        // The logs' totals of the budgets once the window shows, not before it.
        QTimer::singleShot(0, &app, [&form] {
            if (form.parts) form.parts->budget.ReadLogs();
        });
        looping = true;
        rc = app.exec();
        looping = false;
    }
    form.FormDestroy();
    return rc;
}

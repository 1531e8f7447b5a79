#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace morvane {

class IClock;
struct TFormatSettings;
class TProgramFolder;
class IDialogs;
class ITrayShell;
class IDocumentOpener;
class IDialupService;
class ISoundPlayer;
class ICaptionShell;
class ISecretStore;
class INamePrompt;
class IProcessLauncher;
class IDialerPrompts;
class TAutostart;
class INotifier;

// What the main window's logic is given from outside: the platform's services (fakes in tests)
// and the environment it starts in. Members default to empty so new ones can be added without
// touching every place that builds one.
struct TServices {
    IClock *clock = nullptr;
    const TFormatSettings *formats = nullptr;
    const TProgramFolder *programFolder = nullptr;
    IDialogs *dialogs = nullptr;
    ITrayShell *trayShell = nullptr;
    IDocumentOpener *documents = nullptr;
    // The dial-up service, the sound output and the foreground window's caption.
    IDialupService *dialup = nullptr;
    ISoundPlayer *sound = nullptr;
    ICaptionShell *captions = nullptr;
    // The desktop's secret store for the dial passwords; without one they are kept nowhere.
    ISecretStore *secrets = nullptr;
    // The name prompt of manual sessions; without one a session keeps the name it has.
    INamePrompt *namePrompt = nullptr;
    // Starts the programs of a connection; without one none can be started.
    IProcessLauncher *launcher = nullptr;
    // The password prompt, the redial window and the input box; without them every one of them
    // answers Cancel.
    IDialerPrompts *prompts = nullptr;
    // The desktop session's autostart entry; without one the settings dialog offers none.
    const TAutostart *autostart = nullptr;
    // Desktop notifications (the budget's alerts); without one they are not shown.
    INotifier *notifier = nullptr;
    // Whether a window besides the main window and the settings dialog is open (a message box,
    // a prompt): the tariff-row message then waits, so ticks nested in it do not stack messages.
    std::function<bool()> otherWindowOpen;
    // The arguments after the program's name.
    QStringList arguments;
    // Where an installed copy keeps its shared files (help documents); empty when none.
    QString sharedDataFolder;
    // The language the windows speak ("de"); its help documents sit in a folder of that name
    // beside the English ones. Empty or "en" for the English ones.
    QString language;
};

} // namespace morvane

#pragma once

#include "base/Result.h"
#include "platform/ProgramFolder.h"
#include "platform/RegionalFormats.h"
#include "settings/ConnectionSettings.h"

#include <QString>

namespace morvane {

class IDialogs;
class ISecretStore;
class ISettingsHost;
class TSettings;

// Loads the working values of the settings from the settings file and saves them back.
class TSettingsStore {
  public:
    enum class LoadForm {
        StartUp, // once at start-up: also the window position, the log file and the counters
        Reload,  // after the settings dialog was cancelled
    };

    static constexpr int kVersion = 900;
    static const QString kReadError;
    static const QString kWriteError;
    static const QString kPasswordError;

    // secrets may be null: then no password is kept anywhere.
    TSettingsStore(QString settingsFilePath, TSettings &settings, ISettingsHost &host,
                   IDialogs &dialogs, const TFormatSettings &formats, TProgramFolder folder,
                   ISecretStore *secrets);

    const QString &SettingsFilePath() const { return path_; }

    // Shows "Error reading ini file!" when the file cannot be read; the program must then end
    // without saving. A missing file is no failure: every value takes its default.
    Status LoadSettings(LoadForm form, TConnectionList &connections);
    // Writes every value at once. Shows "Error writing to ini file!" when the file cannot be
    // replaced; the old file then stays as it was. Refuses to run after a failed load, so that
    // a file that could not be read is never overwritten with defaults. Passwords typed since
    // the last save then go to the secret store, never to the file; one it does not take is
    // reported and kept for the run.
    Status SaveSettings(TConnectionList &connections);
    // Writes only "Ver", at once: the logs of the older layout are converted. Silent on failure
    // (the conversion then runs again at the next start, which changes nothing more).
    Status SaveVersion();

    // The settings file: the executable's name with ".INI", or the name given with "/I:" (its
    // file-name part) with ".INI", in the program folder.
    static QString SettingsFilePathFor(const TProgramFolder &folder, const QString &iniSwitch);
    // The file that keeps the names of manual sessions: always the one named after the
    // executable, whatever "/I:" says.
    static QString HistoryFilePath(const TProgramFolder &folder);
    // The language setting (Konfiguration/Sprache) of a settings file, read before any window
    // exists; empty for the desktop's, and when the file is missing or cannot be read.
    static QString ReadLanguage(const QString &settingsFilePath);

  private:
    Status StoreTypedPasswords(TConnectionList &connections);

    QString path_;
    TSettings &settings_;
    ISettingsHost &host_;
    IDialogs &dialogs_;
    TFormatSettings formats_;
    TProgramFolder folder_;
    ISecretStore *secrets_;
    bool loadFailed_ = false;
};

} // namespace morvane

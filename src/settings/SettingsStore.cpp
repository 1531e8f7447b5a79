/*
 * Moves the settings between the settings file, TSettings and the connection list. Loading reads
 * the whole file first and then sets the values through their setters, running the handlers
 * explicitly where an unchanged value would skip them. Saving reads the file again, changes its
 * keys in memory and writes it back, and only then hands typed passwords to the secret store. A
 * failed load sets loadFailed_, which blocks later saves, so that values which never came from the
 * file cannot replace its content.
 */
#include "settings/SettingsStore.h"

#include "base/Dialogs.h"
#include "base/Shown.h"
#include "platform/ProfileFile.h"
#include "settings/SecretStore.h"
#include "settings/Settings.h"
#include "settings/SettingsHost.h"

namespace morvane {

namespace {

// Section names are part of the file format: under a changed name the values in existing files
// would no longer be found.
const QString kFenster = QStringLiteral("Fenster");
const QString kTOnline = QStringLiteral("TOnline");
const QString kCityPlus = QStringLiteral("CityPlus");
const QString kConfig = QStringLiteral("Konfiguration");

QString K(const char *key) { return QString::fromLatin1(key); }

// Keys of the sound rows 1 to 5: choice and wave file.
constexpr const char *kSignalKeys[] = {"Signal", "SignalAnmldg", "SignalZeit", "SignalDM",
                                       "SignalAuflegen"};
constexpr const char *kSoundKeys[] = {"Sound", "SoundAnmldg", "SoundZeit", "SoundDM",
                                      "SoundAuflegen"};
// These match the choices the TSettings constructor sets, so a file without the keys gives the
// same state as a fresh object.
constexpr int kSignalDefaults[] = {1, 1, 0, 0, 0};

} // namespace

const QString TSettingsStore::kReadError =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Error reading ini file!"));
const QString TSettingsStore::kWriteError =
    QStringLiteral(QT_TRANSLATE_NOOP("Morvane", "Error writing to ini file!"));
const QString TSettingsStore::kPasswordError = QStringLiteral(QT_TRANSLATE_NOOP(
    "Morvane", "The password could not be kept: the desktop's keyring did not take it. It is "
               "used until the program ends."));

// secrets may be null; loading then moves no passwords and leaves them where they are.
TSettingsStore::TSettingsStore(QString settingsFilePath, TSettings &settings, ISettingsHost &host,
                               IDialogs &dialogs, const TFormatSettings &formats,
                               TProgramFolder folder, ISecretStore *secrets)
    : path_(std::move(settingsFilePath)), settings_(settings), host_(host), dialogs_(dialogs),
      formats_(formats), folder_(std::move(folder)), secrets_(secrets) {}

// A switch with an empty file-name part counts as no switch, and the program's own .INI is used.
QString TSettingsStore::SettingsFilePathFor(const TProgramFolder &folder,
                                            const QString &iniSwitch) {
    const QString ini = QStringLiteral(".INI");
    if (TProgramFolder::FileNamePart(iniSwitch).isEmpty()) return folder.ExeWithExtension(ini);
    return folder.FileWithExtension(iniSwitch, ini);
}

// Takes no switch, so the path stays with the program's own .INI even when the settings come from
// another file.
QString TSettingsStore::HistoryFilePath(const TProgramFolder &folder) {
    return folder.ExeWithExtension(QStringLiteral(".INI"));
}

Status TSettingsStore::LoadSettings(LoadForm form, TConnectionList &connections) {
    TSettings &s = settings_;
    if (form == LoadForm::StartUp) host_.ProcessPendingEvents();

    const auto loaded = TProfileFile(path_).Load();
    if (!loaded.ok()) {
        // A later load that succeeds does not clear this flag. Nothing has been set yet at this
        // point, so the working values stay as they were.
        loadFailed_ = true;
        dialogs_.Error(kReadError);
        return Error{kReadError};
    }
    const TProfileDocument &doc = loaded.value();

    // Only at start-up: a reload after Cancel must not move the window, switch the log or set the
    // used minutes and kilobytes back to their last saved amounts.
    if (form == LoadForm::StartUp) {
        host_.MoveMainWindow(QPoint(doc.ReadInteger(kFenster, K("XPos"), 350),
                                    doc.ReadInteger(kFenster, K("YPos"), 318)));
        // A file without the key gives -1, which stays distinct from a stored version of 0 or
        // more.
        s.Ver = doc.ReadInteger(kConfig, K("Ver"), -1);
        s.freeMinutesUsed = doc.ReadInteger(kTOnline, K("Verbraucht"), 0);
        s.freeMinutesMonth = doc.ReadString(kTOnline, K("VerbrauchtMonat"), QString());
        s.includedKBUsed = doc.ReadInteger(kTOnline, K("VerbrauchtKB"), 0);
        s.includedKBMonth = doc.ReadString(kTOnline, K("VerbrauchtKBMonat"), QString());
        s.DarstArt = doc.ReadInteger(kConfig, K("DarstArt"), 0);
        if (!host_.LogFromCommandLine()) {
            // Only the file-name part: the log always lives in the program folder.
            const QString name = TProgramFolder::FileNamePart(doc.ReadString(
                kConfig, K("LogFile"), folder_.ExeBaseName() + QStringLiteral(".mvl")));
            // A key that is present but empty gives an empty path here, which the step below
            // replaces with the default.
            host_.SetLogFilePath(name.isEmpty() ? QString() : folder_.FilePath(name));
        }
        // Applies to a path named by "/L:" as well: an empty path becomes the program's own name
        // with .mvl, and any other path gets .mvl as its extension.
        const QString log = host_.LogFilePath();
        const QString mvl = QStringLiteral(".mvl");
        host_.SetLogFilePath(log.isEmpty() ? folder_.ExeWithExtension(mvl)
                                           : TProgramFolder::ChangeExtension(log, mvl));
    }

    s.SetChkImmerVorne(doc.ReadBool(kConfig, K("ImmerVorne"), true));
    // Called whenever the stored value is off, even if the setter found no change and emitted
    // nothing.
    if (!s.ChkImmerVorne()) host_.MakeMainWindowNormal();
    s.SetChkMinimiert(doc.ReadBool(kConfig, K("Minimiert"), false));
    s.SetChkWindowDisplay(doc.ReadBool(kConfig, K("Titelleiste"), true));
    // The setter skips this when the stored state equals the present one, so it is run here in any
    // case.
    s.ChkWindowDisplayClick();
    s.SetChkJump(doc.ReadBool(kConfig, K("Springen"), false));
    s.SetRadTitleLong(doc.ReadBool(kConfig, K("TitelformatLang"), false));
    s.SetChkRequestName(doc.ReadBool(kConfig, K("NameManuell"), false));
    // The list has to be filled before a name can be selected. A stored tariff that is no longer
    // in the catalogue selects nothing, and the next save writes that empty selection.
    s.FillCbxTarifMan(host_.TariffNames(), doc.ReadString(kConfig, K("TarifManuell"), QString()));
    s.SetUdWarnZeit(doc.ReadInteger(kConfig, K("WarnZeit"), 15));
    // The amount is stored as a number and shown as text; SaveSettings parses the text back
    // through the same formats_.
    s.SetEdtSoundFee(formats_.FeeThresholdText(doc.ReadFloat(kConfig, K("SoundFee"), 5, formats_)));
    s.SetSoundCtTime(doc.ReadInteger(kConfig, K("SoundCtTime"), 3600));
    for (int row = 1; row <= TSettings::kSoundRows; ++row)
        s.SetSoundFile(row, doc.ReadString(kConfig, K(kSoundKeys[row - 1]), QString()));
    s.SetEdtAnalyzer(doc.ReadString(kConfig, K("Analyzer"), QString()));
    if (s.ChkAutomatikEnabled()) s.SetChkAutomatik(doc.ReadBool(kConfig, K("Automatik"), true));
    // Runs before the sound choices are read, because it sets the file state of rows 2 and 5 from
    // monitoring; CbxSoundChange below then sets it from each row's choice.
    s.ChkAutomatikClick();
    for (int row = 1; row <= TSettings::kSoundRows; ++row) {
        // A stored number outside 0 to 2 ends up as -1, no selection, and is saved as -1 too.
        s.SetCbxSound(row,
                      doc.ReadInteger(kConfig, K(kSignalKeys[row - 1]), kSignalDefaults[row - 1]));
        s.CbxSoundChange(row);
    }
    s.SetChkAutoMaxMin(doc.ReadBool(kConfig, K("AutoMaxMin"), false));
    s.SetChkBeenden(doc.ReadBool(kConfig, K("AutoBeenden"), false));
    s.SetChkAusblenden(doc.ReadBool(kConfig, K("Ausblenden"), false));
    s.SetChkVolumeDisplay(doc.ReadBool(kConfig, K("VolumenStattEinheiten"), false));
    // Needs no handler call of its own. The monitoring rule above has already run the redial rule
    // with the previous state, and the setter runs it again if the stored one differs.
    s.SetChkRedial(doc.ReadBool(kConfig, K("WahlWdh"), false));
    s.SetUdRedial(doc.ReadInteger(kConfig, K("WahlWdhInt"), 30));
    s.SetChkShowError(doc.ReadBool(kConfig, K("FehlerZeigen"), true));
    s.SetRadAnalog(doc.ReadBool(kConfig, K("Analog"), true));
    s.SetCbxFeiertage(doc.ReadString(kConfig, K("Feiertage"), QString()));
    s.SetCbxSprache(doc.ReadString(kConfig, K("Sprache"), QString()));

    // A store that did not answer once is not asked again in this load: each try may wait.
    bool storeAnswers = secrets_ != nullptr;
    for (TConnectionEntry &entry : connections) {
        // A password typed since the last save goes with the other unsaved edits.
        entry.typedPassword.reset();
        // Entries with a reserved name are neither read nor written. They receive the defaults
        // only if they hold fewer than kFirstProgram values; otherwise they keep what they have,
        // even on Cancel.
        if (IsReservedSection(entry.name)) {
            if (entry.ConnectionSettings.size() < kFirstProgram)
                entry.ConnectionSettings = DefaultConnectionSettings();
            continue;
        }
        // Replaces the entry's settings as a whole, which is how Cancel undoes edits to a
        // connection.
        entry.ConnectionSettings = ReadConnectionSettings(doc, entry.name);
        // A password kept scrambled in the file moves to the secret store; without a store it
        // stays where it is until one answers, so it is never lost.
        if (storeAnswers && !MigratePassword(secrets_, entry)) storeAnswers = false;
    }
    // A password that could not be moved does not make the load fail.
    return {};
}

Status TSettingsStore::SaveSettings(TConnectionList &connections) {
    // No message here, because the failed load has already shown one.
    if (loadFailed_) return Error{kReadError};
    const TSettings &s = settings_;
    const TProfileFile file(path_);
    // Edits go into the file's present content (the log viewer, tariff editor and name prompt
    // keep their own keys in it) and reach the disk in one replacement.
    auto loaded = file.Load();
    // Reported as a write error although reading failed, since what the user asked for was a save.
    if (!loaded.ok()) {
        dialogs_.Error(kWriteError);
        return Error{kWriteError};
    }
    TProfileDocument &doc = loaded.value();

    const QPoint pos = host_.MainWindowPosition();
    doc.WriteInteger(kFenster, K("XPos"), pos.x());
    doc.WriteInteger(kFenster, K("YPos"), pos.y());
    doc.WriteInteger(kTOnline, K("Verbraucht"), s.freeMinutesUsed);
    doc.WriteString(kTOnline, K("VerbrauchtMonat"), s.freeMinutesMonth);
    // Only once a tariff included data volume: other settings files stay as they were.
    if (!s.includedKBMonth.isEmpty()) {
        doc.WriteInteger(kTOnline, K("VerbrauchtKB"), s.includedKBUsed);
        doc.WriteString(kTOnline, K("VerbrauchtKBMonat"), s.includedKBMonth);
    }
    doc.WriteDate(kCityPlus, K("Datum"), s.startDate, formats_);

    // Loading joins this name to the program folder again, so the settings still fit after that
    // folder is moved.
    doc.WriteString(kConfig, K("LogFile"), TProgramFolder::FileNamePart(host_.LogFilePath()));
    doc.WriteBool(kConfig, K("ImmerVorne"), s.ChkImmerVorne());
    doc.WriteBool(kConfig, K("Springen"), s.ChkJump());
    doc.WriteBool(kConfig, K("Minimiert"), s.ChkMinimiert());
    doc.WriteBool(kConfig, K("Titelleiste"), s.ChkWindowDisplay());
    doc.WriteBool(kConfig, K("TitelformatLang"), s.RadTitleLong());
    doc.WriteString(kConfig, K("TarifManuell"), s.CbxTarifMan());
    for (int row = 1; row <= TSettings::kSoundRows; ++row)
        doc.WriteInteger(kConfig, K(kSignalKeys[row - 1]), s.CbxSound(row));
    doc.WriteInteger(kConfig, K("WarnZeit"), s.UdWarnZeit());
    // An amount that can be read is written. Otherwise an existing key is left alone, and a
    // missing one gets 5, the default that loading uses.
    if (const std::optional<double> fee = formats_.ParseFeeThreshold(s.EdtSoundFee()))
        doc.WriteFloat(kConfig, K("SoundFee"), *fee, formats_);
    else if (!doc.HasKey(kConfig, K("SoundFee")))
        // An amount that cannot be read keeps the stored one.
        doc.WriteFloat(kConfig, K("SoundFee"), 5, formats_);
    // One total is stored, so the split can change on the way: 1 m 90 s is written as 150 and
    // loads as 2 m 30 s.
    doc.WriteInteger(kConfig, K("SoundCtTime"), s.SoundCtSeconds());
    for (int row = 1; row <= TSettings::kSoundRows; ++row)
        doc.WriteString(kConfig, K(kSoundKeys[row - 1]), s.SoundFile(row));
    doc.WriteString(kConfig, K("Analyzer"), s.EdtAnalyzer());
    doc.WriteBool(kConfig, K("Automatik"), s.ChkAutomatik());
    doc.WriteBool(kConfig, K("AutoMaxMin"), s.ChkAutoMaxMin());
    doc.WriteBool(kConfig, K("AutoBeenden"), s.ChkBeenden());
    doc.WriteBool(kConfig, K("Ausblenden"), s.ChkAusblenden());
    // Written only while on, so a settings file that never used it stays as it was.
    if (s.ChkVolumeDisplay())
        doc.WriteBool(kConfig, K("VolumenStattEinheiten"), true);
    else if (doc.HasKey(kConfig, K("VolumenStattEinheiten")))
        doc.DeleteKey(kConfig, K("VolumenStattEinheiten"));
    doc.WriteBool(kConfig, K("NameManuell"), s.ChkRequestName());
    doc.WriteBool(kConfig, K("WahlWdh"), s.ChkRedial());
    doc.WriteInteger(kConfig, K("WahlWdhInt"), s.UdRedial());
    doc.WriteBool(kConfig, K("FehlerZeigen"), s.ChkShowError());
    doc.WriteBool(kConfig, K("Analog"), s.RadAnalog());
    // Written once chosen: a file of a user who never chose a calendar stays as it was.
    if (!s.CbxFeiertage().isEmpty() || doc.HasKey(kConfig, K("Feiertage")))
        doc.WriteString(kConfig, K("Feiertage"), s.CbxFeiertage());
    // Once the key exists it is rewritten even with an empty value; otherwise going back to the
    // automatic choice would leave the old language in the file.
    if (!s.CbxSprache().isEmpty() || doc.HasKey(kConfig, K("Sprache")))
        doc.WriteString(kConfig, K("Sprache"), s.CbxSprache());

    for (const TConnectionEntry &entry : connections) {
        if (IsReservedSection(entry.name)) continue;
        WriteConnectionSettings(doc, entry.name, entry.ConnectionSettings);
    }

    doc.WriteInteger(kConfig, K("DarstArt"), s.DarstArt);
    // Writes the program's version, not s.Ver, which keeps the number read at start-up.
    doc.WriteInteger(kConfig, K("Ver"), kVersion);

    // Up to here the changes exist only in memory. If this fails, the method returns before the
    // passwords, which stay in their entries for the next save.
    const Status saved = file.Save(doc);
    if (!saved.ok()) {
        dialogs_.Error(kWriteError);
        return Error{kWriteError};
    }
    // An error from here concerns passwords only; the file has already been saved.
    return StoreTypedPasswords(connections);
}

// Goes through all entries even after a failure, so one refused password does not hold up the
// others, and the user sees a single message however many failed.
Status TSettingsStore::StoreTypedPasswords(TConnectionList &connections) {
    bool kept = true;
    for (TConnectionEntry &entry : connections) {
        if (!entry.typedPassword) continue;
        // A copy, because StorePassword is given the entry itself and the text must still be at
        // hand to put back after a refusal.
        const QString password = *entry.typedPassword;
        // One that the store does not take is still dialed with for the rest of the run.
        if (!StorePassword(secrets_, entry, password)) {
            entry.typedPassword = password;
            kept = false;
        }
    }
    if (kept) return {};
    dialogs_.Error(kPasswordError);
    return Error{kPasswordError};
}

// Works from the given path and shows no message. A file that cannot be read gives the same empty
// result as one without the key, which stands for the automatic choice.
QString TSettingsStore::ReadLanguage(const QString &settingsFilePath) {
    const auto loaded = TProfileFile(settingsFilePath).Load();
    if (!loaded.ok()) return {};
    return loaded.value().ReadString(kConfig, K("Sprache"), QString());
}

// Changes this one key and leaves unsaved edits out of the file. A failure is only returned, so
// showing it is up to the caller.
Status TSettingsStore::SaveVersion() {
    if (loadFailed_) return Error{kReadError};
    return TProfileFile(path_).WriteInteger(kConfig, K("Ver"), kVersion);
}

} // namespace morvane

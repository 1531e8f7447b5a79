#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace morvane {

class ISecretStore;
class TProfileDocument;

// Fields of a connection's ConnectionSettings list; from kFirstProgram on, groups of
// kProgramFields per auto-start program (path, starting time, window mode, close flag,
// parameters).
enum ConnectionField {
    kUserField = 0,
    kPasswordField = 1,
    kTariffField = 2,
    kInitiatingField = 3,
    kLogField = 4,
    kFirstProgram = 5,
    kProgramFields = 5,
};

// One phonebook entry of the connection list with its settings.
struct TConnectionEntry {
    QString name;
    QStringList ConnectionSettings;
    // A password typed in the settings dialog: dialed with at once, kept in the secret store when
    // the settings are saved, dropped when they are reloaded.
    std::optional<QString> typedPassword = std::nullopt;
};
using TConnectionList = QList<TConnectionEntry>;

// What a connection without stored settings holds: no user, no password, no tariff ("0"), no
// initiating time, the default log, no programs.
QStringList DefaultConnectionSettings();

// Sections of the settings file that belong to the program itself; a phonebook entry of such a
// name keeps its settings for the run only, so that saving it cannot erase the program's own.
bool IsReservedSection(const QString &name);

// Reads a connection's section: keys "0", "1", ... in turn; the first five fields always exist,
// after them a missing key or a stored "~" ends the list.
QStringList ReadConnectionSettings(const TProfileDocument &doc, const QString &name);
// Erases the connection's section and writes every field under its index.
void WriteConnectionSettings(TProfileDocument &doc, const QString &name, const QStringList &fields);

// Scrambles and unscrambles (the same operation) a password kept in the settings file by
// earlier versions: every Windows-1252 byte is combined with a one-byte mask by exclusive-or.
QString scramblePassword(const QString &text);

// The password to dial a connection with: one typed and not yet saved, else the one in the secret
// store, else one still kept scrambled in the settings file, else empty (the dialer then asks).
QString DialPassword(ISecretStore *store, const TConnectionEntry &entry);
// Keeps a password typed for a connection in the secret store (an empty one removes it); the
// settings list holds none. Without a store answering it is kept nowhere. False when it could
// not be kept.
bool StorePassword(ISecretStore *store, TConnectionEntry &entry, const QString &password);
// Moves a password found scrambled in the settings list into the secret store and empties the
// field. False, and the field unchanged, when the store does not take it.
bool MigratePassword(ISecretStore *store, TConnectionEntry &entry);

} // namespace morvane

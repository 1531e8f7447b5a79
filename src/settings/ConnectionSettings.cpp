/*
 * Loads and saves a connection's fields as numbered keys of a settings section, and decides where
 * its password is found and kept. A password can sit in three places: typed in memory, in the
 * secret store, or scrambled in the field list. DialPassword looks through them in that order,
 * while StorePassword and MigratePassword empty the field list's copy.
 */
#include "settings/ConnectionSettings.h"

#include "base/Cp1252.h"
#include "platform/ProfileFile.h"
#include "settings/SecretStore.h"

namespace morvane {

namespace {

// Not a printable character, so no printable password byte turns into a zero byte; every
// printable ASCII character becomes a byte above 0x9F, which no line break or blank can be.
constexpr char kPasswordMask = char(0x9D);

const QString kEndMarker = QStringLiteral("~");

} // namespace

// The order follows ConnectionField, and there must be kFirstProgram entries, because
// ReadConnectionSettings indexes this list up to that bound.
QStringList DefaultConnectionSettings() {
    return {QString(), QString(), QStringLiteral("0"), QStringLiteral("0"),
            QStringLiteral("(Default)")};
}

bool IsReservedSection(const QString &name) {
    static const QStringList reserved = {
        QStringLiteral("Fenster"), QStringLiteral("TOnline"), QStringLiteral("CityPlus"),
        QStringLiteral("Konfiguration"), QStringLiteral("History")};
    return reserved.contains(name.trimmed(), Qt::CaseInsensitive);
}

QStringList ReadConnectionSettings(const TProfileDocument &doc, const QString &name) {
    QStringList fields;
    const QStringList defaults = DefaultConnectionSettings();
    // The loop needs no upper bound, since a missing program key reads as the end marker: with
    // keys 0 to 9 stored, key 10 gives "~" and ten fields are returned.
    for (int i = 0;; ++i) {
        const QString def = i < kFirstProgram ? defaults[i] : kEndMarker;
        const QString value = doc.ReadString(name, QString::number(i), def);
        // "~" ends the list only among the programs: the first five fields always exist, so a
        // user name "~" stays a user name.
        if (i >= kFirstProgram && value == kEndMarker) break;
        fields << value;
    }
    return fields;
}

void WriteConnectionSettings(TProfileDocument &doc, const QString &name,
                             const QStringList &fields) {
    // Without this, a list shrunk from 15 fields to 10 would leave keys 10 to 14 behind, and the
    // removed program would be read back.
    doc.EraseSection(name);
    for (qsizetype i = 0; i < fields.size(); ++i)
        doc.WriteString(name, QString::number(i), fields[i]);
}

QString scramblePassword(const QString &text) {
    QByteArray bytes = ToCp1252(text);
    // Applying the mask twice restores the byte: 0x41 becomes 0xDC, and 0xDC becomes 0x41 again.
    for (char &b : bytes)
        b = char(b ^ kPasswordMask);
    return FromCp1252(bytes);
}

QString DialPassword(ISecretStore *store, const TConnectionEntry &entry) {
    // A typed password wins even when it is empty, so clearing the edit takes effect before
    // saving.
    if (entry.typedPassword) return *entry.typedPassword;
    if (store) {
        const auto stored = store->Read(entry.name);
        // A failed read and an empty entry both fall through to the scrambled field.
        if (stored.ok() && !stored.value().isEmpty()) return stored.value();
    }
    if (entry.ConnectionSettings.size() > kPasswordField &&
        !entry.ConnectionSettings[kPasswordField].isEmpty())
        return scramblePassword(entry.ConnectionSettings[kPasswordField]);
    return QString();
}

bool StorePassword(ISecretStore *store, TConnectionEntry &entry, const QString &password) {
    while (entry.ConnectionSettings.size() <= kPasswordField)
        entry.ConnectionSettings << QString();
    entry.ConnectionSettings[kPasswordField].clear();
    entry.typedPassword.reset();
    // With no store, only an empty password counts as kept, as there is nothing to keep.
    if (!store) return password.isEmpty();
    const Status status =
        password.isEmpty() ? store->Remove(entry.name) : store->Write(entry.name, password);
    return status.ok();
}

bool MigratePassword(ISecretStore *store, TConnectionEntry &entry) {
    if (entry.ConnectionSettings.size() <= kPasswordField) return true;
    QString &field = entry.ConnectionSettings[kPasswordField];
    if (field.isEmpty()) return true;
    // The field is emptied only after the store has taken the password, so a failure does not lose
    // it.
    if (!store || !store->Write(entry.name, scramblePassword(field)).ok()) return false;
    field.clear();
    return true;
}

} // namespace morvane

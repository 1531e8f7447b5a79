#pragma once

#include "base/Result.h"

#include <QString>

namespace morvane {

// Starting with the desktop session, as the XDG autostart rules have it: an entry
// $XDG_CONFIG_HOME/autostart/<app id>.desktop that starts this executable. Off is no entry.
class TAutostart {
public:
    TAutostart(QString configHome, QString appId, QString exePath);
    // For the user's own config folder.
    static TAutostart ForUser(const QString &appId, const QString &exePath);

    QString EntryPath() const;
    // An entry exists and is not marked Hidden (the desktop's own way of switching it off).
    bool Enabled() const;
    // Writes the entry (replacing it whole) or removes it.
    Status SetEnabled(bool on) const;

    // The entry's text.
    QString EntryText() const;
    // A program path as the Exec key wants it: quoted when it holds a reserved character, with
    // the quoting and string escapes of the desktop entry format.
    static QString ExecValue(const QString &program);

private:
    QString configHome_;
    QString appId_;
    QString exePath_;
};

} // namespace morvane

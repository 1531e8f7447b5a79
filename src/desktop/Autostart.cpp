/*
 * Switches starting at login on and off through one desktop entry file, its path made from the
 * config folder and the application id. The file is the only state: Enabled reads it anew on each
 * call and SetEnabled writes or removes it, so a change made by the desktop is seen at the next
 * query. EntryText supplies the content and leaves the escaping of the program path to ExecValue.
 */
#include "desktop/Autostart.h"
#include "base/Shown.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace morvane {

TAutostart::TAutostart(QString configHome, QString appId, QString exePath)
    : configHome_(std::move(configHome)), appId_(std::move(appId)), exePath_(std::move(exePath)) {}

TAutostart TAutostart::ForUser(const QString &appId, const QString &exePath) {
    return TAutostart(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                      appId, exePath);
}

QString TAutostart::EntryPath() const {
    return configHome_ + QStringLiteral("/autostart/") + appId_ + QStringLiteral(".desktop");
}

bool TAutostart::Enabled() const {
    QFile file(EntryPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Keys count only inside this group; a Hidden key in another group, such as an
            // action's, is passed over.
            inEntry = line == QLatin1String("[Desktop Entry]");
        } else if (inEntry &&
                   line.section(QLatin1Char('='), 0, 0).trimmed() == QLatin1String("Hidden")) {
            if (line.section(QLatin1Char('='), 1).trimmed() == QLatin1String("true")) return false;
        }
    }
    return true;
}

// Escapes in layers, in the reverse of the order a reader undoes them: quoting first, string
// escapes last. The path /opt/a $b becomes "/opt/a \$b" with its quotes, then "/opt/a \\$b" in the
// file. A backslash in the path ends up as four.
QString TAutostart::ExecValue(const QString &program) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = false;
    for (const QChar c : program)
        quote = quote || reserved.contains(c);
    QString arg;
    if (quote) {
        arg += QLatin1Char('"');
        for (const QChar c : program) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                c == QLatin1Char('\\'))
                arg += QLatin1Char('\\');
            arg += c;
        }
        arg += QLatin1Char('"');
    } else {
        arg = program;
    }
    // A literal percent sign is doubled, else it reads as a field code.
    arg.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // Then the escapes every string value has.
    QString value;
    // One pass over a separate result, so backslashes added here are not escaped again.
    for (const QChar c : arg) {
        if (c == QLatin1Char('\\'))
            value += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            value += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            value += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            value += QStringLiteral("\\r");
        else
            value += c;
    }
    return value;
}

QString TAutostart::EntryText() const {
    // Both values go into a single arg call, so a percent sign and digit inside the path are not
    // taken for a placeholder.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Morvane Pro\n"
                          "Comment=Times online sessions and shows their running fees\n"
                          "Exec=%1\n"
                          "Icon=%2\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(ExecValue(exePath_), appId_);
}

Status TAutostart::SetEnabled(bool on) const {
    const QString path = EntryPath();
    if (!on) {
        // An entry that is already absent counts as success.
        if (!QFileInfo::exists(path) || QFile::remove(path)) return {};
        return Error{QCoreApplication::translate("Morvane", "Cannot remove %1").arg(path)};
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return Error{
            QCoreApplication::translate("Morvane", "Cannot create the folder %1").arg(folder)};
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure in any of
    // the three steps leaves an earlier entry as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(EntryText().toUtf8()) < 0 || !file.commit())
        return Error{QCoreApplication::translate("Morvane", "Cannot write %1: %2")
                         .arg(path, file.errorString())};
    return {};
}

} // namespace morvane

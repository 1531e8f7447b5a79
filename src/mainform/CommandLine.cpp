#include "mainform/CommandLine.h"

namespace morvane {

TCommandLine ParseCommandLine(const QStringList &arguments) {
    TCommandLine cl;
    for (const QString &arg : arguments) {
        const QString head = arg.left(3);
        if (head.compare(QLatin1String("/L:"), Qt::CaseInsensitive) == 0) {
            cl.logName = arg.mid(3);
        } else if (head.compare(QLatin1String("/V:"), Qt::CaseInsensitive) == 0) {
            cl.dialAtStartName = arg.mid(3);
        } else if (head.compare(QLatin1String("/I:"), Qt::CaseInsensitive) == 0) {
            cl.settingsName = arg.mid(3);
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            cl.help = true;
        } else if (arg == QLatin1String("--version")) {
            cl.version = true;
        } else if (arg.startsWith(QLatin1String("--")) && arg.size() > 2) {
            const qsizetype eq = arg.indexOf(QLatin1Char('='));
            const QString name = arg.mid(2, eq < 0 ? -1 : eq - 2);
            const QString value = eq < 0 ? QString() : arg.mid(eq + 1);
            const bool known = name == QLatin1String("log") || name == QLatin1String("dial") ||
                               name == QLatin1String("settings");
            if (known && eq < 0) {
                cl.errors << QStringLiteral("--%1 needs a value: --%1=NAME").arg(name);
            } else if (name == QLatin1String("log")) {
                cl.logName = value;
            } else if (name == QLatin1String("dial")) {
                cl.dialAtStartName = value;
            } else if (name == QLatin1String("settings")) {
                cl.settingsName = value;
            } else if (name == QLatin1String("autostart")) {
                if (value == QLatin1String("on") || value == QLatin1String("off"))
                    cl.autostart = value == QLatin1String("on");
                else
                    cl.errors << QStringLiteral("--autostart takes on or off: --autostart=on|off");
            } else {
                cl.options.insert(name, value);
            }
        }
        // Anything else is ignored, as the program always did.
    }
    return cl;
}

QString UsageText(const QString &programName) {
    return QStringLiteral(
               "Usage: %1 [OPTION]...\n"
               "Times online sessions and shows their running fees.\n"
               "\n"
               "  /L:NAME, --log=NAME        use the log NAME.mvl in the program folder\n"
               "  /V:NAME, --dial=NAME       dial the connection NAME once started\n"
               "  /I:NAME, --settings=NAME   use the settings file NAME.INI in the program "
               "folder\n"
               "  --dialup=SERVICE           the dial-up service: sim (simulated, in the program\n"
               "                             folder) or networkmanager (the default when it runs)\n"
               "  --autostart=on|off         start with the desktop session or not, then exit\n"
               "  --help                     show this help and exit\n"
               "  --version                  show the version and exit\n"
               "\n"
               "NAME is a file name in the program folder; any folder part is dropped.\n")
        .arg(programName);
}

} // namespace morvane

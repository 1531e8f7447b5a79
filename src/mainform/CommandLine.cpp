/*
 * Turns the program's arguments into a TCommandLine, and holds the usage text. ParseCommandLine
 * first looks through the whole list for --report or --status; if one is there and no help is
 * asked for, ParseQuery reads everything and the ordinary options stay at their defaults. Both
 * parsers go on after a mistake and collect messages in a list of errors. They treat unknown
 * arguments differently: a query reports them, while the ordinary start keeps them as options or
 * ignores them.
 */
#include "mainform/CommandLine.h"

#include <QCoreApplication>

#include <algorithm>

namespace morvane {

namespace {

bool IsQuery(const QString &arg) {
    return arg == QLatin1String("--report") || arg == QLatin1String("--status");
}

// Options of --report and --status take their value after "=" or as the next argument.
TQueryCommand ParseQuery(const QStringList &arguments) {
    TQueryCommand q;
    // The kind defaults to Report, so this flag is needed to tell a given --report from the
    // default. The optional output below serves the same purpose for the table.
    bool kindSeen = false;
    std::optional<TQueryCommand::Output> output;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        // Tested before the argument is split at "=", so "/L:a=b" names the log "a=b".
        if (arg.left(3).compare(QLatin1String("/L:"), Qt::CaseInsensitive) == 0) {
            q.log = arg.mid(3);
            continue;
        }
        const qsizetype eq = arg.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? arg : arg.left(eq);
        // "--month=2024-05" and "--month 2024-05" give the same value; the second form moves i on,
        // so that the loop does not read the value as an argument. In "--month --json" the value
        // is missing: an error is noted and --json is still read in the next round. "--month="
        // counts as given, with an empty value.
        const auto value = [&]() -> std::optional<QString> {
            if (eq >= 0) return arg.mid(eq + 1);
            if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1String("--")))
                return arguments[++i];
            q.errors << QCoreApplication::translate("morvane::CommandLine", "%1 needs a value")
                            .arg(name);
            return std::nullopt;
        };
        // For options that stand alone. "--cycle=x" is noted as an error, yet the option is still
        // set and parsing goes on.
        const auto flag = [&] {
            if (eq >= 0)
                q.errors << QCoreApplication::translate("morvane::CommandLine", "%1 takes no value")
                                .arg(name);
        };
        if (IsQuery(name)) {
            flag();
            const auto kind = name == QLatin1String("--report") ? TQueryCommand::Kind::Report
                                                                : TQueryCommand::Kind::Status;
            // The same command given twice is accepted; only a different one is an error.
            if (kindSeen && kind != q.kind)
                q.errors << QCoreApplication::translate(
                    "morvane::CommandLine", "--report and --status cannot be given together");
            q.kind = kind;
            kindSeen = true;
        } else if (name == QLatin1String("--json") || name == QLatin1String("--csv")) {
            flag();
            const auto o = name == QLatin1String("--json") ? TQueryCommand::Output::Json
                                                           : TQueryCommand::Output::Csv;
            if (output && *output != o)
                q.errors << QCoreApplication::translate(
                    "morvane::CommandLine", "--json and --csv cannot be given together");
            output = o;
        } else if (name == QLatin1String("--month")) {
            // Period values are kept as plain text, with no check of the date here. If an option
            // is repeated the last one counts, and a last one without a value clears the earlier.
            q.month = value();
        } else if (name == QLatin1String("--from")) {
            q.from = value();
        } else if (name == QLatin1String("--to")) {
            q.to = value();
        } else if (name == QLatin1String("--log")) {
            q.log = value();
        } else if (name == QLatin1String("--cycle")) {
            flag();
            q.cycle = true;
        } else {
            q.errors << QCoreApplication::translate("morvane::CommandLine", "unknown argument: %1")
                            .arg(arg);
        }
    }
    if (output) q.output = *output;
    // Checked after the loop, because the options may come before the command, as in "--csv
    // --status".
    if (q.kind == TQueryCommand::Kind::Status) {
        if (q.output == TQueryCommand::Output::Csv)
            q.errors << QCoreApplication::translate("morvane::CommandLine",
                                                    "--status takes --json, not --csv");
        // An empty value, as in "--log=", is refused here too, since the option was given.
        if (q.month || q.from || q.to || q.cycle || q.log)
            q.errors << QCoreApplication::translate(
                "morvane::CommandLine",
                "--status takes no period or log: it shows the running copy's session");
    }
    return q;
}

} // namespace

// The list is read from its first element, so a program path left at its front would be reported
// as an unknown argument in a query.
TCommandLine ParseCommandLine(const QStringList &arguments) {
    TCommandLine cl;
    // "--report --help" asks for the help.
    const auto isHelp = [](const QString &a) {
        return a == QLatin1String("--help") || a == QLatin1String("-h");
    };
    if (std::any_of(arguments.begin(), arguments.end(), IsQuery) &&
        std::none_of(arguments.begin(), arguments.end(), isHelp)) {
        cl.query = ParseQuery(arguments);
        return cl;
    }
    for (const QString &arg : arguments) {
        // An argument shorter than three characters comes back whole and matches none of the
        // switches. "/l:Work" gives the name "Work".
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
            // A bare "--" has no name and falls through to the ignored arguments.
            cl.version = true;
        } else if (arg.startsWith(QLatin1String("--")) && arg.size() > 2) {
            const qsizetype eq = arg.indexOf(QLatin1Char('='));
            // For "--log=Work" the "=" is at 5, so the name is the 3 characters from 2 on and the
            // value starts at 6. Without "=" the length -1 takes the rest. Only the first "="
            // divides: "--dial=a=b" dials "a=b".
            const QString name = arg.mid(2, eq < 0 ? -1 : eq - 2);
            const QString value = eq < 0 ? QString() : arg.mid(eq + 1);
            const bool known = name == QLatin1String("log") || name == QLatin1String("dial") ||
                               name == QLatin1String("settings");
            // Here the value must be in the same argument, unlike in a query: "--log Work" is an
            // error, and "Work" is ignored. Testing this first lets the branches below take the
            // value as given, though "--log=" still passes with an empty one.
            if (known && eq < 0) {
                cl.errors << QCoreApplication::translate("morvane::CommandLine",
                                                         "--%1 needs a value: --%1=NAME")
                                 .arg(name);
            } else if (name == QLatin1String("log")) {
                cl.logName = value;
            } else if (name == QLatin1String("dial")) {
                cl.dialAtStartName = value;
            } else if (name == QLatin1String("settings")) {
                cl.settingsName = value;
            } else if (name == QLatin1String("autostart")) {
                // A plain --autostart has an empty value and so ends in the error as well. The
                // comparison is case-sensitive, so "ON" is refused.
                if (value == QLatin1String("on") || value == QLatin1String("off"))
                    cl.autostart = value == QLatin1String("on");
                else
                    cl.errors << QCoreApplication::translate(
                        "morvane::CommandLine", "--autostart takes on or off: --autostart=on|off");
            } else {
                // An unknown option is no error here. One without "=" is stored with an empty
                // value, and a repeated one replaces the earlier.
                cl.options.insert(name, value);
            }
        }
        // Anything else is ignored, as the program always did.
    }
    return cl;
}

// The text is a single source string for the translation, so any change to it leaves the existing
// translations without a match. The program name is put in after translating.
QString UsageText(const QString &programName) {
    return QCoreApplication::translate(
               "morvane::CommandLine",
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
               "Figures for panels and scripts, beside a running copy, without a display:\n"
               "  --report [PERIOD] [--log NAME] [--json|--csv]\n"
               "                             totals of the logs over a period: sessions, time\n"
               "                             online, units, fees and data volumes, in all, per\n"
               "                             tariff and per connection; all logs unless --log\n"
               "                             names one\n"
               "    --month YYYY-MM          a calendar month (the default: this month)\n"
               "    --from DATE [--to DATE]  from DATE to DATE (YYYY-MM-DD; --to: today)\n"
               "    --cycle                  each budgeted tariff its cycle holding today, the\n"
               "                             others this month\n"
               "  --status [--json]          the running copy's figures (exit 3: none runs)\n"
               "\n"
               "NAME is a file name in the program folder; any folder part is dropped.\n"
               "Exit status of --report and --status: 0 done, 1 bad arguments, 2 a log that\n"
               "cannot be read, 3 (--status) no running copy.\n")
        .arg(programName);
}

} // namespace morvane

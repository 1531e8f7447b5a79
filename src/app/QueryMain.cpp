/*
 * Serves the commands that print an answer and end. The caller parses the arguments, lets
 * SpeakWindowsLanguage install a translation where one is needed, and then passes the query to
 * RunQuery. Both work on the caller's optional application object, so whichever needs it first
 * creates it and the other finds it there.
 */
#include "app/QueryMain.h"

#include "base/Language.h"
#include "base/ui/Translations.h"
#include "mainform/ReportCommand.h"
#include "mainform/linux/StatusCommand.h"
#include "platform/Clock.h"
#include "platform/RegionalFormats.h"
#include "settings/SettingsStore.h"

#include <QLocale>

#include <cstdio>

namespace morvane {

QStringList ProgramArguments(int argc, char **argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

QString TryHelp(const QString &programName) {
    return QCoreApplication::translate("morvane::CommandLine", "Try '%1 --help'.\n")
        .arg(programName);
}

QString WindowsLanguage(const TProgramFolder &folder, const QString &settingsName) {
    return UiLanguage(
        TSettingsStore::ReadLanguage(TSettingsStore::SettingsFilePathFor(folder, settingsName)),
        QLocale::system().uiLanguages());
}

void SpeakWindowsLanguage(int &argc, char **argv, const QStringList &arguments, TCommandLine &cl,
                          std::optional<QCoreApplication> &app, const TProgramFolder &folder) {
    // --version is not among these, as its line is printed untranslated.
    const bool answersAndEnds = cl.query || !cl.errors.isEmpty() || cl.help || cl.autostart;
    if (!answersAndEnds) return;
    const QString language = WindowsLanguage(folder, cl.settingsName.value_or(QString()));
    if (language == QLatin1String(kEnglishLanguage)) return;
    // QCoreApplication keeps a reference to argc, which is why argc is passed by reference all the
    // way from the caller's own variable.
    if (!app) app.emplace(argc, argv);
    InstallTranslations(language);
    // This replaces the whole of cl, so a reference to cl.query may be taken only after this call.
    cl = ParseCommandLine(arguments);
}

// A report for scripts sets up nothing it does not need (no regional formats; no application
// object unless app holds one for a translation), so it starts about as fast as Qt Core loads.
int RunQuery(int &argc, char **argv, const TQueryCommand &query, const QString &programName,
             std::optional<QCoreApplication> &app, const TProgramFolder &folder) {
    const bool forPeople = query.output == TQueryCommand::Output::Table;
    // A status query needs the application object even in English; one made for a translation is
    // reused, since Qt allows only one at a time.
    if (query.kind == TQueryCommand::Kind::Status && !app) app.emplace(argc, argv);
    const TFormatSettings formats =
        forPeople ? TFormatSettings::FromLocale(QLocale::system()) : TFormatSettings();
    SystemClock clock;
    const TCommandOutcome outcome = query.kind == TQueryCommand::Kind::Status
                                        ? RunStatus(query, formats)
                                        : RunReport(query, folder, clock, formats);
    std::fwrite(outcome.out.constData(), 1, static_cast<size_t>(outcome.out.size()), stdout);
    if (!outcome.err.isEmpty())
        std::fprintf(stderr, "%s: %s", qPrintable(programName), outcome.err.constData());
    if (outcome.code == kReportBadArguments) std::fputs(qPrintable(TryHelp(programName)), stderr);
    // Output is buffered, so a failed write, as on a full disk, may show only at this flush; its
    // code then replaces the outcome's own.
    return std::fflush(stdout) == 0 ? outcome.code : kReportUnreadableLog;
}

} // namespace morvane

// Runs the start of a session against a program folder, the way the main window does, for tests
// that need a real process: one that is killed mid-session, or one whose file size is limited.
//   log_session_helper crash FOLDER        start a session, print "started", wait to be killed
//   log_session_helper limit FOLDER BYTES  start a session with files limited to BYTES
#include "../support/FakeLogSession.h"
#include "../support/FakeShownFigures.h"
#include "../support/FakeSound.h"
#include "../support/ScriptedDialogs.h"
#include "log/SessionLog.h"
#include "platform/Clock.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

using namespace morvane;

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const TProgramFolder folder(QString::fromLocal8Bit(argv[2]), QStringLiteral("morvane"));
    const TFormatSettings formats = TFormatSettings::EnUs();
    test::ScriptedDialogs dialogs;
    test::FakeSound sound;
    test::FakeLogSession session;
    test::FakeShownFigures model;
    SystemClock clock;

    TSessionLog log(folder, formats, dialogs, model, session, sound);
    log.PrepareLogFile();
    if (mode == QLatin1String("limit") && argc > 3) {
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of ending us
        const rlim_t bytes = std::strtoull(argv[3], nullptr, 10);
        const struct rlimit limit { bytes, bytes };
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    }
    session.tariffName = QStringLiteral("ISP1");
    session.rowName = QStringLiteral("Normal");
    session.activeConnectionName = QStringLiteral("Home");
    log.BeginSession(false, QStringLiteral("(Default)"));
    session.startTime = clock.Now();
    session.timing = true;
    log.LogSession(false);
    log.LogSession(true);
    for (const QString &text : dialogs.Texts())
        std::printf("%s\n", qPrintable(text));
    if (mode == QLatin1String("crash")) {
        std::printf("started\n");
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
    return 0;
}

/*
 * Reads the session's environment and the command line, and builds from them an argument array for
 * Qt.
 */
#include "app/PlatformChoice.h"

#include "platform/DisplaySession.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>

namespace morvane {

namespace {

QString Env(const char *name) { return qEnvironmentVariable(name); }

} // namespace

TQtArguments::TQtArguments(int argc, char **argv) {
    TDisplayEnvironment env;
    env.qpaPlatform = Env("QT_QPA_PLATFORM");
    env.waylandDisplay = Env("WAYLAND_DISPLAY");
    env.display = Env("DISPLAY");
    env.sessionType = Env("XDG_SESSION_TYPE");
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            env.platformArgument = true;
    }
    plugin_ = ChoosePlatformPlugin(env).toLatin1();

    values_.assign(argv, argv + argc);
    if (!plugin_.isEmpty()) {
        // The pair goes right after the program name: with plugin "xcb", {"prog", "--help"}
        // becomes {"prog", "-platform", "xcb", "--help"}. The pointers lead into option_ and
        // plugin_, so plugin_ must have its final text by now.
        values_.insert(values_.begin() + (argc > 0 ? 1 : 0), {option_.data(), plugin_.data()});
    }
    // Counted before the closing null is added, because argv[argc] is null and not an argument.
    count_ = int(values_.size());
    values_.push_back(nullptr);
}

void ReportSessionLimits() {
    const QString notice = SessionLimitsNotice(QGuiApplication::platformName());
    if (!notice.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(notice));
}

} // namespace morvane

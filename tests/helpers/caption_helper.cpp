// Drives the foreground caption on a real X display.
//   caption_helper window <title> [<dialog title>]
//       Another program: a window, optionally with a dialog owned by it. Prints
//       "window <id>" and "dialog <id>" (decimal) and stays until killed.
//   caption_helper display
//       The display: reads commands from stdin, one per line, and answers each with one line.
//       "show <text>"  -> "caption <id of the window written, 0 for none>"
//       "restore"      -> "restored"
//       "own <title>"  -> "own <id>" (a window of this program, which is never written)
//       "requests"     -> "requests <n>": the X requests the last "show" sent
//       "events"       -> "events <n>": PropertyNotify events of the window written last that
//                         reached Qt's connection since the last "show"
//       "quit"
#include "platform/linux/CanberraSound.h"
#include "platform/linux/X11CaptionShell.h"
#include "platform/linux/X11Connection.h"
#include "session/Display.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWindow>

#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

#include <xcb/xcb.h>

using namespace morvane;

namespace {

void Say(const QString &line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

std::unique_ptr<QWindow> MakeWindow(const QString &title, QWindow *owner = nullptr) {
    auto window = std::make_unique<QWindow>();
    window->setTitle(title);
    window->resize(240, 120);
    if (owner) {
        // Qt writes WM_TRANSIENT_FOR for dialogs only.
        window->setFlags(Qt::Dialog);
        window->setTransientParent(owner);
    }
    window->show();
    return window;
}

// Events of one window on Qt's connection: each one wakes Qt's reader thread and the main thread.
struct WindowEvents final : QAbstractNativeEventFilter {
    WindowHandle window = 0;
    unsigned int count = 0;
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
        if (type != "xcb_generic_event_t" || !message) return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY &&
            reinterpret_cast<const xcb_property_notify_event_t *>(event)->window == window)
            ++count;
        return false;
    }
};

int RunWindow(QGuiApplication &app, const QStringList &args) {
    auto main = MakeWindow(args.value(2));
    Say(QStringLiteral("window %1").arg(main->winId()));
    std::unique_ptr<QWindow> dialog;
    if (args.size() > 3) {
        dialog = MakeWindow(args.at(3), main.get());
        Say(QStringLiteral("dialog %1").arg(dialog->winId()));
    }
    return app.exec();
}

int RunDisplay(QGuiApplication &app) {
    TMainWindowModel model;
    TCanberraSound sound;
    std::unique_ptr<ICaptionShell> shell = CreateCaptionShell();
    TDisplay display(model, TFormatSettings::EnUs(), sound, *shell);
    std::vector<std::unique_ptr<QWindow>> own;
    // The shell sends on Qt's connection and on its own: both are counted.
    std::vector<xcb_connection_t *> connections{QtX11Connection()};
    if (auto *x11 = dynamic_cast<TX11CaptionShell *>(shell.get());
        x11 && x11->windowConnection() != connections.front())
        connections.push_back(x11->windowConnection());
    unsigned int lastRequests = 0;
    WindowEvents events;
    app.installNativeEventFilter(&events);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        if (!std::fgets(buffer, sizeof buffer, stdin)) {
            QCoreApplication::quit();
            return;
        }
        QString line = QString::fromUtf8(buffer);
        if (line.endsWith(QLatin1Char('\n'))) line.chop(1);
        if (line.startsWith(QStringLiteral("show "))) {
            // A request of no effect before and after: the difference of their sequence
            // numbers counts what the display sent between them.
            std::vector<unsigned int> before;
            for (xcb_connection_t *x : connections)
                before.push_back(xcb_no_operation(x).sequence);
            display.ShowInForegroundCaption(line.mid(5));
            lastRequests = 0;
            for (size_t i = 0; i < connections.size(); ++i) {
                lastRequests += xcb_no_operation(connections[i]).sequence - before[i] - 1;
                xcb_flush(connections[i]);
            }
            events.window = display.captionWindow();
            events.count = 0;
            Say(QStringLiteral("caption %1").arg(display.captionWindow()));
        } else if (line == QStringLiteral("restore")) {
            display.RestoreForegroundCaption();
            Say(QStringLiteral("restored"));
        } else if (line.startsWith(QStringLiteral("own "))) {
            own.push_back(MakeWindow(line.mid(4)));
            Say(QStringLiteral("own %1").arg(own.back()->winId()));
        } else if (line == QStringLiteral("requests")) {
            Say(QStringLiteral("requests %1").arg(lastRequests));
        } else if (line == QStringLiteral("events")) {
            Say(QStringLiteral("events %1").arg(events.count));
        } else if (line == QStringLiteral("quit")) {
            QCoreApplication::quit();
        } else {
            Say(QStringLiteral("unknown ") + line);
        }
    });
    return app.exec();
}

} // namespace

int main(int argc, char **argv) {
    // Buffered reads of stdin would hide lines from the notifier.
    std::setvbuf(stdin, nullptr, _IONBF, 0);
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QStringLiteral("window") && args.size() > 2) return RunWindow(app, args);
    if (args.value(1) == QStringLiteral("display")) return RunDisplay(app);
    Say(QStringLiteral("usage: caption_helper window <title> [<dialog>] | display"));
    return 2;
}

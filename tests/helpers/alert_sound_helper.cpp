// Plays one alert the way the display does, through the real sound output, and reports each
// step on stdout: "wave started", "wave failed: <why>", "beep", "finished played|failed".
// Usage: alert_sound_helper <choice 0|1|2> [wave file]
//        alert_sound_helper sequence: the default beeps of a session: the login beep, then the
//        session start ("session started"), then, after a line on stdin, the unit-end beep.
#include "platform/linux/CanberraSound.h"
#include "session/Display.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <string>

using namespace morvane;

namespace {

void Say(const QString &line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

class ReportingSound final : public ISoundPlayer {
  public:
    explicit ReportingSound(TCanberraSound &real) : real_(real) {}
    Status PlayWave(const QString &path, std::function<void()> failedLater) override {
        Status st = real_.PlayWave(path, std::move(failedLater));
        Say(st ? QStringLiteral("wave started") : QStringLiteral("wave failed: ") + st.error());
        return st;
    }
    void Beep() override {
        Say(QStringLiteral("beep"));
        real_.Beep();
    }
    void Prepare() override { real_.Prepare(); }

  private:
    TCanberraSound &real_;
};

// Runs the loop until the sounds started have ended.
void WaitUntilQuiet(const TCanberraSound &real) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!real.Busy()) loop.quit();
    });
    poll.start(50);
    loop.exec();
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        Say(QStringLiteral("usage: alert_sound_helper <choice> [wave file]"));
        return 2;
    }
    TCanberraSound real;
    ReportingSound sound(real);
    QObject::connect(&real, &TCanberraSound::Finished, &app, [](bool played) {
        Say(played ? QStringLiteral("finished played") : QStringLiteral("finished failed"));
    });

    TMainWindowModel model;
    TNoCaptionShell shell;
    TDisplay display(model, TFormatSettings::EnUs(), sound, shell);
    TAlertSettings settings;
    if (args.at(1) == QStringLiteral("sequence")) {
        display.PlayAlertSound(TAlertEvent::Login, settings);
        WaitUntilQuiet(real);
        display.SessionStarted(settings);
        Say(QStringLiteral("session started"));
        std::string line;
        std::getline(std::cin, line);
        display.PlayAlertSound(TAlertEvent::UnitEnd, settings);
        WaitUntilQuiet(real);
        return 0;
    }
    settings.CbxSound2 = args.at(1).toInt();
    settings.EdtSound2 = args.value(2);
    display.PlayAlertSound(TAlertEvent::Login, settings);

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&real] {
        if (!real.Busy()) QCoreApplication::quit();
    });
    poll.start(50);
    QTimer::singleShot(20000, &app, [] {
        Say(QStringLiteral("timeout"));
        QCoreApplication::exit(1);
    });
    return app.exec();
}

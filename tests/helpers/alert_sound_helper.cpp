// Plays one alert the way the display does, through the real sound output, and reports each
// step on stdout: "wave started", "wave failed: <why>", "beep", "finished played|failed".
// Usage: alert_sound_helper <choice 0|1|2> [wave file]
#include "platform/linux/CanberraSound.h"
#include "session/Display.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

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

  private:
    TCanberraSound &real_;
};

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

#pragma once

#include <QObject>

class QSocketNotifier;

namespace morvane {

// SIGTERM, SIGINT and SIGHUP (logout, shutdown, Ctrl+C in a terminal) as a Qt signal in the event
// loop, so the program can end the ordinary way: settings saved, a running session's log line
// finished. One instance per process.
class TTerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TTerminationSignals(QObject *parent = nullptr);
    ~TTerminationSignals() override;

Q_SIGNALS:
    void Received(int signalNumber);

private:
    void Read();

    QSocketNotifier *notifier_ = nullptr;
};

} // namespace morvane

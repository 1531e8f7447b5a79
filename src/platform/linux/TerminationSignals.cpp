/*
 * Carries termination signals from the handler to the event loop through a socket pair: OnSignal
 * writes the number as one byte to one end, and the notifier on the other has Read emit Received
 * for each byte.
 */
#include "platform/linux/TerminationSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace morvane {

namespace {

int g_fds[2] = {-1, -1};
const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

void OnSignal(int sig) {
    // Only async-signal-safe work here: hand the number to the event loop.
    const unsigned char b = static_cast<unsigned char>(sig);
    [[maybe_unused]] const ssize_t n = ::write(g_fds[0], &b, 1);
}

} // namespace

TTerminationSignals::TTerminationSignals(QObject *parent) : QObject(parent) {
    // Non-blocking, so the handler cannot hang on a full buffer and Read's loop stops once the
    // socket is empty.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_fds) != 0) return;
    notifier_ = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TTerminationSignals::Read);
    struct sigaction sa = {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : kSignals) ::sigaction(s, &sa, nullptr);
}

TTerminationSignals::~TTerminationSignals() {
    // The default actions return before the sockets close, so no handler writes to a closed
    // descriptor.
    for (int s : kSignals) ::signal(s, SIG_DFL);
    for (int &fd : g_fds) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

void TTerminationSignals::Read() {
    unsigned char b = 0;
    while (::read(g_fds[1], &b, 1) == 1) Q_EMIT Received(b);
}

} // namespace morvane

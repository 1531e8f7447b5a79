#include "session/SessionTraffic.h"

namespace morvane {

void TSessionTraffic::Begin(TRasHandle handle) {
    End();
    received_ = {};
    sent_ = {};
    counting_ = false;
    told_ = false;
    handle_ = handle;
    if (handle_ == 0) return;
    dialup_.RasWatchTraffic(handle_, true);
    (void)Update(); // the start values, where the service has them at once
}

void TSessionTraffic::End() {
    if (handle_ == 0) return;
    dialup_.RasWatchTraffic(handle_, false);
    handle_ = 0;
}

bool TSessionTraffic::Update() {
    if (handle_ == 0) return false;
    const TRasTraffic t = dialup_.RasGetTraffic(handle_);
    switch (t.state) {
    case TRasTraffic::State::Waiting:
        return false;
    case TRasTraffic::State::Counting:
        if (!counting_) {
            counting_ = true;
            received_.Start(t.received);
            sent_.Start(t.sent);
        } else {
            received_.Read(t.received);
            sent_.Read(t.sent);
        }
        return false;
    case TRasTraffic::State::Unavailable:
        // Counted until now: the figures stay as they are, without a word.
        if (counting_ || told_) return false;
        told_ = true;
        return true;
    }
    return false;
}

} // namespace morvane

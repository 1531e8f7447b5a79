#include "platform/Clock.h"

#include <chrono>

namespace morvane {

TDateTime SystemClock::Now() const {
    return ToTDateTime(QDateTime::currentDateTime());
}

qint64 SystemClock::SteadyMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace morvane

#pragma once

#include "dialup/DialupService.h"
#include "log/VolumeLog.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

namespace morvane {

inline const QString kVolumeUnavailableMessage = QStringLiteral(QT_TRANSLATE_NOOP(
    "Morvane",
    "Data volumes are not available for this session: the network service does not keep this "
    "connection's byte counters current for Morvane Pro. The session is timed as before."));

// What one session's connection moved: the service's counters at the session's start taken
// away. A counter that goes backwards (its device was made anew) counts on from its new value and
// keeps what was counted before.
class TSessionTraffic {
  public:
    explicit TSessionTraffic(IDialupService &dialup) : dialup_(dialup) {}

    // handle 0 (a manual session) counts nothing.
    void Begin(TRasHandle handle);
    void End();
    // Once a tick, one reading of the service. True once per session: the service cannot count
    // this connection, which the caller says.
    bool Update();

    // The session has counters: the service counted it from its start.
    bool HasCounters() const { return counting_; }
    quint64 Received() const { return received_.Total(); }
    quint64 Sent() const { return sent_.Total(); }

  private:
    struct Counter {
        quint64 base = 0, last = 0, before = 0;
        void Start(quint64 value) { *this = {value, value, 0}; }
        void Read(quint64 value) {
            if (value < last) {
                before += last - base;
                base = value;
            }
            last = value;
        }
        quint64 Total() const { return before + (last - base); }
    };

    IDialupService &dialup_;
    TRasHandle handle_ = 0;
    bool counting_ = false;
    bool told_ = false;
    Counter received_, sent_;
};

// What the log writer keeps of a session's counts: nothing without counters.
inline std::optional<TRecordVolume> RecordVolumeOf(const TSessionTraffic &traffic) {
    if (!traffic.HasCounters()) return std::nullopt;
    return TRecordVolume{traffic.Received(), traffic.Sent()};
}

} // namespace morvane

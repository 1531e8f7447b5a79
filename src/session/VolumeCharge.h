#pragma once

#include "session/FreeMinutes.h"
#include "tariffs/VolumeTariff.h"

namespace morvane {

// The fees of a session's data volume: what it moved beyond the month's included volume, in the
// tariff's steps rounded up, at the tariff's price per megabyte. The included volume is counted
// like the free minutes: per month, in kilobytes, added at each session's end.
class TVolumeCharge {
  public:
    // A session's tariff: what an earlier session counted is gone.
    void Load(const TVolumeRates &rates) {
        *this = {};
        rates_ = rates;
    }
    // Session start: the month rule applied to the counter of included kilobytes used.
    void Start(TFreeMinutes &usedKB, const QDate &today);
    // The bytes the session moved so far.
    void Update(quint64 bytes);
    // Session end: adds the session's kilobytes to the counter, up to the included volume.
    void CountIncluded(TFreeMinutes &usedKB) const;

    double Fees() const { return fees_; } // currency units
    quint64 Bytes() const { return bytes_; }

  private:
    TVolumeRates rates_;
    quint64 includedLeft_ = 0; // bytes
    quint64 bytes_ = 0;
    double fees_ = 0;
};

} // namespace morvane

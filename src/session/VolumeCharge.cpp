/*
 * Prices a session's data volume beyond the included part. Load comes first, as it clears
 * everything and sets the rates; Start then fixes the included bytes left, Update recomputes the
 * fees from the session's total so far, and CountIncluded books the volume at the end.
 */
#include "session/VolumeCharge.h"

#include <algorithm>

namespace morvane {

void TVolumeCharge::Start(TFreeMinutes &usedKB, const QDate &today) {
    bytes_ = 0;
    fees_ = 0;
    if (rates_.freeMB > 0) usedKB = FreeMinutesForSession(usedKB, today);
    const quint64 included = rates_.freeMB * kBytesPerMB;
    const quint64 used = quint64(std::max(0, usedKB.used)) * kBytesPerKB;
    // Compared before subtracting, because an unsigned difference would wrap around.
    includedLeft_ = included > used ? included - used : 0;
}

void TVolumeCharge::Update(quint64 bytes) {
    bytes_ = bytes;
    if (rates_.pricePerMB <= 0) return;
    const quint64 charged = bytes > includedLeft_ ? bytes - includedLeft_ : 0;
    const quint64 step = rates_.stepKB * kBytesPerKB;
    // A started step counts in full: 250 KB in 100 KB steps makes 3. The step must not be 0 here.
    const quint64 steps = charged / step + (charged % step != 0 ? 1 : 0);
    // Whole steps times the step's share of a megabyte: exact for the common steps.
    fees_ = double(steps) * (double(step) / double(kBytesPerMB)) * rates_.pricePerMB / 100.0;
}

void TVolumeCharge::CountIncluded(TFreeMinutes &usedKB) const {
    if (rates_.freeMB == 0) return;
    // A started kilobyte counts as a whole one.
    const quint64 kb = (bytes_ + kBytesPerKB - 1) / kBytesPerKB;
    const quint64 limit = rates_.freeMB * kBytesPerMB / kBytesPerKB;
    const quint64 used = std::min<quint64>(quint64(std::max(0, usedKB.used)) + kb, limit);
    usedKB.used = int(std::min<quint64>(used, quint64(INT32_MAX)));
}

} // namespace morvane

#pragma once

#include "log/VolumeLog.h"

#include <optional>
#include <vector>

namespace morvane {

class TViewedLog;

// The volumes of the viewed log's rows, matched once when the log is loaded, with running sums
// so that the summary of any marked rows costs two look-ups. Without a companion file it holds
// nothing at all.
class TViewedVolumes {
  public:
    void Load(const TViewedLog &log);
    void Clear() { *this = {}; }

    // The log has a companion file: the viewer shows "Received" and "Sent".
    bool Exists() const { return exists_; }
    std::optional<TRecordVolume> Of(int row) const;
    // The sums over rows first to last, and how many of them have a volume.
    struct Sums {
        quint64 received = 0, sent = 0;
        qint64 rows = 0;
    };
    Sums Over(int first, int last) const;

  private:
    bool exists_ = false;
    std::vector<int> volumeOfRow_; // index into volumes_, -1: none
    std::vector<TRecordVolume> volumes_;
    // Before row i: sums over rows 0 to i - 1.
    std::vector<quint64> receivedBefore_, sentBefore_;
    std::vector<qint64> rowsBefore_;
};

} // namespace morvane

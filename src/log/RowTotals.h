#pragma once

#include "log/LogFile.h"

#include <QtGlobal>

namespace morvane {

// Sums of the figures of a set of rows, as the viewer's summary adds them: a row whose units are
// not an integer counts with its duration only.
struct TRowTotals {
    qint64 entries = 0;
    qint64 seconds = 0;
    qint64 units = 0;
    qint64 feeCents = 0;

    void Add(const TRecordFigures &f) {
        ++entries;
        seconds += f.duration;
        if (f.units) {
            units += *f.units;
            feeCents += f.feeCents;
        }
    }
    void Add(const TRowTotals &t) {
        entries += t.entries;
        seconds += t.seconds;
        units += t.units;
        feeCents += t.feeCents;
    }
    friend bool operator==(const TRowTotals &, const TRowTotals &) = default;
};

} // namespace morvane

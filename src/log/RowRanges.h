#pragma once

#include <vector>

namespace morvane {

// Marked rows as runs of consecutive row numbers, first to last inclusive, in order and apart.
struct TRowRange {
    int first = 0;
    int last = 0;
    friend bool operator==(const TRowRange &, const TRowRange &) = default;
};
using TRowRanges = std::vector<TRowRange>;

// Sorts the runs and joins those that touch or overlap.
TRowRanges Normalized(TRowRanges ranges);

} // namespace morvane

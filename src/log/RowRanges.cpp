/*
 * Brings runs of rows in whatever order into sorted runs with a gap between neighbours.
 */
#include "log/RowRanges.h"

#include <algorithm>

namespace morvane {

TRowRanges Normalized(TRowRanges ranges) {
    // A run that ends before it starts holds no row.
    std::erase_if(ranges, [](const TRowRange &r) { return r.last < r.first; });
    std::sort(ranges.begin(), ranges.end(),
              [](const TRowRange &a, const TRowRange &b) { return a.first < b.first; });
    TRowRanges out;
    for (const TRowRange &r : ranges) {
        // The + 1 joins runs that only touch: 2-4 and 5-7 become 2-7. The maximum keeps 1-9 whole
        // when 3-5 follows.
        if (!out.empty() && r.first <= out.back().last + 1)
            out.back().last = std::max(out.back().last, r.last);
        else
            out.push_back(r);
    }
    return out;
}

} // namespace morvane

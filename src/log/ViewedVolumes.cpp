/*
 * Matches the rows of a loaded log with their traffic volumes once, then answers questions about
 * one row or a run of rows from the stored result. Load walks the rows from first to last, the
 * order that TVolumeIndex::Take relies on for records with equal keys; Of and Over read only the
 * vectors that Load filled.
 */
#include "log/ViewedVolumes.h"

#include "log/ViewedLog.h"

namespace morvane {

void TViewedVolumes::Load(const TViewedLog &log) {
    Clear();
    Result<TVolumeIndex> read = TVolumeIndex::Read(log.FileName());
    // An unreadable companion shows as none: the log itself is still there to see.
    if (!read || !read->Exists()) return;
    TVolumeIndex index = *read;
    exists_ = true;
    const auto rows = static_cast<size_t>(log.Count());
    volumeOfRow_.assign(rows, -1);
    receivedBefore_.assign(rows + 1, 0);
    sentBefore_.assign(rows + 1, 0);
    rowsBefore_.assign(rows + 1, 0);
    for (size_t row = 0; row < rows; ++row) {
        std::optional<TRecordVolume> v;
        if (const std::optional<TVolumeKey> key = VolumeKeyOfRecord(log.LineBytes(int(row))))
            v = index.Take(*key);
        // A row without a volume repeats the sum before it. Received volumes of 10, none and 5
        // give 0, 10, 10, 15, so Over(1, 2) is 15 - 10 = 5 with one row counted.
        receivedBefore_[row + 1] = receivedBefore_[row] + (v ? v->received : 0);
        sentBefore_[row + 1] = sentBefore_[row] + (v ? v->sent : 0);
        rowsBefore_[row + 1] = rowsBefore_[row] + (v ? 1 : 0);
        if (v) {
            volumeOfRow_[row] = int(volumes_.size());
            volumes_.push_back(*v);
        }
    }
}

std::optional<TRecordVolume> TViewedVolumes::Of(int row) const {
    if (row < 0 || size_t(row) >= volumeOfRow_.size() || volumeOfRow_[size_t(row)] < 0)
        return std::nullopt;
    return volumes_[size_t(volumeOfRow_[size_t(row)])];
}

TViewedVolumes::Sums TViewedVolumes::Over(int first, int last) const {
    if (!exists_ || first < 0 || first > last || size_t(last) >= volumeOfRow_.size()) return {};
    const auto a = size_t(first), b = size_t(last) + 1;
    return {receivedBefore_[b] - receivedBefore_[a], sentBefore_[b] - sentBefore_[a],
            rowsBefore_[b] - rowsBefore_[a]};
}

} // namespace morvane

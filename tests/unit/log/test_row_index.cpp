// The line index keeps four bytes a row: starts past 4 GiB, and rows that jump past several
// 4 GiB steps at once (a line of gigabytes), read back as they were put, however they were put.
#include "log/RowIndex.h"

#include <gtest/gtest.h>

#include <vector>

using namespace morvane;

namespace {

constexpr qint64 kGiB = qint64(1) << 30;

TEST(RowIndex, StartsReadBackAcrossEveryFourGibibytes) {
    struct Case {
        const char *name;
        std::vector<qint64> starts;
    };
    const Case cases[] = {
        {"belowFourGiB", {0, 70, 140, 4 * kGiB - 1}},
        {"acrossOnce", {0, 4 * kGiB - 10, 4 * kGiB, 4 * kGiB + 80}},
        {"firstPastFourGiB", {4 * kGiB + 5, 4 * kGiB + 90}},
        {"jumpOverSeveral", {10, 4 * kGiB - 1, 13 * kGiB + 3, 13 * kGiB + 4, 17 * kGiB}},
        {"lowHalfSmallerAfterARise", {4 * kGiB - 2, 4 * kGiB + 1, 8 * kGiB - 2, 8 * kGiB + 1}},
    };
    for (const Case &c : cases) {
        // One by one, and in blocks written ahead as the scanner writes them.
        TRowIndex pushed;
        TRowIndex put;
        for (const qint64 s : c.starts)
            pushed.push_back(s);
        put.Room(c.starts.size());
        for (size_t i = 0; i < c.starts.size(); ++i)
            put.Put(i, c.starts[i]);
        put.Commit(c.starts.size());
        const TRowIndex moved = std::move(put);
        ASSERT_EQ(pushed.size(), c.starts.size()) << c.name;
        ASSERT_EQ(moved.size(), c.starts.size()) << c.name;
        for (size_t i = 0; i < c.starts.size(); ++i) {
            EXPECT_EQ(pushed[i], c.starts[i]) << c.name << " row " << i;
            EXPECT_EQ(moved[i], c.starts[i]) << c.name << " row " << i;
        }
        EXPECT_EQ(moved.back(), c.starts.back()) << c.name;
    }
}

TEST(RowIndex, GrowsPastItsRoomKeepingWhatItHolds) {
    TRowIndex index;
    index.reserve(3);
    constexpr int kRows = 100000; // several times the first room and the kernel's page
    for (int i = 0; i < kRows; ++i)
        index.push_back(qint64(i) * 97 + (i > kRows / 2 ? 5 * kGiB : 0));
    ASSERT_EQ(index.size(), size_t(kRows));
    for (int i = 0; i < kRows; i += 997)
        EXPECT_EQ(index[size_t(i)], qint64(i) * 97 + (i > kRows / 2 ? 5 * kGiB : 0)) << i;
}

} // namespace

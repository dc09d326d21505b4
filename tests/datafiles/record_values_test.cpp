// The values of a record: in place up to the room a trend record needs, on
// the heap beyond it, and the same values whichever way they are held.
#include "datafiles/record_values.h"
#include "datafiles/ztx_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

using ztx::SmallFloatVector;

namespace {

std::vector<float> countingUpTo(int n)
{
    std::vector<float> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 1.0f);
    return v;
}

TEST(RecordValues, TrendRecordsNeedNoHeapAndSpectraGetExactlyTheirRoom)
{
    CZTXData trend;
    ASSERT_TRUE(trend.allocate(CZTXData::ValuesInPlace, false));
    EXPECT_EQ(trend.values.heapCapacity(), 0u);
    EXPECT_EQ(trend.calcValues.heapCapacity(), 0u);
    CZTXData scan;
    ASSERT_TRUE(scan.allocate(404, true));
    EXPECT_EQ(scan.values.heapCapacity(), 404u);
    EXPECT_EQ(scan.calcValues.size(), size_t(CZTXData::CalcChannels));
    // A slot used again for a trend record keeps its room and its zeros.
    scan.values[3] = 5.0f;
    ASSERT_TRUE(scan.allocate(20, false));
    EXPECT_EQ(scan.values, std::vector<float>(20, 0.0f));
    EXPECT_TRUE(scan.calcValues.empty());
}

TEST(RecordValues, GrowingPastTheRoomInPlaceKeepsEveryValue)
{
    // Across the border of the room in place, both ways.
    for (int n : {1, 3, 4, 5, 40}) {
        SmallFloatVector<4> v;
        for (float x : countingUpTo(n))
            v.push_back(x);
        EXPECT_EQ(v, countingUpTo(n)) << n;
        EXPECT_EQ(v.heapCapacity() > 0, n > 4) << n;
        const int kept = std::min(n, 2);
        v.resize(size_t(kept));
        v.shrink_to_fit();
        EXPECT_EQ(v.heapCapacity(), 0u) << n;
        EXPECT_EQ(v, countingUpTo(kept)) << n;
    }
}

TEST(RecordValues, CopiesMovesAndAssignmentsFromItselfKeepTheValues)
{
    for (int n : {3, 30}) {
        SmallFloatVector<4> a(countingUpTo(n));
        SmallFloatVector<4> copy = a;
        SmallFloatVector<4> moved = std::move(a);
        EXPECT_TRUE(a.empty()) << n;
        EXPECT_EQ(copy, moved) << n;
        // A record's values assigned from part of themselves.
        moved.assign(moved.begin() + 1, moved.end());
        const std::vector<float> all = countingUpTo(n);
        EXPECT_EQ(moved, std::vector<float>(all.begin() + 1, all.end())) << n;
        copy.swap(moved);
        EXPECT_EQ(int(copy.size()), n - 1) << n;
        EXPECT_EQ(int(moved.size()), n) << n;
        const std::vector<float> asVector = moved;
        EXPECT_EQ(asVector, countingUpTo(n)) << n;
        copy = {7.0f};
        EXPECT_EQ(copy, std::vector<float>{7.0f}) << n;
    }
}

} // namespace

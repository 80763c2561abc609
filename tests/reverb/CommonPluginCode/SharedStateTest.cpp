#include "reverb/CommonPluginCode/SharedState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace reverb {
namespace {

using Counters = std::array<int, 64>;

void countUp(Counters& counters)
{
    for (int& counter : counters)
        ++counter;
}

TEST(SharedState, ASnapshotOutlastsAnyNumberOfChanges)
{
    SharedState<Counters> shared({});
    const auto first = shared.read();
    for (int change = 0; change < 1000; ++change)
        shared.update(countUp);
    EXPECT_EQ(*first, Counters{});
    EXPECT_EQ(shared.read()->back(), 1000);
}

TEST(SharedState, AChangeStartsAgainWhenAnotherGetsInFirst)
{
    SharedState<int> shared(1);
    bool interrupted = false;
    shared.update([&](int& value) {
        if (!std::exchange(interrupted, true))
            shared.update([](int& other) { other += 2; });
        value *= 10;
    });
    EXPECT_EQ(*shared.read(), 30);
}

TEST(SharedState, MoreWritersThanSlotsLoseNoChangeAndShowNoneHalfMade)
{
    constexpr int kWriters = 40;
    constexpr int kChangesEach = 500;
    SharedState<Counters> shared({});
    {
        std::vector<std::jthread> writers(kWriters);
        for (std::jthread& writer : writers) {
            writer = std::jthread([&] {
                for (int change = 0; change < kChangesEach; ++change) {
                    shared.update(countUp);
                    const auto snapshot = shared.read();
                    ASSERT_EQ(std::ranges::count(*snapshot, snapshot->front()), std::ssize(*snapshot));
                }
            });
        }
    }
    EXPECT_EQ(shared.read()->front(), kWriters * kChangesEach);
}

} // namespace
} // namespace reverb

#include "batch/EachInParallel.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

TEST(EachInParallel, DoesEveryIndexOnce) {
    for (const std::size_t count : {0, 1, 15, 1000}) {
        std::vector<std::atomic<int>> calls(count);
        ForEachIndexInParallel(count, [&](std::size_t index) { ++calls[index]; });
        for (std::size_t index = 0; index < count; ++index) {
            EXPECT_EQ(calls[index], 1) << index << " of " << count;
        }
    }
}

TEST(EachInParallel, RethrowsWhatAnItemThrowsOnceAllHaveStopped) {
    std::atomic<int> running{0};
    std::atomic<int> left{0};
    EXPECT_THROW(ForEachIndexInParallel(1000,
                                        [&](std::size_t index) {
                                            ++running;
                                            if (index == 500) {
                                                --running;
                                                throw std::runtime_error("item 500");
                                            }
                                            --running;
                                            ++left;
                                        }),
                 std::runtime_error);
    EXPECT_EQ(running, 0);
    EXPECT_LT(left, 1000);
}

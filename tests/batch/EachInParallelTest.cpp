/*
 * Checks ForEachIndexInParallel: every index below the count reaches the callback exactly once, an
 * exception from one call reaches the caller only after the other calls have stopped, and calls on
 * helper threads can use descriptors the caller opened.
 */
#include "batch/EachInParallel.h"

#include "TempImage.h"

#include <atomic>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <unistd.h>
#include <vector>

TEST(EachInParallel, DoesEveryIndexOnce) {
    for (const std::size_t count : {0, 1, 15, 1000}) {
        // Atomic counters, because calls for different indexes may run at once; a repeated call
        // would show as 2.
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
                                                // Decrements before throwing, so only calls still
                                                // under way could keep running above zero when the
                                                // exception arrives.
                                                --running;
                                                throw std::runtime_error("item 500");
                                            }
                                            --running;
                                            // Item 500 never gets here, so left is at most 999.
                                            ++left;
                                        }),
                 std::runtime_error);
    EXPECT_EQ(running, 0);
    EXPECT_LT(left, 1000);
}

// Every thread reads through a descriptor the caller opened before, and what a call opens and
// closes on a helper thread leaves the caller's descriptors as they were.
TEST(EachInParallel, CallsUseTheDescriptorsOpenBefore) {
    TempFolder folder;
    const auto path = folder.file("bytes");
    std::ofstream(path, std::ios::binary) << "0123456789";
    // pread reads at an explicit offset without moving the descriptor's file position, so the
    // threads share fd without racing over it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::vector<char> seen(1000);
    ForEachIndexInParallel(seen.size(), [&](std::size_t index) {
        // Each call opens and closes a descriptor of its own on whatever thread runs it.
        const int own = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        char byte = 0;
        if (::pread(fd, &byte, 1, static_cast<off_t>(index % 10)) == 1) {
            seen[index] = byte;
        }
        ::close(own);
    });
    for (std::size_t index = 0; index < seen.size(); ++index) {
        EXPECT_EQ(seen[index], static_cast<char>('0' + index % 10)) << index;
    }
    char byte = 0;
    EXPECT_EQ(::pread(fd, &byte, 1, 3), 1);
    EXPECT_EQ(byte, '3');
    ::close(fd);
}

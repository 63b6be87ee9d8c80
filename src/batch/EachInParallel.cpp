#include "batch/EachInParallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <sched.h>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// A folder's few hundred small files keep a few threads busy; fewer items than this a thread do
// not pay for starting it.
constexpr std::size_t kMostThreads = 4;
constexpr std::size_t kFewestItemsPerThread = 16;

std::size_t ThreadsFor(std::size_t count) {
    const std::size_t cores = std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
    return std::clamp<std::size_t>(count / kFewestItemsPerThread, 1, std::min(cores, kMostThreads));
}

} // namespace

void ForEachIndexInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto run = [&] {
        for (std::size_t index = next++; index < count && !stop; index = next++) {
            try {
                work(index);
            } catch (...) {
                const std::lock_guard<std::mutex> hold(failureLock);
                if (!failure) {
                    failure = std::current_exception();
                }
                stop = true;
            }
        }
    };
    std::vector<std::jthread> helpers;
    for (std::size_t helper = 1; helper < ThreadsFor(count); ++helper) {
        try {
            helpers.emplace_back([&run] {
                // A table of open files of its own: opening and closing files from two threads
                // that share one contend for its lock, and each read would count references
                // that a table with one user skips. Sharing the caller's still works, only slower.
                ::unshare(CLONE_FILES);
                run();
            });
        } catch (const std::system_error&) {
            // A system out of threads still has this one.
            break;
        }
    }
    run();
    helpers.clear();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

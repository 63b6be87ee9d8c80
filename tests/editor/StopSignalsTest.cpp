#include "editor/StopSignals.h"

#include <QSignalSpy>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Each signal a logout, a closed terminal or Ctrl+C sends reaches the event loop instead of
// ending the process, and the signal's previous handling comes back with the watcher.
TEST(StopSignalsTest, SignalsReachTheEventLoopAndTheirHandlingComesBack) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction before {};
        sigaction(signal, nullptr, &before);
        {
            const StopSignals stop;
            QSignalSpy requested(&stop, &StopSignals::stopRequested);
            ASSERT_EQ(std::raise(signal), 0);
            ASSERT_TRUE(requested.wait()) << signal;
            EXPECT_EQ(requested.takeFirst().at(0).toInt(), signal);
        }
        struct sigaction after {};
        sigaction(signal, nullptr, &after);
        EXPECT_EQ(after.sa_handler, before.sa_handler) << signal;
    }
}

} // namespace

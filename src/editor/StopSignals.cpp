/*
 * Turns SIGTERM, SIGHUP and SIGINT into the Qt signal stopRequested through a pipe. The handler
 * only writes the signal's number as one byte. A QSocketNotifier on the read end wakes the event
 * loop, where drain reads every pending byte.
 */
#include "editor/StopSignals.h"

#include "rom/EditorError.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

constexpr std::array kWatched{SIGTERM, SIGHUP, SIGINT};

// -1 marks the pipe closed; the destructor sets both ends back to it.
int gStopPipe[2] = {-1, -1};

// Only async-signal-safe calls: the signal's number goes through the pipe.
void WriteSignal(int signal) {
    // The saved errno is put back because write may change it under the code the signal
    // interrupted.
    const int savedErrno = errno;
    const auto number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const auto written = write(gStopPipe[1], &number, 1);
    errno = savedErrno;
}

} // namespace

StopSignals::StopSignals() {
    // Non-blocking ends let drain's loop stop on an empty pipe instead of waiting.
    if (pipe2(gStopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw EditorError(std::string("cannot watch for signals: ") + std::strerror(errno));
    }
    notifier_ = std::make_unique<QSocketNotifier>(gStopPipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &StopSignals::drain);
    struct sigaction action {};
    action.sa_handler = WriteSignal;
    sigemptyset(&action.sa_mask);
    // Slow system calls the signal interrupts resume rather than fail with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t index = 0; index < kWatched.size(); ++index) {
        sigaction(kWatched[index], &action, &previous_[index]);
    }
}

StopSignals::~StopSignals() {
    for (std::size_t index = 0; index < kWatched.size(); ++index) {
        // The handlers are restored before the pipe closes.
        sigaction(kWatched[index], &previous_[index], nullptr);
    }
    notifier_.reset();
    close(gStopPipe[0]);
    close(gStopPipe[1]);
    gStopPipe[0] = gStopPipe[1] = -1;
}

void StopSignals::drain() {
    unsigned char number = 0;
    while (read(gStopPipe[0], &number, 1) == 1) {
        emit stopRequested(number);
    }
}

/*
 * Counts every write and flush in one shared counter before any byte moves, so the call that
 * FailDurableCall chooses fails with EIO having written nothing.
 */
#include "journal/DurableWrites.h"

#include "rom/EditorError.h"
#include "rom/FileErrorText.h"

#include <cerrno>
#include <unistd.h>

namespace {

int callsSince = 0;
int failingCall = 0;

void CountCall() {
    ++callsSince;
    // With failingCall 0 nothing fails, since the count is at least 1 here; FailDurableCall(2)
    // lets one call pass and fails the second.
    if (callsSince == failingCall) {
        throw EditorError(FileErrorText(EIO));
    }
}

} // namespace

void WriteAllAt(int fd, std::string_view bytes, off_t offset) {
    CountCall();
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            throw EditorError(FileErrorText(written < 0 ? errno : ENOSPC));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
}

void FlushToDisk(int fd) {
    CountCall();
    if (::fsync(fd) != 0) {
        throw EditorError(FileErrorText(errno));
    }
}

void FailDurableCall(int callNumber) {
    callsSince = 0;
    failingCall = callNumber;
}

int DurableCallsSince() {
    return callsSince;
}

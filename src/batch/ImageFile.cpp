#include "batch/ImageFile.h"

#include "rom/EditorError.h"
#include "rom/FileErrorText.h"
#include "rom/RomImage.h"
#include "rom/WholeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr const char* kTooLarge = "The file is larger than 16 MiB (16777216 bytes)";

[[noreturn]] void Fail(int error) {
    throw EditorError(FileErrorText(error));
}

// A descriptor closed on every path out; release() closes it with its error checked.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {
        if (fd_ < 0) {
            Fail(errno);
        }
    }
    ~Descriptor() {
        if (fd_ >= 0) {
            const int keep = errno;
            ::close(fd_);
            errno = keep;
        }
    }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;

    int fd() const { return fd_; }
    void close() {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) {
            Fail(errno);
        }
    }

private:
    int fd_;
};

// Without O_NONBLOCK a FIFO could hold the program before it is refused, and without O_NOCTTY a
// terminal could become its controlling terminal.
Descriptor OpenImageForEditing(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) {
        throw EditorError("Invalid filename");
    }
    Descriptor image(::open(path.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (::fstat(image.fd(), &status) != 0) {
        Fail(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        Fail(EISDIR);
    }
    const int flags = ::fcntl(image.fd(), F_GETFL);
    if (flags < 0 || ::fcntl(image.fd(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        Fail(errno);
    }
    return image;
}

void WriteAt(int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            Fail(written < 0 ? errno : ENOSPC);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
}

struct EditedCopy {
    std::string bytes;
    // Each offset the edit wrote, in the order it first wrote there.
    std::vector<std::int32_t> writeOrder;
};

// The copy lives in memory, so an edit that a full disk would still allow in place (it overwrites
// bytes that already have their blocks) is not refused for want of room for a copy.
EditedCopy EditCopy(const std::string& bytes, const std::function<void(RomImage&)>& edit) {
    Descriptor memory(::memfd_create("dunmora-image", MFD_CLOEXEC));
    WriteAt(memory.fd(), bytes, 0);
    EditedCopy copy;
    std::vector<bool> written(bytes.size(), false);
    RomImage image;
    image.setPath("/proc/self/fd/" + std::to_string(memory.fd()));
    image.setObserver([&](const RomAccess& access) {
        const auto offset = static_cast<std::size_t>(access.offset);
        if (access.kind == RomAccess::Kind::Write && offset < written.size() && !written[offset]) {
            written[offset] = true;
            copy.writeOrder.push_back(access.offset);
        }
    });
    {
        RomSession session(image);
        edit(image);
        session.close();
    }
    copy.bytes = ReadWholeDescriptor(memory.fd(), kMaxImageFileSize, kTooLarge);
    return copy;
}

} // namespace

std::vector<std::uint8_t> ReadImageFile(const std::string& path) {
    const std::string bytes = ReadWholeFile(path, kMaxImageFileSize, kTooLarge);
    return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> ReadRegularImageFile(const std::string& path) {
    const std::string bytes = ReadRegularFile(path, kMaxImageFileSize, kTooLarge);
    return {bytes.begin(), bytes.end()};
}

void EditImageFile(const std::string& path, const std::function<void(RomImage&)>& edit) {
    Descriptor image = OpenImageForEditing(path);
    const std::string before = ReadWholeDescriptor(image.fd(), kMaxImageFileSize, kTooLarge);
    const EditedCopy after = EditCopy(before, edit);
    for (const std::int32_t offset : after.writeOrder) {
        const auto at = static_cast<std::size_t>(offset);
        if (after.bytes[at] != before[at]) {
            WriteAt(image.fd(), std::string_view(after.bytes).substr(at, 1), offset);
        }
    }
    if (::fsync(image.fd()) != 0) {
        Fail(errno);
    }
    image.close();
}

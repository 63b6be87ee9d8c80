#include "batch/ImageFile.h"

#include "exchange/ExchangeFile.h"
#include "rom/EditorError.h"
#include "rom/FileErrorText.h"
#include "rom/RomImage.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(int error) {
    throw EditorError(FileErrorText(error));
}

void RequireValidName(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) {
        throw EditorError("Invalid filename");
    }
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            const int keep = errno;
            ::close(fd_);
            errno = keep;
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Removed unless it has taken the image's place.
class Scratch {
public:
    explicit Scratch(std::string name) : name_(std::move(name)) {}
    ~Scratch() {
        if (!name_.empty()) {
            ::unlink(name_.c_str());
        }
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::string& name() const { return name_; }
    void release() { name_.clear(); }

private:
    std::string name_;
};

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

void SyncToDisk(const std::string& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0 || ::fsync(file.get()) != 0) {
        Fail(errno);
    }
}

} // namespace

std::vector<std::uint8_t> ReadImageFile(const std::string& path) {
    RequireValidName(path);
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        Fail(errno);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        Fail(errno);
    }
    if (S_ISDIR(status.st_mode)) {
        Fail(EISDIR);
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail(errno);
        }
        if (count == 0) {
            return bytes;
        }
        if (bytes.size() + static_cast<std::size_t>(count) > kMaxImageFileSize) {
            throw EditorError("The file is larger than 16 MiB (16777216 bytes)");
        }
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
}

void EditImageFile(const std::string& path, const std::function<void(RomImage&)>& edit) {
    const std::vector<std::uint8_t> bytes = ReadImageFile(path);
    // The copy is writable whatever the image is; a read-only image stays unchanged as the
    // editor would leave it.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || ::access(path.c_str(), W_OK) != 0) {
        Fail(errno);
    }
    std::string pattern = FolderOf(path) + ".dunmora-edit-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        Fail(errno);
    }
    ::close(fd);
    Scratch copy(pattern);
    WriteExchangeFile(copy.name(),
                      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    RomImage image;
    image.setPath(copy.name());
    {
        RomSession session(image);
        edit(image);
        session.close();
    }
    if (::chmod(copy.name().c_str(), status.st_mode & 07777) != 0) {
        Fail(errno);
    }
    SyncToDisk(copy.name());
    if (::rename(copy.name().c_str(), path.c_str()) != 0) {
        Fail(errno);
    }
    copy.release();
}

#include "exchange/ExchangeFile.h"

#include "rom/EditorError.h"
#include "rom/FileErrorText.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(int error) {
    throw EditorError(FileErrorText(error));
}

// Closes on every path out, keeping the errno of the failure that the user must see.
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

// Removes the temporary file unless it has become the target.
class TemporaryName {
public:
    explicit TemporaryName(std::string name) : name_(std::move(name)) {}
    ~TemporaryName() {
        if (!name_.empty()) {
            const int keep = errno;
            ::unlink(name_.c_str());
            errno = keep;
        }
    }
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;

    const std::string& name() const { return name_; }
    void release() { name_.clear(); }

private:
    std::string name_;
};

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// The mode a plain create would give: the old file's, else what the umask allows.
mode_t ModeForTarget(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        return status.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail(errno);
        }
        if (written == 0) {
            Fail(ENOSPC);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace

std::string ReadExchangeFile(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) {
        throw EditorError("Invalid filename");
    }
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
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail(errno);
        }
        if (count == 0) {
            break;
        }
        if (bytes.size() + static_cast<std::size_t>(count) > kMaxExchangeFileSize) {
            throw EditorError("The file is too large to be an exchange file");
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    file.close();
    return bytes;
}

void WriteExchangeFile(const std::string& path, std::string_view bytes) {
    if (path.empty() || path.find('\0') != std::string::npos) {
        throw EditorError("Invalid filename");
    }
    std::string pattern = FolderOf(path) + ".dunmora-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        Fail(errno);
    }
    TemporaryName temporary(pattern);
    Descriptor file(fd);
    if (::fchmod(file.get(), ModeForTarget(path)) != 0) {
        Fail(errno);
    }
    WriteAll(file.get(), bytes);
    if (::fsync(file.get()) != 0) {
        Fail(errno);
    }
    file.close();
    if (::rename(temporary.name().c_str(), path.c_str()) != 0) {
        Fail(errno);
    }
    temporary.release();
}

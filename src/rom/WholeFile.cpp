#include "rom/WholeFile.h"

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

void RequireValidName(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) {
        throw EditorError("Invalid filename");
    }
}

// Closes on every path out, keeping the errno of the failure that the user must see.
void CloseKeepingError(int fd) {
    const int keep = errno;
    ::close(fd);
    errno = keep;
}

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

// A file opened for reading only, with what fstat tells of it; closed on every path out.
class OpenFile {
public:
    OpenFile(const std::string& path, int extraFlags) {
        RequireValidName(path);
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | extraFlags);
        if (fd_ < 0) {
            Fail(errno);
        }
        if (::fstat(fd_, &status_) != 0) {
            CloseKeepingError(fd_);
            Fail(errno);
        }
    }
    ~OpenFile() { CloseKeepingError(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int fd() const { return fd_; }
    const struct stat& status() const { return status_; }

private:
    int fd_ = -1;
    struct stat status_ {};
};

std::string ReadAll(int fd, std::size_t maxSize, const char* tooLargeMessage) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail(errno);
        }
        if (count == 0) {
            return bytes;
        }
        if (bytes.size() + static_cast<std::size_t>(count) > maxSize) {
            throw EditorError(tooLargeMessage);
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

} // namespace

std::string ReadWholeFile(const std::string& path, std::size_t maxSize,
                          const char* tooLargeMessage) {
    const OpenFile file(path, 0);
    if (S_ISDIR(file.status().st_mode)) {
        Fail(EISDIR);
    }
    return ReadAll(file.fd(), maxSize, tooLargeMessage);
}

std::string ReadRegularFile(const std::string& path, std::size_t maxSize,
                            const char* tooLargeMessage) {
    // Without O_NOCTTY a terminal named here could become the program's controlling terminal.
    const OpenFile file(path, O_NONBLOCK | O_NOCTTY);
    if (!S_ISREG(file.status().st_mode)) {
        throw EditorError("Not a regular file: a folder, a device or a pipe cannot be read");
    }
    // Reads of a regular file do not wait anyway; without the flag none can fail as if they had to.
    const int flags = ::fcntl(file.fd(), F_GETFL);
    if (flags < 0 || ::fcntl(file.fd(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        Fail(errno);
    }
    return ReadAll(file.fd(), maxSize, tooLargeMessage);
}

FileBeside::FileBeside(const std::string& target, std::string_view bytes) : target_(target) {
    RequireValidName(target);
    std::string pattern = FolderOf(target) + ".dunmora-XXXXXX";
    fd_ = ::mkstemp(pattern.data());
    if (fd_ < 0) {
        Fail(errno);
    }
    path_ = pattern;
    // A constructor that throws runs no destructor, so the file is removed here.
    try {
        if (::fchmod(fd_, ModeForTarget(target)) != 0) {
            Fail(errno);
        }
        WriteAll(fd_, bytes);
    } catch (...) {
        discard();
        throw;
    }
}

FileBeside::~FileBeside() {
    discard();
}

void FileBeside::discard() noexcept {
    if (fd_ >= 0) {
        CloseKeepingError(fd_);
        fd_ = -1;
    }
    if (!path_.empty()) {
        const int keep = errno;
        ::unlink(path_.c_str());
        errno = keep;
        path_.clear();
    }
}

void FileBeside::ReplaceTarget() {
    if (::fsync(fd_) != 0) {
        Fail(errno);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        Fail(errno);
    }
    if (::rename(path_.c_str(), target_.c_str()) != 0) {
        Fail(errno);
    }
    path_.clear();
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
    FileBeside file(path, bytes);
    file.ReplaceTarget();
}

#include "rom/WholeFile.h"

#include "rom/EditorError.h"
#include "rom/FileErrorText.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <linux/magic.h>
#include <optional>
#include <sys/stat.h>
#include <sys/vfs.h>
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

// What a plain create would give.
mode_t ModeForNewFile() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool LiesInProc(const std::string& path) {
    struct statfs system {};
    return ::statfs(FolderOf(path).c_str(), &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

std::string LinkText(const std::string& link) {
    char text[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), text, sizeof text);
    if (length < 0) {
        Fail(errno);
    }
    if (static_cast<std::size_t>(length) == sizeof text) {
        Fail(ENAMETOOLONG);
    }
    return {text, static_cast<std::size_t>(length)};
}

struct FinalTarget {
    std::string path;
    // A link of the kernel's own (/dev/stdout leads through /proc/self/fd/1) names an open file
    // rather than a place: its text may be "pipe:[...]" or a name the file no longer has.
    bool throughKernelLink = false;
};

// Follows the symlinks by their text, so that the file a link names gets the new contents and a
// link whose target is still to be made leads to where it is to be made.
FinalTarget FollowLinks(const std::string& path) {
    // As many links as the system itself follows in one name.
    constexpr int kMaxLinks = 40;
    FinalTarget target{path};
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        struct stat status {};
        if (::lstat(target.path.c_str(), &status) != 0) {
            if (errno == ENOENT) {
                return target;
            }
            Fail(errno);
        }
        if (!S_ISLNK(status.st_mode)) {
            return target;
        }
        if (LiesInProc(target.path)) {
            target.throughKernelLink = true;
            return target;
        }
        const std::string text = LinkText(target.path);
        target.path = text.starts_with('/') ? text : FolderOf(target.path) + text;
    }
    Fail(ELOOP);
}

int OpenForWriting(const std::string& path, int flags, OutputFile::PipeReader pipeReader) {
    // Without O_NOCTTY a terminal named here could become the program's controlling terminal.
    flags |= O_WRONLY | O_NOCTTY | O_CLOEXEC;
    if (pipeReader == OutputFile::PipeReader::Required) {
        flags |= O_NONBLOCK;
    }
    int fd = -1;
    do {
        fd = ::open(path.c_str(), flags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ENXIO && pipeReader == OutputFile::PipeReader::Required) {
            throw EditorError("No program reads from the pipe");
        }
        Fail(errno);
    }
    // Writes wait for a slow reader rather than fail as if the pipe were broken.
    const int current = ::fcntl(fd, F_GETFL);
    if (current < 0 || ::fcntl(fd, F_SETFL, current & ~O_NONBLOCK) != 0) {
        CloseKeepingError(fd);
        Fail(errno);
    }
    return fd;
}

// Refused (EPERM) to a user who may not give a file away, and EINVAL for an owner that a user
// namespace cannot name: the file is then theirs, as a plain write by them would leave it.
bool OwnerRefused(int error) {
    return error == EPERM || error == EINVAL;
}

// The old file's owner where the system permits; a user who may not give a file away still keeps
// its group when it is one of theirs.
void TakeOwner(int fd, const struct stat& existing) {
    if (::fchown(fd, existing.st_uid, existing.st_gid) == 0) {
        return;
    }
    if (!OwnerRefused(errno)) {
        Fail(errno);
    }
    if (::fchown(fd, static_cast<uid_t>(-1), existing.st_gid) != 0 && !OwnerRefused(errno)) {
        Fail(errno);
    }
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
    OpenFile(int folderFd, const std::string& path, int extraFlags) {
        RequireValidName(path);
        fd_ = ::openat(folderFd, path.c_str(), O_RDONLY | O_CLOEXEC | extraFlags);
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

// What a read that would wait does: fail, as any other read error; or, for a regular file opened
// without waiting (which only some network and user-space file systems ever make wait), wait.
enum class Wait { Refuse, Allow };

void AllowWaiting(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        Fail(errno);
    }
}

// A regular file's bytes in one call where the size it had when opened is known: asked for one
// byte more than that size, a read that gives exactly the size has met the file's end, which a
// second call would only confirm (a folder's import reads hundreds of small files). Whatever
// else it gives (a short read, a file that grew, an error) is left to the reads that follow.
std::string ReadAtKnownSize(int fd, std::size_t size) {
    std::string bytes(size + 1, '\0');
    ssize_t count = 0;
    do {
        count = ::read(fd, bytes.data(), bytes.size());
    } while (count < 0 && errno == EINTR);
    bytes.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
    return bytes;
}

std::string ReadAll(int fd, std::size_t maxSize, const char* tooLargeMessage,
                    Wait wait = Wait::Refuse, std::optional<std::size_t> knownSize = {}) {
    std::string bytes;
    if (knownSize && *knownSize < maxSize) {
        bytes = ReadAtKnownSize(fd, *knownSize);
        if (bytes.size() == *knownSize) {
            return bytes;
        }
    }
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EAGAIN && wait == Wait::Allow) {
                AllowWaiting(fd);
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

// A file a user names to import: opening never waits (a FIFO without a writer would hold the
// caller for good), and anything but a regular file is refused before a byte is read.
std::string ReadRegular(int folderFd, const std::string& path, int extraFlags, std::size_t maxSize,
                        const char* tooLargeMessage) {
    // Without O_NOCTTY a terminal named here could become the program's controlling terminal.
    const OpenFile file(folderFd, path, O_NONBLOCK | O_NOCTTY | extraFlags);
    if (!S_ISREG(file.status().st_mode)) {
        throw EditorError("Not a regular file: a folder, a device or a pipe cannot be read");
    }
    // Reads of a regular file do not wait anyway; one that would is let wait rather than fail.
    return ReadAll(file.fd(), maxSize, tooLargeMessage, Wait::Allow,
                   static_cast<std::size_t>(file.status().st_size));
}

} // namespace

std::string ReadWholeFile(const std::string& path, std::size_t maxSize,
                          const char* tooLargeMessage) {
    const OpenFile file(AT_FDCWD, path, 0);
    if (S_ISDIR(file.status().st_mode)) {
        Fail(EISDIR);
    }
    return ReadAll(file.fd(), maxSize, tooLargeMessage);
}

std::string ReadRegularFile(const std::string& path, std::size_t maxSize,
                            const char* tooLargeMessage) {
    return ReadRegular(AT_FDCWD, path, 0, maxSize, tooLargeMessage);
}

std::string ReadRegularFileIn(int folderFd, const std::string& name, std::size_t maxSize,
                              const char* tooLargeMessage) {
    return ReadRegular(folderFd, name, O_NOFOLLOW, maxSize, tooLargeMessage);
}

std::string ReadWholeDescriptor(int fd, std::size_t maxSize, const char* tooLargeMessage) {
    return ReadAll(fd, maxSize, tooLargeMessage);
}

OutputFile::OutputFile(const std::string& path, PipeReader pipeReader) {
    RequireValidName(path);
    struct stat status {};
    const bool exists = ::stat(path.c_str(), &status) == 0;
    if (!exists && errno != ENOENT) {
        Fail(errno);
    }
    if (exists && S_ISDIR(status.st_mode)) {
        Fail(EISDIR);
    }
    if (exists && (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode))) {
        fd_ = OpenForWriting(path, 0, pipeReader);
        return;
    }
    if (exists && !S_ISREG(status.st_mode)) {
        throw EditorError("Not a regular file: a socket or a block device cannot be written");
    }
    const FinalTarget target = FollowLinks(path);
    if (target.throughKernelLink) {
        // The file the program was handed (a shell's > or >>): after what it already holds.
        fd_ = OpenForWriting(path, O_APPEND, pipeReader);
        return;
    }
    std::string pattern = FolderOf(target.path) + ".dunmora-XXXXXX";
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) {
        Fail(errno);
    }
    kind_ = Kind::Replacing;
    temporary_ = pattern;
    target_ = target.path;
    // A constructor that throws runs no destructor, so the file is removed here.
    try {
        if (exists) {
            TakeOwner(fd_, status);
        }
        // After the owner: a change of owner clears the set-user-ID and set-group-ID bits.
        if (::fchmod(fd_, exists ? status.st_mode & 07777 : ModeForNewFile()) != 0) {
            Fail(errno);
        }
    } catch (...) {
        abandon();
        throw;
    }
}

OutputFile OutputFile::StandardOutput() {
    return OutputFile(Kind::Borrowed, STDOUT_FILENO);
}

OutputFile::~OutputFile() {
    abandon();
}

void OutputFile::write(std::string_view bytes) {
    if (fd_ < 0) {
        Fail(EBADF);
    }
    WriteAll(fd_, bytes);
}

void OutputFile::commit() {
    if (fd_ < 0) {
        Fail(EBADF);
    }
    const int fd = fd_;
    if (kind_ == Kind::Borrowed) {
        fd_ = -1;
        return;
    }
    if (kind_ == Kind::Replacing && ::fsync(fd) != 0) {
        Fail(errno);
    }
    fd_ = -1;
    if (::close(fd) != 0) {
        Fail(errno);
    }
    if (kind_ == Kind::Replacing) {
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
            Fail(errno);
        }
        temporary_.clear();
    }
}

void OutputFile::abandon() noexcept {
    const int keep = errno;
    if (fd_ >= 0 && kind_ != Kind::Borrowed) {
        ::close(fd_);
    }
    fd_ = -1;
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    errno = keep;
}

void WriteWholeFile(const std::string& path, std::string_view bytes,
                    OutputFile::PipeReader pipeReader) {
    OutputFile file(path, pipeReader);
    file.write(bytes);
    file.commit();
}

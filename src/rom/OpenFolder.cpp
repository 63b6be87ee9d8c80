/*
 * Opens a folder by path as a directory descriptor and lists its entries with their kinds,
 * following no symbolic link for the folder itself or for an entry whose kind must be asked. The
 * descriptor lives as long as the object, and each listing works on a duplicate of it, so closing
 * a listing leaves fd_ usable for later listings and for opening files by name.
 */
#include "rom/OpenFolder.h"

#include "rom/EditorError.h"
#include "rom/FileErrorText.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(int error) {
    throw EditorError(FileErrorText(error));
}

fs::file_type TypeOfMode(mode_t mode) {
    switch (mode & S_IFMT) {
    case S_IFREG:
        return fs::file_type::regular;
    case S_IFDIR:
        return fs::file_type::directory;
    case S_IFLNK:
        return fs::file_type::symlink;
    case S_IFIFO:
        return fs::file_type::fifo;
    case S_IFCHR:
        return fs::file_type::character;
    case S_IFBLK:
        return fs::file_type::block;
    case S_IFSOCK:
        return fs::file_type::socket;
    default:
        return fs::file_type::unknown;
    }
}

// The listing's own word for the kind where the file system gives one; asked of the entry
// itself (not what a link leads to) where it does not.
fs::file_type TypeOfEntry(int folderFd, const dirent& entry) {
    if (entry.d_type != DT_UNKNOWN) {
        return TypeOfMode(DTTOIF(entry.d_type));
    }
    struct stat status {};
    if (::fstatat(folderFd, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return fs::file_type::unknown;
    }
    return TypeOfMode(status.st_mode);
}

} // namespace

OpenFolder::OpenFolder(const std::string& path) {
    // An embedded NUL would cut the C string short and open another path, so it is refused with
    // EINVAL, as an empty path is.
    if (path.empty() || path.find('\0') != std::string::npos) {
        Fail(EINVAL);
    }
    // O_NOFOLLOW makes a link in place of the folder fail, and O_DIRECTORY anything but a folder.
    fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) {
        Fail(errno);
    }
}

OpenFolder::~OpenFolder() {
    ::close(fd_);
}

std::vector<OpenFolder::Entry> OpenFolder::entries() const {
    // closedir closes the descriptor it lists, so the listing gets a copy of the folder's own.
    const int listed = ::dup(fd_);
    if (listed < 0) {
        Fail(errno);
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::fdopendir(listed), ::closedir);
    if (!folder) {
        const int error = errno;
        ::close(listed);
        Fail(error);
    }
    ::rewinddir(folder.get());
    std::vector<Entry> entries;
    for (;;) {
        // readdir returns null both at the end and on failure; only errno, cleared beforehand,
        // tells them apart.
        errno = 0;
        const dirent* entry = ::readdir(folder.get());
        if (entry == nullptr) {
            if (errno != 0) {
                Fail(errno);
            }
            break;
        }
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            entries.push_back({name, TypeOfEntry(fd_, *entry)});
        }
    }
    return entries;
}

/*
 * Mounts a small tmpfs over a temporary folder so that a test can run a disk out of space, or
 * records in unavailable_ why it could not. Files go in through file(), fill() then takes what
 * space remains by appending to a hidden filler, and free() deletes that filler to give the space
 * back. A test must therefore write its files before calling fill. WriteWithHole builds a sparse
 * file whose skipped page costs no space until something writes into it.
 */
#include "FullDisk.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/mount.h>
#include <unistd.h>

namespace {

constexpr const char* kFiller = ".filler";

void WriteAt(int fd, const std::uint8_t* bytes, std::size_t count, off_t offset) {
    // A zero count skips the call, and a short write counts as a failure just like an error.
    if (count > 0 && ::pwrite(fd, bytes, count, offset) != static_cast<ssize_t>(count)) {
        throw std::runtime_error(std::string("cannot write the test image: ") +
                                 std::strerror(errno));
    }
}

} // namespace

FullDisk::FullDisk() {
    // When not running as root, mounted_ stays false and unavailable_ holds the reason, which
    // tests check before going on.
    if (::geteuid() != 0) {
        unavailable_ = "mounting a small tmpfs needs root";
        return;
    }
    if (::mount("tmpfs", mount_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") != 0) {
        unavailable_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

FullDisk::~FullDisk() {
    // MNT_DETACH lets the unmount go through even while something still holds the folder open.
    if (mounted_) {
        ::umount2(mount_.path().c_str(), MNT_DETACH);
    }
}

void FullDisk::fill() {
    // O_APPEND puts each write after the last one, so a second fill adds to the same filler.
    const int fd = ::open(file(kFiller).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw std::runtime_error(std::string("cannot create the filler: ") + std::strerror(errno));
    }
    const std::vector<char> page(4096, 'x');
    // Single bytes at the end take the last partial page too.
    while (::write(fd, page.data(), page.size()) > 0) {
    }
    while (::write(fd, page.data(), 1) > 0) {
    }
    ::close(fd);
}

void FullDisk::free() {
    std::filesystem::remove(file(kFiller));
}

void WriteWithHole(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                   std::size_t holeStart) {
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // The hole is exactly one page long. With 4096-byte pages and holeStart 8192, bytes 8192
    // through 12287 are never written.
    const std::size_t holeEnd = holeStart + page;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw std::runtime_error(std::string("cannot create the test image: ") +
                                 std::strerror(errno));
    }
    WriteAt(fd, bytes.data(), holeStart, 0);
    // Writing past the hole extends the file, so the skipped page reads back as zeros without
    // holding space.
    WriteAt(fd, bytes.data() + holeEnd, bytes.size() - holeEnd, static_cast<off_t>(holeEnd));
    ::close(fd);
}

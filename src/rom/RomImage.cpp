/*
 * Gives byte-wise access to the cartridge image, held either in a file opened read-write or in a
 * memory buffer, and reports each open, seek, read, write and close to an optional observer before
 * acting. Seek, ReadByte and WriteByte fail with EBADF until Open; reads and writes advance
 * position_ and never grow the image. RomSession closes an open image without letting a close
 * error replace the one already being reported.
 */
#include "rom/RomImage.h"

#include "rom/EditorError.h"
#include "rom/FileErrorText.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <numeric>
#include <sys/stat.h>
#include <unistd.h>

RomImage::~RomImage() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void RomImage::notify(RomAccess::Kind kind, std::int32_t offset) const {
    if (observer_) {
        observer_(RomAccess{kind, offset});
    }
}

void RomImage::fail(int error) {
    throw EditorError(FileErrorText(error));
}

void RomImage::Open() {
    // Reopening closes the previous descriptor first, so calling Open again does not leak it.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    notify(RomAccess::Kind::Open, 0);
    if (memory_ != nullptr) {
        memoryOpen_ = true;
        position_ = 0;
        return;
    }
    if (path_.empty() || path_.find('\0') != std::string::npos) {
        throw EditorError("Invalid filename");
    }
    const int fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        fail(errno);
    }
    struct stat status {};
    const int statError = ::fstat(fd, &status) != 0 ? errno : 0;
    // Anything but a regular file is refused, with EISDIR when fstat itself succeeded, and the
    // descriptor is closed first so it does not leak.
    if (statError != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        fail(statError != 0 ? statError : EISDIR);
    }
    fd_ = fd;
    position_ = 0;
}

void RomImage::Seek(std::int32_t offset) {
    notify(RomAccess::Kind::Seek, offset);
    if (!isOpen()) {
        fail(EBADF);
    }
    if (offset < 0) {
        fail(EINVAL);
    }
    position_ = offset;
}

std::uint8_t RomImage::ReadByte() {
    notify(RomAccess::Kind::Read, position_);
    if (!isOpen()) {
        fail(EBADF);
    }
    if (memoryOpen_) {
        if (static_cast<std::size_t>(position_) >= memory_->size()) {
            throw EditorError("Read beyond end of file");
        }
        return static_cast<std::uint8_t>((*memory_)[static_cast<std::size_t>(position_++)]);
    }
    std::uint8_t value = 0;
    // pread reads at position_ without moving the descriptor's own offset; 0 bytes read means
    // position_ is at or past the end.
    const ssize_t count = ::pread(fd_, &value, 1, position_);
    if (count < 0) {
        fail(errno);
    }
    if (count == 0) {
        throw EditorError("Read beyond end of file");
    }
    ++position_;
    return value;
}

void RomImage::WriteByte(std::uint8_t value) {
    notify(RomAccess::Kind::Write, position_);
    if (!isOpen()) {
        fail(EBADF);
    }
    if (memoryOpen_) {
        if (static_cast<std::size_t>(position_) >= memory_->size()) {
            throw EditorError("Write beyond end of file");
        }
        if (writeLog_ != nullptr) {
            writeLog_->push_back(position_);
        }
        (*memory_)[static_cast<std::size_t>(position_++)] = static_cast<char>(value);
        return;
    }
    // The size is asked on every write because pwrite past the end would extend the file instead
    // of failing.
    struct stat status {};
    if (::fstat(fd_, &status) != 0) {
        fail(errno);
    }
    if (position_ >= status.st_size) {
        throw EditorError("Write beyond end of file");
    }
    const ssize_t count = ::pwrite(fd_, &value, 1, position_);
    if (count < 0) {
        fail(errno);
    }
    if (count == 0) {
        fail(ENOSPC);
    }
    ++position_;
}

bool RomImage::copiesAtOnce(std::size_t count) const {
    // Any observer forces the byte-wise path, so every byte is still reported.
    return memoryOpen_ && !observer_ && position_ >= 0 &&
           static_cast<std::size_t>(position_) + count <= memory_->size();
}

void RomImage::ReadBytes(std::uint8_t* bytes, std::size_t count) {
    if (!copiesAtOnce(count)) {
        for (std::size_t at = 0; at < count; ++at) {
            bytes[at] = ReadByte();
        }
        return;
    }
    std::copy_n(memory_->begin() + position_, count, bytes);
    position_ += static_cast<std::int32_t>(count);
}

void RomImage::WriteBytes(const std::uint8_t* bytes, std::size_t count) {
    if (!copiesAtOnce(count)) {
        for (std::size_t at = 0; at < count; ++at) {
            WriteByte(bytes[at]);
        }
        return;
    }
    if (writeLog_ != nullptr) {
        const std::size_t logged = writeLog_->size();
        writeLog_->resize(logged + count);
        // One offset is logged per byte, as WriteByte would log it: 3 bytes at 100 log 100, 101
        // and 102.
        std::iota(writeLog_->begin() + static_cast<std::ptrdiff_t>(logged), writeLog_->end(),
                  position_);
    }
    std::copy_n(bytes, count, memory_->begin() + position_);
    position_ += static_cast<std::int32_t>(count);
}

void RomImage::Close() {
    notify(RomAccess::Kind::Close, 0);
    memoryOpen_ = false;
    if (fd_ < 0) {
        return;
    }
    const int fd = fd_;
    // fd_ is reset before close, so a failed close is never retried on a descriptor number the
    // system may already have reused.
    fd_ = -1;
    if (::close(fd) != 0) {
        fail(errno);
    }
}

RomSession::~RomSession() {
    if (image_.isOpen()) {
        // errno is saved and restored so that closing leaves the caller the errno of the operation
        // that failed.
        const int keep = errno;
        try {
            image_.Close();
        } catch (const EditorError&) {
            // The operation has already failed or finished; its own error is
            // the one the user needs to see.
        }
        errno = keep;
    }
}

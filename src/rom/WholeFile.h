// Files other than the image (exchange files, patches, pictures of the world) and the image
// itself when a program without a window changes it are read whole and written whole: a new
// file is written beside its target and takes the target's place only when every byte is on
// disk, so a full disk or a failing write never leaves half a file in place of a good one.
// Failures carry the same texts as the image's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The whole file, opened for reading only. EditorError with the file error texts, or with
// tooLargeMessage for a file larger than maxSize (the file is never read past that).
std::string ReadWholeFile(const std::string& path, std::size_t maxSize,
                          const char* tooLargeMessage);

// As ReadWholeFile, for a file a user names to import: opening never waits (a FIFO without a
// writer would hold the caller for good), and anything but a regular file is refused with
// EditorError "Not a regular file: a folder, a device or a pipe cannot be read" before a byte
// is read.
std::string ReadRegularFile(const std::string& path, std::size_t maxSize,
                            const char* tooLargeMessage);

// A file beside a target, holding given bytes, with the target's permissions (or those a plain
// create would give). Removed when it goes out of scope, unless it has taken the target's place.
class FileBeside {
public:
    FileBeside(const std::string& target, std::string_view bytes);
    ~FileBeside();
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;

    // Where the bytes are, for a writer that changes them before they take the target's place.
    const std::string& path() const { return path_; }
    // Puts the file, with everything written into it meanwhile, on disk and in the target's place.
    void ReplaceTarget();

private:
    void discard() noexcept;

    std::string target_;
    std::string path_;
    int fd_ = -1;
};

// Creates or replaces the file whole; on failure the old file, if any, stays as it was.
void WriteWholeFile(const std::string& path, std::string_view bytes);

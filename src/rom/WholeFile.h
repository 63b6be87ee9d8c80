// Files other than the image (exchange files, patches, pictures of the world) are read whole and
// written whole: a new or replaced file is written beside its target and takes the target's place
// only when every byte is on disk, so a full disk or a failing write never leaves half a file in
// place of a good one. Failures carry the same texts as the image's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The largest image read or edited: far beyond any cartridge of the game, and the most an IPS
// patch can address; and what a larger one is refused with.
inline constexpr std::size_t kMaxImageFileSize = 16 * 1024 * 1024;
inline constexpr const char* kImageTooLargeText = "The file is larger than 16 MiB (16777216 bytes)";

// The whole file, opened for reading only. EditorError with the file error texts, or with
// tooLargeMessage for a file larger than maxSize (the file is never read past that). A pipe or a
// device is read to its end, waiting for its writer as any command reading from a pipe does.
std::string ReadWholeFile(const std::string& path, std::size_t maxSize,
                          const char* tooLargeMessage);

// As ReadWholeFile, for a file a user names to import: opening never waits (a FIFO without a
// writer would hold the caller for good), and anything but a regular file is refused with
// EditorError "Not a regular file: a folder, a device or a pipe cannot be read" before a byte
// is read.
std::string ReadRegularFile(const std::string& path, std::size_t maxSize,
                            const char* tooLargeMessage);

// As ReadRegularFile, for a name within the folder open as folderFd, which spares the system
// looking the folder up again for each of its files. A symbolic link is refused, never followed
// (the system's ELOOP). AT_FDCWD reads a path as ReadRegularFile does, following links.
std::string ReadRegularFileIn(int folderFd, const std::string& name, std::size_t maxSize,
                              const char* tooLargeMessage);

// As ReadWholeFile, from an open descriptor (standard input, an image opened for editing), from
// where it stands to its end.
std::string ReadWholeDescriptor(int fd, std::size_t maxSize, const char* tooLargeMessage);

// One output, written in chunks as its maker produces them. What the path names after its
// symlinks decides how:
// - a regular file, or nothing yet: the bytes go to a temporary file in the final target's own
//   folder, which is given the old file's permissions (and owner, where the system permits) and
//   is renamed over the target by commit, so links keep pointing at the new contents;
// - a FIFO or a character device (a pipe of the shell, /dev/null, a terminal), or what a link of
//   the kernel's own (/dev/stdout, /dev/fd/N) leads to: written directly, as standard output is;
// - a folder, a socket or a block device: refused before anything is written.
// Every write is checked; EditorError with the file error texts. Without commit (a failed write,
// an exception in the maker) a temporary file is removed and the target stays as it was.
class OutputFile {
public:
    // A FIFO that no program reads yet: a command waits for its reader as any command writing
    // into a pipe does; a window must not hang, so it refuses.
    enum class PipeReader { Wait, Required };

    explicit OutputFile(const std::string& path, PipeReader pipeReader = PipeReader::Wait);
    // The program's standard output, written directly; closing it is the program's last act.
    static OutputFile StandardOutput();
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(std::string_view bytes);
    // Makes the output take the target's place; a temporary file is on disk before it does.
    void commit();

private:
    enum class Kind { Replacing, Direct, Borrowed };

    OutputFile(Kind kind, int fd) : kind_(kind), fd_(fd) {}
    void abandon() noexcept;

    Kind kind_ = Kind::Direct;
    int fd_ = -1;
    std::string temporary_;
    std::string target_;
};

// Creates or replaces the file whole, or writes it into a pipe or device, as OutputFile does;
// on failure an old regular file stays as it was.
void WriteWholeFile(const std::string& path, std::string_view bytes,
                    OutputFile::PipeReader pipeReader = OutputFile::PipeReader::Wait);

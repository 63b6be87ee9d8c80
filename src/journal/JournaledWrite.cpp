#include "journal/JournaledWrite.h"

#include "journal/DurableWrites.h"
#include "journal/ImageJournal.h"
#include "journal/JournalPlace.h"
#include "journal/RestorePlan.h"
#include "rom/EditorError.h"
#include "rom/FileErrorText.h"
#include "rom/RomImage.h"
#include "rom/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

[[noreturn]] void Fail(int error) {
    throw EditorError(FileErrorText(error));
}

// A descriptor closed on every path out; close() closes it with its error checked.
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
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int fd() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void close() {
        if (::close(std::exchange(fd_, -1)) != 0) {
            Fail(errno);
        }
    }

private:
    int fd_;
};

// Without O_NONBLOCK a FIFO could hold the program before it is refused, and without O_NOCTTY a
// terminal could become its controlling terminal.
int OpenImageForEditing(const std::string& path) {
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
    return image.release();
}

std::string ReadAll(int fd) {
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        Fail(errno);
    }
    return ReadWholeDescriptor(fd, kMaxImageFileSize, kImageTooLargeText);
}

struct EditedCopy {
    std::string bytes;
    // Each offset the edit wrote, in the order it wrote there.
    std::vector<std::int32_t> writeOrder;
};

// The copy lives in memory, so an edit that a full disk would still allow in place (it overwrites
// bytes that already have their blocks) is not refused for want of room for a copy. What the
// edit wrote before it stopped stays in the copy.
EditedCopy EditCopy(const std::string& bytes, const std::function<void(RomImage&)>& edit,
                    const RomImage::Observer& observer, std::exception_ptr& stopped) {
    EditedCopy copy;
    copy.bytes = bytes;
    RomImage image;
    image.setPath("(the copy in memory)");
    image.setMemory(&copy.bytes, &copy.writeOrder);
    image.setObserver(observer);
    try {
        RomSession session(image);
        edit(image);
        session.close();
    } catch (const EditorError&) {
        stopped = std::current_exception();
    }
    return copy;
}

// The entry's runs as far as the image reaches.
std::vector<std::pair<std::int64_t, std::string>> WithinImage(const std::vector<ChangedRun>& runs,
                                                              std::int64_t size, bool after) {
    std::vector<std::pair<std::int64_t, std::string>> parts;
    for (const ChangedRun& run : runs) {
        if (run.offset < size) {
            const auto length = static_cast<std::size_t>(std::min<std::int64_t>(
                static_cast<std::int64_t>(run.after.size()), size - run.offset));
            parts.emplace_back(run.offset, (after ? run.after : run.before).substr(0, length));
        }
    }
    return parts;
}

void WriteParts(int fd, const std::vector<std::pair<std::int64_t, std::string>>& parts) {
    for (const auto& [offset, bytes] : parts) {
        WriteAllAt(fd, bytes, static_cast<off_t>(offset));
    }
    FlushToDisk(fd);
}

// The journaled write of runs the caller has worked out, into the image open as fd.
void WriteRuns(ImageJournal& journal, int fd, std::int64_t imageSize, const JournalLabel& label,
               std::vector<ChangedRun> runs) {
    const std::int64_t id = journal.append(label, std::move(runs));
    const std::vector<ChangedRun>& written = journal.entries().back().runs;
    try {
        WriteParts(fd, WithinImage(written, imageSize, true));
    } catch (const EditorError& error) {
        try {
            WriteParts(fd, WithinImage(written, imageSize, false));
            journal.mark(id, EntryState::Void);
        } catch (const EditorError&) {
            throw EditorError(std::string(error.what()) + " (the write is kept in the journal " +
                              journal.path() + " and is finished when the image is next opened)");
        }
        throw;
    }
    try {
        journal.mark(id, EntryState::Done);
    } catch (const EditorError& error) {
        throw EditorError(std::string("The image was written, but ") + error.what());
    }
}

// Finishes the journal's pending entry into the image open as fd; the entry, if there was one.
std::optional<JournalEntry> FinishPending(ImageJournal& journal, int fd) {
    const JournalEntry* pending = journal.pending();
    if (pending == nullptr) {
        return std::nullopt;
    }
    JournalEntry entry = *pending;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        Fail(errno);
    }
    WriteParts(fd, WithinImage(entry.runs, status.st_size, true));
    journal.mark(entry.id, EntryState::Done);
    entry.state = EntryState::Done;
    return entry;
}

// What an edit that stops with an error leaves: nothing (the tool's commands), or the bytes it
// wrote before it stopped (the window's operations, which have always written as they went).
enum class Stopped { WritesNothing, WritesWhatLanded };

void JournaledEdit(const std::string& path, const JournalLabel& label,
                   const std::function<void(RomImage&)>& edit, const RomImage::Observer& observer,
                   Stopped stoppedEdit) {
    Descriptor image(OpenImageForEditing(path));
    ImageJournal journal(path);
    // The program has said so when the write it left went wrong, and said what will happen.
    FinishPending(journal, image.fd());
    const std::string before = ReadAll(image.fd());
    std::exception_ptr stopped;
    const EditedCopy after = EditCopy(before, edit, observer, stopped);
    if (stopped && stoppedEdit == Stopped::WritesNothing) {
        std::rethrow_exception(stopped);
    }
    // Whoever watches the edit may have cut the image short meanwhile; it never grows.
    struct stat status {};
    if (::fstat(image.fd(), &status) != 0) {
        Fail(errno);
    }
    const auto size =
        std::min<std::size_t>(before.size(), static_cast<std::size_t>(status.st_size));
    std::vector<ChangedRun> runs =
        ChangedRuns(std::string_view(before).substr(0, size),
                    std::string_view(after.bytes).substr(0, size), after.writeOrder);
    if (!runs.empty()) {
        WriteRuns(journal, image.fd(), static_cast<std::int64_t>(size), label, std::move(runs));
    }
    image.close();
    if (stopped) {
        std::rethrow_exception(stopped);
    }
    if (size < before.size() && after.bytes.compare(size, std::string::npos, before, size) != 0) {
        throw EditorError("Write beyond end of file");
    }
}

} // namespace

std::optional<JournalEntry> FinishInterruptedWrite(const std::string& imagePath) {
    try {
        JournalFolder();
    } catch (const EditorError&) {
        // Where no journal can be named, none was written: there is nothing to finish, and
        // reading the image needs none.
        return std::nullopt;
    }
    if (ImageJournal::EndsFinished(imagePath)) {
        return std::nullopt;
    }
    const std::optional<JournalEntry> last = ImageJournal::ReadLastEntry(imagePath);
    if (!last || last->state != EntryState::Pending) {
        return std::nullopt;
    }
    try {
        ImageJournal journal(imagePath);
        Descriptor image(OpenImageForEditing(imagePath));
        std::optional<JournalEntry> finished = FinishPending(journal, image.fd());
        image.close();
        return finished;
    } catch (const EditorError& error) {
        throw EditorError("The last write to the image was interrupted, and finishing it from the "
                          "journal failed: " +
                          std::string(error.what()));
    }
}

std::string FinishedWriteText(const JournalEntry& entry) {
    return "The last write to the image was interrupted; it was finished from the journal: "
           "entry " +
           std::to_string(entry.id) + ", " + entry.label.description + " (" + entry.label.program +
           ", " + EntryTimeText(entry.time) + ").";
}

void EditImageFile(const std::string& path, const JournalLabel& label,
                   const std::function<void(RomImage&)>& edit) {
    JournaledEdit(path, label, edit, nullptr, Stopped::WritesNothing);
}

void WriteThroughJournal(RomImage& image, const JournalLabel& label,
                         const std::function<void(RomImage&)>& operation) {
    if (image.isOpen()) {
        image.Close();
    }
    JournaledEdit(image.path(), label, operation, image.observer(), Stopped::WritesWhatLanded);
}

std::vector<std::int64_t> RestoreConflicts(const std::string& path, std::int64_t id) {
    FinishInterruptedWrite(path);
    return PlanRestore(ImageJournal::ReadEntries(path), id,
                       ReadWholeFile(path, kMaxImageFileSize, kImageTooLargeText))
        .mismatched;
}

bool RestoreImage(const std::string& path, std::int64_t id, bool force,
                  const std::string& program) {
    Descriptor image(OpenImageForEditing(path));
    ImageJournal journal(path);
    FinishPending(journal, image.fd());
    const std::string now = ReadAll(image.fd());
    const RestorePlan plan = PlanRestore(journal.allEntries(), id, now);
    if (!plan.mismatched.empty() && !force) {
        throw EditorError(
            "The image no longer holds what the journal says was written from entry " +
            std::to_string(id) + " on, at offsets " + OffsetRangesText(plan.mismatched) +
            "; --force restores those bytes too");
    }
    std::vector<ChangedRun> runs = ChangedRuns(now, plan.before);
    if (runs.empty()) {
        return false;
    }
    WriteRuns(journal, image.fd(), static_cast<std::int64_t>(now.size()),
              {program, "restore to before entry " + std::to_string(id)}, std::move(runs));
    image.close();
    return true;
}

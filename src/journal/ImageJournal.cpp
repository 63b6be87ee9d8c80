#include "journal/ImageJournal.h"

#include "journal/DurableWrites.h"
#include "journal/JournalPlace.h"
#include "rom/Crc32.h"
#include "rom/EditorError.h"
#include "rom/FileErrorText.h"
#include "rom/HexText.h"
#include "rom/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough for the journal of the largest image the editor takes, written whole four times over.
constexpr std::size_t kLargestJournal = 256 * 1024 * 1024;

std::vector<std::string_view> Words(std::string_view line) {
    // The longest line of the format has five words: one allocation, not one a doubling.
    constexpr std::size_t kMostWords = 5;
    std::vector<std::string_view> words;
    words.reserve(kMostWords);
    while (!line.empty()) {
        const std::size_t end = line.find(' ');
        words.push_back(line.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        line.remove_prefix(end + 1);
    }
    return words;
}

bool Number(std::string_view text, std::int64_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

bool HexBytes(std::string_view hex, std::string& bytes) {
    if (hex.size() % 2 != 0) {
        return false;
    }
    bytes.resize(hex.size() / 2);
    const auto* digit = reinterpret_cast<const unsigned char*>(hex.data());
    for (char& byte : bytes) {
        const std::uint8_t high = kHexDigitOfByte[*digit++];
        const std::uint8_t low = kHexDigitOfByte[*digit++];
        // Digits are below 16 and kNotHexDigit is not.
        if ((high | low) >= 16) {
            return false;
        }
        byte = static_cast<char>(high << 4 | low);
    }
    return true;
}

// Where the last line that starts an entry begins, after its newline; npos when none does. Lines
// are searched from the end, since the last entry lies there.
std::size_t LastEntryLine(std::string_view text) {
    constexpr std::string_view kEntry = "entry ";
    for (std::size_t end = text.size(); end > 0;) {
        const void* newline = ::memrchr(text.data(), '\n', end);
        if (newline == nullptr) {
            return std::string_view::npos;
        }
        const auto at = static_cast<std::size_t>(static_cast<const char*>(newline) - text.data());
        if (text.substr(at + 1, kEntry.size()) == kEntry) {
            return at + 1;
        }
        end = at;
    }
    return std::string_view::npos;
}

struct ParsedJournal {
    std::string imagePath;
    std::vector<JournalEntry> entries;
    std::size_t validEnd = 0;
    std::int64_t lastId = 0;
};

// Which entries' runs a parse decodes: every entry's (history, restore), or only a last entry
// left pending (a write, an open), which is all a write needs; a finished entry's runs are then
// checked by their seal and their form, not decoded.
enum class RunsRead { OfEveryEntry, OfPendingEntry };

// Reads whole lines; the first line that is no part of the format ends the journal when nothing
// whole follows it (a torn tail), and makes the journal damaged otherwise.
class JournalParser {
public:
    // From is the start of the first line to read: 0 for the header, else an entry's first line.
    explicit JournalParser(std::string_view text, std::size_t from = 0,
                           RunsRead runsRead = RunsRead::OfEveryEntry)
        : text_(text), from_(from), runsRead_(runsRead) {}

    ParsedJournal parse() {
        std::size_t at = from_;
        parsed_.validEnd = from_;
        int lineNumber = 0;
        while (at < text_.size()) {
            const std::size_t end = text_.find('\n', at);
            ++lineNumber;
            if (end == std::string_view::npos || !take(at, text_.substr(at, end - at))) {
                if (laterWholeLine(at)) {
                    throw EditorError("it is damaged at line " + std::to_string(lineNumber));
                }
                break;
            }
            at = end + 1;
            if (!open_) {
                parsed_.validEnd = at;
            }
        }
        decodePendingRuns();
        return std::move(parsed_);
    }

private:
    bool take(std::size_t start, std::string_view line) {
        if (start == 0) {
            return line.substr(0, kJournalHeader.size()) == kJournalHeader &&
                   UnescapeField(line.substr(kJournalHeader.size()), parsed_.imagePath);
        }
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) {
            return false;
        }
        if (words[0] == "entry" && !open_ && words.size() == 5) {
            entryStart_ = start;
            entry_ = JournalEntry{};
            undecoded_.clear();
            open_ = Number(words[1], entry_.id) && entry_.id > parsed_.lastId &&
                    Number(words[2], entry_.time) &&
                    UnescapeField(words[3], entry_.label.program) &&
                    UnescapeField(words[4], entry_.label.description);
            return open_;
        }
        if (words[0] == "run" && open_ && words.size() == 4) {
            if (runsRead_ == RunsRead::OfPendingEntry) {
                HexRun run{0, words[2], words[3]};
                return Number(words[1], run.offset) && run.before.size() % 2 == 0 &&
                       run.before.size() == run.after.size() && !run.after.empty() &&
                       (undecoded_.push_back(run), true);
            }
            ChangedRun run;
            return Number(words[1], run.offset) && HexBytes(words[2], run.before) &&
                   HexBytes(words[3], run.after) && run.before.size() == run.after.size() &&
                   !run.after.empty() && (entry_.runs.push_back(std::move(run)), true);
        }
        if (words[0] == "seal" && open_ && words.size() == 3) {
            return seal(start, words);
        }
        if ((words[0] == "done" || words[0] == "void") && !open_ && words.size() == 2) {
            std::int64_t id = 0;
            if (!Number(words[1], id) || parsed_.entries.empty() ||
                parsed_.entries.back().id != id) {
                return false;
            }
            parsed_.entries.back().state = words[0] == "done" ? EntryState::Done : EntryState::Void;
            sealedUndecoded_.clear();
            return true;
        }
        return false;
    }

    bool seal(std::size_t start, const std::vector<std::string_view>& words) {
        const std::string_view sealed = text_.substr(entryStart_, start - entryStart_);
        char crc[16];
        std::snprintf(crc, sizeof crc, "%08x",
                      static_cast<unsigned>(Crc32(
                          reinterpret_cast<const std::uint8_t*>(sealed.data()), sealed.size())));
        std::int64_t id = 0;
        if (!Number(words[1], id) || id != entry_.id || words[2] != crc) {
            return false;
        }
        parsed_.lastId = entry_.id;
        parsed_.entries.push_back(std::move(entry_));
        sealedUndecoded_ = std::move(undecoded_);
        undecoded_.clear();
        open_ = false;
        return true;
    }

    // The runs of a last entry left pending, which a write finishes or rolls back from.
    void decodePendingRuns() {
        if (sealedUndecoded_.empty() || parsed_.entries.empty() ||
            parsed_.entries.back().state != EntryState::Pending) {
            return;
        }
        std::vector<ChangedRun>& runs = parsed_.entries.back().runs;
        for (const HexRun& hex : sealedUndecoded_) {
            ChangedRun run;
            run.offset = hex.offset;
            if (!HexBytes(hex.before, run.before) || !HexBytes(hex.after, run.after)) {
                throw EditorError("its last entry is damaged");
            }
            runs.push_back(std::move(run));
        }
    }

    bool laterWholeLine(std::size_t from) const {
        for (std::size_t at = text_.find('\n', from); at != std::string_view::npos;
             at = text_.find('\n', at + 1)) {
            const std::string_view rest = text_.substr(at + 1);
            for (const std::string_view start : {"seal ", "done ", "void "}) {
                if (rest.substr(0, start.size()) == start &&
                    rest.find('\n') != std::string_view::npos) {
                    return true;
                }
            }
        }
        return false;
    }

    // A run line's fields, as they stand in the text.
    struct HexRun {
        std::int64_t offset;
        std::string_view before;
        std::string_view after;
    };

    std::string_view text_;
    std::size_t from_;
    RunsRead runsRead_;
    // The run lines of the entry being read, and of the last one sealed while it is unfinished.
    std::vector<HexRun> undecoded_;
    std::vector<HexRun> sealedUndecoded_;
    ParsedJournal parsed_;
    JournalEntry entry_;
    bool open_ = false;
    std::size_t entryStart_ = 0;
};

void MakeFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            throw EditorError(FileErrorText(errno));
        }
        if (slash == std::string::npos) {
            return;
        }
    }
}

std::string HeaderLine(const std::string& imagePath) {
    return std::string(kJournalHeader) + EscapedField(imagePath) + '\n';
}

ParsedJournal ParseFor(const std::string& text, const std::string& realImagePath) {
    ParsedJournal parsed = JournalParser(text).parse();
    if (parsed.validEnd > 0 && parsed.imagePath != realImagePath) {
        throw EditorError("it belongs to another image, " + parsed.imagePath);
    }
    return parsed;
}

// What a write needs of a journal of many entries: its last whole entry, where the whole part
// ends and the last id, without reading every entry before (a journal near its limit holds
// megabytes). Anything but a last entry that reads whole is left to the full parse, which names
// the damage.
ParsedJournal ParseTailFor(const std::string& text, const std::string& realImagePath) {
    const std::size_t header = text.find('\n');
    const std::size_t last = LastEntryLine(text);
    if (header == std::string::npos || last == std::string::npos || last <= header) {
        return ParseFor(text, realImagePath);
    }
    std::string imagePath;
    const std::string_view first = std::string_view(text).substr(0, header);
    if (first.substr(0, kJournalHeader.size()) != kJournalHeader ||
        !UnescapeField(first.substr(kJournalHeader.size()), imagePath) ||
        imagePath != realImagePath) {
        return ParseFor(text, realImagePath);
    }
    try {
        ParsedJournal tail = JournalParser(text, last, RunsRead::OfPendingEntry).parse();
        if (tail.entries.empty()) {
            return ParseFor(text, realImagePath);
        }
        tail.imagePath = imagePath;
        return tail;
    } catch (const EditorError&) {
        return ParseFor(text, realImagePath);
    }
}

// Reads count bytes at offset, or fewer at the end of the file.
std::string ReadAt(int fd, std::int64_t offset, std::size_t count) {
    std::string bytes(count, '\0');
    std::size_t got = 0;
    while (got < count) {
        const ssize_t read = ::pread(fd, bytes.data() + got, count - got,
                                     static_cast<off_t>(offset + static_cast<std::int64_t>(got)));
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read < 0) {
            throw EditorError(FileErrorText(errno));
        }
        if (read == 0) {
            break;
        }
        got += static_cast<std::size_t>(read);
    }
    bytes.resize(got);
    return bytes;
}

// As ParseTailFor, reading only the header line and the end of the file that holds the last
// entry: a journal near its limit is megabytes, and every write and every open reads it. Any
// doubt (no header in its first chunk, no whole last entry in the tail, damage) reads the whole
// file for the full parse, which names the damage.
ParsedJournal ParseTailOf(int fd, std::int64_t size, const std::string& realImagePath) {
    // The head holds the header line of all but the longest paths (whose journal is read whole);
    // the first tail read holds the entry of a whole folder's import, and each further read four
    // times as much.
    constexpr std::int64_t kHeadChunk = 4 * 1024;
    constexpr std::int64_t kTailChunk = 32 * 1024;
    const auto whole = [&] {
        if (::lseek(fd, 0, SEEK_SET) != 0) {
            throw EditorError(FileErrorText(errno));
        }
        return ParseTailFor(ReadWholeDescriptor(fd, kLargestJournal, "it is larger than 256 MiB"),
                            realImagePath);
    };
    if (size <= kHeadChunk + kTailChunk) {
        return whole();
    }
    const std::string head = ReadAt(fd, 0, static_cast<std::size_t>(kHeadChunk));
    const std::size_t header = head.find('\n');
    std::string imagePath;
    if (header == std::string::npos ||
        head.compare(0, kJournalHeader.size(), kJournalHeader) != 0 ||
        !UnescapeField(
            std::string_view(head).substr(kJournalHeader.size(), header - kJournalHeader.size()),
            imagePath)) {
        return whole();
    }
    if (imagePath != realImagePath) {
        throw EditorError("it belongs to another image, " + imagePath);
    }
    for (std::int64_t span = kTailChunk; span < size; span *= 4) {
        const std::int64_t start = size - span;
        const std::string tail = ReadAt(fd, start, static_cast<std::size_t>(span));
        const std::size_t last = LastEntryLine(tail);
        if (last == std::string::npos) {
            continue;
        }
        try {
            ParsedJournal parsed = JournalParser(tail, last, RunsRead::OfPendingEntry).parse();
            if (parsed.entries.empty()) {
                return whole();
            }
            parsed.imagePath = imagePath;
            parsed.validEnd += static_cast<std::size_t>(start);
            return parsed;
        } catch (const EditorError&) {
            return whole();
        }
    }
    return whole();
}

} // namespace

ImageJournal::ImageJournal(const std::string& imagePath)
    : realImagePath_(RealImagePath(imagePath)), folder_(JournalFolder()),
      path_(folder_ + '/' + JournalFileName(realImagePath_)) {
    try {
        const std::string lockPath = path_.substr(0, path_.size() - 7) + "lock";
        const auto openLock = [&] {
            return ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        };
        // The folders are made only when missing: every write opens the journal.
        lock_ = openLock();
        if (lock_ < 0 && errno == ENOENT) {
            MakeFolders(folder_);
            lock_ = openLock();
        }
        if (lock_ < 0 || ::flock(lock_, LOCK_EX) != 0) {
            throw EditorError(FileErrorText(errno));
        }
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        struct stat status {};
        if (fd_ < 0 || ::fstat(fd_, &status) != 0) {
            throw EditorError(FileErrorText(errno));
        }
        if (!S_ISREG(status.st_mode)) {
            throw EditorError("it is not a regular file");
        }
        ParsedJournal parsed =
            ParseTailOf(fd_, static_cast<std::int64_t>(status.st_size), realImagePath_);
        entries_ = std::move(parsed.entries);
        lastId_ = parsed.lastId;
        size_ = static_cast<std::int64_t>(parsed.validEnd);
        if (status.st_size != size_ && ::ftruncate(fd_, size_) != 0) {
            throw EditorError(FileErrorText(errno));
        }
    } catch (const EditorError& error) {
        closeFiles();
        fail(error.what());
    }
}

ImageJournal::~ImageJournal() {
    closeFiles();
}

void ImageJournal::closeFiles() noexcept {
    for (int* fd : {&fd_, &lock_}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
}

namespace {

struct OpenDescriptor {
    explicit OpenDescriptor(int opened) : fd(opened) {}
    ~OpenDescriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    OpenDescriptor(const OpenDescriptor&) = delete;
    OpenDescriptor& operator=(const OpenDescriptor&) = delete;
    int fd;
};

// The journal's text as it stands, without creating anything: none when there is no journal.
std::optional<std::string> ExistingJournalText(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 && errno == ENOENT) {
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        throw EditorError("it is not a regular file");
    }
    return ReadWholeFile(path, kLargestJournal, "it is larger than 256 MiB");
}

} // namespace

std::vector<JournalEntry> ImageJournal::ReadEntries(const std::string& imagePath) {
    const std::string real = RealImagePath(imagePath);
    const std::string path = JournalPathOf(imagePath);
    try {
        const std::optional<std::string> text = ExistingJournalText(path);
        return text ? ParseFor(*text, real).entries : std::vector<JournalEntry>{};
    } catch (const EditorError& error) {
        throw EditorError("The journal cannot be read: " + path + ": " + error.what());
    }
}

std::optional<JournalEntry> ImageJournal::ReadLastEntry(const std::string& imagePath) {
    const std::string real = RealImagePath(imagePath);
    const std::string path = JournalPathOf(imagePath);
    try {
        const OpenDescriptor journal(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (journal.fd < 0 && errno == ENOENT) {
            return std::nullopt;
        }
        struct stat status {};
        if (journal.fd < 0 || ::fstat(journal.fd, &status) != 0) {
            throw EditorError(errno == ELOOP ? std::string("it is not a regular file")
                                             : FileErrorText(errno));
        }
        if (!S_ISREG(status.st_mode)) {
            throw EditorError("it is not a regular file");
        }
        std::vector<JournalEntry> entries =
            ParseTailOf(journal.fd, static_cast<std::int64_t>(status.st_size), real).entries;
        if (entries.empty()) {
            return std::nullopt;
        }
        return std::move(entries.back());
    } catch (const EditorError& error) {
        throw EditorError("The journal cannot be read: " + path + ": " + error.what());
    }
}

bool ImageJournal::EndsFinished(const std::string& imagePath) {
    // "done ID" or "void ID" with its newline, and the newline of the line before.
    constexpr std::size_t kLongestEnd = 32;
    std::string path;
    try {
        path = JournalPathOf(imagePath);
    } catch (const EditorError&) {
        return false;
    }
    const OpenDescriptor journal(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (journal.fd < 0) {
        return errno == ENOENT;
    }
    struct stat status {};
    if (::fstat(journal.fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size < static_cast<off_t>(kLongestEnd)) {
        return false;
    }
    std::string end;
    try {
        end = ReadAt(journal.fd, status.st_size - static_cast<off_t>(kLongestEnd), kLongestEnd);
    } catch (const EditorError&) {
        return false;
    }
    if (end.size() != kLongestEnd || end.back() != '\n') {
        return false;
    }
    const std::size_t start = end.rfind('\n', end.size() - 2);
    if (start == std::string::npos) {
        return false;
    }
    const std::string_view line = std::string_view(end).substr(start + 1, end.size() - start - 2);
    const std::vector<std::string_view> words = Words(line);
    std::int64_t id = 0;
    return words.size() == 2 && (words[0] == "done" || words[0] == "void") && Number(words[1], id);
}

std::vector<JournalEntry> ImageJournal::allEntries() const {
    try {
        if (::lseek(fd_, 0, SEEK_SET) != 0) {
            throw EditorError(FileErrorText(errno));
        }
        const std::string text =
            ReadWholeDescriptor(fd_, kLargestJournal, "it is larger than 256 MiB");
        return ParseFor(text.substr(0, static_cast<std::size_t>(size_)), realImagePath_).entries;
    } catch (const EditorError& error) {
        fail(error.what());
    }
}

const JournalEntry* ImageJournal::pending() const {
    if (entries_.empty() || entries_.back().state != EntryState::Pending) {
        return nullptr;
    }
    return &entries_.back();
}

void ImageJournal::fail(const std::string& reason) const {
    throw EditorError("The journal cannot be written: " + path_ + ": " + reason);
}

std::int64_t ImageJournal::append(const JournalLabel& label, std::vector<ChangedRun> runs) {
    JournalEntry entry;
    entry.id = lastId_ + 1;
    entry.time = static_cast<std::int64_t>(std::time(nullptr));
    entry.label = label;
    entry.runs = std::move(runs);
    const std::string text = SealedEntryText(entry);
    try {
        if (size_ == 0) {
            const std::string header = HeaderLine(realImagePath_);
            WriteAllAt(fd_, header, 0);
            size_ = static_cast<std::int64_t>(header.size());
        }
        if (static_cast<std::size_t>(size_) + text.size() > kJournalLimit && !entries_.empty()) {
            compactWith(text);
        } else {
            WriteAllAt(fd_, text, size_);
            FlushToDisk(fd_);
            size_ += static_cast<std::int64_t>(text.size());
        }
    } catch (const EditorError& error) {
        // A torn entry is dropped on the next open: the size stays what was whole.
        fail(error.what());
    }
    lastId_ = entry.id;
    entries_.push_back(std::move(entry));
    return lastId_;
}

void ImageJournal::mark(std::int64_t id, EntryState state) {
    const std::string line = StateLine(id, state);
    try {
        WriteAllAt(fd_, line, size_);
        // A done mark lost in a crash only makes the next open write the same bytes again; a
        // lost void mark would make it write what was taken back.
        if (state == EntryState::Void) {
            FlushToDisk(fd_);
        }
    } catch (const EditorError& error) {
        fail(error.what());
    }
    size_ += static_cast<std::int64_t>(line.size());
    entries_.back().state = state;
}

// The newest entries that fit in half the limit beside the new one go into a new file, which
// takes the journal's place only once it is on the disk: a crash leaves the old journal or the
// new one, never part. Half, so that the next entries append for a while before the next
// compaction.
void ImageJournal::compactWith(const std::string& newEntry) {
    const std::string header = HeaderLine(realImagePath_);
    const auto room =
        static_cast<std::int64_t>(kJournalLimit / 2 - std::min(kJournalLimit / 2, newEntry.size()));
    // The entries whose lines lie whole in the last room bytes, copied as they are, seals and
    // marks included: from the first entry line that starts there (the byte before it too, to
    // see the line start).
    const std::int64_t from = std::max(static_cast<std::int64_t>(header.size()), size_ - room);
    std::string contents = header;
    const std::string tail = ReadAt(fd_, from - 1, static_cast<std::size_t>(size_ - from + 1));
    if (const std::size_t first = tail.find("\nentry "); first != std::string::npos) {
        contents.append(tail, first + 1);
    }
    contents += newEntry;
    const std::string next = path_ + ".new";
    const int fd = ::open(next.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw EditorError(FileErrorText(errno));
    }
    try {
        WriteAllAt(fd, contents, 0);
        FlushToDisk(fd);
        if (::rename(next.c_str(), path_.c_str()) != 0) {
            throw EditorError(FileErrorText(errno));
        }
    } catch (const EditorError&) {
        ::close(fd);
        ::unlink(next.c_str());
        throw;
    }
    ::close(fd_);
    fd_ = fd;
    size_ = static_cast<std::int64_t>(contents.size());
    const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

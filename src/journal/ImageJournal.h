// The journal of one image: its entries, read from the file, and the two ways the file grows (a
// sealed entry before a write, on the disk before the call returns; its state after it).
// While an ImageJournal is open, no other program writes to the same journal or, through it, to
// the image. A crash can leave only a torn last entry, which is dropped: its write never began.
#pragma once

#include "journal/JournalEntry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ImageJournal {
public:
    // The journal of the image at imagePath, created with its folder (mode 0700, the file 0600)
    // when missing. EditorError "The journal cannot be written: PATH: REASON" when it cannot be
    // opened, is damaged or belongs to another image.
    explicit ImageJournal(const std::string& imagePath);
    ~ImageJournal();
    ImageJournal(const ImageJournal&) = delete;
    ImageJournal& operator=(const ImageJournal&) = delete;

    // The entries of the image's journal, oldest first, without creating anything: none when
    // there is no journal yet. EditorError as above, with "read" for "written".
    static std::vector<JournalEntry> ReadEntries(const std::string& imagePath);
    // Only the last entry, which a journal of megabytes gives without reading every entry;
    // nothing when there is none. Its runs only while it is pending: a finished entry's runs are
    // checked, not decoded.
    static std::optional<JournalEntry> ReadLastEntry(const std::string& imagePath);
    // Whether there is no journal, or its last line marks its last entry done or void, which a
    // write leaves only once the entry was whole on the disk: its last bytes alone tell, where
    // ReadLastEntry reads the whole entry. False when it takes more to tell.
    static bool EndsFinished(const std::string& imagePath);

    const std::string& path() const { return path_; }
    // The entries read when it was opened: the last ones at least, the last one always whole,
    // its runs given while it is pending and once this journal has appended it.
    const std::vector<JournalEntry>& entries() const { return entries_; }
    // Every entry of the journal, oldest first.
    std::vector<JournalEntry> allEntries() const;
    // The last entry while the image may hold part of it; nullptr otherwise.
    const JournalEntry* pending() const;

    // Seals a new entry for the runs and puts it on the disk; its id. Past kJournalLimit the
    // oldest entries are dropped first, until half the limit is left.
    std::int64_t append(const JournalLabel& label, std::vector<ChangedRun> runs);
    // Records whether the entry's write reached the image; a void mark is on the disk before the
    // call returns.
    void mark(std::int64_t id, EntryState state);

private:
    [[noreturn]] void fail(const std::string& reason) const;
    void compactWith(const std::string& newEntry);
    void closeFiles() noexcept;

    std::string realImagePath_;
    std::string folder_;
    std::string path_;
    int lock_ = -1;
    int fd_ = -1;
    std::int64_t size_ = 0;
    std::int64_t lastId_ = 0;
    std::vector<JournalEntry> entries_;
};

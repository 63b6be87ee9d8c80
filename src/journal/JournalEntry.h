// One write to an image as the journal keeps it: what each changed run of bytes held before and
// holds after, and who wrote it when. The journal is a text file of lines, so that a user can
// read it and a torn last line is easy to tell from a whole one:
//   dunmora-journal 1 IMAGE-PATH
//   entry ID TIME PROGRAM DESCRIPTION
//   run OFFSET BEFORE-HEX AFTER-HEX        (one line a run)
//   seal ID CRC32                          (of the entry's lines above, newlines included)
//   done ID | void ID                      (appended once the image holds all or none of it)
// Text fields are written with %XX for the bytes that would break a line into words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ChangedRun {
    std::int64_t offset = 0;
    std::string before;
    std::string after;
    bool operator==(const ChangedRun&) const = default;
};

// Pending: sealed, the image may hold part of it. Void: it never reached the image.
enum class EntryState { Pending, Done, Void };

struct JournalLabel {
    std::string program;     // "dunmora-tool", "dunmora-editor"
    std::string description; // "screen 5", "import-all of hack/"
};

struct JournalEntry {
    std::int64_t id = 0;
    std::int64_t time = 0; // seconds since 1970, UTC
    JournalLabel label;
    std::vector<ChangedRun> runs;
    EntryState state = EntryState::Pending;

    std::int64_t bytesChanged() const;
};

inline constexpr std::string_view kJournalHeader = "dunmora-journal 1 ";

// Runs of consecutive offsets where before and after differ, ordered by the first write of each
// run in writeOrder (offsets in the order an edit wrote them, each counting from its first write;
// offsets it never wrote come last, in ascending order). The two images have the same size.
std::vector<ChangedRun> ChangedRuns(std::string_view before, std::string_view after,
                                    const std::vector<std::int32_t>& writeOrder = {});

// The lines of an entry from "entry" to "seal", ready to append.
std::string SealedEntryText(const JournalEntry& entry);
std::string StateLine(std::int64_t id, EntryState state);

// A text field as the journal writes it, and back; false for text that is no such field.
std::string EscapedField(std::string_view text);
bool UnescapeField(std::string_view field, std::string& text);

// "2026-12-13 12:00:00 UTC" and "2026-12-13T12:00:00Z".
std::string EntryTimeText(std::int64_t time);
std::string EntryTimeIso(std::int64_t time);

// The label of a write by the window.
inline JournalLabel EditorWrite(std::string description) {
    return {"dunmora-editor", std::move(description)};
}

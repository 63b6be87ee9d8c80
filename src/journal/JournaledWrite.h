// Every write to an image goes through the image's journal first: the bytes it replaces and the
// bytes it writes are on the disk before the image is touched, and the entry says afterwards
// whether the image took them. Whatever stops a write (a crash, a power cut, a failing disk), the
// next open of the image by the window or the tool finishes it from the journal, so the image is
// always wholly as it was before a write or wholly as after it.
#pragma once

#include "journal/JournalEntry.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class RomImage;

// When the last write to the image was interrupted: writes the rest of it (never past the
// image's end: the image never grows), marks it done and returns it. Nothing when no write was
// interrupted; nothing is created for an image without a journal, nor where no journal folder can
// be named. EditorError when the journal or the image cannot be read or written.
std::optional<JournalEntry> FinishInterruptedWrite(const std::string& imagePath);
// "The last write to the image was interrupted; it was finished from the journal: entry 4,
// screen 5 (dunmora-editor, 2026-12-13 12:00:00 UTC)."
std::string FinishedWriteText(const JournalEntry& entry);

// For programs without a window: runs edit on a copy of the image in memory, then journals the
// bytes it changed and writes them into the image itself, one write a changed run, in the order
// the edit first wrote them (the editor's safe orders), and puts them on disk. When edit throws,
// nothing is written. When writing the image fails, the old bytes are put back and the entry is
// voided; should even that fail, the entry stays for the next open to finish. A read-only image,
// a folder, a pipe or a device is refused before edit runs.
void EditImageFile(const std::string& path, const JournalLabel& label,
                   const std::function<void(RomImage&)>& edit);

// For the window, whose operations read and write the image a byte at a time in their own
// orders (which image's observer sees) and stop where the image ends, as they always have: as
// EditImageFile, except that the bytes an operation wrote before it stopped are written too, and
// a write that the image, cut short meanwhile, no longer has room for is refused with "Write
// beyond end of file" after what fits.
void WriteThroughJournal(RomImage& image, const JournalLabel& label,
                         const std::function<void(RomImage&)>& operation);

// Brings the image back to how it was before entry id, as a journaled write of its own labelled
// "restore to before entry ID". Refused, naming the offsets, where the image no longer holds what
// an entry from id on wrote, unless force. False when the image already is as it was.
// The offsets RestoreImage would name in its refusal, without writing anything.
std::vector<std::int64_t> RestoreConflicts(const std::string& path, std::int64_t id);
bool RestoreImage(const std::string& path, std::int64_t id, bool force, const std::string& program);
